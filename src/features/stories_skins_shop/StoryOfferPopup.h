#pragma once
#include <optional>
#include <string>

#include "features/stories_skins_shop/StoryLevel.h"
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The offer of one story, shown app-wide by the game core.
class StoryOfferPopup : public ActionPopup {
public:
    // The win flow hides it: a video that pays nothing leaves the offer open.
    StoryOfferPopup() { _hidesOnButtons = false; }
    // Hidden, over the whole of `parent`.
    static StoryOfferPopup& Build(engine::SceneObject& parent);
    void SetOfferLevel(const StoryLevel* level, bool isUsingAd, const std::string& overrideTitle);
    const std::optional<StoryLevel>& OfferedLevel() const { return _offeredLevel; }
    bool IsUsingAd() const { return _isUsingAd; }

private:
    std::optional<StoryLevel> _offeredLevel;
    bool _isUsingAd = false;
};

}  // namespace kinloom
