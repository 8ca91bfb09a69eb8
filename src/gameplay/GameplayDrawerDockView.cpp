#include "gameplay/GameplayDrawerDockView.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

void GameplayDrawerDockView::RepositionDock(float orthoSize) {
    auto* rect = GetSceneObject().GetRectTransform();
    if (!rect || orthoSize <= 0) return;
    const float hintTop = _hintRectTransform ? _hintRectTransform->GetAnchorMax().y : 0;
    const engine::Vec2 at = rect->GetAnchoredPosition();
    const float banner = SafeAreaService::Banner() ? _bannerOffset : 0;
    // A tray that stopped shrinking with the camera stands as tall as at the size where it stopped.
    const float trayOrtho = _readableOrthoSize > 0 ? std::min(orthoSize, _readableOrthoSize) : orthoSize;
    rect->SetAnchoredPosition({at.x, _drawerHeight * 100 * 6.4f / trayOrtho + (hintTop + _bottomGapPct + banner) * 1280});
}

}  // namespace kinloom
