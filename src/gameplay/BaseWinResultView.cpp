/*
 * Plays the rewards of a won level: it fills the reward slots, flies icons from the reward bar
 * into the counters at the top, brings in the buttons and can play the rewards a second time
 * doubled. Current() supplies the rewards and the balances from before the win, and every counter
 * target is worked out from those, so the doubled pass replaces the first result instead of adding
 * to it. The slots and buttons have to be prepared before the entrance. PreButtonShowCallback
 * marks the moment after the fly-in, or comes straight away when there is nothing to fly. The
 * entrance and the hide go through _showHide, while the fly-in has its own handle so that a hide
 * can stop it.
 */
#include "gameplay/BaseWinResultView.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/audio/AudioSource.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {

// The count of the last item of that type; 0 without one.
int LastCount(const std::vector<SimpleGameItem>& rewards, GameItemType type) {
    // Items of one type are not added up: coins of 10 and then 25 give 25, not 35.
    int count = 0;
    for (const auto& item : rewards)
        if (item.Type == type) count = item.Count;
    return count;
}

// Half the time goes to growing and half to returning. It ends at scale 1, so the item is expected
// to rest at that size.
tw::Tween Highlight(engine::Transform& item, float scale, float duration) {
    auto sequence = tw::MakeSequence(item.GetSceneObject());
    sequence.Append(tw::Scale(item, scale, duration / 2)).Append(tw::Scale(item, 1, duration / 2));
    return sequence;
}

}  // namespace

void BaseWinResultView::Start() {
    if (auto* b = _actionButton.Get()) b->onClick.Add(*this, [this] { ActionButtonCallback.InvokeLogged("win action"); });
    if (auto* b = _doubleButton.Get()) {
        b->onClick.Add(*this, [this] { DoubleButtonCallback.InvokeLogged("win double"); });
        // The built size is remembered once, so PrepareButtons can put it back for a later win.
        if (auto* rect = b->GetSceneObject().GetRectTransform()) _doubleButtonSize = rect->GetSizeDelta();
    }
}

// With coins alone, doubling depends on the economy setting; any other item is enough by itself.
// With coin doubling off, a reward of 20 coins gives false, while 20 coins and a hammer give true.
// An empty list or a mode switch that is off gives false in every case.
bool BaseWinResultView::HaveDoubleFor(const std::vector<SimpleGameItem>& rewards, bool modeSwitch) {
    if (rewards.empty()) return false;
    const bool anyOther = std::any_of(rewards.begin(), rewards.end(), [](const SimpleGameItem& i) { return i.Type != GameItemType::Coin; });
    return (EconomyDataService::CanDoubleLevelCoins() || anyOther) && modeSwitch;
}

float BaseWinResultView::SpawnIntervalFor(int count) const {
    // The count is raised to at least 1, so a zero or negative count never reaches the interval
    // calculation.
    return CurrencyTweener::SpawnInterval(std::max(1, count), _currencySpawnInterval, _maxCurrencySpawnDuration);
}

void BaseWinResultView::SetUpRewardSlots(const std::vector<SimpleGameItem>& rewards) {
    // Cleared first, so that a win without coins or hammers doesn't leave DoubleReward
    // highlighting a slot from the win before.
    _coinItem = nullptr;
    _hammerItem = nullptr;
    for (size_t i = 0; i < rewardViews.size(); ++i) {
        auto* slot = rewardViews[i].Get();
        if (!slot) continue;
        // Slots and rewards pair up by index, and slots left over are switched off. Rewards beyond
        // the last slot get no slot, although LastCount still reads them.
        if (i >= rewards.size()) {
            slot->SetActive(false);
            continue;
        }
        slot->SetUp(rewards[i]);
        slot->SetActive(true);
        // A highlight stopped halfway could have left the slot at another size.
        slot->GetTransform().SetLocalScale({1, 1, 1});
        // With several items of one type the last slot is kept, which matches the item LastCount
        // picks.
        if (rewards[i].Type == GameItemType::Hammer) _hammerItem = &slot->GetTransform();
        if (rewards[i].Type == GameItemType::Coin) _coinItem = &slot->GetTransform();
    }
}

void BaseWinResultView::SetUpEventItem(int eventCurrencyReward) {
    if (auto* t = _eventAmountText.Get()) t->SetText(std::to_string(eventCurrencyReward));
    // A win without event currency hides the item, so no zero shows in the bar.
    if (auto* item = _eventItem.Get()) item->SetActive(eventCurrencyReward > 0);
}

// Undoes what DoubleReward did to the double button: input, active flag, size and content scale.
// Both buttons start at zero scale because AnimateShowButton grows them in.
void BaseWinResultView::PrepareButtons(bool offerDouble) {
    if (auto* b = _doubleButton.Get()) {
        b->SetInteractable(true);
        b->GetSceneObject().SetActive(offerDouble);
        // A zero size means Start hasn't recorded one yet, and the button then keeps the size it
        // has.
        if (auto* rect = b->GetSceneObject().GetRectTransform(); rect && _doubleButtonSize != engine::Vec2{}) rect->SetSizeDelta(_doubleButtonSize);
        b->GetTransform().SetLocalScale({0, 0, 0});
    }
    if (auto* content = _doubleButtonContent.Get()) content->SetLocalScale({1, 1, 1});
    if (auto* b = _actionButton.Get()) b->GetTransform().SetLocalScale({0, 0, 0});
}

void BaseWinResultView::AppendRewardFlyIn(tw::Sequence& sequence) {
    if (!Current().rewards || !(Current().rewards->size() > 0 || Current().eventReward > 0)) {
        // Raised even with nothing to fly, so the listener that goes on to the buttons isn't left
        // waiting.
        sequence.AppendCallback(*this, [this] { PreButtonShowCallback.InvokeLogged("win pre-button show"); });
        return;
    }
    // Joined, so the bar grows together with whatever the caller added last.
    if (auto* bar = _rewardBar.Get()) sequence.Join(tw::Scale(*bar, 1, _rewardBarDuration).SetEase(tw::Ease::OutBack));
    // The fly-in is built when this callback runs, so it reads Current() at that moment. It plays
    // as a sequence of its own under _flyIn: the entrance doesn't wait for it, and AnimateHide can
    // stop it separately.
    sequence.AppendCallback(*this, [this] {
        auto flyIn = tw::MakeSequence(*this);
        flyIn.Append(AnimateResultReward(1, true));
        flyIn.AppendInterval(0.3f);
        flyIn.AppendCallback(*this, [this] { PreButtonShowCallback.InvokeLogged("win pre-button show"); });
        _flyIn.Replace(flyIn);
    });
}

// Moves each counter to its balance before the win plus the multiplied reward. From 100 coins with
// a reward of 25, multiplier 1 goes to 125 and a later call with 2 goes to 150, not 175. Event
// currency follows animateCoins too, while hammers fly whenever there are some and a town counter
// exists.
tw::Sequence BaseWinResultView::AnimateResultReward(int toMultiplier, bool animateCoins) {
    const Shown data = Current();
    // Used when there are no rewards, so the code below needs no null checks. It is a local of the
    // whole method because the reference on the next line may refer to it.
    const std::vector<SimpleGameItem> none;
    const auto& rewards = data.rewards ? *data.rewards : none;
    const int c = animateCoins ? LastCount(rewards, GameItemType::Coin) : 0;
    const int h = _townCurrency.view ? LastCount(rewards, GameItemType::Hammer) : 0;
    std::vector<tw::Tween> flyIns;
    auto fly = [&](Counter& counter, int icons, int toValue) {
        auto* view = counter.view.Get();
        if (!view) return;
        auto* spawner = counter.spawner.Get();
        auto* ref = counter.spawnRef.Get();
        // Without a spawner, a starting point or an icon to fly, the counter still has to reach
        // its value, so it counts up on its own.
        if (!spawner || !ref || icons < 1) {
            flyIns.push_back(view->AnimateValue(toValue));
            return;
        }
        flyIns.push_back(CurrencyTweener::AnimateCurrency(*spawner, icons, SpawnIntervalFor(icons), *ref, *view, toValue,
                                                          counter.spawnSound.Get(), counter.collectSound.Get()));
    };
    if (c >= 1) fly(_hardCurrency, data.hardSpawnCount, data.initialHard + toMultiplier * c);
    // One icon flies per hammer whatever the multiplier: 3 hammers at multiplier 2 send 3 icons,
    // but the counter rises by 6.
    if (h >= 1) fly(_townCurrency, h, data.initialTown + toMultiplier * h);
    if (animateCoins && data.eventReward > 0) fly(_eventCurrency, data.eventReward, data.initialEvent + data.eventReward * toMultiplier);
    _lastFlyIns = static_cast<int>(flyIns.size());
    auto sequence = tw::MakeSequence(*this);
    for (size_t i = 0; i < flyIns.size(); ++i) {
        // Later fly-ins are inserted at fixed times from the start, so they overlap instead of
        // waiting for each other. With a delay of 0.2 seconds, three of them start at 0, 0.2 and
        // 0.4.
        if (i == 0) sequence.Append(flyIns[i]);
        else sequence.Insert(_currencyFlyDelay * static_cast<float>(i), flyIns[i]);
    }
    return sequence;
}

tw::Sequence BaseWinResultView::AnimateShowButton() {
    auto sequence = tw::MakeSequence(*this);
    if (auto* b = _doubleButton.Get(); b && HaveDoubleRewards()) {
        sequence.Append(tw::Scale(b->GetTransform(), 1, _buttonDuration).SetEase(tw::Ease::OutBack, 2.2f));
        sequence.AppendInterval(_actionButtonDelay);
    } else if (b) {
        // Switched off and not just left at zero scale, because an active button would keep its
        // place in the row and push Continue off centre.
        b->GetSceneObject().SetActive(false);
    }
    if (auto* b = _actionButton.Get()) sequence.Append(tw::Scale(b->GetTransform(), 1, _buttonDuration));
    return sequence;
}

tw::Sequence BaseWinResultView::AnimateHide(float delay) {
    // The running show or hide is taken to its end state, so the fade starts from a finished
    // screen. The fly-in is stopped second: if completing the entrance sets it off, it is ended
    // here as well.
    _showHide.Complete();
    _flyIn.Stop();
    auto sequence = tw::MakeSequence(*this);
    // Input and confetti go off at the start; the delay holds back only the fade.
    sequence.AppendCallback(*this, [this] {
        SetInput(false);
        if (auto* c = _confetti.Get()) c->SetActive(false);
    });
    sequence.AppendInterval(delay);
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 0, _hideDuration));
    return _showHide.Replace(sequence);
}

void BaseWinResultView::ImmediateHide() {
    // Finishes the hide at once, then sets the alpha and button scales directly, so the result
    // doesn't depend on which tweens had been running.
    AnimateHide(0).Complete();
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(0);
    for (auto* b : {_actionButton.Get(), _doubleButton.Get()})
        if (b) b->GetTransform().SetLocalScale({0, 0, 0});
}

// Changes only what is shown; no balance is written here. The stored rewards keep their single
// counts, and the slots must still be in the order SetUpRewardSlots gave them. Take 25 coins and 1
// hammer with doubleCoins false and a town counter: the coin slot stays at 25, the hammer slot
// turns to 2 and is highlighted, and only the town counter moves, to its initial value plus 2.
tw::Sequence BaseWinResultView::DoubleReward(bool doubleCoins) {
    const Shown data = Current();
    // The used button shrinks away and leaves the row: the row's layout holds its size, so a shrink of its
    // size alone left a blank button beside Continue.
    if (auto* b = _doubleButton.Get()) {
        // Input goes off before the shrink, so the button can't be used again while it is still
        // visible.
        b->SetInteractable(false);
        // Held as a reference that is checked again later, since the button may be gone when the
        // shrink ends.
        engine::Ref<engine::ui::Button> used(b);
        tw::Scale(b->GetTransform(), 0, 0.5f).OnComplete(*this, [used] {
            if (auto* button = used.Get()) button->GetSceneObject().SetActive(false);
        });
    }
    if (auto* content = _doubleButtonContent.Get()) tw::Scale(*content, 0, 0.5f);
    bool coinDoubled = false, hammerDoubled = false;
    if (data.rewards)
        for (size_t i = 0; i < rewardViews.size() && i < data.rewards->size(); ++i) {
            const SimpleGameItem& item = (*data.rewards)[i];
            // Coins that aren't doubled keep their slot text and take no part in the highlight.
            if (item.Type == GameItemType::Coin && !doubleCoins) continue;
            auto* slot = rewardViews[i].Get();
            if (!slot) continue;
            slot->SetUp(SimpleGameItem(item.Type, item.Count * 2, item.Target, item.StringTarget));
            coinDoubled |= item.Type == GameItemType::Coin;
            // Without a town counter there is nowhere for hammers to fly, so the slot text doubles
            // but no highlight follows.
            hammerDoubled |= item.Type == GameItemType::Hammer && _townCurrency.view;
        }
    if (doubleCoins)
        if (auto* t = _eventAmountText.Get()) t->SetText(std::to_string(data.eventReward * 2));
    auto sequence = tw::MakeSequence(*this);
    bool first = true;
    // The first highlight is appended and the rest join it, so they play together. With none at
    // all, the counters start straight away.
    auto add = [&](tw::Tween t) {
        if (first) sequence.Append(t);
        else sequence.Join(t);
        first = false;
    };
    if (hammerDoubled && _hammerItem) add(Highlight(*_hammerItem, _highlightScale, _highlightDuration));
    if (coinDoubled && _coinItem) add(Highlight(*_coinItem, _highlightScale, _highlightDuration));
    if (doubleCoins && _eventItem && _eventItem->IsActiveSelf()) add(Highlight(_eventItem->GetTransform(), _highlightScale, _highlightDuration));
    // Appended, so the icons leave only after the highlights are over.
    sequence.Append(AnimateResultReward(2, coinDoubled));
    return sequence;
}

// Locks both buttons together, so once one has been taken the other can't be.
// BaseGameplayLoop::TakeWinOnce calls this on the first take.
void BaseWinResultView::LockButtons() {
    for (auto* b : {_actionButton.Get(), _doubleButton.Get()})
        if (b) b->SetInteractable(false);
}

bool BaseWinResultView::IsButtonShown(const engine::Ref<engine::ui::Button>& button) const {
    // The active flag isn't enough: a prepared button is already active at zero scale. It counts
    // as shown once it has passed half its size.
    return button && button->GetSceneObject().IsActiveSelf() && button->GetTransform().GetLocalScale().x > 0.5f;
}

bool BaseWinResultView::IsDoubleButtonShown() const { return IsButtonShown(_doubleButton); }

int BaseWinResultView::ShownRewardSlots() const {
    int n = 0;
    for (const auto& v : rewardViews) n += v && v->GetSceneObject().IsActiveSelf();
    return n;
}

std::string BaseWinResultView::SlotText(int index) const {
    // An index out of range or an empty slot gives an empty string, the same as a slot without
    // text.
    if (index < 0 || index >= static_cast<int>(rewardViews.size()) || !rewardViews[index]) return {};
    auto* text = rewardViews[index]->amount.Get();
    return text ? text->GetText() : std::string();
}

std::string BaseWinResultView::EventAmountText() const { return _eventAmountText ? _eventAmountText->GetText() : std::string(); }

bool BaseWinResultView::IsRewardBarShown() const { return _rewardBar && _rewardBar->GetLocalScale().y > 0.5f; }

void BaseWinResultView::AddConfetti(BaseWinResultView& view, engine::ui::ViewBuilder& b) {
    // Built switched off; AnimateHide switches it off again after a win.
    b.Panel("Confetti").Stretch().Active(false);
    view._confetti = &b.Last();
    // The pieces spread from 0.1 to 0.87 of the width, and their height steps through 0.82, 0.77
    // and 0.72 so they don't form a straight line.
    for (int i = 0; i < 8; ++i)
        b.Image("Piece" + std::to_string(i), engine::Sprite::Emoji(i % 2 ? "🎉" : "🎊")).Anchor({0.1f + 0.11f * i, 0.82f - 0.05f * (i % 3)}).Size({64, 64});
    b.End();
}

void BaseWinResultView::StartEntrance(tw::Sequence& sequence) {
    // Sound and input start with the fade, not after it. Buttons still at zero scale offer nothing
    // to tap yet.
    sequence.AppendCallback(*this, [this] {
        if (auto* a = _audioSource.Get()) a->Play();
        SetInput(true);
    });
    // Without a canvas group, a pause of the same length keeps the steps that follow on the same
    // timing.
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 1, _showDuration));
    else sequence.AppendInterval(_showDuration);
}

// Builds the counters on the screen and the reward bar and buttons on the card. Without
// withHammers the town counter stays without a view, and that alone turns off the hammer fly-in
// and highlight elsewhere.
void BaseWinResultView::BuildCommon(BaseWinResultView& view, engine::SceneObject& screen, engine::SceneObject& card, bool withHammers) {
    namespace ui = engine::ui;
    using engine::Color;
    const Color ink = Color::FromBytes(70, 52, 44), soft = Color::FromBytes(246, 233, 214);
    // The counters across the top of the screen, where the rewards fly.
    ui::ViewBuilder top(screen);
    top.Panel("Counters").Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 110}).Pos({0, -20});
    auto& counters = top.Last();
    top.End();
    struct Kind {
        Counter* counter;
        const char* name;
        const char* emoji;
        float x;
    };
    std::vector<Kind> kinds{{&view._hardCurrency, "Coins", "🪙", 0.2f}, {&view._eventCurrency, "Event", "🏮", 0.8f}};
    if (withHammers) kinds.push_back({&view._townCurrency, "Hammers", "🔨", 0.5f});
    ui::ViewBuilder c(counters);
    // One layer shared by all counters holds the flying icons.
    c.Panel("Flying").Stretch();
    auto& flying = c.Last();
    c.End();
    for (const Kind& k : kinds) {
        c.Panel(std::string(k.name) + "Counter", engine::Sprite::Shape(PopupLook::BandShape), Color::FromBytes(255, 248, 236))
            .Anchor({k.x, 0.5f})
            .Size({190, 80})
            .Group(1);
        auto& counterObject = c.Last();
        auto& currency = counterObject.AddComponent<CurrencyView>();
        currency._canvasGroup = counterObject.GetComponent<engine::CanvasGroup>();
        c.Image("Icon", engine::Sprite::Emoji(k.emoji)).Anchor({0, 0.5f}).Pos({40, 0}).Size({62, 62}).Bind(currency._iconRectTransform);
        c.Text("Amount", "0", 36).Anchor({1, 0.5f}).Pos({-62, 0}).Size({110, 60}).Color(ink).Bind(currency._currencyText);
        c.End();
        // Moved to the end after each new counter, so the icons are drawn over all of them.
        flying.GetTransform().SetAsLastSibling();
        auto& spawner = counterObject.AddComponent<SpawnExplodeSpawner>();
        // Copied into a string that the prefab's builder owns, because the builder runs later,
        // when the local list of kinds is gone.
        const std::string emoji = k.emoji;
        engine::Prefab icon{std::string("WinFlyIcon") + k.name, [emoji](engine::SceneObject& root) {
                                root.GetRectTransform()->SetSizeDelta({56, 56});
                                root.AddComponent<ui::Image>().SetSprite(engine::Sprite::Emoji(emoji));
                                root.AddComponent<SpawnEffect>()._rectTransform = root.GetRectTransform();
                            }};
        // Set before the prefab is handed to the spawner. The builder uses the root's
        // RectTransform without a check, so the root has to be a UI object.
        icon.uiRoot = true;
        spawner._spawnEffectTemplate = icon;
        spawner._parentTransform = &flying.GetTransform();
        k.counter->view = &currency;
        k.counter->spawner = &spawner;
    }

    ui::ViewBuilder b(card);
    b.Panel("RewardBar", engine::Sprite::Shape(PopupLook::BandShape), soft).Anchor({0.5f, 0.5f}).Pos({0, -40}).Size({560, 190});
    // This transform is both what AppendRewardFlyIn scales in and the point the icons fly from.
    view._rewardBar = &b.Last().GetTransform();
    b.Horizontal(14, {14, 14, 14, 14}, ui::TextAnchor::MiddleCenter);
    for (int i = 0; i < 4; ++i) {
        b.Panel("Slot" + std::to_string(i)).Width(120).Height(150);
        auto& slot = b.Last().AddComponent<SimpleGameItemView>();
        b.Image("Icon", engine::Sprite::Emoji("🎁")).Anchor({0.5f, 1}).Pos({0, -50}).Size({86, 86}).Bind(slot.gameItemIcon);
        b.Text("Amount", "", 32).Anchor({0.5f, 0}).Pos({0, 24}).Size({120, 44}).Color(ink).Bind(slot.amount);
        b.End();
        // The order of this list decides which reward each slot shows.
        view.rewardViews.push_back(&slot);
    }
    b.Panel("EventItem").Width(120).Height(150);
    view._eventItem = &b.Last();
    b.Image("Icon", engine::Sprite::Emoji("🏮")).Anchor({0.5f, 1}).Pos({0, -50}).Size({86, 86});
    b.Text("Amount", "", 32).Anchor({0.5f, 0}).Pos({0, 24}).Size({120, 44}).Color(ink).Bind(view._eventAmountText);
    b.End();
    b.End();
    // The icons start from the reward bar.
    view._hardCurrency.spawnRef = view._rewardBar;
    view._townCurrency.spawnRef = view._rewardBar;
    view._eventCurrency.spawnRef = view._rewardBar;

    // Two buttons of 260 and the gap of 20 take 540 of the 560. Centring keeps Continue in the
    // middle when the double button is off.
    b.Panel("Buttons").Anchor({0.5f, 0}).Pos({0, 90}).Size({560, 100}).Horizontal(20, {}, ui::TextAnchor::MiddleCenter);
    b.Button("DoubleButton", "").Width(260).Height(96).Bind(view._doubleButton);
    // The button's own label is replaced by the two inside Content.
    if (auto* label = b.Last().FindChild("Label")) label->SetActive(false);
    {
        // The two labels inside the button, so they shrink away with it.
        ui::ViewBuilder d(b.Last());
        d.Panel("Content").Stretch();
        view._doubleButtonContent = &d.Last().GetTransform();
        // The labels don't catch taps, so a tap on the text still reaches the button.
        d.Text("RegularDouble", "x2 ▶", 36).Stretch().Color(engine::Color::White()).RaycastTarget(false);
        view.regularDouble = &d.Last();
        d.Text("DoubleHammers", "x2 🔨 ▶", 36).Stretch().Color(engine::Color::White()).RaycastTarget(false);
        view.doubleHammers = &d.Last();
        d.End();
    }
    b.Button("ActionButton", "Continue").Width(260).Height(96).Bind(view._actionButton);
    if (auto* label = ui::FindInView<ui::Text>(b.Last(), "Label")) TextLocalizable::Follow(*label, "general.continue");
    b.End();
}

}  // namespace kinloom
