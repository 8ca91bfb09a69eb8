/*
 * Presents a calendar gift: a box shakes and opens, the rewards grow in, and two buttons offer to
 * collect them. AnimateShow stores the days, rewards and hide callback and splits the rewards into
 * rows; the buttons only report the choice through CollectCallback. AnimateClaimReward works from
 * those stored rewards and the views the show has filled, so it needs a show before it. Both ways
 * of hiding run the stored callback, which is emptied as it is taken. BuildInto makes the whole
 * view in code and leaves it inactive.
 */
#include "features/events/CalEventClaimView.h"

#include <algorithm>
#include <tuple>

#include "app/CurrencyExtensions.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/events/EventArt.h"
#include "features/events/EventWindow.h"
#include "features/events/EventWindowExtensions.h"
#include "features/events/EventWindowManager.h"
#include "features/events/GameCalendarManager.h"
#include "foundation/config/EventSchema.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "foundation/ui/rewards/SimpleGameItemRow.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// Null while there is no current GameManager. Balance then reads 0, and a claim uses the plain
// reward amounts as its counts.
GameCurrencyManager* Wallet() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->CurrencyManager() : nullptr;
}
int Balance(GameItemType type) {
    GameCurrencyManager* wallet = Wallet();
    if (!wallet) return 0;
    switch (type) {
    case GameItemType::Coin: return wallet->HardCurrency();
    case GameItemType::Hammer: return wallet->TownCurrency();
    case GameItemType::Event: return wallet->EventCurrency();
    default: return 0;
    }
}
bool Holds(const std::vector<SimpleGameItem>& items, GameItemType type) {
    return std::any_of(items.begin(), items.end(), [type](const SimpleGameItem& i) { return i.Type == type; });
}
}  // namespace

// The handlers are added once and read Reward and Days at the moment of the tap, so they serve
// later shows too. Both pass the reward as stored; the multiplier, 1 or 2, goes along as a
// separate argument and is not yet applied.
void CalEventClaimView::Start() {
    if (auto* b = _collectButton.Get())
        b->onClick.Add(*this, [this] {
            if (CollectCallback) CollectCallback(Reward, Days, 1);
        });
    if (auto* b = _collectDoubleButton.Get())
        b->onClick.Add(*this, [this] {
            if (CollectCallback) CollectCallback(Reward, Days, 2);
        });
    Localize();
}

void CalEventClaimView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

engine::Task<> CalEventClaimView::SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) {
    auto data = gameEvent ? gameEvent->EventData.Get() : nullptr;
    EventArt::Dress(_eventArt, data ? data->EventKey : std::string());
    co_return;
}

void CalEventClaimView::OpenWindow(std::function<void()>) { GetSceneObject().SetActive(true); }

bool CalEventClaimView::IsActive() const { return GetSceneObject().IsActiveSelf(); }

void CalEventClaimView::SetActive(bool state) { GetSceneObject().SetActive(state); }

// Up to 3 items stay in one row; from 4 on they are split in order, the larger half first: 5 items
// give (5 + 1) / 2 = 3 and then 2. An empty list still gives one row, an empty one, so the one-row
// layout is used for it.
std::vector<std::vector<SimpleGameItem>> CalEventClaimView::GetRewardItemsData(const std::vector<SimpleGameItem>& items) {
    if (items.size() < 4) return {items};
    const size_t first = (items.size() + 1) / 2;
    return {std::vector<SimpleGameItem>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(first)),
            std::vector<SimpleGameItem>(items.begin() + static_cast<std::ptrdiff_t>(first), items.end())};
}

// Needs `_rows` to be set first, as AnimateShow does with one or two rows. Any other number, none
// included, hides both layouts and is logged.
void CalEventClaimView::SetupItemCollectionView() {
    auto show = [](engine::Ref<engine::SceneObject>& layout, bool on) {
        if (auto* l = layout.Get()) l->SetActive(on);
    };
    if (_rows.size() == 1) {
        show(_oneRowLayout, true);
        show(_twoRowLayout, false);
        for (auto& row : _oneRowViews)
            if (auto* r = row.Get()) {
                r->SetActive(true);
                r->SetRow(_rows[0]);
            }
    } else if (_rows.size() == 2) {
        show(_oneRowLayout, false);
        show(_twoRowLayout, true);
        for (size_t i = 0; i < _twoRowViews.size(); ++i)
            if (auto* r = _twoRowViews[i].Get()) r->SetRow(i < _rows.size() ? _rows[i] : std::vector<SimpleGameItem>{});
    } else {
        show(_oneRowLayout, false);
        show(_twoRowLayout, false);
        engine::Log::Error("CalEventClaimView", "Cannot exceed 2 rows!");
    }
}

std::vector<engine::Transform*> CalEventClaimView::RowViewTransforms() const {
    std::vector<engine::Transform*> out;
    for (const auto* list : {&_oneRowViews, &_twoRowViews})
        for (const auto& row : *list)
            if (auto* r = row.Get()) out.push_back(&r->GetTransform());
    return out;
}

// The state, start poses and zero scales are set at the call itself; only the rest waits for the
// returned sequence. That plays the card, the shake, the opening box, the rewards and the buttons,
// with the plain collect button last, 0.8 s after the double one has reached full size.
tw::Sequence CalEventClaimView::AnimateShow(const std::vector<int>& days, const std::vector<SimpleGameItem>& rewards, bool special,
                                            std::function<void()> onHide) {
    IsShow = true;
    // Active from here on (still transparent), so its tweens run.
    GetSceneObject().SetActive(true);
    Days = days;
    Reward = rewards;
    _hideCallback = std::move(onHide);
    _rows = GetRewardItemsData(Reward);
    _flights.clear();

    engine::RectTransform* box = _giftBoxRectTransform.Get();
    if (box) {
        // An earlier show has left the box inactive and at another scale, so these are set back
        // along with its rotation.
        box->GetSceneObject().SetActive(true);
        box->SetLocalScale(_giftBoxInitialScale);
        box->SetLocalEulerAngles({0, 0, 0});
    }
    // Switched only as a pair: with just one of the two boxes bound, that one keeps its state
    // whatever `special` says.
    if (_regularGiftBox && _specialGiftBox) {
        _specialGiftBox->SetActive(special);
        _regularGiftBox->SetActive(!special);
    }
    const std::tuple<engine::Ref<CurrencyView>, GameItemType> counters[] = {
        {_coinView, GameItemType::Coin}, {_hammerView, GameItemType::Hammer}, {_eventCurrencyView, GameItemType::Event}};
    for (const auto& [counter, type] : counters) {
        CurrencyView* c = counter.Get();
        if (!c) continue;
        // A counter appears only when the reward holds its currency, and it starts from the
        // balance at the time of the show.
        c->GetSceneObject().SetActive(Holds(Reward, type));
        c->GetTransform().SetLocalScale(0.f);
        c->ImmediateValue(Balance(type));
    }
    engine::RectTransform* popup = _popupRectTransform.Get();
    if (popup) {
        popup->SetAnchoredPosition(_popupFromPos);
        popup->SetLocalScale(0.f);
    }
    SetupItemCollectionView();
    for (auto* layout : {_oneRowLayout.Get(), _twoRowLayout.Get()})
        if (layout) layout->GetTransform().SetLocalScale(0.f);
    for (auto* holder : {_collectHolder.Get(), _collectDoubleHolder.Get()})
        if (holder) holder->SetLocalScale(0.f);
    // The buttons are kept between shows, so ones that were switched off during an earlier claim
    // have to be turned on again.
    SetCollectButtonsInteractable(true);

    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] {
        PopupLook::SetInput(_canvasGroup, true);
        GetSceneObject().SetActive(true);
    });
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, _parentCanvasShowDuration));
    if (popup) {
        s.Join(tw::AnchorPos(*popup, _popupToPos, _popupMoveDuration).SetEase(tw::Ease::OutBack, _popupEaseMult));
        s.Join(tw::Scale(*popup, 1, _popupScaleUpDuration).SetEase(tw::Ease::OutBack, _popupEaseMult));
    }
    s.AppendInterval(0.3f);
    if (box) {
        s.Append(tw::ShakeRotation(*box, _giftShakeDuration, 15, 20, 90, false));
        s.Join(tw::ShakePosition(*box, _giftShakeDuration, {8, 8, 0}, 15, 90, false));
    } else {
        // Without a box, pauses of the same length stand in for the shake and the opening, so the
        // rewards arrive at the same time either way.
        s.AppendInterval(_giftShakeDuration);
    }
    // The box opens while it grows, so the sound does not hold up the rest.
    const float shakeEnd = s.Duration();
    if (box) {
        s.Append(tw::Scale(*box, _giftBoxInitialScale * _giftFadeScaleMult, _giftFadeDuration).SetEase(tw::Ease::InBack));
        // Holds a Ref and asks it again when the callback runs, so a box that is gone by then is
        // skipped.
        s.AppendCallback(*this, [box = engine::Ref<engine::RectTransform>(box)] {
            if (auto* b = box.Get()) b->GetSceneObject().SetActive(false);
        });
    } else {
        s.AppendInterval(_giftFadeDuration);
    }
    // Placed at an absolute time, so it neither waits for the opening nor delays it. If the shake
    // ended at 2.0 s, the opening took 0.4 s and the delay were 0.3 s, the sound and burst would
    // come at 2.3 s and the rewards would start to grow at 2.7 s.
    s.InsertCallback(shakeEnd + _itemShowDelay, *this, [this] {
        if (auto* sound = _giftOpenSound.Get()) sound->PlayOneShot();
        if (auto* explosion = _explosion.Get()) {
            explosion->Stop(true);
            explosion->Play();
        }
    });
    s.AppendInterval(_itemShowDelay);
    bool first = true;
    // Lets the rewards and counters grow together, whichever of them exist: the first one is
    // appended and the others join it. Joining from the start would tie them to the step before,
    // and they would grow too early.
    auto place = [&](const tw::Tween& t) {
        if (first) s.Append(t);
        else s.Join(t);
        first = false;
    };
    for (auto* layout : {_oneRowLayout.Get(), _twoRowLayout.Get()})
        if (layout) place(tw::Scale(layout->GetTransform(), 1, 0.5f).SetEase(tw::Ease::OutBack));
    // The rows sit inside the layouts, which grow as well, so the scale on screen is the product
    // of the two: with both at 0.5 the items show at 0.25.
    for (engine::Transform* row : RowViewTransforms()) {
        row->SetLocalScale(0.f);
        place(tw::Scale(*row, 1, 0.5f).SetEase(tw::Ease::OutBack));
    }
    for (const auto& [counter, type] : counters)
        if (auto* c = counter.Get()) place(tw::Scale(c->GetTransform(), 1, 0.5f));
    // With nothing to grow, the same 0.5 s passes, so the buttons keep their time.
    if (first) s.AppendInterval(0.5f);
    s.AppendInterval(0.3f);
    if (auto* h = _collectDoubleHolder.Get()) s.Append(tw::Scale(*h, 1, 0.4f).SetEase(tw::Ease::OutBack));
    else s.AppendInterval(0.4f);
    s.AppendInterval(0.8f);
    if (auto* h = _collectHolder.Get()) s.Append(tw::Scale(*h, 1, 0.4f).SetEase(tw::Ease::OutBack));
    return s;
}

// Call it while the window is active, since views are taken only from rows that are active at that
// moment. The multiplied amounts are worked out in a copy; Reward itself keeps the plain ones, so
// a later call does not multiply twice.
tw::Sequence CalEventClaimView::AnimateClaimReward(int multiplier) {
    const std::vector<SimpleGameItem> list = CurrencyExtensions::Multiply(Reward, multiplier);
    std::vector<SimpleGameItemView*> views;
    // Both layouts are searched, but the hidden one fails the activity test. The order matters:
    // views[i] is paired with list[i] below, and going through the first row before the second
    // matches the way the rewards were split.
    for (const auto* rows : {&_oneRowViews, &_twoRowViews})
        for (const auto& row : *rows)
            if (auto* r = row.Get(); r && r->GetSceneObject().IsActiveInHierarchy()) r->GetActiveItemDetailViews(views);
    tw::Sequence s = tw::MakeSequence(*this);
    struct Source {
        int amount = 0;
        SimpleGameItemView* view = nullptr;
    };
    Source coins, hammers, events;
    if (multiplier > 1) {
        bool firstPulse = true;
        for (size_t i = 0; i < views.size() && i < list.size(); ++i) {
            // Takes effect while the sequence is being built, not when the pulse plays, so the
            // multiplied amount is in place before the view starts to swell.
            views[i]->SetUp(list[i]);
            tw::Sequence pulse = tw::MakeSequence(*this);
            pulse.Append(tw::Scale(views[i]->GetTransform(), 1.5f, 0.3f).SetEase(tw::Ease::OutSine));
            pulse.Append(tw::Scale(views[i]->GetTransform(), 1, 0.2f).SetEase(tw::Ease::InSine));
            // The pulses run side by side, so they take 0.3 + 0.2 = 0.5 s however many views there
            // are.
            if (firstPulse) s.Append(pulse);
            else s.Join(pulse);
            firstPulse = false;
            // Remembers where each currency's icons set off from. Of two entries with the same
            // currency, the later one is kept.
            if (list[i].Type == GameItemType::Coin) coins = {list[i].Count, views[i]};
            if (list[i].Type == GameItemType::Hammer) hammers = {list[i].Count, views[i]};
            if (list[i].Type == GameItemType::Event) events = {list[i].Count, views[i]};
        }
    }
    _flights.clear();
    GameCurrencyManager* wallet = Wallet();
    // Measured before a flight is added, so it marks the end of the pulses: 0.5 s when there were
    // some, 0 otherwise.
    const float start = s.Duration();
    const std::tuple<Source*, GameItemType, SpawnExplodeSpawner*, CurrencyView*, OneShotAudioPlayer*, OneShotAudioPlayer*> kinds[] = {
        {&coins, GameItemType::Coin, _coinSpawner.Get(), _coinView.Get(), _coinSpawnSound.Get(), _coinCollectSound.Get()},
        {&hammers, GameItemType::Hammer, _hammerSpawner.Get(), _hammerView.Get(), _hammerSpawnSound.Get(), _hammerCollectSound.Get()},
        {&events, GameItemType::Event, _eventCurrencySpawner.Get(), _eventCurrencyView.Get(), _eventSpawnSound.Get(), _eventCollectSound.Get()}};
    for (const auto& [source, type, spawner, counter, spawnSound, collectSound] : kinds) {
        if (!source->view || source->amount <= 0 || !spawner || !counter) continue;
        int count = source->amount;
        // For coins and hammers the wallet decides how many to spawn for the amount; event
        // currency uses the amount itself.
        if (wallet && type == GameItemType::Coin) count = wallet->GetSpawnHardCurrencyCount(source->amount);
        if (wallet && type == GameItemType::Hammer) count = wallet->GetSpawnTownCurrencyCount(source->amount);
        const float interval = CurrencyTweener::SpawnInterval(count, _currencySpawnInterval, _maxCurrencySpawnDuration);
        // Counts the flights made so far, not the place in the table. With a delay of 0.2 s,
        // coins, hammers and event currency set off at 0, 0.2 and 0.4 s after `start`; without
        // coins, the hammers set off at 0.
        const float delay = _perCurrencyDelay * static_cast<float>(_flights.size());
        // The balance is read here, while the sequence is built, so whether the reward is paid
        // before or after this call decides which balance is passed on.
        tw::Sequence flight = CurrencyTweener::AnimateCurrency(*spawner, count, interval, source->view->GetTransform(), *counter,
                                                               Balance(type), spawnSound, collectSound);
        // Appending puts the first flight exactly at `start`. The later ones are inserted by time
        // so that they overlap it; appended, they would wait for it to end.
        if (_flights.empty()) s.Append(flight);
        else s.Insert(start + delay, flight);
        _flights.push_back({type, count, interval, delay});
    }
    // The sources are filled only in the multiplied branch, so a claim with multiplier 1 comes
    // here and gets the claim sound and a short pause instead of flights. The same happens when no
    // flight could be made for want of a spawner, a counter or a currency in the reward.
    if (_flights.empty()) {
        s.AppendCallback(*this, [sound = _claimSound] {
            if (auto* p = sound.Get()) p->PlayOneShot();
        });
        s.AppendInterval(0.3f);
    }
    return s;
}

// The member is emptied before the call, so the callback runs once per show, and a callback that
// starts a new show does not lose the one stored by it.
void CalEventClaimView::RunHideCallback() {
    if (auto callback = std::exchange(_hideCallback, nullptr)) callback();
}

// IsShow turns false at the call, while the window is still visible and about to fade; the hide
// callback waits for the end of the fade.
tw::Sequence CalEventClaimView::AnimateHide() {
    IsShow = false;
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    s.AppendCallback(*this, [this] {
        RunHideCallback();
        GetSceneObject().SetActive(false);
    });
    return s;
}

// Both parts are built straight away, so IsShow is already false while the claim animation is
// still playing.
tw::Sequence CalEventClaimView::AnimateClaimAndHide(int multiplier) {
    tw::Sequence s = tw::MakeSequence(*this);
    s.Append(AnimateClaimReward(multiplier));
    s.Append(AnimateHide());
    return s;
}

// Unlike AnimateHide, this leaves the object active; a caller that wants it off does that itself,
// as BuildInto does. With no callback stored, as right after building, only the hiding takes
// place.
void CalEventClaimView::ImmediateHide() {
    IsShow = false;
    PopupLook::HideNow(_canvasGroup);
    RunHideCallback();
}

void CalEventClaimView::SetCollectButtonsInteractable(bool value) {
    for (auto* b : {_collectButton.Get(), _collectDoubleButton.Get()})
        if (b) b->SetInteractable(value);
}

// One builder serves both keys, so the window is built the same way whichever of them it is opened
// by.
void CalEventClaimView::Register(engine::Registry& registry) {
    for (std::string key : {EventWindowManager::GetWindowAddressKey("", EventWindowExtensions::CalendarRewardWindow),
                            EventWindowManager::GetWindowAddressKey(EventWindowExtensions::SuffixedEventKey, EventWindowExtensions::CalendarRewardWindow)})
        registry.AddWindow({.key = key, .build = [](engine::SceneObject& root) { BuildInto(root); }, .uiRoot = true});
}

// A panel or card stays open until its End, and what is built in between becomes its child, so the
// End calls have to balance or the rest lands in the wrong parent. Images, texts and buttons need
// no End.
CalEventClaimView& CalEventClaimView::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    using engine::Color;
    // Ten above the event window's order, so the gift is drawn over that window.
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(EventWindow::kSortingOrder + 10);
    auto& view = root.AddComponent<CalEventClaimView>();
    view._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    const Color gold = Color::FromBytes(250, 196, 64), red = Color::FromBytes(196, 44, 40);
    engine::Ref<ui::Text> title, collectLabel, doubleLabel;
    ui::ViewBuilder b(root);
    view._popupRectTransform = PopupLook::OpenCard(b, {660, 900});
    b.Image("EventGlyph", engine::Sprite::Emoji("🏮")).Anchor({0, 1}).Pos({70, -64}).Size({72, 72}).RaycastTarget(false).Bind(view._eventArt);
    b.Image("EventGlyphRight", engine::Sprite::Emoji("🏮")).Anchor({1, 1}).Pos({-70, -64}).Size({72, 72}).RaycastTarget(false).Bind(view._eventArt);
    b.Text("Title", "Your gift", 46).Anchor({0.5f, 1}).Pos({0, -64}).Size({440, 70}).Color(PopupLook::Ink).Bind(title);

    b.Panel("GiftBox").Anchor({0.5f, 0.5f}).Pos({0, 90}).Size({200, 200}).Bind(view._giftBoxRectTransform);
    // This box and the special one fill the same panel; AnimateShow picks which of them is active.
    b.Panel("RegularBox", engine::Sprite::Shape("shape/rounded?r=30"), red).Stretch();
    view._regularGiftBox = &b.Last();
    b.Image("Bow", engine::Sprite::Emoji("🎁")).Anchor({0.5f, 0.5f}).Size({150, 150}).RaycastTarget(false);
    b.End();
    b.Panel("SpecialBox", engine::Sprite::Shape("shape/rounded?r=30"), gold).Stretch();
    view._specialGiftBox = &b.Last();
    b.Image("Star", engine::Sprite::Emoji("🧧")).Anchor({0.5f, 0.5f}).Size({150, 150}).RaycastTarget(false);
    b.End();
    b.End();

    // Builds a row with four item views, whatever number of items it later gets, and adds it to
    // the list of its layout. The order of the calls is therefore the order in which `_rows` is
    // handed out.
    auto addRow = [&b](const std::string& name, float y, std::vector<engine::Ref<SimpleGameItemRow>>& into) {
        b.Panel(name).Anchor({0.5f, 0.5f}).Pos({0, y}).Size({600, 160}).Horizontal(16, {}, ui::TextAnchor::MiddleCenter);
        auto& row = b.Last().AddComponent<SimpleGameItemRow>();
        for (int i = 0; i < 4; ++i) {
            b.Panel("Item" + std::to_string(i), engine::Sprite::Shape("shape/rounded?r=24"), Color::FromBytes(255, 240, 214)).Width(130).Height(150);
            auto& item = b.Last().AddComponent<SimpleGameItemView>();
            b.Image("Icon", engine::Sprite::Emoji("🎁")).Anchor({0.5f, 1}).Pos({0, -52}).Size({84, 84}).RaycastTarget(false).Bind(item.gameItemIcon);
            b.Text("Amount", "", 32).Anchor({0.5f, 0}).Pos({0, 26}).Size({126, 44}).Color(PopupLook::Ink).Bind(item.amount);
            b.End();
            row.views.push_back(&item);
        }
        b.End();
        into.push_back(&row);
    };
    // Takes up the same part of the card as the gift box. That works because the box is switched
    // off before the layouts start to grow.
    b.Panel("OneRow").Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({600, 170});
    view._oneRowLayout = &b.Last();
    addRow("Row0", 0, view._oneRowViews);
    b.End();
    b.Panel("TwoRows").Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({600, 340});
    view._twoRowLayout = &b.Last();
    // Rows 160 high at 85 and -85 reach from 5 to 165 and from -165 to -5, which leaves a gap of
    // 10 and fits the panel's 340.
    addRow("Row0", 85, view._twoRowViews);
    addRow("Row1", -85, view._twoRowViews);
    b.End();

    b.Panel("CollectDouble").Anchor({0.5f, 0}).Pos({0, 210}).Size({380, 100}).Bind(view._collectDoubleHolder);
    b.Button("CollectDoubleButton", "Collect x2 📺").Anchor({0.5f, 0.5f}).Size({380, 100}).Color(gold).Bind(view._collectDoubleButton).Bind(doubleLabel, "Label");
    b.End();
    b.Panel("Collect").Anchor({0.5f, 0}).Pos({0, 90}).Size({320, 90}).Bind(view._collectHolder);
    b.Button("CollectButton", "Collect").Anchor({0.5f, 0.5f}).Size({320, 90}).Color(PopupLook::Accent).Bind(view._collectButton).Bind(collectLabel, "Label");
    b.End();
    b.End();  // the card

    // The counters above the card, where the icons fly.
    b.Panel("Counters").Anchor({0.5f, 1}).Pos({0, -90}).Size({680, 90});
    const std::tuple<const char*, const char*, float, engine::Ref<CurrencyView>*, engine::Ref<SpawnExplodeSpawner>*> kinds[] = {
        {"Coins", "🪙", -220.f, &view._coinView, &view._coinSpawner},
        {"Hammers", "🔨", 0.f, &view._hammerView, &view._hammerSpawner},
        {"EventCurrency", "🏮", 220.f, &view._eventCurrencyView, &view._eventCurrencySpawner}};
    // Counters 200 wide, set 220 apart, leave gaps of 20. Each currency gets its own spawner,
    // whose panel is a sibling of the counter, so scaling the counter up from 0 does not scale the
    // flying icons.
    for (const auto& [name, emoji, x, counter, spawner] : kinds) {
        b.Panel(name, engine::Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Anchor({0.5f, 0.5f}).Pos({x, 0}).Size({200, 80});
        auto& currency = b.Last().AddComponent<CurrencyView>();
        b.Image("Icon", engine::Sprite::Emoji(emoji)).Anchor({0, 0.5f}).Pos({40, 0}).Size({58, 58}).RaycastTarget(false).Bind(currency._iconRectTransform);
        b.Text("Amount", "0", 34).Anchor({1, 0.5f}).Pos({-66, 0}).Size({120, 60}).Color(PopupLook::Ink).Bind(currency._currencyText);
        b.End();
        *counter = &currency;
        b.Panel(std::string("Flying") + name).Stretch();
        auto& s = b.Last().AddComponent<SpawnExplodeSpawner>();
        b.End();
        const std::string glyph = emoji;
        // The icon is described by code that runs on the new object, so size, picture and the
        // effect's own rectangle are set here, with no asset behind them.
        s._spawnEffectTemplate = engine::Prefab{std::string("CalendarFlyIcon") + name, [glyph](engine::SceneObject& icon) {
                                                    icon.GetRectTransform()->SetSizeDelta({52, 52});
                                                    icon.AddComponent<ui::Image>().SetSprite(engine::Sprite::Emoji(glyph));
                                                    icon.AddComponent<SpawnEffect>()._rectTransform = icon.GetRectTransform();
                                                },
                                                true};
        s._parentTransform = &s.GetTransform();
        *spawner = &s;
    }
    b.End();

    auto& sounds = engine::SceneObject::Create("Sounds", &root);
    view._giftOpenSound = &OneShotAudioPlayer::Create(sounds, "GiftOpen", "pop");
    view._claimSound = &OneShotAudioPlayer::Create(sounds, "Claim", "coin_tick");
    view._coinSpawnSound = &OneShotAudioPlayer::Create(sounds, "CoinSpawn", "pop");
    view._coinCollectSound = &OneShotAudioPlayer::Create(sounds, "CoinCollect", "coin_tick");
    view._hammerSpawnSound = &OneShotAudioPlayer::Create(sounds, "HammerSpawn", "pop");
    view._hammerCollectSound = &OneShotAudioPlayer::Create(sounds, "HammerCollect", "coin_tick");
    view._eventSpawnSound = &OneShotAudioPlayer::Create(sounds, "EventSpawn", "pop");
    view._eventCollectSound = &OneShotAudioPlayer::Create(sounds, "EventCollect", "coin_tick");

    // The labels collected here are the ones Localize goes through, so a text left out would keep
    // the wording it was built with.
    for (auto [text, id] : {std::pair{title, "calendar_reward.title"}, std::pair{collectLabel, "calendar_reward.collect"},
                            std::pair{doubleLabel, "calendar_reward.collect_double"}})
        view._localizables.push_back(TextLocalizable::Attach(text, id));
    // Hidden first, then switched off: AnimateShow activates the object before its fade begins and
    // counts on it still being transparent.
    view.ImmediateHide();
    root.SetActive(false);
    return view;
}

}  // namespace kinloom
