#include "features/race/RaceProgressPopup.h"

namespace kinloom {

RaceProgressPopup& RaceProgressPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<RaceProgressPopup>(parent, {"RaceProgressPopup", "🏃", "race_progress.title", "Race", "race_progress.content", "The race is on.", "race_progress.button", "OK"});
}

}  // namespace kinloom
