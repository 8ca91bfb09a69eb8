/*
 * Switches a power-up button between its faces, and its idle face between two badges, by turning
 * scene objects on and off; a reference that is not set is skipped.
 */
#include "gameplay/PowerupButtonBase.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kinloom {

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
}  // namespace

void PowerupButtonBase::SetIdleButtonInteractable(bool value) {
    if (auto* b = _idleButton.Get()) b->SetInteractable(value);
}

void PowerupButtonBase::ShowFace(PowerupButtonState state) {
    // Returns before _face is written, so Face() keeps telling the last real face.
    if (state == PowerupButtonState::None) return;
    _face = state;
    Show(_lockedGO, state == PowerupButtonState::Locked);
    Show(_idleGO, state == PowerupButtonState::Idle);
    Show(_activeGO, state == PowerupButtonState::Active);
}

void PowerupButtonBase::ShowOwned(int ownedCount) {
    // Zero and negative counts both fall to the plus sign, so the badge never reads less than 1.
    if (ownedCount >= 1) ShowOwnedCount(ownedCount);
    else ShowPlus();
}

void PowerupButtonBase::ShowOwnedCount(int ownedCount) {
    Show(_powerupCurrencyGO, true);
    if (auto* text = _powerupCurrencyText.Get()) text->SetText(std::to_string(ownedCount));
    Show(_plusGO, false);
}

void PowerupButtonBase::ShowPlus() {
    Show(_powerupCurrencyGO, false);
    Show(_plusGO, true);
}

}  // namespace kinloom
