#include "scene_gameplay/PowerupButtonNew.h"

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"

namespace kinloom {

namespace {
using engine::Color;
const Color kInk = Color::FromBytes(70, 52, 44);
const Color kCream = Color::FromBytes(255, 248, 236);
const Color kAccent = Color::FromBytes(229, 120, 76);
const Color kLocked = Color::FromBytes(206, 196, 186);
const Color kBadge = Color::FromBytes(88, 170, 108);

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

PowerupButtonNew& PowerupButtonNew::Build(engine::SceneObject& parent, kinloom::PowerupType type, const std::string& icon) {
    namespace ui = engine::ui;
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("PowerupButton" + ToString(type), &parent);
    auto& button = root.AddComponent<PowerupButtonNew>();
    button._powerupType = type;
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetSizeDelta({112, 112});
    b.Width(112).Height(112);
    b.Panel("Content").Stretch();
    button._contentTransform = b.Last().GetRectTransform();
    auto roundButton = [](engine::SceneObject& o) {
        if (auto* image = o.GetComponent<ui::Image>()) {
            image->SetSprite(engine::Sprite::Shape("shape/circle"));
            image->SetColor(kCream);
        }
    };

    b.Panel("Locked", engine::Sprite::Shape("shape/circle"), kLocked).Stretch().Active(false);
    button._lockedGO = &b.Last();
    b.Image("Icon", engine::Sprite::Emoji(icon), Color{1, 1, 1, 0.45f}).Anchor({0.5f, 0.5f}).Pos({0, 10}).Size({58, 58}).RaycastTarget(false);
    b.Image("Lock", engine::Sprite::Emoji("🔒")).Anchor({1, 1}).Pos({-14, -14}).Size({34, 34}).RaycastTarget(false);
    b.Text("LockLevel", "", 24).Anchor({0.5f, 0}).Pos({0, 20}).Size({108, 30}).Color(kInk).RaycastTarget(false).Bind(button._lockLevelText);
    b.End();

    b.Panel("Idle").Stretch();
    button._idleGO = &b.Last();
    b.Button("IdleButton", "").Stretch().Do(roundButton).Bind(button._idleButton);
    b.Image("Icon", engine::Sprite::Emoji(icon)).Anchor({0.5f, 0.5f}).Size({66, 66}).RaycastTarget(false);
    b.Panel("Owned", engine::Sprite::Shape("shape/circle"), kBadge).Anchor({1, 1}).Pos({-12, -12}).Size({42, 42}).Active(false);
    button._powerupCurrencyGO = &b.Last();
    b.Text("Count", "0", 26).Stretch().Color(kCream).RaycastTarget(false).Bind(button._powerupCurrencyText);
    b.End();
    b.Panel("Plus", engine::Sprite::Shape("shape/circle"), kAccent).Anchor({1, 1}).Pos({-12, -12}).Size({42, 42});
    button._plusGO = &b.Last();
    b.Text("Label", "+", 32).Stretch().Color(kCream).RaycastTarget(false);
    b.End();
    b.End();

    b.Panel("Active").Stretch().Active(false);
    button._activeGO = &b.Last();
    b.Image("Ring", engine::Sprite::Shape("shape/circle"), kAccent).Anchor({0.5f, 0.5f}).Size({120, 120}).RaycastTarget(false);
    b.Button("ActiveButton", "").Anchor({0.5f, 0.5f}).Size({100, 100}).Do(roundButton).Bind(button._activeButton);
    b.Image("Icon", engine::Sprite::Emoji(icon)).Anchor({0.5f, 0.5f}).Size({66, 66}).RaycastTarget(false);
    b.End();
    b.End();
    button.SetAsIdleState();
    return button;
}

}  // namespace kinloom
