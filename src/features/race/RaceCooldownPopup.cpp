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
    const int left = race._raceDuration + race._cooldownDuration - race.SecondsElapsed();
    SetContentText(left > 0 ? fmt::format("The next race starts in {}.", IntExtension::FormatCountdownHour(std::max(left, 0)))
                            : std::string("The next race is ready."));
    return AnimateShow(nullptr);
}

}  // namespace kinloom
