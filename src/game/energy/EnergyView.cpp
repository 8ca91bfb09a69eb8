/*
 * Shows the current and maximum energy as one text and reports presses of its plus button. The
 * setters store their numbers and redraw through UpdateText. Nothing here asks the energy manager
 * for values, so the owner has to pass in each change.
 */
#include "game/energy/EnergyView.h"

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void EnergyView::Start() {
    // Passes the view itself, so a listener can tell which counter was pressed.
    if (auto* b = _plusButton.Get()) b->onClick.Add(*this, [this] { PlusButtonClickedCallback.Invoke(this); });
}

void EnergyView::SetCurrEnergy(int value) {
    _currEnergy = value;
    UpdateText();
}

void EnergyView::SetMaxEnergy(int value) {
    _maxEnergy = value;
    UpdateText();
}

// Changes both numbers with a single redraw, so a mix of old and new values is not shown in
// between.
void EnergyView::SetEnergy(int curr, int max) {
    _currEnergy = curr;
    _maxEnergy = max;
    UpdateText();
}

void EnergyView::UpdateText() {
    if (auto* t = _text.Get()) t->SetText(engine::Format(_textFormat, _currEnergy, _maxEnergy));
}

EnergyView& EnergyView::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    return BuildInto(engine::SceneObject::CreateUI("EnergyView", &parent));
}

EnergyView& EnergyView::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<EnergyView>();
    engine::ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 1}, {0, 1});
    b.Root().GetRectTransform()->SetPivot({0, 1});
    b.Root().GetRectTransform()->SetAnchoredPosition({24, -24});
    b.Root().GetRectTransform()->SetSizeDelta({220, 76});
    // The pill has to fill the 220 by 76 root, so its sprite must not keep its own proportions.
    b.Image("Pill", engine::Sprite::Shape("shape/rounded?r=38"), PopupLook::Card).Stretch().RaycastTarget(false).With<engine::ui::Image>(
        [](engine::ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Bolt", engine::Sprite::Emoji("⚡")).Anchor({0, 0.5f}).Pos({40, 0}).Size({56, 56}).RaycastTarget(false);
    b.Text("Count", "", 36).Stretch({76, 76, 0, 0}).Color(PopupLook::Ink).Bind(view._text);
    b.Button("Plus", "+").Anchor({1, 0.5f}).Pos({-38, 0}).Size({60, 60}).Color(PopupLook::Accent).Bind(view._plusButton);
    // Shows 0/0 until the owner sets real numbers.
    view.UpdateText();
    return view;
}

}  // namespace kinloom
