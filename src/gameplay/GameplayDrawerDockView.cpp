#include "gameplay/GameplayDrawerDockView.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"

namespace kinloom {

void GameplayDrawerDockView::RepositionDock(float orthoSize) {
    auto* rect = GetSceneObject().GetRectTransform();
    if (!rect || orthoSize <= 0) return;
    const float hintTop = _hintRectTransform ? _hintRectTransform->GetAnchorMax().y : 0;
    const engine::Vec2 at = rect->GetAnchoredPosition();
    rect->SetAnchoredPosition({at.x, _drawerHeight * 100 * 6.4f / orthoSize + hintTop * 1280});
}

}  // namespace kinloom
