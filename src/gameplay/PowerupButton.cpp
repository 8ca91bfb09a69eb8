/*
 * Builds one power-up button with its three stacked faces and keeps its texts and badges current.
 * Build makes the whole tree in code, fills the references that the setters use and ends on the
 * idle face, while the base class switches the faces and the count and plus badges. Presses leave
 * through two callbacks that pass the button itself, so one handler can serve several buttons.
 */
#include "gameplay/PowerupButton.h"

#include "foundation/localisation/Localizable.h"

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

void SetActive(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& value) {
    if (auto* p = t.Get()) p->SetText(value);
}
}  // namespace

engine::RectTransform* PowerupButton::ContentTransform() const { return _contentTransform.Get(); }
engine::ui::Image* PowerupButton::IconImage() const { return _iconImage.Get(); }

void PowerupButton::Start() {
    if (auto* b = _idleButton.Get()) b->onClick.Add(*this, [this] { IdlePressedCallback.Invoke(*this); });
    if (auto* b = _activeButton.Get()) b->onClick.Add(*this, [this] { ActivePressedCallback.Invoke(*this); });
    // The label holds finished text and not a key, so a new language means formatting it again
    // from the remembered level.
    Localizable::FollowLanguage(*this, [this] {
        if (_lockLevel > 0) SetLockLevelText(_lockLevel);
    });
}

void PowerupButton::SetButtonState(PowerupButtonState state) { ShowFace(state); }

// The owned count alone decides the view: 3 shows the badge with 3, 0 shows the plus sign, and the
// price and ad badges are hidden either way.
void PowerupButton::SetPaymentView(int ownedCount, bool, bool) {
    ShowOwned(ownedCount);
    SetActive(_hardCurrencyGO, false);
    SetActive(_adGO, false);
}

void PowerupButton::SetHardCurrencyPrice(int price) { SetText(_hardCurrencyText, std::to_string(price)); }

void PowerupButton::SetLockLevelText(int level) {
    // Kept before formatting so that the language listener in Start can repeat this call. With the
    // fallback format, level 12 reads "Lv. 12".
    _lockLevel = level;
    SetText(_lockLevelText, engine::Format(_levelFormatL10N.GetRunningTranslateValue(), level));
}

PowerupButton& PowerupButton::Build(engine::SceneObject& parent, kinloom::PowerupType type, const std::string& icon) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("Powerup" + ToString(type), &parent);
    auto& button = root.AddComponent<PowerupButton>();
    button._powerupType = type;
    namespace ui = engine::ui;
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetSizeDelta({104, 104});
    b.Width(104).Height(104);
    b.Panel("Content").Stretch();
    // Last() is the element made most recently, so each reference is taken before the next element
    // is added.
    button._contentTransform = b.Last().GetRectTransform();

    b.Panel("Locked", engine::Sprite::Shape("shape/circle"), kLocked).Stretch();
    button._lockedGO = &b.Last();
    b.Image("Icon", engine::Sprite::Emoji(icon), Color{1, 1, 1, 0.45f}).Anchor({0.5f, 0.5f}).Pos({0, 8}).Size({60, 60}).RaycastTarget(false);
    b.Image("Lock", engine::Sprite::Emoji("🔒")).Anchor({1, 1}).Pos({-14, -14}).Size({34, 34}).RaycastTarget(false);
    b.Text("LockLevel", "Lv. 1", 22).Anchor({0.5f, 0}).Pos({0, 18}).Size({84, 36}).Color(kInk).Bind(button._lockLevelText);
    // One line inside the circle's lower curve in every language: a long word for "level" shrinks rather than wraps.
    button._lockLevelText->SetWrap(false).SetAutoSize(true, 12, 22);
    b.End();

    b.Panel("Idle").Stretch();
    button._idleGO = &b.Last();
    b.Button("IdleButton", "").Stretch().Do([](engine::SceneObject& o) {
        if (auto* image = o.GetComponent<ui::Image>()) {
            image->SetSprite(engine::Sprite::Shape("shape/circle"));
            image->SetColor(kCream);
        }
    });
    b.Bind(button._idleButton);
    // Not a raycast target, so a press on the picture reaches the button beneath it.
    b.Image("Icon", engine::Sprite::Emoji(icon)).Anchor({0.5f, 0.5f}).Size({64, 64}).RaycastTarget(false).Bind(button._iconImage);
    // Shares its corner, position and size with the plus badge below, so one of the two shows at a
    // time. This one starts off and the plus on, which matches an owned count of 0.
    b.Panel("Owned", engine::Sprite::Shape("shape/circle"), kBadge).Anchor({1, 1}).Pos({-12, -12}).Size({40, 40}).Active(false);
    button._powerupCurrencyGO = &b.Last();
    b.Text("Count", "0", 24).Stretch().Color(kCream).RaycastTarget(false).Bind(button._powerupCurrencyText);
    b.End();
    b.Panel("Price", engine::Sprite::Shape("shape/rounded"), kAccent).Anchor({0.5f, 0}).Pos({0, 4}).Size({90, 32}).Active(false);
    button._hardCurrencyGO = &b.Last();
    b.Text("Amount", "0", 22).Stretch().Color(kCream).RaycastTarget(false).Bind(button._hardCurrencyText);
    b.End();
    b.Image("Ad", engine::Sprite::Emoji("🎬")).Anchor({1, 1}).Pos({-12, -12}).Size({36, 36}).Active(false).RaycastTarget(false);
    button._adGO = &b.Last();
    b.Panel("Plus", engine::Sprite::Shape("shape/circle"), kAccent).Anchor({1, 1}).Pos({-12, -12}).Size({40, 40});
    button._plusGO = &b.Last();
    b.Text("Label", "+", 30).Stretch().Color(kCream).RaycastTarget(false);
    b.End();
    b.End();

    b.Panel("Active").Stretch().Active(false);
    button._activeGO = &b.Last();
    // The ring is 112 across behind a button of 96, which leaves a rim 8 wide all round. It is
    // made first so that the button is drawn over it.
    b.Image("Ring", engine::Sprite::Shape("shape/circle"), kAccent).Anchor({0.5f, 0.5f}).Size({112, 112}).RaycastTarget(false);
    b.Button("ActiveButton", "").Anchor({0.5f, 0.5f}).Size({96, 96}).Do([](engine::SceneObject& o) {
        if (auto* image = o.GetComponent<ui::Image>()) {
            image->SetSprite(engine::Sprite::Shape("shape/circle"));
            image->SetColor(kCream);
        }
    });
    b.Bind(button._activeButton);
    b.Image("Icon", engine::Sprite::Emoji(icon)).Anchor({0.5f, 0.5f}).Size({64, 64}).RaycastTarget(false);
    b.Image("Cancel", engine::Sprite::Emoji("✖️")).Anchor({1, 1}).Pos({-12, -12}).Size({32, 32}).RaycastTarget(false);
    b.End();
    // Closes Content, the End before it having closed Active. A panel takes children until its
    // End, so a missing one would nest the next face inside the last.
    b.End();
    // Comes last because ShowFace works through the three face references, and one not yet set
    // would be skipped.
    button.SetButtonState(PowerupButtonState::Idle);
    return button;
}

}  // namespace kinloom
