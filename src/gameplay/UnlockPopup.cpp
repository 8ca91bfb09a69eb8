#include "gameplay/UnlockPopup.h"

namespace kinloom {

UnlockPopup& UnlockPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<UnlockPopup>(parent, {"UnlockPopup", "🔓", "unlock.title", "Unlocked!", "unlock.content", "Something new is waiting for you.", "unlock.button", "Great"});
}

}  // namespace kinloom
