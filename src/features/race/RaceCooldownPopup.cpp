#include "features/race/RaceCooldownPopup.h"

namespace kinloom {

RaceCooldownPopup& RaceCooldownPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<RaceCooldownPopup>(parent, {"RaceCooldownPopup", "⏳", "race_cooldown.title", "Next race", "race_cooldown.content", "A new race starts soon.", "race_cooldown.button", "Skip"});
}

}  // namespace kinloom
