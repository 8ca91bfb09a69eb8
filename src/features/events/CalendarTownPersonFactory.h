#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "features/town/TownPersonFactory.h"

namespace kinloom {

// The event town's person factory: the special birth candidate wears one of the event's own portraits and
// serves a requirement without a job about one birth in three; saved event persons find their portraits again.
class CalendarTownPersonFactory : public TownPersonFactory {
public:
    static constexpr const char* kPortraitsPath = "Events/cny_portraits.json";
    static constexpr const char* kNamesPath = "Events/cny_names.json";

    // Starts on the shipped event portrait catalogue and the event's names.
    explicit CalendarTownPersonFactory(engine::Random& random);

    std::shared_ptr<const TaggedPortraitRepo> _cnyTaggedPortraitRepo;
    float _cnyExclusiveNonOccWeight = 0.33f;

    std::vector<TownPersonData> CreateChoicesData(const std::vector<BuildingPersonReq>& requirements) override;
    BuildingPersonReq GetExclusivePersonReq(const std::vector<BuildingPersonReq>& nonOccReqs,
                                            const std::vector<BuildingPersonReq>& occReqs) override;
    // The regular catalogue first, then the event's.
    std::optional<TaggedPortrait> GetTaggedPortrait(const TownPersonData& data) override;

    // The event catalogue: the regular format, where an entry also needs a gender (one without is logged and
    // left out, as is one with an unknown tag).
    static TaggedPortraitRepo ParseEventPortraits(std::string_view json);
};

}  // namespace kinloom
