/*
 * Lays out seven day items and three buttons on a popup card, then plays the show, claim, double
 * and collect steps as tween sequences. AnimateShow stores DayIndex and Reward, and the later
 * steps read them back, so it has to run before them. The collect and double clicks only raise
 * CollectCallback with that stored state; no balance changes here, and AnimateClaimReward is given
 * the balances to count from. On the last day the claim button stands alone first and then gives
 * way to the other two. The icon flights go through the RewardAnimUtil that Build adds to the
 * popup's own object.
 */
#include "features/challenges/DailyRewardPopup.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"
#include "features/challenges/DailyRewardItem.h"
#include "game/CurrencyView.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/EconomyDataService.h"
#include "game/GameItemExtension.h"

namespace kinloom {

namespace {
// The index counts from 0: 0 gives "Day 1 of 7" and 6 gives the gift line. The 7 is written out in
// both texts, so a change of kDayCount has to be made here too.
std::string DayLine(int dayIndex) {
    return dayIndex == DailyRewardPopup::kDayCount - 1 ? std::string("Day 7: the big gift") : fmt::format("Day {} of 7", dayIndex + 1);
}
}  // namespace

// The order of the pushes into _items matters: six normal days, then the special one, so that
// _items[DayIndex] is the shown day. If the card is missing, the popup comes back with no days,
// extra buttons or spawners, and the other methods cope because they check each reference before
// use.
DailyRewardPopup& DailyRewardPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<DailyRewardPopup>(parent, {"DailyRewardPopup", "🎁", "daily_reward.title", "Daily reward", "daily_reward.content", "Come back every day for a bigger reward.", "daily_reward.collect", "Collect"});
    auto& anim = popup.GetSceneObject().AddComponent<RewardAnimUtil>();
    popup._rewardAnimUtil = &anim;
    // Many icons come out faster rather than for longer.
    anim._currencySpawnInterval = 0.05f;
    anim._maxCurrencySpawnDuration = 1.5f;
    engine::RectTransform* card = popup._contentRectTransform.Get();
    if (!card) return popup;
    card->SetSizeDelta({640, 1000});
    if (engine::SceneObject* icon = card->GetSceneObject().FindChild("Icon")) icon->SetActive(false);
    if (auto* text = popup._contentText.Get()) {
        auto* rt = text->GetSceneObject().GetRectTransform();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({0, -145});
        rt->SetSizeDelta({580, 100});
        text->SetFontSize(22);
    }
    // The collect button moves aside for the double one.
    if (auto* collect = popup._button.Get())
        if (auto* rt = collect->GetSceneObject().GetComponent<engine::RectTransform>()) {
            rt->SetAnchoredPosition({-140, 88});
            rt->SetSizeDelta({250, 96});
        }
    engine::ui::ViewBuilder b(card->GetSceneObject());
    b.Button("DoubleButton", "Double ▶").Anchor({0.5f, 0}).Pos({140, 88}).Size({250, 96}).Color(PopupLook::Accent).Bind(popup._doubleButton);
    b.Button("ClaimButton", "Open").Anchor({0.5f, 0}).Pos({0, 88}).Size({300, 96}).Color(PopupLook::Mark).Bind(popup._claimButton);
    // The grid fills its panel exactly: three 180 wide cells with two gaps of 14 make 568, and two
    // rows of 170 with one gap make 354. It ends at -200 - 354 = -554, which leaves 16 above the
    // last day's panel at -570.
    b.Panel("Days").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -200}).Size({568, 354}).Grid({180, 170}, {14, 14}, 3);
    for (int day = 1; day < kDayCount; ++day) popup._items.push_back(&NormalDailyRewardItem::Build(b, day));
    b.End();
    b.Panel("Last").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -570}).Size({568, 170});
    popup._items.push_back(&SpecialDailyRewardItem::Build(b, kDayCount));
    b.End();
    // Coins and hammers burst from the day's icons and fly to the menu's counters.
    for (auto [field, name, emoji] : {std::tuple{&anim._hardCurrencyExploder, "Coins", "🪙"}, std::tuple{&anim._townCurrencyExploder, "Hammers", "🔨"}}) {
        b.Panel(std::string("Flying") + name).Stretch();
        engine::SceneObject& o = b.Last();
        b.End();
        auto& spawner = o.AddComponent<SpawnExplodeSpawner>();
        spawner._spawnEffectTemplate = SpawnEffect::IconTemplate(std::string("DailyRewardFlyIcon") + name, emoji, 56);
        spawner._parentTransform = &o.GetTransform();
        *field = &spawner;
    }
    return popup;
}

namespace {
// The longest a flight of `icons` into `view` can take: each icon waits its turn, flies at most its longest, and
// the counter counts from the first landing.
float FlightSpan(const RewardAnimUtil& anim, const RewardAnimUtil::Spawns& icons, const CurrencyView& view) {
    const int count = static_cast<int>(icons.size());
    float longest = 0;
    for (const auto& icon : icons)
        if (const SpawnEffect* e = icon.Get()) longest = std::max(longest, e->_maxFlyDuration);
    const float interval = CurrencyTweener::SpawnInterval(count, anim._currencyFlyInterval, anim._maxCurrencyFlyDuration);
    // With 5 icons, an interval of 0.1, a longest flight of 0.8 and a count of 0.5, the last icon
    // lands by 4 * 0.1 + 0.8 = 1.2 and the counter is done by 0.8 + 0.5 = 1.3, so the span is
    // StartDelay + 1.3.
    return RewardAnimUtil::StartDelay + std::max(static_cast<float>(count - 1) * interval + longest, longest + view._defValueDuration);
}
}  // namespace

// Gives null for an index outside the days as well as for an item that is gone, so callers have to
// check the result.
BaseDailyRewardItem* DailyRewardPopup::CurrentItem() const {
    return DayIndex >= 0 && DayIndex < static_cast<int>(_items.size()) ? _items[DayIndex].Get() : nullptr;
}

// Sets texts, day states, button scales and interactability anew before the base class plays the
// entrance, so nothing from an earlier showing or an earlier claim carries over.
engine::tween::Sequence DailyRewardPopup::AnimateShow(int dayIndex, const GameItem& reward) {
    DayIndex = dayIndex;
    Reward = reward;
    const std::string line = GameItemExtension::CurrencyLine(reward);
    SetContentText(fmt::format("{}\n{}", DayLine(dayIndex), line.empty() ? std::string("A little surprise") : line));
    const int last = static_cast<int>(_items.size()) - 1;
    daily_reward_days::SetStates(_items, dayIndex, reward);
    // With seven items, index 6 shows the claim button at scale 1 and the other two at 0; other
    // days have it the other way round. The hidden buttons are scaled and not deactivated, so
    // OnClaimClicked can grow them into view.
    const bool giftFirst = dayIndex == last;
    auto scale = [](const engine::Ref<engine::ui::Button>& b, float s) {
        if (b) b->GetSceneObject().GetTransform().SetLocalScale(s);
    };
    scale(_claimButton, giftFirst ? 1.f : 0.f);
    scale(_button, giftFirst ? 0.f : 1.f);
    scale(_doubleButton, giftFirst ? 0.f : 1.f);
    if (auto* b = _claimButton.Get()) b->SetInteractable(giftFirst);
    // Whether doubling is on offer is kept in the active flag, apart from the scale, so growing
    // the button after a claim does not bring it back when doubling is not available.
    if (auto* b = _doubleButton.Get()) b->GetSceneObject().SetActive(EconomyDataService::CanDoubleDailyLoginRewards());
    // Needed on the gift day too, while both buttons are still at scale 0: OnClaimClicked grows
    // them but does not enable them.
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

// The claim button is disabled before the opening starts, so a second click cannot start it again.
// ClaimCallback is raised within the click, without waiting for the sequence, and also when there
// is no current day.
void DailyRewardPopup::OnClaimClicked() {
    if (BaseDailyRewardItem* item = CurrentItem()) {
        if (auto* b = _claimButton.Get()) b->SetInteractable(false);
        engine::tween::Sequence s = engine::tween::MakeSequence(*this);
        s.Append(item->AnimateViewState(DailyRewardItemState::ActiveCollectable));
        // Either branch appends a step of _buttonSwapTime, so the two buttons joined below grow
        // alongside that step and not alongside the opening gift.
        if (auto* b = _claimButton.Get()) s.Append(engine::tween::Scale(b->GetSceneObject().GetTransform(), 0, _buttonSwapTime));
        else s.AppendInterval(_buttonSwapTime);
        for (auto* b : {_button.Get(), _doubleButton.Get()})
            if (b) s.Join(engine::tween::Scale(b->GetSceneObject().GetTransform(), 1, _buttonSwapTime));
    }
    ClaimCallback.InvokeCatching();
}

// Works on a copy and leaves Reward at its single amount, because AnimateClaimReward applies its
// own multiplier to it. A reward of 50 coins shows 100 here, and a claim with multiplier 2 also
// comes to 100; doubling Reward itself would make that 200.
engine::tween::Sequence DailyRewardPopup::AnimateDoubleReward() {
    GameItem doubled = Reward;
    doubled.Multiply(kDoubleMultiplier);
    engine::tween::Sequence s = Punch(fmt::format("{}\nDoubled: {}", DayLine(DayIndex), GameItemExtension::CurrencyLine(doubled)));
    if (BaseDailyRewardItem* item = CurrentItem()) {
        item->UpdateRewards(doubled);
        s.Join(item->AnimateDoubleReward());
    }
    return s;
}

// The two balances are those before the grant. With 100 coins, a reward of 50 and a multiplier of
// 2, the text reads "Coins 100 → 200" and the counter runs between the same two numbers. Without a
// current item the result is the text change and the card's bounce alone.
engine::tween::Sequence DailyRewardPopup::AnimateClaimReward(int coins, int hammers, int multiplier) {
    GameItem granted = Reward;
    granted.Multiply(multiplier);
    engine::tween::Sequence s = Punch(fmt::format("{}\nCoins {} → {}\nHammers {} → {}", DayLine(DayIndex), coins, coins + granted.HardCurrency(),
                                                  hammers, hammers + granted.TownCurrency()));
    BaseDailyRewardItem* item = CurrentItem();
    RewardAnimUtil* anim = _rewardAnimUtil.Get();
    engine::Transform* hcFrom = item ? item->HardCurrencyRefTransform() : nullptr;
    engine::Transform* tcFrom = item ? item->TownCurrencyRefTransform() : nullptr;
    if (item && granted.HardCurrency() < 1 && granted.TownCurrency() < 1) {
        // Nothing flies: the day itself pulses so the collect is still seen.
        engine::Transform& t = item->GetSceneObject().GetTransform();
        s.Append(engine::tween::Scale(t, 1.2f, 0.2f).SetEase(engine::tween::Ease::InSine));
        s.Append(engine::tween::Scale(t, 1, 0.2f).SetEase(engine::tween::Ease::OutSine));
        return s;
    }
    // Both start points are needed even when one currency flies, since each run passes the two of
    // them on by reference.
    if (!anim || !hcFrom || !tcFrom) return s;
    // The counters start from the balances before the grant and count up as the icons land.
    if (auto* v = anim->_hardCurrencyView.Get()) v->ImmediateValue(coins);
    if (auto* v = anim->_townCurrencyView.Get()) v->ImmediateValue(hammers);
    // The callback below runs later, so it holds a reference it can check and not the bare
    // pointer.
    engine::Ref<RewardAnimUtil> animRef(anim);
    const int toCoins = coins + granted.HardCurrency(), toHammers = hammers + granted.TownCurrency();
    // One spawn-and-fly run per currency, so the hammers can follow the coins by their own delay.
    auto run = [&](const GameItem& part) {
        RewardAnimUtil::SpawnResult spawns = anim->AnimateAndProcessSpawns(part, *hcFrom, *tcFrom);
        engine::tween::Sequence r = engine::tween::MakeSequence(*this);
        r.Append(spawns.tween);
        // The flight is made when it starts: it aims where the icons are by then.
        r.AppendCallback(*this, [animRef, part, spawns, toCoins, toHammers] {
            if (auto* a = animRef.Get()) (void)a->AnimateSpawnsFly(part, spawns.hardCurrencySpawns, toCoins, spawns.townCurrencySpawns, toHammers);
        });
        // The run lasts until the last icon has landed and its counter has counted, so a hide that follows
        // does not fade the icons out in mid-flight.
        const auto& icons = part.HardCurrency() > 0 ? spawns.hardCurrencySpawns : spawns.townCurrencySpawns;
        // Each part carries a single currency, so its coin amount is enough to pick both the icon
        // list and the counter that belong together.
        CurrencyView* view = part.HardCurrency() > 0 ? anim->_hardCurrencyView.Get() : anim->_townCurrencyView.Get();
        if (icons && !icons->empty() && view) r.AppendInterval(FlightSpan(*anim, *icons, *view));
        return r;
    };
    // The grant is split so that each run spawns one currency: 100 coins and 3 hammers become a
    // part with the coins only and a part with the hammers only.
    GameItem coinPart, hammerPart;
    coinPart.SetHardCurrency(granted.HardCurrency());
    hammerPart.SetTownCurrency(granted.TownCurrency());
    const bool hasCoins = granted.HardCurrency() > 0;
    if (hasCoins) s.Join(run(coinPart));
    if (granted.TownCurrency() > 0) {
        engine::tween::Sequence h = run(hammerPart);
        // The delay only spaces the hammers from the coins; hammers on their own start without it.
        if (hasCoins) h.SetDelay(_perCurrencyDelay);
        s.Join(h);
    }
    return s;
}

// The listeners read DayIndex and Reward at the moment of the click, so hooking them up once is
// enough for every later AnimateShow.
void DailyRewardPopup::Start() {
    MenuPopup::Start();
    ActionCallback.Add(*this, [this] { CollectCallback.InvokeCatching(DayIndex, Reward, 1); });
    if (auto* b = _doubleButton.Get()) b->onClick.Add(*this, [this] { CollectCallback.InvokeCatching(DayIndex, Reward, kDoubleMultiplier); });
    if (auto* b = _claimButton.Get()) b->onClick.Add(*this, [this] { OnClaimClicked(); });
}

}  // namespace kinloom
