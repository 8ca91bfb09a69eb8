/*
 * Shows a message in a bubble for a set time. Each new alert cancels the wait of the one before
 * through alertTokenSource, so a pending hide can't cut a newer message short. Build creates the
 * bubble and leaves it hidden until the first alert.
 */
#include "foundation/ui/AlertView.h"

#include <cstdint>

#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom::Alert {

// The cast drops any part of a millisecond: 1.2345 seconds becomes 1234 and comes back as 1.234.
double AlertWaitSeconds(float seconds) {
    return static_cast<double>(static_cast<int64_t>(seconds * 1000.0f)) / 1000.0;
}

engine::Task<> AlertView::ShowAlert(float alertTime, std::string text) {
    // Has to come before the new source is made, because the pending wait holds a token of the old
    // one.
    CancelAlert();
    alertTokenSource = std::make_unique<engine::CancelSource>();
    engine::CancelToken token = alertTokenSource->Token();
    SetActive(true);
    if (auto* t = alertText.Get()) t->SetText(text);
    co_await engine::Delay(AlertWaitSeconds(alertTime), token);
    SetActive(false);
}

void AlertView::SetActive(bool active) {
    IsActive = active;
    GetSceneObject().SetActive(active);
}

AlertView& AlertView::Build(engine::SceneObject& parent, engine::Vec2 size) {
    engine::SceneObject& bubble = engine::SceneObject::CreateUI("AlertView", &parent);
    bubble.GetRectTransform()->SetSizeDelta(size);
    engine::ui::ViewBuilder b(bubble);
    PopupLook::Shadow(b, 20);
    b.Panel("Bubble", engine::Sprite::Shape("shape/rounded?r=28"), PopupLook::Ink).Stretch();
    engine::Ref<engine::ui::Text> text;
    b.Text("AlertText", "", 30).Stretch(engine::ui::Padding::All(18)).Color(engine::Color::White()).Bind(text);
    b.End();
    auto& view = bubble.AddComponent<AlertView>();
    view.alertText = text;
    view.SetActive(false);
    return view;
}

void AlertView::CancelAlert() {
    // CancelAlert resets the source, so repeated calls, or a destroy before any alert, end here.
    if (!alertTokenSource) return;
    alertTokenSource->Cancel();
    alertTokenSource.reset();
}

}  // namespace kinloom::Alert
