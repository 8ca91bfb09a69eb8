#include "scene_gameplay/PowerupButtonNew.h"

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kinloom {

namespace {
void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
}  // namespace

void PowerupButtonNew::Awake() {
    if (auto* b = _idleButton.Get()) b->onClick.Add(*this, [this] { OnIdleClicked(); });
    if (auto* b = _activeButton.Get()) b->onClick.Add(*this, [this] { OnActiveClicked(); });
}

void PowerupButtonNew::OnIdleClicked() { OnActivate.InvokeLogged("PowerupButtonNew.OnActivate", _powerupType); }

void PowerupButtonNew::OnActiveClicked() {
    OnDeactivate.InvokeLogged("PowerupButtonNew.OnDeactivate", _powerupType);
    SetAsIdleState();
}

void PowerupButtonNew::SetButtonState(PowerupButtonState state) {
    switch (state) {
        case PowerupButtonState::Locked: SetAsLockedState(); break;
        case PowerupButtonState::Idle: SetAsIdleState(); break;
        case PowerupButtonState::Active: SetAsActiveState(); break;
        case PowerupButtonState::None: break;
    }
}

void PowerupButtonNew::SetAsLockedState() {
    _buttonState = PowerupButtonState::Locked;
    Show(_lockedGO, true);
    Show(_idleGO, false);
    Show(_activeGO, false);
}

void PowerupButtonNew::SetAsIdleState() {
    _buttonState = PowerupButtonState::Idle;
    Show(_lockedGO, false);
    Show(_idleGO, true);
    Show(_activeGO, false);
}

void PowerupButtonNew::SetAsActiveState() {
    _buttonState = PowerupButtonState::Active;
    Show(_lockedGO, false);
    Show(_idleGO, false);
    Show(_activeGO, true);
}

void PowerupButtonNew::SetLockLevelText(int levelNumber, LocalizerBase* localizer) {
    auto* text = _lockLevelText.Get();
    if (!text) return;
    const std::string format = localizer ? _levelFormatL10N.GetTranslateValue(*localizer) : _levelFormatL10N.DefValue();
    text->SetText(engine::Format(format, levelNumber));
}

void PowerupButtonNew::SetPaymentView(int powerupCurrency) {
    if (powerupCurrency >= 1) SetPaymentPowerupCurrency(powerupCurrency);
    else SetPaymentAdd();
}

void PowerupButtonNew::SetPaymentPowerupCurrency(int ownedCurrency) {
    Show(_powerupCurrencyGO, true);
    if (auto* text = _powerupCurrencyText.Get()) text->SetText(std::to_string(ownedCurrency));
    Show(_plusGO, false);
}

void PowerupButtonNew::SetPaymentAdd() {
    Show(_powerupCurrencyGO, false);
    Show(_plusGO, true);
}

void PowerupButtonNew::SetIdleButtonInteractable(bool value) {
    if (auto* b = _idleButton.Get()) b->SetInteractable(value);
}

}  // namespace kinloom
