#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/localisation/L10NData.h"
#include "game/PowerupType.h"
#include "gameplay/PowerupButton.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class LocalizerBase;

// A power-up button of the regular view: a locked face with the level it opens at, an idle face with the
// owned count or a plus sign, and an active face while its power-up is armed. It only reports taps.
class PowerupButtonNew : public engine::Component {
public:
    // What the loop hands the view for each configured power-up.
    struct Data {
        kinloom::PowerupType Type = kinloom::PowerupType::None;
        bool Active = false;
        PowerupButtonState State = PowerupButtonState::None;
        int UnlockLevel = 0;
        int Owned = 0;
    };

    kinloom::PowerupType _powerupType = kinloom::PowerupType::None;
    engine::Ref<engine::RectTransform> _contentTransform;
    engine::Ref<engine::SceneObject> _idleGO;
    engine::Ref<engine::ui::Button> _idleButton;
    engine::Ref<engine::SceneObject> _activeGO;
    engine::Ref<engine::ui::Button> _activeButton;
    engine::Ref<engine::SceneObject> _lockedGO;
    engine::Ref<engine::ui::Text> _lockLevelText;
    L10NData _levelFormatL10N{"home.level", "Lvl {0}", "UI"};
    engine::Ref<engine::SceneObject> _powerupCurrencyGO;
    engine::Ref<engine::ui::Text> _powerupCurrencyText;
    engine::Ref<engine::SceneObject> _plusGO;

    engine::Callback<kinloom::PowerupType> OnActivate;
    engine::Callback<kinloom::PowerupType> OnDeactivate;

    kinloom::PowerupType PowerupType() const { return _powerupType; }
    PowerupButtonState ButtonState() const { return _buttonState; }

    // One face shows; None changes nothing. A locked button has nothing to tap.
    void SetButtonState(PowerupButtonState state);
    void SetAsLockedState();
    void SetAsIdleState();
    void SetAsActiveState();
    // Without a localiser the format's English text.
    void SetLockLevelText(int levelNumber, LocalizerBase* localizer);
    // One or more: the count badge; none: the plus sign.
    void SetPaymentView(int powerupCurrency);
    void SetPaymentPowerupCurrency(int ownedCurrency);
    void SetPaymentAdd();
    void SetIdleButtonInteractable(bool value);

protected:
    void Awake() override;

private:
    void OnIdleClicked();
    void OnActiveClicked();
    PowerupButtonState _buttonState = PowerupButtonState::None;
};

}  // namespace kinloom
