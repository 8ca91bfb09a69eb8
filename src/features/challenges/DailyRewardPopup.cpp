#include "features/challenges/DailyRewardPopup.h"

#include <fmt/format.h>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "game/GameItemExtension.h"

namespace kinloom {

namespace {
std::string DayLine(int dayIndex) {
    return dayIndex == DailyRewardPopup::kDayCount - 1 ? std::string("Day 7: the big gift") : fmt::format("Day {} of 7", dayIndex + 1);
}
}  // namespace

DailyRewardPopup& DailyRewardPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<DailyRewardPopup>(parent, {"DailyRewardPopup", "🎁", "daily_reward.title", "Daily reward", "daily_reward.content", "Come back every day for a bigger reward.", "daily_reward.collect", "Collect"});
    popup._rewardAnimUtil = &popup.GetSceneObject().AddComponent<RewardAnimUtil>();
    // The collect button moves aside for the double one.
    if (auto* collect = popup._button.Get())
        if (auto* rt = collect->GetSceneObject().GetComponent<engine::RectTransform>()) {
            rt->SetAnchoredPosition({-140, 88});
            rt->SetSizeDelta({250, 96});
        }
    if (auto* card = popup._contentRectTransform.Get()) {
        engine::ui::ViewBuilder b(card->GetSceneObject());
        b.Button("DoubleButton", "Double ▶").Anchor({0.5f, 0}).Pos({140, 88}).Size({250, 96}).Color(PopupLook::Accent).Bind(popup._doubleButton);
        b.End();
    }
    return popup;
}

engine::tween::Sequence DailyRewardPopup::AnimateShow(int dayIndex, const GameItem& reward) {
    DayIndex = dayIndex;
    Reward = reward;
    const std::string line = GameItemExtension::CurrencyLine(reward);
    SetContentText(fmt::format("{}\n{}", DayLine(dayIndex), line.empty() ? std::string("A little surprise") : line));
    SetCollectButtonsInteractable(true);
    return MenuPopup::AnimateShow(nullptr);
}

void DailyRewardPopup::SetCollectButtonsInteractable(bool value) {
    if (auto* b = _button.Get()) b->SetInteractable(value);
    if (auto* b = _doubleButton.Get()) b->SetInteractable(value);
}

// The content turns to `text` as the sequence reaches it, with a little bounce of the card.
engine::tween::Sequence DailyRewardPopup::Punch(std::string text) {
    engine::tween::Sequence s = engine::tween::MakeSequence(*this);
    s.AppendCallback(*this, [this, text = std::move(text)] { SetContentText(text); });
    if (auto* card = _contentRectTransform.Get()) {
        s.Append(engine::tween::Scale(*card, 1.08f, 0.15f));
        s.Append(engine::tween::Scale(*card, 1.f, 0.15f));
    }
    return s;
}

engine::tween::Sequence DailyRewardPopup::AnimateDoubleReward() {
    GameItem doubled = Reward;
    doubled.Multiply(kDoubleMultiplier);
    return Punch(fmt::format("{}\nDoubled: {}", DayLine(DayIndex), GameItemExtension::CurrencyLine(doubled)));
}

engine::tween::Sequence DailyRewardPopup::AnimateClaimReward(int coins, int hammers, int multiplier) {
    GameItem granted = Reward;
    granted.Multiply(multiplier);
    return Punch(fmt::format("{}\nCoins {} → {}\nHammers {} → {}", DayLine(DayIndex), coins, coins + granted.HardCurrency(), hammers,
                             hammers + granted.TownCurrency()));
}

void DailyRewardPopup::Start() {
    MenuPopup::Start();
    ActionCallback.Add(*this, [this] { CollectCallback.InvokeCatching(DayIndex, Reward, 1); });
    if (auto* b = _doubleButton.Get()) b->onClick.Add(*this, [this] { CollectCallback.InvokeCatching(DayIndex, Reward, kDoubleMultiplier); });
}

}  // namespace kinloom
