/*
 * Connects the idle and active faces to the two callbacks and passes state and payment changes on
 * to the base class. An idle tap only asks for activation, and the face changes later if the owner
 * arms the power-up.
 */
#include "scene_gameplay/PowerupButtonNew.h"

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kinloom {

void PowerupButtonNew::Awake() {
    if (auto* b = _idleButton.Get()) b->onClick.Add(*this, [this] { OnIdleClicked(); });
    if (auto* b = _activeButton.Get()) b->onClick.Add(*this, [this] { OnActiveClicked(); });
}

void PowerupButtonNew::OnIdleClicked() { OnActivate.InvokeLogged("PowerupButtonNew.OnActivate", _powerupType); }

// Goes idle after reporting, so the button looks released even if no listener redraws it.
void PowerupButtonNew::OnActiveClicked() {
    OnDeactivate.InvokeLogged("PowerupButtonNew.OnDeactivate", _powerupType);
    SetAsIdleState();
}

void PowerupButtonNew::SetButtonState(PowerupButtonState state) { ShowFace(state); }

void PowerupButtonNew::SetAsLockedState() { ShowFace(PowerupButtonState::Locked); }

void PowerupButtonNew::SetAsIdleState() { ShowFace(PowerupButtonState::Idle); }

void PowerupButtonNew::SetAsActiveState() { ShowFace(PowerupButtonState::Active); }

void PowerupButtonNew::SetLockLevelText(int levelNumber, LocalizerBase* localizer) {
    auto* text = _lockLevelText.Get();
    if (!text) return;
    // The level number fills the translated format; with the default text, level 5 reads "Lvl 5".
    const std::string format = localizer ? _levelFormatL10N.GetTranslateValue(*localizer) : _levelFormatL10N.DefValue();
    text->SetText(engine::Format(format, levelNumber));
}

// The count decides between badge and plus sign; the two setters below force one.
void PowerupButtonNew::SetPaymentView(int powerupCurrency) { ShowOwned(powerupCurrency); }

void PowerupButtonNew::SetPaymentPowerupCurrency(int ownedCurrency) { ShowOwnedCount(ownedCurrency); }

void PowerupButtonNew::SetPaymentAdd() { ShowPlus(); }

}  // namespace kinloom
