/*
 * Adds the event's portraits and names to the regular town's person factory. The constructor loads
 * both resources once, and the overrides then put the event's portraits into new choices,
 * sometimes favour a requirement without a job, and find an event portrait again by its name.
 * Where an event resource is missing or empty, the regular factory's behaviour is what remains.
 */
#include "features/events/CalendarTownPersonFactory.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "foundation/util/FloatExtension.h"
#include "level/person/PersonCatalogues.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Calendar";
}  // namespace

CalendarTownPersonFactory::CalendarTownPersonFactory(engine::Random& random) : TownPersonFactory(random) {
    std::optional<std::string> portraits = engine::Resources::LoadText(kPortraitsPath);
    // A missing file gives an empty catalogue rather than a null one, so the one check below warns
    // about both a missing file and a file with no usable portrait.
    auto repo = std::make_shared<TaggedPortraitRepo>(portraits ? ParseEventPortraits(*portraits) : TaggedPortraitRepo{});
    if (repo->Portraits().empty())
        engine::Log::Warning(kTag, std::string("The event portrait catalogue ") + kPortraitsPath +
                                       " is empty; the special candidate wears a regular portrait");
    _cnyTaggedPortraitRepo = std::move(repo);
    if (std::optional<std::string> names = engine::Resources::LoadText(kNamesPath)) {
        for (Gender gender : {Gender::Male, Gender::Female}) {
            auto list = std::make_shared<NameRepo>(PersonCatalogues::ParseNames(*names, gender));
            // A gender without event names keeps the list it already had: a file with only female
            // names replaces the female list and leaves the male one alone.
            if (list->Names().empty()) continue;
            (gender == Gender::Male ? _maleNameRepo : _femaleNameRepo) = std::move(list);
        }
    }
}

TaggedPortraitRepo CalendarTownPersonFactory::ParseEventPortraits(std::string_view json) {
    TaggedPortraitRepo repo = PersonCatalogues::ParsePortraits(json);
    auto genderless = [](const TaggedPortrait& p) {
        if (p.Gender() != Gender::None) return false;
        engine::Log::Warning(kTag, "Event portrait " + p.Name() + " has no gender and is left out");
        return true;
    };
    // The test logs as it rejects, so each portrait dropped here leaves one warning with its name.
    std::erase_if(repo._portraits, genderless);
    return repo;
}

std::vector<TownPersonData> CalendarTownPersonFactory::CreateChoicesData(const std::vector<BuildingPersonReq>& requirements) {
    // An empty catalogue goes on as null, so CreateChoices is never handed one with nothing to
    // draw from.
    const TaggedPortraitRepo* events = _cnyTaggedPortraitRepo && !_cnyTaggedPortraitRepo->Portraits().empty()
                                           ? _cnyTaggedPortraitRepo.get()
                                           : nullptr;
    return CreateChoices(requirements, events);
}

// The roll happens only when both lists have entries; otherwise the base class decides at once. A
// weight of 0.33 lets a requirement without a job win about one time in three, and a lost roll
// also goes to the base class. The picked index relies on Range leaving out its upper bound: three
// requirements give 0, 1 or 2.
BuildingPersonReq CalendarTownPersonFactory::GetExclusivePersonReq(const std::vector<BuildingPersonReq>& nonOccReqs,
                                                                   const std::vector<BuildingPersonReq>& occReqs) {
    // Only the first case differs from the regular town, which always prefers a job.
    if (!occReqs.empty() && !nonOccReqs.empty() && FloatExtension::Roll(_cnyExclusiveNonOccWeight, Random()))
        return nonOccReqs[static_cast<size_t>(Random().Range(0, static_cast<int>(nonOccReqs.size())))];
    return TownPersonFactory::GetExclusivePersonReq(nonOccReqs, occReqs);
}

// A name found in both catalogues resolves to the regular portrait, and one found in neither gives
// nullopt.
std::optional<TaggedPortrait> CalendarTownPersonFactory::GetTaggedPortrait(const TownPersonData& data) {
    if (std::optional<TaggedPortrait> regular = TownPersonFactory::GetTaggedPortrait(data)) return regular;
    return _cnyTaggedPortraitRepo ? _cnyTaggedPortraitRepo->GetTaggedPortrait(data.GetPortraitName()) : std::nullopt;
}

}  // namespace kinloom
