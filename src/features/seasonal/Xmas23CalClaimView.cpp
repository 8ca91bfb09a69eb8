/*
 * Builds and runs the calendar's gift popup: the box shakes and opens, the item lines appear, a
 * claim flies currencies to the counters, and hiding calls back to the owner. AnimateShow stores
 * the reward, its lines and the hide callback that the later steps work from, so it comes before a
 * claim. Amounts, item views and flights are matched by the ids in LineIds. The show, claim and
 * hide sequences share _tween, so starting one ends the one before. The collect buttons only pass
 * the stored reward and a multiplier to CollectCallback; they start no animation themselves.
 */
#include "features/seasonal/Xmas23CalClaimView.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "foundation/ui/rewards/ItemDetailView.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"

namespace kinloom {

namespace tw = engine::tween;
namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;
using engine::Vec3;

namespace {
constexpr const char* kTag = "Xmas23";
constexpr Color kInk = Color::FromBytes(36, 52, 92);

// The order here decides which items LinesOf puts on the first line. A new id also needs a branch
// in AmountOf and an item in each row of BuildInto.
std::vector<std::string> LineIds() {
    return {Xmas23CalClaimView::kCoinId, Xmas23CalClaimView::EventCurrencyId(), Xmas23CalClaimView::kHammerId,
            Xmas23CalClaimView::kTipId, Xmas23CalClaimView::kEraserId};
}

// Accepts null, so callers can pass the result of Ref::Get directly.
void SetScale(engine::Component* c, float s) {
    if (c) c->GetTransform().SetLocalScale(s);
}
}  // namespace

// An unknown id counts as 0, which LinesOf treats as nothing to show.
int Xmas23CalClaimView::AmountOf(const GameItem& reward, const std::string& id) {
    if (id == kCoinId) return reward.HardCurrency();
    if (id == EventCurrencyId()) return reward.EventCurrency();
    if (id == kHammerId) return reward.TownCurrency();
    if (id == kTipId) return reward.SolveCurrency();
    if (id == kEraserId) return reward.EraserCurrency();
    return 0;
}

// Lists the currencies the gift holds, in LineIds order, as one or two lines. A gift with none of
// them gives one empty line, not an empty result.
Xmas23CalClaimView::RewardLines Xmas23CalClaimView::LinesOf(const GameItem& reward) {
    std::vector<ItemDetailData> items;
    for (const std::string& id : LineIds())
        if (const int amount = AmountOf(reward, id); amount > 0) items.push_back({id, std::nullopt, std::to_string(amount)});
    if (items.size() < 4) return {items};
    // The first line takes the odd item: 4 items split 2 and 2, 5 split 3 and 2, while up to 3
    // stay on one line.
    const size_t first = (items.size() + 1) / 2;
    return {std::vector<ItemDetailData>(items.begin(), items.begin() + first),
            std::vector<ItemDetailData>(items.begin() + first, items.end())};
}

Xmas23CalClaimView& Xmas23CalClaimView::Build(engine::SceneObject& parent) {
    return BuildInto(engine::SceneObject::CreateUI("Xmas23CalClaimView", &parent));
}

void Xmas23CalClaimView::Register(engine::Registry& registry) {
    // A line collection without a view for one of the ids is refused loudly, so the every-key build catches it.
    registry.AddPrefab({.key = Key, .build = [](engine::SceneObject& root) { (void)BuildInto(root).HasEveryItemView(); }, .uiRoot = true});
}

Xmas23CalClaimView& Xmas23CalClaimView::BuildInto(engine::SceneObject& root) {
    auto& view = root.AddComponent<Xmas23CalClaimView>();
    view._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    b.Image("Dim", PopupLook::Dim).Stretch();

    // The counters along the top, each shown only for a currency of the gift.
    struct Counter {
        // Points at the view's own field, so the loop can store each counter it builds in the
        // right place.
        engine::Ref<CurrencyView>* field;
        const char* name;
        const char* emoji;
        float x;
    };
    for (const Counter& c : {Counter{&view._hardCurrencyView, "Coins", "🪙", -220}, Counter{&view._candyCaneCurrencyView, "CandyCanes", "🍬", 0},
                             Counter{&view._townCurrencyView, "Hammers", "🔨", 220}}) {
        b.Panel(c.name, Sprite::Shape("shape/rounded?r=26"), Color::FromBytes(255, 248, 236)).Anchor({0.5f, 1}).Pos({c.x, -190}).Size({190, 60});
        auto& counter = b.Last().AddComponent<CurrencyView>();
        b.Image("Icon", Sprite::Emoji(c.emoji)).Anchor({0, 0.5f}).Pos({30, 0}).Size({44, 44}).RaycastTarget(false).Bind(counter._iconRectTransform);
        b.Text("Amount", "0", 30).Stretch({60, 10, 0, 0}).Color(kInk).RaycastTarget(false).Bind(counter._currencyText);
        b.End();
        *c.field = &counter;
    }

    b.Panel("Panel", Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Anchor({0.5f, 0.5f}).Size({640, 760}).Bind(view._popupRectTransform);
    engine::Ref<ui::Text> title;
    b.Text("Title", "Your gift", 44).Anchor({0.5f, 1}).Pos({0, -70}).Size({560, 70}).Color(kInk).Align(ui::TextAnchor::MiddleCenter).RaycastTarget(false).Bind(title);
    // Localize runs over this list, so a label left out of it would not be refreshed.
    view._localizables.push_back(TextLocalizable::Attach(title, "christmas_event23.calendar.gift_title"));
    b.Image("GiftBox", Sprite::Emoji("🎁")).Anchor({0.5f, 0.5f}).Pos({0, 150}).Size({140, 140}).RaycastTarget(false).Bind(view._giftBoxImage);

    // Builds one row with a view for each of the five ids. Which ids land in which row depends on
    // the gift, so every row must be able to show any of them.
    auto addCollection = [&](const std::string& name, float y) -> ItemDetailCollection& {
        b.Panel(name).Anchor({0.5f, 0.5f}).Pos({0, y}).Size({600, 130}).Horizontal(14, {}, ui::TextAnchor::MiddleCenter);
        auto& collection = b.Last().AddComponent<ItemDetailCollection>();
        // Remembered so AnimateShow can force a new layout once the row's items are known.
        view._itemRecalRectTransforms.push_back(b.Last().GetRectTransform());
        struct Item {
            std::string id;
            const char* emoji;
        };
        for (const Item& item : {Item{kCoinId, "🪙"}, Item{EventCurrencyId(), "🍬"}, Item{kHammerId, "🔨"}, Item{kTipId, "💡"}, Item{kEraserId, "🧽"}}) {
            b.Panel(name + "_" + item.id, Sprite::Shape("shape/rounded?r=22"), Color::FromBytes(255, 240, 214)).Width(150).Height(120);
            auto& detail = b.Last().AddComponent<ItemDetailView>();
            // Must equal the string LineIds uses, since HasEveryItemView and the flights look the
            // view up by it.
            detail._itemId = item.id;
            b.Image("Icon", Sprite::Emoji(item.emoji)).Anchor({0.5f, 1}).Pos({0, -44}).Size({64, 64}).RaycastTarget(false).Bind(detail._itemImage);
            b.Text("Amount", "", 30).Anchor({0.5f, 0}).Pos({0, 22}).Size({140, 40}).Color(kInk).Align(ui::TextAnchor::MiddleCenter).RaycastTarget(false).Bind(detail._itemText);
            b.End();
            collection._itemDetailViews.emplace_back(&detail);
        }
        b.End();
        return collection;
    };
    // A single line uses the middle row; two lines use the pair below, 135 apart for rows 130
    // high. The top row is added first because AnimateShow fills the pair by index.
    view._row1ItemCollections.emplace_back(&addCollection("Row1", -20));
    view._row2ItemCollections.emplace_back(&addCollection("Row2Top", 40));
    view._row2ItemCollections.emplace_back(&addCollection("Row2Bottom", -95));

    b.Button("CollectDouble", "▶ Collect x2").Anchor({0.5f, 0}).Pos({0, 170}).Size({340, 96}).Color(Color::FromBytes(246, 186, 50)).Bind(view._collectDoubleButton);
    engine::Ref<ui::Text> doubleLabel;
    b.Bind(doubleLabel, "Label");
    view._localizables.push_back(TextLocalizable::Attach(doubleLabel, "christmas_event23.calendar.collect_double"));
    b.Button("Collect", "Collect").Anchor({0.5f, 0}).Pos({0, 60}).Size({260, 84}).Color(PopupLook::Accent).Bind(view._collectButton);
    engine::Ref<ui::Text> collectLabel;
    b.Bind(collectLabel, "Label");
    view._localizables.push_back(TextLocalizable::Attach(collectLabel, "christmas_event23.calendar.collect"));
    b.End();  // panel

    // Uses the same offset as the gift box in its panel, so the burst comes out of the box.
    view._explodeParticle = &PopupLook::SparkBurst(root, {0, 150}, 40, 560, 25);
    struct Flyer {
        engine::Ref<SpawnExplodeSpawner>* field;
        const char* name;
        const char* emoji;
    };
    // Each spawner sits on its own object stretched over the whole popup, which is also the parent
    // given to its flying icons.
    for (const Flyer& f : {Flyer{&view._hardCurrencySpawnExploder, "CoinFlights", "🪙"}, Flyer{&view._townCurrencySpawnExploder, "HammerFlights", "🔨"},
                           Flyer{&view._candyCaneSpawnExploder, "CandyCaneFlights", "🍬"}}) {
        auto& o = engine::SceneObject::CreateUI(f.name, &root);
        o.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        o.GetRectTransform()->SetSizeDelta({0, 0});
        auto& spawner = o.AddComponent<SpawnExplodeSpawner>();
        spawner._spawnEffectTemplate = SpawnEffect::IconTemplate(std::string("Xmas23Cal") + f.name, f.emoji, 56);
        spawner._parentTransform = &o.GetTransform();
        *f.field = &spawner;
    }
    auto& sounds = engine::SceneObject::Create("Sounds", &root);
    view._openGiftSound = &OneShotAudioPlayer::Create(sounds, "OpenGift", "pop");
    view._claimSound = &OneShotAudioPlayer::Create(sounds, "Claim", "chime");
    view._coinCollectSound = &OneShotAudioPlayer::Create(sounds, "CoinCollect", "coin_tick");
    view._hammerCollectSound = &OneShotAudioPlayer::Create(sounds, "HammerCollect", "coin_tick");
    view._candyCaneCollectSound = &OneShotAudioPlayer::Create(sounds, "CandyCaneCollect", "coin_tick");
    PopupLook::HideNow(view._canvasGroup);
    // Wire reads the button Refs, so it has to follow the Bind calls above.
    view.Wire();
    return view;
}

void Xmas23CalClaimView::Wire() {
    // Reward is read at the click, not when the handler is added, so the callback gets the gift
    // shown last.
    if (auto* b = _collectButton.Get()) b->onClick.Add(*this, [this] { CollectCallback.Invoke(Reward, 1); });
    if (auto* b = _collectDoubleButton.Get()) b->onClick.Add(*this, [this] { CollectCallback.Invoke(Reward, 2); });
}

void Xmas23CalClaimView::OnDestroy() {
    // The opening timer is a tween of its own and outlives a killed _tween, so both are ended
    // here.
    _tween.Kill();
    _openTimer.Kill();
}

// An explicitly set manager wins over the running game's. Null means neither exists, and the
// callers then count balances as 0.
GameCurrencyManager* Xmas23CalClaimView::Currency() const {
    if (_currency) return _currency;
    GameManager* gm = GameManager::Current();
    return gm ? gm->CurrencyManager() : nullptr;
}

bool Xmas23CalClaimView::HasEveryItemView() const {
    // The search goes on after a failure, so one call logs each missing view in each row.
    bool ok = true;
    for (const auto* rows : {&_row1ItemCollections, &_row2ItemCollections})
        for (const auto& ref : *rows) {
            const ItemDetailCollection* collection = ref.Get();
            for (const std::string& id : LineIds())
                if (!collection || !collection->GetItemDetailView(id)) {
                    engine::Log::Error(kTag, "a gift line collection has no view for \"" + id + "\"");
                    ok = false;
                }
        }
    return ok;
}

// Goes by the rows that are active, because hidden rows hold views with the same ids and a lookup
// by id could otherwise find one of those.
std::vector<ItemDetailView*> Xmas23CalClaimView::ShownItemViews() const {
    std::vector<ItemDetailView*> views;
    for (const auto* rows : {&_row1ItemCollections, &_row2ItemCollections})
        for (const auto& ref : *rows)
            if (const ItemDetailCollection* collection = ref.Get(); collection && collection->GetSceneObject().IsActiveSelf())
                for (ItemDetailView* v : collection->GetActiveItemDetailViews()) views.push_back(v);
    return views;
}

void Xmas23CalClaimView::SetCollectButtonsInteractable(bool value) {
    for (auto* b : {_collectButton.Get(), _collectDoubleButton.Get()})
        if (b) b->SetInteractable(value);
}

tw::Sequence Xmas23CalClaimView::AnimateShow(const std::vector<int>& days, const GameItem& reward, ui::Image* giftBoxSprite,
                                             std::function<void()> onHide) {
    // Both are ended before any state changes, so a callback of the previous gift cannot act on
    // the new one.
    _tween.Kill();
    _openTimer.Kill();
    IsShow = true;
    Days = days;
    // Replaces a callback that has not been called yet; that one is dropped, not raised.
    _hideCallback = std::move(onHide);
    Reward = reward;
    _rewardItemsData = LinesOf(reward);

    // Undoes the previous opening, which leaves the box rescaled and transparent, or turned if it
    // was stopped during the shake. The native size is taken after the sprite changes because it
    // follows from the sprite.
    if (auto* box = _giftBoxImage.Get()) {
        if (giftBoxSprite) box->SetSprite(giftBoxSprite->GetSprite());
        box->SetNativeSize();
        box->GetTransform().SetLocalScale(_giftBoxInitScale);
        box->GetTransform().SetLocalEulerAngles({0, 0, 0});
        engine::Color c = box->GetColor();
        c.a = 1;
        box->SetColor(c);
    }
    GameCurrencyManager* wallet = Currency();
    struct Counter {
        CurrencyView* view;
        bool held;
        int balance;
    };
    // Only currencies with a counter appear here; tips and erasers have none and so get no flight
    // either. Counters start from the balance at this moment and at scale 0, to grow in with the
    // item lines.
    for (const Counter& c : {Counter{_hardCurrencyView.Get(), reward.HardCurrency() > 0, wallet ? wallet->HardCurrency() : 0},
                             Counter{_townCurrencyView.Get(), reward.TownCurrency() > 0, wallet ? wallet->TownCurrency() : 0},
                             Counter{_candyCaneCurrencyView.Get(), reward.EventCurrency() > 0, wallet ? wallet->EventCurrency() : 0}}) {
        if (!c.view) continue;
        c.view->GetSceneObject().SetActive(c.held);
        c.view->GetTransform().SetLocalScale(0.f);
        c.view->ImmediateValue(c.balance);
    }

    // One line goes to the single row and two go to the pair; the unused set is switched off.
    const bool twoLines = _rewardItemsData.size() > 1;
    for (auto& ref : _row1ItemCollections)
        if (auto* c = ref.Get()) c->GetSceneObject().SetActive(!twoLines);
    for (auto& ref : _row2ItemCollections)
        if (auto* c = ref.Get()) c->GetSceneObject().SetActive(twoLines);
    auto& rows = twoLines ? _row2ItemCollections : _row1ItemCollections;
    // A row without a line is given an empty list instead of being skipped, which would leave the
    // earlier gift's items in it.
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto* c = rows[i].Get()) c->SetCollectionView(i < _rewardItemsData.size() ? _rewardItemsData[i] : std::vector<ItemDetailData>{});
    // Comes after the rows are chosen and filled, since the layout depends on which items show.
    for (auto& r : _itemRecalRectTransforms)
        if (auto* rect = r.Get()) ui::LayoutRebuilder::ForceRebuild(*rect);
    for (const auto* all : {&_row1ItemCollections, &_row2ItemCollections})
        for (auto& ref : *all) SetScale(ref.Get(), 0);
    SetScale(_collectButton.Get(), 0);
    SetScale(_collectDoubleButton.Get(), 0);
    SetCollectButtonsInteractable(true);

    PopupLook::Entrance timings{_parentCanvasShowDuration, _popupFromPos, _popupToPos, _popupMoveDuration,
                                _popupMoveEaseMult, _popupScaleUpDuration, _popupScaleEaseMult};
    tw::Sequence s = PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(), timings);
    _tween = s;
    s.AppendInterval(0.3f);
    if (auto* box = _giftBoxImage.Get()) {
        s.Append(tw::ShakeRotation(box->GetTransform(), _showGiftShakeDuration, 15, 20, 90, false));
        s.Join(tw::ShakePosition(box->GetTransform(), _showGiftShakeDuration, Vec3{8, 8, 0}, 15, 90, false));
    } else {
        // Keeps the later steps at the same times when there is no box to shake.
        s.AppendInterval(_showGiftShakeDuration);
    }
    // Runs when the shake ends. The timer it starts is not part of the sequence, hence the
    // separate field and the separate kills.
    s.AppendCallback(*this, [this] {
        // On unscaled time: the burst comes with the box's growth however fast the game runs.
        _openTimer = tw::DelayedCall(*this, _showItemDelay, [this] {
                         if (auto* sound = _openGiftSound.Get()) sound->PlayOneShot();
                         if (auto* burst = _explodeParticle.Get()) burst->Restart();
                     }).SetUnscaled();
    });
    // The moment the shake ends, from which the inserted steps are timed. If it is 2 s and
    // _showItemDelay is 0.5 s, the lines grow from 2.5 s, which is when the timer fires at normal
    // game speed.
    const float openAt = s.Duration();
    if (auto* box = _giftBoxImage.Get()) {
        s.Insert(openAt, tw::Scale(box->GetTransform(), _giftBoxInitScale * _showGiftFadeScaleMultiplier, _showGiftFadeDuration).SetEase(tw::Ease::InBack));
        s.Insert(openAt + _showGiftFadeDelay, FadeTweens::GraphicAlpha(*box, 0, _showGiftFadeDuration).SetEase(tw::Ease::Linear));
    }
    const float itemsAt = openAt + _showItemDelay;
    // Hidden rows are scaled as well; whether a row is seen depends only on the SetActive calls
    // above.
    for (const auto* all : {&_row1ItemCollections, &_row2ItemCollections})
        for (auto& ref : *all)
            if (auto* c = ref.Get()) s.Insert(itemsAt, tw::Scale(c->GetTransform(), 1.f, _showGiftFadeDuration).SetEase(tw::Ease::OutBack));
    for (auto* counter : {_hardCurrencyView.Get(), _townCurrencyView.Get(), _candyCaneCurrencyView.Get()})
        if (counter) s.Insert(itemsAt, tw::Scale(counter->GetTransform(), 1.f, _showGiftFadeDuration));
    // Fills the gap up to the end of the lines' growth when no row or counter has stretched the
    // sequence that far; the floor of 0 covers a sequence that is already longer.
    s.AppendInterval(std::max(0.f, itemsAt + _showGiftFadeDuration - s.Duration()));
    s.AppendInterval(0.3f);
    if (auto* b = _collectDoubleButton.Get()) s.Append(tw::Scale(b->GetTransform(), 1.f, 0.4f).SetEase(tw::Ease::OutBack));
    // The plain button starts 0.3 + 0.4 + 0.8 = 1.5 s after the lines are in place, well behind
    // the double one. The pauses stay even if a button is missing.
    s.AppendInterval(0.8f);
    if (auto* b = _collectButton.Get()) s.Append(tw::Scale(b->GetTransform(), 1.f, 0.4f).SetEase(tw::Ease::OutBack));
    return s;
}

float Xmas23CalClaimView::Interval(int count) const {
    return CurrencyTweener::SpawnInterval(count, _currencySpawnInterval, _maxCurrencySpawnDuration);
}

// Builds the claim: with a multiplier above 1 the amounts change and pop first, then each held
// currency flies to its counter. It grants nothing; the wallet is only read.
tw::Sequence Xmas23CalClaimView::AnimateClaimReward(int multiplier) {
    _tween.Kill();
    // Multiplies a copy, so Reward keeps the single amount: a gift of 10 claimed twofold flies 20
    // while Reward still holds 10.
    GameItem amounts = GameItem::CopyOf(Reward);
    amounts.Multiply(multiplier);
    const std::vector<ItemDetailView*> views = ShownItemViews();
    // Captures the list by reference, so it must not be kept beyond this call.
    auto viewOf = [&views](const std::string& id) -> ItemDetailView* {
        for (ItemDetailView* v : views)
            if (v->ItemId() == id) return v;
        return nullptr;
    };
    tw::Sequence s = tw::MakeSequence(*this);
    _tween = s;
    if (multiplier > 1) {
        for (ItemDetailView* v : views) {
            // The text changes as soon as this method is called, not when the sequence reaches the
            // pop.
            v->SetItemText(std::to_string(AmountOf(amounts, v->ItemId())));
            tw::Sequence pop = tw::MakeSequence(*this);
            pop.Append(tw::Scale(v->GetTransform(), 1.5f, 0.3f).SetEase(tw::Ease::OutSine));
            pop.Append(tw::Scale(v->GetTransform(), 1.f, 0.2f).SetEase(tw::Ease::InSine));
            // Each pop is inserted at 0, so they run side by side and take 0.5 s together.
            s.Insert(0, pop);
        }
        s.AppendInterval(0);
    }
    // The flights wait for the pops (0.3 s up, 0.2 s down).
    const float flightsAt = multiplier > 1 && !views.empty() ? 0.5f : 0.f;
    GameCurrencyManager* wallet = Currency();
    GameCurrencyManager* gmWallet = wallet;
    // Cleared so that a currency missing from this gift does not keep the times of the last claim.
    _flights = {};
    // Counts the currencies actually held, so the stagger has no holes: without coins, hammers
    // start at flightsAt and candy canes one _perCurrencySpawnDelay later.
    int earlier = 0;
    struct Flight {
        int amount;
        int count;
        SpawnExplodeSpawner* spawner;
        std::string id;
        CurrencyView* counter;
        int balance;
        OneShotAudioPlayer* spawnSound;
        OneShotAudioPlayer* collectSound;
        // Slots in _flights where the loop records this flight's times.
        float* start;
        float* interval;
    };
    const int coins = amounts.HardCurrency(), hammers = amounts.TownCurrency(), canes = amounts.EventCurrency();
    // The wallet decides how many icons stand for the coins and hammers, while candy canes fly one
    // icon each; without a wallet the count is the amount. Balances are copied here, so a wallet
    // change after this call does not reach the flights.
    const Flight flights[] = {
        {coins, gmWallet ? gmWallet->GetSpawnHardCurrencyCount(coins) : coins, _hardCurrencySpawnExploder.Get(), kCoinId,
         _hardCurrencyView.Get(), wallet ? wallet->HardCurrency() : 0, _coinSpawnSound.Get(), _coinCollectSound.Get(), &_flights.coins, &_flights.coinInterval},
        {hammers, gmWallet ? gmWallet->GetSpawnTownCurrencyCount(hammers) : hammers, _townCurrencySpawnExploder.Get(), kHammerId,
         _townCurrencyView.Get(), wallet ? wallet->TownCurrency() : 0, _hammerSpawnSound.Get(), _hammerCollectSound.Get(), &_flights.hammers, &_flights.hammerInterval},
        {canes, canes, _candyCaneSpawnExploder.Get(), EventCurrencyId(), _candyCaneCurrencyView.Get(),
         wallet ? wallet->EventCurrency() : 0, _candyCaneSpawnSound.Get(), _candyCaneCollectSound.Get(), &_flights.candyCanes, &_flights.candyCaneInterval},
    };
    for (const Flight& f : flights) {
        if (f.amount < 1) continue;
        const float at = flightsAt + _perCurrencySpawnDelay * static_cast<float>(earlier++);
        const float interval = Interval(f.count);
        *f.start = at;
        *f.interval = interval;
        ItemDetailView* from = viewOf(f.id);
        // Times are recorded and the turn is counted before this check, so a skipped flight does
        // not shift the others or trigger the fallback below.
        if (!f.spawner || !f.counter || !from) {
            engine::Log::Warning(kTag, "no flight for \"" + f.id + "\": its view, counter or spawner is missing");
            continue;
        }
        // At least one icon flies for a held currency, even when the wallet's count is 0.
        s.Insert(at, CurrencyTweener::AnimateCurrency(*f.spawner, std::max(1, f.count), interval, from->GetTransform(), *f.counter,
                                                      f.balance, f.spawnSound, f.collectSound));
    }
    // A gift of only tips or erasers has no flight, so it gets a sound and a short hold instead,
    // after the pops if there were any.
    if (earlier == 0) {
        s.AppendCallback(*this, [this] {
            if (auto* sound = _claimSound.Get()) sound->PlayOneShot();
        });
        s.AppendInterval(0.3f);
    }
    return s;
}

void Xmas23CalClaimView::RaiseHide() {
    // The callback is taken out of the field before it runs. It may then call AnimateShow, whose
    // new callback stays in place, and a second hide finds nothing to raise.
    auto callback = std::move(_hideCallback);
    _hideCallback = {};
    if (callback) callback();
}

// Leaves _tween and IsShow to its callers, because one plays it alone and the other nests it
// behind a claim.
tw::Sequence Xmas23CalClaimView::HideSequence() {
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    s.AppendCallback(*this, [this] { RaiseHide(); });
    return s;
}

tw::Sequence Xmas23CalClaimView::AnimateHide() {
    IsShow = false;
    _tween.Kill();
    // Input goes off before the fade, so the buttons cannot be pressed while the popup disappears.
    PopupLook::SetInput(_canvasGroup, false);
    _tween = HideSequence();
    return _tween;
}

tw::Sequence Xmas23CalClaimView::AnimateClaimAndHide(int multiplier) {
    // AnimateClaimReward ends the running sequence and stores the claim in _tween; the outer
    // sequence replaces it below, so a later kill stops the claim and the hide together.
    tw::Sequence claim = AnimateClaimReward(multiplier);
    tw::Sequence s = tw::MakeSequence(*this);
    s.Append(claim);
    // IsShow stays true until the flights are over, whereas AnimateHide clears it at once.
    s.AppendCallback(*this, [this] { IsShow = false; });
    s.Append(HideSequence());
    _tween = s;
    return s;
}

void Xmas23CalClaimView::ImmediateHide() {
    IsShow = false;
    _tween.Kill();
    _openTimer.Kill();
    PopupLook::HideNow(_canvasGroup);
    // No sequence carries the callback here, so it is raised directly. It comes last, because a
    // callback that shows the next gift would otherwise have its popup hidden again by HideNow.
    RaiseHide();
}

void Xmas23CalClaimView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

}  // namespace kinloom
