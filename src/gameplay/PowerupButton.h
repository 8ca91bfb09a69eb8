#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/localisation/L10NData.h"
#include "game/PowerupType.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

enum class PowerupButtonState : int { None = 0, Locked = 5, Idle = 10, Active = 20 };

// One button of the power-up bar: a locked face with the unlock level, an idle face with its payment badges,
// and an active face while its power-up is armed. Its buttons only report; the bar decides.
class PowerupButton : public engine::Component {
public:
    kinloom::PowerupType _powerupType = kinloom::PowerupType::None;
    engine::Ref<engine::RectTransform> _contentTransform;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::SceneObject> _lockedGO;
    engine::Ref<engine::ui::Text> _lockLevelText;
    engine::Ref<engine::SceneObject> _idleGO;
    engine::Ref<engine::ui::Button> _idleButton;
    engine::Ref<engine::SceneObject> _activeGO;
    engine::Ref<engine::ui::Button> _activeButton;
    engine::Ref<engine::SceneObject> _powerupCurrencyGO;
    engine::Ref<engine::ui::Text> _powerupCurrencyText;
    engine::Ref<engine::SceneObject> _hardCurrencyGO;
    engine::Ref<engine::ui::Text> _hardCurrencyText;
    engine::Ref<engine::SceneObject> _adGO;
    engine::Ref<engine::SceneObject> _plusGO;
    L10NData _levelFormatL10N{"home.level", "Lv. {0}", "UI"};

    engine::Callback<PowerupButton&> IdlePressedCallback;
    engine::Callback<PowerupButton&> ActivePressedCallback;

    kinloom::PowerupType PowerupType() const { return _powerupType; }
    engine::RectTransform* ContentTransform() const;
    engine::ui::Image* IconImage() const;
    PowerupButtonState State() const { return _state; }

    // Exactly one face shows; None changes nothing.
    void SetButtonState(PowerupButtonState state);
    // Owned power-ups show their count; otherwise only the plus badge shows.
    void SetPaymentView(int ownedCount, bool canAffordHardCurrency, bool isHardCurrencyOnly);
    void SetHardCurrencyPrice(int price);
    void SetLockLevelText(int level);
    void SetIdleButtonInteractable(bool value);

    // A button of `type` with `icon` (an emoji) under `parent`, idle.
    static PowerupButton& Build(engine::SceneObject& parent, kinloom::PowerupType type, const std::string& icon);

protected:
    void Start() override;

private:
    PowerupButtonState _state = PowerupButtonState::None;
};

}  // namespace kinloom
