/*
 * Forwards the home screen's town state to the button's dot, bar and divider marks, and passes its
 * clicks on through ClickedCallback.
 */
#include "features/town/TownBuildButton.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/town/TownBarSegments.h"
#include "foundation/localisation/LocalizableExtension.h"

namespace kinloom {

void TownBuildButton::Awake() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeCatching(); });
}

void TownBuildButton::SetNotifActive(bool active) {
    if (auto* dot = _notifGO.Get()) dot->SetActive(active);
}

// Despite the name, the value goes unscaled and unclamped into the image's fill amount.
void TownBuildButton::SetBarFillPct(float pct) {
    if (auto* bar = _barImage.Get()) bar->SetFillAmount(pct);
}

void TownBuildButton::SetBarSegment(int segmentCount) { SetBarSegments(_segmentRectTransforms, segmentCount); }

void TownBuildButton::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
