#include "features/town/TownBuildButton.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/localisation/LocalizableExtension.h"

namespace kinloom {

void TownBuildButton::Awake() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeCatching(); });
}

void TownBuildButton::SetNotifActive(bool active) {
    if (auto* dot = _notifGO.Get()) dot->SetActive(active);
}

void TownBuildButton::SetBarFillPct(float pct) {
    if (auto* bar = _barImage.Get()) bar->SetFillAmount(pct);
}

void TownBuildButton::SetBarSegment(int segmentCount) {
    const int n = segmentCount < 1 ? 1 : segmentCount;
    for (size_t i = 0; i < _segmentRectTransforms.size(); ++i) {
        auto* mark = _segmentRectTransforms[i].Get();
        if (!mark) continue;
        const int k = static_cast<int>(i) + 1;
        const bool shown = k < n;
        mark->GetSceneObject().SetActive(shown);
        if (!shown) continue;
        const float x = static_cast<float>(k) / static_cast<float>(n);
        mark->SetAnchorMin({x, mark->GetAnchorMin().y});
        mark->SetAnchorMax({x, mark->GetAnchorMax().y});
    }
}

void TownBuildButton::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
