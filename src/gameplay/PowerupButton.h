#pragma once
#include <string>

#include "engine/Callback.h"
#include "foundation/localisation/L10NData.h"
#include "gameplay/PowerupButtonBase.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

// One button of the power-up bar: a locked face with the unlock level, an idle face with its payment badges,
// and an active face while its power-up is armed. Its buttons only report; the bar decides.
class PowerupButton : public PowerupButtonBase {
public:
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::SceneObject> _hardCurrencyGO;
    engine::Ref<engine::ui::Text> _hardCurrencyText;
    engine::Ref<engine::SceneObject> _adGO;
    L10NData _levelFormatL10N{"home.level", "Lv. {0}", "UI"};

    engine::Callback<PowerupButton&> IdlePressedCallback;
    engine::Callback<PowerupButton&> ActivePressedCallback;

    engine::RectTransform* ContentTransform() const;
    engine::ui::Image* IconImage() const;
    PowerupButtonState State() const { return Face(); }

    // Exactly one face shows; None changes nothing.
    void SetButtonState(PowerupButtonState state);
    // Owned power-ups show their count; otherwise only the plus badge shows.
    void SetPaymentView(int ownedCount, bool canAffordHardCurrency, bool isHardCurrencyOnly);
    void SetHardCurrencyPrice(int price);
    void SetLockLevelText(int level);

    // A button of `type` with `icon` (an emoji) under `parent`, idle.
    static PowerupButton& Build(engine::SceneObject& parent, kinloom::PowerupType type, const std::string& icon);

protected:
    void Start() override;

private:
    int _lockLevel = 0;  // worded again at a language change; 0 before it is set
};

}  // namespace kinloom
