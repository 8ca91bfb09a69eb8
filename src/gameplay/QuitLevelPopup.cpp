#include "gameplay/QuitLevelPopup.h"

namespace kinloom {

QuitLevelPopup& QuitLevelPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<QuitLevelPopup>(parent, {"QuitLevelPopup", "🚪", "quit_level.title", "Leave level?", "quit_level.content",
                                                    "You will lose your progress in this level.", "quit_level.button", "Leave"});
}

}  // namespace kinloom
