#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/PowerupType.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

enum class PowerupButtonState : int { None = 0, Locked = 5, Idle = 10, Active = 20 };

// What the power-up buttons of both generations share: a locked, an idle and an active face of which one
// shows, and on the idle face the owned count or, with none owned, a plus sign.
class PowerupButtonBase : public engine::Component {
public:
    kinloom::PowerupType _powerupType = kinloom::PowerupType::None;
    engine::Ref<engine::RectTransform> _contentTransform;
    engine::Ref<engine::SceneObject> _lockedGO;
    engine::Ref<engine::ui::Text> _lockLevelText;
    engine::Ref<engine::SceneObject> _idleGO;
    engine::Ref<engine::ui::Button> _idleButton;
    engine::Ref<engine::SceneObject> _activeGO;
    engine::Ref<engine::ui::Button> _activeButton;
    engine::Ref<engine::SceneObject> _powerupCurrencyGO;
    engine::Ref<engine::ui::Text> _powerupCurrencyText;
    engine::Ref<engine::SceneObject> _plusGO;

    kinloom::PowerupType PowerupType() const { return _powerupType; }
    void SetIdleButtonInteractable(bool value);

protected:
    // Shows the face of `state` and hides the other two; None changes nothing.
    void ShowFace(PowerupButtonState state);
    // One or more: the count badge; none: the plus sign.
    void ShowOwned(int ownedCount);
    void ShowOwnedCount(int ownedCount);
    void ShowPlus();
    PowerupButtonState Face() const { return _face; }

private:
    PowerupButtonState _face = PowerupButtonState::None;
};

}  // namespace kinloom
