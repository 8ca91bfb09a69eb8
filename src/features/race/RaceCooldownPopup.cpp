#include "features/race/RaceCooldownPopup.h"

#include <algorithm>

#include <fmt/format.h>

#include "features/race/RaceData.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

RaceCooldownPopup& RaceCooldownPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<RaceCooldownPopup>(parent, {"RaceCooldownPopup", "⏳", "race_cooldown.title", "Next race", "race_cooldown.content", "The next race starts soon.", "race_cooldown.skip", "Skip with an ad"});
}

engine::tween::Sequence RaceCooldownPopup::AnimateShow(const RaceData& race) {
    const int left = race.CooldownRemaining();
    SetContentText(left > 0 ? fmt::format("The next race starts in {}.", IntExtension::FormatCountdownHour(left))
                            : std::string("The next race is ready."));
    return AnimateShow(nullptr);
}

}  // namespace kinloom
