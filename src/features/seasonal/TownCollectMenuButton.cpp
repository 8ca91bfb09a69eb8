/*
 * Builds the egg hunt's button and plays the animation that adds newly found eggs to it. SetButton
 * turns the event's data into an end time and a badge state, and Update then keeps the label in
 * step with the countdown. AddEggs is a coroutine spread over many frames; addEggSource holds the
 * means to cancel it, which happens when a new count arrives or the button is destroyed. BuildInto
 * fills the Refs the other methods work through.
 */
#include "features/seasonal/TownCollectMenuButton.h"

#include <algorithm>
#include <string>

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/events/EventExtensions.h"
#include "features/seasonal/EventManager.h"
#include "foundation/config/EventSchema.h"

namespace kinloom {

namespace tw = engine::tween;

void TownCollectMenuButton::Awake() {
    if (auto* c = addEggContainer.Get()) c->SetActive(false);
}

void TownCollectMenuButton::Start() {
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { OnClickButton(); });
}

void TownCollectMenuButton::OnEnable() {
    // Calling an empty std::function throws, so the callback is tested first; the same goes for
    // OnClickCallback.
    if (OnShown) OnShown();
}

void TownCollectMenuButton::OnDestroy() { CancelAlert(); }

void TownCollectMenuButton::SetButton(const config::LiveGameEvent& data) {
    // The event ends on the server's clock; the countdown runs on the device's.
    const int64_t left = std::max<int64_t>(0, data.GetSecondsLeftBeforeDeactivation(EventExtensions::ServerNow()));
    // With 600 s left by the server and a device clock at 1000, the countdown ends at 1600
    // whatever the gap between the two clocks. An event already over has 0 left and ends now.
    SetUp(EndCountdown::Now() + left, EventManager::StoredHuntHasUnclaimedRewards());
}

void TownCollectMenuButton::SetUp(int64_t endsIn, bool notification) {
    countdown.Start(endsIn);
    SetNotificationActive(notification);
    SetTimer();
}

void TownCollectMenuButton::SetTimer() {
    if (auto* t = timerText.Get()) t->SetText(countdown.ShortText());
}

void TownCollectMenuButton::Update() {
    // The label is rewritten only on the frames where Tick returns true.
    if (countdown.Tick()) SetTimer();
}

void TownCollectMenuButton::SetNotificationActive(bool active) {
    if (auto* b = notificationBadge.Get()) b->SetActive(active);
}

void TownCollectMenuButton::SetActive(bool state) { GetSceneObject().SetActive(state); }

void TownCollectMenuButton::OnClickButton() {
    if (OnClickCallback) OnClickCallback();
}

// Does nothing when no source is held. The source is cancelled before it is disposed and dropped,
// and dropping it is what turns IsAnimating false.
void TownCollectMenuButton::CancelAlert() {
    if (!addEggSource) return;
    addEggSource->Cancel();
    addEggSource->Dispose();
    addEggSource.reset();
}

// Puts back what an interrupted AddEggs can leave behind: the count halfway to the egg, or the
// whole button caught at a punched scale.
void TownCollectMenuButton::Reset() {
    if (auto* c = addEggContainer.Get()) {
        c->GetTransform().SetLocalPosition({0, 0, 0});
        c->GetTransform().SetLocalScale(0.f);
        c->SetActive(false);
    }
    GetSceneObject().GetTransform().SetLocalScale(1.f);
}

engine::Task<> TownCollectMenuButton::AddEggs(int count) {
    // The running animation is cancelled before Reset, so that it does not go on moving the
    // transforms Reset has just put back.
    CancelAlert();
    Reset();
    addEggSource.emplace();
    // Kept in a local so that each wait of this run watches its own source, even after a later
    // call has put a new one in addEggSource.
    const engine::CancelToken token = addEggSource->Token();
    if (auto* t = addEggCount.Get()) t->SetText("+" + std::to_string(count));
    engine::SceneObject* container = addEggContainer.Get();
    if (!container) co_return;
    container->GetTransform().SetLocalPosition({0, 0, 0});
    container->GetTransform().SetLocalScale(0.f);
    container->SetActive(true);
    auto grow = tw::Scale(container->GetTransform(), 1.f, kGrowTime).SetEase(tw::Ease::OutCubic);
    co_await tw::Await(grow, token);
    co_await engine::Delay(kHoldTime, token);
    if (auto* a = eggAnim.Get()) a->SetTrigger(Trigger);
    // A local position only means the same point for two objects under one parent, so the egg and
    // the count container must stay siblings. Without a target the count stays in the middle.
    const engine::Vec3 target = eggFlyTarget.Get() ? eggFlyTarget->GetLocalPosition() : engine::Vec3{0, 0, 0};
    auto fly = tw::LocalMove(container->GetTransform(), target, kFlyTime).SetEase(tw::Ease::InQuad);
    co_await tw::Await(fly, token);
    // The punch starts 0.5 + 0.3 + 0.3 + 0.09 = 1.19 s after the start and ends at 1.69 s.
    co_await engine::Delay(kPopDelay, token);
    if (auto* a = badgeAnim.Get()) a->SetTrigger(Pop);
    auto punch = tw::PunchScale(GetSceneObject().GetTransform(), {kPunch, kPunch, kPunch}, kPunchTime, kPunchVibrato, 1);
    co_await tw::Await(punch, token);
    // Looked up again through the Ref, because many frames have passed since the container was
    // first fetched.
    if (auto* c = addEggContainer.Get()) c->SetActive(false);
    // The run is over, so IsAnimating turns false without a cancel.
    addEggSource.reset();
}

TownCollectMenuButton& TownCollectMenuButton::BuildInto(engine::SceneObject& root) {
    using engine::Color;
    using engine::Sprite;
    namespace ui = engine::ui;
    root.SetName("TownCollectMenuButton");
    auto& view = root.AddComponent<TownCollectMenuButton>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetSizeDelta({150, 170});
    // Its size in the home screen's column of event buttons.
    b.Root().GetOrAddComponent<ui::LayoutElement>().SetPreferredWidth(150);
    b.Root().GetOrAddComponent<ui::LayoutElement>().SetPreferredHeight(170);
    b.Button("Button", "").Stretch().Color(Color::FromBytes(112, 190, 96)).Bind(view.button);
    b.Image("Egg", Sprite::Emoji("🥚")).Anchor({0.5f, 1}).Pos({0, -56}).Size({84, 84}).RaycastTarget(false);
    view.eggAnim = &b.Last().AddComponent<engine::Animator>();
    // The egg picture serves both as the animated object and as the place the count flies to.
    view.eggFlyTarget = &b.Last().GetTransform();
    b.Panel("TimerBack", Sprite::Shape("shape/rounded?r=18"), Color::FromBytes(255, 248, 236)).Anchor({0.5f, 0}).Pos({0, 30}).Size({136, 44});
    b.Text("Timer", "", 26).Stretch().Color(Color::FromBytes(70, 52, 44)).RaycastTarget(false).Bind(view.timerText);
    b.End();
    // Starts hidden; SetNotificationActive decides when it shows.
    b.Image("Badge", Sprite::Shape("shape/circle"), Color::FromBytes(226, 60, 60)).Anchor({1, 1}).Pos({-14, -14}).Size({30, 30}).RaycastTarget(false).Active(false);
    view.notificationBadge = &b.Last();
    view.badgeAnim = &b.Last().AddComponent<engine::Animator>();
    // The count grows from the button's middle, then flies onto the egg.
    b.Panel("AddEgg", Sprite::Shape("shape/rounded?r=26"), Color::FromBytes(236, 98, 150)).Anchor({0.5f, 0.5f}).Size({110, 56}).Active(false);
    view.addEggContainer = &b.Last();
    b.Text("Count", "", 34).Stretch().Color(Color::White()).RaycastTarget(false).Bind(view.addEggCount);
    b.End();
    return view;
}

void TownCollectMenuButton::Register(engine::Registry& registry) {
    registry.AddPrefab({kAssetKey, [](engine::SceneObject& root) { BuildInto(root); }, true});
}

}  // namespace kinloom
