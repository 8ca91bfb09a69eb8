#include "features/race/RaceHomeButton.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"

namespace kinloom {

void RaceHomeButton::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeCatching(); });
}

void RaceHomeButton::ImmediateHide() {
    _isShown = false;
    if (auto* b = _button.Get()) b->SetInteractable(false);
    GetSceneObject().GetTransform().SetLocalScale(engine::Vec3{0, 0, 0});
    GetSceneObject().SetActive(false);
}

}  // namespace kinloom
