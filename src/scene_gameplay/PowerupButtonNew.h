#pragma once
#include "engine/Callback.h"
#include "foundation/localisation/L10NData.h"
#include "gameplay/PowerupButtonBase.h"

namespace kinloom {

class LocalizerBase;

// A power-up button of the regular view: a locked face with the level it opens at, an idle face with the
// owned count or a plus sign, and an active face while its power-up is armed. It only reports taps.
class PowerupButtonNew : public PowerupButtonBase {
public:
    // What the loop hands the view for each configured power-up.
    struct Data {
        kinloom::PowerupType Type = kinloom::PowerupType::None;
        bool Active = false;
        PowerupButtonState State = PowerupButtonState::None;
        int UnlockLevel = 0;
        int Owned = 0;
    };

    L10NData _levelFormatL10N{"home.level", "Lvl {0}", "UI"};

    engine::Callback<kinloom::PowerupType> OnActivate;
    engine::Callback<kinloom::PowerupType> OnDeactivate;

    PowerupButtonState ButtonState() const { return Face(); }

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

protected:
    void Awake() override;

private:
    void OnIdleClicked();
    void OnActiveClicked();
};

}  // namespace kinloom
