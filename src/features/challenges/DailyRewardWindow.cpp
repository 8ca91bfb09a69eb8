/*
 * Shows the seven login days in a lobby window and passes a collect click to DailyRewardHandler
 * with the shown day, its rewards and a multiplier of 1 or 2. AnimateShow stores DayIndex and
 * Rewards, which the clicks and the two reward animations read afterwards, so it comes first. The
 * handler and the audio manager may be missing; clicks and sounds then do nothing.
 */
#include "features/challenges/DailyRewardWindow.h"

#include "app/AudioManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/BaseDailyRewardItemNew.h"
#include "game/EconomyDataService.h"
#include "lobby/DailyRewardHandler.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// Serves both as the length of each half of the claim pulse, 0.4 s in all, and as the time of the
// second chime, so a change moves sound and motion together.
constexpr float kClaimPulseTime = 0.2f;
}  // namespace

DailyRewardWindow::DailyRewardWindow() { entrance = {.to = {0, 20}}; }

void DailyRewardWindow::Inject(engine::di::Resolver& resolver) {
    LobbyPopupWindow::Inject(resolver);
    dailyRewardHandler = resolver.TryResolve<DailyRewardHandler>();
    audioManager = resolver.TryResolve<AudioManager>();
}

// Each listener keeps its own copy of the small collect function, which holds only the window
// pointer. Day and rewards are therefore read at the click and follow the latest showing.
void DailyRewardWindow::Awake() {
    auto collect = [this](int multiplier) {
        if (dailyRewardHandler) dailyRewardHandler->Collect(DayIndex, Rewards, multiplier);
    };
    if (auto* b = collectButton.Get()) b->onClick.Add(*this, [collect] { collect(1); });
    if (auto* b = collectDoubleButton.Get()) b->onClick.Add(*this, [collect] { collect(2); });
}

BaseDailyRewardItemNew* DailyRewardWindow::CurrentItem() const {
    return DayIndex >= 0 && DayIndex < static_cast<int>(dayItems.size()) ? dayItems[DayIndex].Get() : nullptr;
}

void DailyRewardWindow::PlayClip(const char* id) {
    if (audioManager) audioManager->PlayClip(id);
}

tw::Sequence DailyRewardWindow::AnimateShow(int dayIndex, std::vector<SimpleGameItem> rewards, std::function<void()> onHide) {
    if (dayIndex < 0 || dayIndex >= static_cast<int>(dayItems.size())) {
        // Nothing to show for it; the popup chain must not stall on a window that never hides.
        engine::Log::Warning("DailyReward", engine::Format("day {0} is outside the {1} days: not shown", dayIndex, dayItems.size()));
        // This return comes before any state is written, so DayIndex and Rewards still describe
        // the day shown before, and the caller gets an empty sequence.
        if (onHide) onHide();
        return tw::MakeSequence(*this);
    }
    DayIndex = dayIndex;
    Rewards = std::move(rewards);
    const int last = static_cast<int>(dayItems.size()) - 1;
    daily_reward_days::SetStates(dayItems, dayIndex, Rewards);
    for (auto* b : {collectButton.Get(), collectDoubleButton.Get()})
        if (b) b->GetSceneObject().GetTransform().SetLocalScale(1.f);
    if (auto* b = collectDoubleButton.Get()) b->GetSceneObject().SetActive(EconomyDataService::CanDoubleDailyLoginRewards());
    SetCollectButtonsInteractable(true);
    tw::Sequence s = Enter(std::move(onHide));
    // The seventh day's gift opens once the window is in; the buttons stay usable meanwhile.
    if (dayIndex == last) s.AppendCallback(*this, [this] {
        // The day is looked up when the callback runs. Its opening plays as a sequence of its own,
        // so the one returned here does not wait for it.
        if (BaseDailyRewardItemNew* item = CurrentItem()) (void)item->AnimateViewState(DailyRewardItemState::ActiveCollectable);
    });
    return s;
}

void DailyRewardWindow::SetCollectButtonsInteractable(bool state) {
    for (auto* b : {collectButton.Get(), collectDoubleButton.Get()})
        if (b) b->SetInteractable(state);
}

// Doubles a copy, a count of 50 becoming 100, and leaves Rewards alone, since the collect click
// hands the handler the single rewards together with the multiplier. The new amounts are written
// before the gift is opened, so the opened view already has them.
tw::Sequence DailyRewardWindow::AnimateDoubleReward() {
    std::vector<SimpleGameItem> doubled = Rewards;
    for (auto& item : doubled) item.Count *= 2;
    BaseDailyRewardItemNew* item = CurrentItem();
    if (!item) return tw::MakeSequence(*this);
    item->UpdateRewards(doubled);
    // The day's last gift opens on the claim.
    if (item->ItemState == DailyRewardItemState::ActiveClaimable) item->SetViewState(DailyRewardItemState::ActiveCollectable);
    return item->AnimateDoubleReward();
}

// The chimes do not depend on the day item: without a current one they still play, and only the
// pulse is left out.
tw::Sequence DailyRewardWindow::AnimateClaimReward() {
    tw::Sequence s = tw::MakeSequence(*this);
    // The two chimes 0.2 s apart, under a pulse that visibly grows and settles.
    s.AppendCallback(*this, [this] { PlayClip("CoinCollect"); });
    s.InsertCallback(kClaimPulseTime, *this, [this] { PlayClip("CoinCollect"); });
    if (BaseDailyRewardItemNew* item = CurrentItem()) {
        engine::Transform& t = item->GetSceneObject().GetTransform();
        s.Append(tw::Scale(t, 1.2f, kClaimPulseTime).SetEase(tw::Ease::InSine));
        s.Append(tw::Scale(t, 1, kClaimPulseTime).SetEase(tw::Ease::OutSine));
    }
    return s;
}

// The items are built with day numbers 1 to 7 but stored from index 0, so dayItems[DayIndex] holds
// day DayIndex + 1. The special day has to be pushed last, because AnimateShow takes the last
// index for the gift day.
DailyRewardWindow& DailyRewardWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<DailyRewardWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window, {640, 960});
    b.Text("Title", "Daily Reward", 56).Anchor({0.5f, 1}).Pos({0, -70}).Size({560, 80}).Color(PopupLook::Ink)
        .Align(engine::ui::TextAnchor::MiddleCenter);
    b.Get<engine::ui::Text>()->SetBold(true);
    Translate(b, window, "daily_reward.title");
    b.Text("Content", "Come back every day for a bigger reward.", 28).Anchor({0.5f, 1}).Pos({0, -135}).Size({560, 50})
        .Color(PopupLook::Ink).Align(engine::ui::TextAnchor::MiddleCenter);
    Translate(b, window, "daily_reward.content");
    // Three cells of 180 and two gaps of 14 give the width of 568; two rows of 190 and one gap
    // give the height of 394. The panel ends at -569, 16 above the last day's.
    b.Panel("Days").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -175}).Size({568, 394}).Grid({180, 190}, {14, 14}, 3);
    for (int day = 1; day <= 6; ++day) window.dayItems.push_back(&NormalDailyRewardItemNew::Build(b, day));
    b.End();
    b.Panel("Last").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -585}).Size({568, 170});
    window.dayItems.push_back(&SpecialDailyRewardItemNew::Build(b, 7));
    // No grid places this item, as one does for the other six, so it is anchored to the middle of
    // its panel here.
    window.dayItems.back()->GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    b.End();
    b.Button("Collect", "Collect").Anchor({0.5f, 0}).Pos({-140, 90}).Size({250, 100}).Color(PopupLook::Accent).Bind(window.collectButton);
    Translate(b, window, "daily_reward.collect");
    b.Button("CollectDouble", "x2 \U0001F4FA").Anchor({0.5f, 0}).Pos({140, 90}).Size({250, 100}).Color(PopupLook::Mark).Bind(window.collectDoubleButton);
    b.End();
    return window;
}

}  // namespace kinloom
