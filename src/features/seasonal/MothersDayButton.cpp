/*
 * Shows a button that scales in and out and counts down to a fixed end moment. SetUp stores that
 * moment and writes the first text, then Update rewrites it about once a second until the end is
 * reached. Showing and hiding do not touch the countdown state; they change only scale, activity
 * and whether the button can be pressed.
 */
#include "features/seasonal/MothersDayButton.h"

#include <string>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

namespace {

namespace tw = engine::tween;
using engine::Color;

int64_t EpochNow() { return DateTimeExtension::ToEpoch(engine::DateTime::Now()); }

}  // namespace

void MothersDayButton::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnButtonClicked(); });
}

void MothersDayButton::Update() {
    // An endTime of 0 means SetUp has not run yet. After the end there is nothing left to count,
    // until SetUp gives a new moment.
    if (hasEnded || endTime == 0) return;
    const auto second = static_cast<int64_t>(engine::Engine::Current().GetTime().TimeSeconds());
    // Frames within one whole second are skipped: 12.02 and 12.98 both give 12, so the text is
    // formatted once, and again at 13.
    if (second == lastSecond) return;
    lastSecond = second;
    // Decided before SetTimer, which reads hasEnded and so blanks the text on this last pass.
    if (EpochNow() >= endTime) hasEnded = true;
    SetTimer();
}

void MothersDayButton::OnButtonClicked() {
    if (ActionCallback) ActionCallback();
}

tw::Tween MothersDayButton::AnimateShow() {
    _isShown = true;
    if (auto* b = _button.Get()) b->SetInteractable(true);
    GetSceneObject().SetActive(true);
    return tw::Scale(GetSceneObject().GetTransform(), 1.f, _showDuration).SetEase(tw::Ease::OutBack, 3);
}

tw::Tween MothersDayButton::AnimateHide() {
    _isShown = false;
    // Presses are turned off before the shrinking starts; the object itself stays active until the
    // tween completes, so that the shrinking can be seen.
    if (auto* b = _button.Get()) b->SetInteractable(false);
    return tw::Scale(GetSceneObject().GetTransform(), 0.f, _hideDuration).OnComplete(*this, [this] {
        GetSceneObject().SetActive(false);
    });
}

void MothersDayButton::ImmediateHide() {
    _isShown = false;
    if (auto* b = _button.Get()) b->SetInteractable(false);
    GetSceneObject().GetTransform().SetLocalScale({0, 0, 0});
    GetSceneObject().SetActive(false);
}

void MothersDayButton::SetActive(bool state) { GetSceneObject().SetActive(state); }

// Despite its name, endsIn is the end moment in epoch seconds, not a time left. With a clock at
// 940, a value of 1000 shows 60 seconds, while 940 or less starts as ended with an empty text.
void MothersDayButton::SetUp(int64_t endsIn) {
    endTime = endsIn;
    hasEnded = EpochNow() >= endTime;
    SetTimer();
}

void MothersDayButton::SetTimer() {
    auto* text = timerText.Get();
    if (!text) return;
    text->SetText(hasEnded ? std::string()
                           : DateTimeExtension::ToPrettyShortTimeString(engine::TimeSpan::FromSeconds(double(endTime - EpochNow()))));
}

MothersDayButton& MothersDayButton::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<MothersDayButton>();
    namespace ui = engine::ui;
    ui::ViewBuilder b(root);
    b.Panel("Chip", engine::Sprite::Shape("shape/rounded?r=36"), Color::FromBytes(255, 226, 236)).Stretch();
    view._button = &b.Last().AddComponent<ui::Button>();
    b.Image("Gift", engine::Sprite::Emoji("\U0001F490")).Anchor({0.5f, 1}).Pos({0, -56}).Size({84, 84}).RaycastTarget(false);
    b.Panel("TimerBack", engine::Sprite::Shape("shape/rounded?r=18"), Color::FromBytes(196, 64, 112))
        .Anchor({0.5f, 0}).Pos({0, 26}).Size({132, 40}).RaycastTarget(false);
    b.Text("Timer", "", 26).Stretch().Color(Color::White()).RaycastTarget(false).Bind(view.timerText);
    // The first End closes TimerBack, the second Chip.
    b.End();
    b.End();
    return view;
}

}  // namespace kinloom
