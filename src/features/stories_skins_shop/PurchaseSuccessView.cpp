/*
 * Thanks the player for a purchase and flies the coins and hammers received to their counters.
 * ShowPurchaseSuccess runs the whole path: it reads the balances, has SetupView place the reward
 * items, fits the view to the screen and starts AnimateShow. SetupView puts a hold on the currency
 * manager's updates for what was received, and the show lifts it through Release, so AnimateShow
 * must follow SetupView. Hide callbacks gather in _hideCallbacks and run when the view is hidden.
 */
#include "features/stories_skins_shop/PurchaseSuccessView.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "foundation/ui/rewards/RewardRow.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "liveops/ShopWindow.h"

namespace kinloom {

namespace tw = engine::tween;

void PurchaseSuccessView::Start() {
    if (auto* b = _continueButton.Get()) b->onClick.Add(*this, [this] { OnContinueButtonClicked(); });
}

void PurchaseSuccessView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

GameCurrencyManager* PurchaseSuccessView::Currency() const { return gameCurrencyManager.Get(); }

// Ends the hold that SetupView began for this type. CurrencyFlight calls it on both of its paths,
// since a type left held would stay so after the view is gone.
void PurchaseSuccessView::Release(GameItemType type) {
    if (auto* c = Currency()) c->SetDontUpdateCurrency(type, false);
}

// Fills the rows and prepares what AnimateShow needs: the amounts added, the spawn points and the
// holds. The list is taken by value, so it does not depend on the caller while the coroutine
// waits.
engine::Task<> PurchaseSuccessView::SetupView(std::vector<SimpleGameItem> rewards) {
    // A show still running ends first, so what it holds is let go before this one holds it again.
    if (_showTween.IsActive()) _showTween.Complete();
    GameManager* root = GameManager::Instance();
    gameCurrencyManager = root ? root->CurrencyManager() : nullptr;
    _reward = std::move(rewards);
    // Up to two rewards use the big template, three or more the small one.
    const std::string key = _reward.size() < 3 ? _bigItemTemplateKey : _smallItemTemplateKey;
    engine::Ref<RewardRow> rows[] = {firstRow, secondRow, thirdRow};
    for (auto& row : rows)
        if (row) row->ClearItems();
    coinsAdded = 0;
    hammersAdded = 0;
    // Cleared so that a flight cannot start from an item of an earlier show; CurrencyFlight treats
    // an empty spawn point as no flight.
    _hardCurrencySpawnRef = nullptr;
    _townCurrencySpawnRef = nullptr;
    // A later entry of the same type replaces the amount, so the list is expected to hold at most
    // one coin entry and one hammer entry.
    for (const SimpleGameItem& item : _reward) {
        if (item.Type == GameItemType::Coin) coinsAdded = item.Count;
        if (item.Type == GameItemType::Hammer) hammersAdded = item.Count;
    }
    if (coinsAdded > 0 && Currency()) Currency()->SetDontUpdateCurrency(GameItemType::Coin, true);
    if (hammersAdded > 0 && Currency()) Currency()->SetDontUpdateCurrency(GameItemType::Hammer, true);
    if (_hardCurrencyView) _hardCurrencyView->GetSceneObject().SetActive(coinsAdded > 0);
    if (_townCurrencyView) _townCurrencyView->GetSceneObject().SetActive(hammersAdded > 0);
    for (size_t i = 0; i < _reward.size(); ++i) {
        // A copy, not a reference: the coroutine may pause in AddReward, and another SetupView may
        // replace _reward meanwhile.
        const SimpleGameItem item = _reward[i];
        // Integer division picks the row, and the third takes the rest: entry 2 * ItemsPerRow
        // opens it, and entries from 3 * ItemsPerRow on stay there too.
        engine::Ref<RewardRow> row = rows[std::min<size_t>(i / ItemsPerRow, 2)];
        if (!row) continue;
        engine::Ref<engine::Transform> placed = co_await row->AddReward(key, item);
        if (item.Type == GameItemType::Coin) _hardCurrencySpawnRef = placed;
        if (item.Type == GameItemType::Hammer) _townCurrencySpawnRef = placed;
    }
}

int PurchaseSuccessView::ShownItemCount() const {
    int n = 0;
    for (const auto& row : {firstRow, secondRow, thirdRow})
        if (row) n += static_cast<int>(row->Objects().size());
    return n;
}

// Builds the flight of one currency for the caller to place in its own sequence. An empty result
// means there is no flight: the counter, if there is one, already shows toValue and the hold is
// lifted. `flight` reports the icon count and the interval used, and is reset first.
std::optional<tw::Sequence> PurchaseSuccessView::CurrencyFlight(GameItemType type, int added, int toValue, Flight& flight) {
    const bool coins = type == GameItemType::Coin;
    CurrencyView* counter = (coins ? _hardCurrencyView : _townCurrencyView).Get();
    SpawnExplodeSpawner* spawner = (coins ? _hardCurrencySpawnExploder : _townCurrencySpawnExploder).Get();
    engine::Transform* from = (coins ? _hardCurrencySpawnRef : _townCurrencySpawnRef).Get();
    GameCurrencyManager* currency = Currency();
    flight = {};
    if (!counter || !spawner || !from) {
        // Nothing to fly from or to: the counter shows the sum at once.
        if (counter) counter->ImmediateValue(toValue);
        Release(type);
        return std::nullopt;
    }
    flight.count = currency ? (coins ? currency->GetSpawnHardCurrencyCount(added) : currency->GetSpawnTownCurrencyCount(added)) : 0;
    flight.interval = CurrencyTweener::SpawnInterval(flight.count, _currencySpawnInterval, _maxCurrencySpawnDuration);
    tw::Sequence s = tw::MakeSequence(*this);
    s.Append(CurrencyTweener::AnimateCurrency(*spawner, flight.count, flight.interval, *from, *counter, toValue,
                                              (coins ? _hardCurrencySpawnOneShotPlayer : _townCurrencySpawnOneShotPlayer).Get(),
                                              (coins ? _hardCurrencyCollectOneShotPlayer : _townCurrencyCollectOneShotPlayer).Get()));
    // Appended after the flight, so the hold lasts until the counter has been brought to toValue.
    s.AppendCallback(*this, [this, type] { Release(type); });
    return s;
}

// Plays the entrance, the flights and then the button, in that order. The counters start at the
// given balances and end at those plus the reward: with 500 coins and 120 received, the coin
// counter runs from 500 to 620.
tw::Sequence PurchaseSuccessView::AnimateShow(int fromHC, int fromTC, std::function<void()> onHide) {
    // Finished before the counters are set, so the earlier show cannot write over the new starting
    // values.
    if (_showTween.IsActive()) _showTween.Complete();
    if (auto* v = _hardCurrencyView.Get()) v->ImmediateValue(fromHC);
    if (auto* v = _townCurrencyView.Get()) v->ImmediateValue(fromTC);
    // An earlier show still up keeps its callback: it has not been hidden yet.
    if (onHide) _hideCallbacks.push_back(std::move(onHide));
    engine::RectTransform* button = _continueRectTransform.Get();
    if (button) button->SetLocalScale(0.f);

    tw::Sequence s = PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(),
                                      EntranceTimings());
    std::optional<tw::Sequence> coins, hammers;
    if (coinsAdded > 0) coins = CurrencyFlight(GameItemType::Coin, coinsAdded, fromHC + coinsAdded, _coinFlight);
    else _coinFlight = {};
    if (hammersAdded > 0) hammers = CurrencyFlight(GameItemType::Hammer, hammersAdded, fromTC + hammersAdded, _hammerFlight);
    else _hammerFlight = {};
    if (coins) s.Append(*coins);
    if (hammers) {
        if (coins) {
            // Joined to the coin flight rather than appended: the hammers set off
            // _perCurrencySpawnDelay after the coins start, without waiting for the last coin.
            tw::Sequence delayed = tw::MakeSequence(*this);
            delayed.AppendInterval(_perCurrencySpawnDelay).Append(*hammers);
            s.Join(delayed);
        } else {
            s.Append(*hammers);
        }
    }
    // The flights bring their own sounds; a reward with neither coins nor hammers gets one spawn
    // sound in their place. The player is looked up when the step runs, as it may be gone by then.
    if (coinsAdded <= 0 && hammersAdded <= 0)
        s.AppendCallback(*this, [player = _hardCurrencySpawnOneShotPlayer] {
            if (auto* p = player.Get()) p->PlayOneShot();
        });
    s.AppendInterval(_buttonShowDelay);
    if (button) s.Append(tw::Scale(*button, 1, _buttonShowDuration).SetEase(tw::Ease::OutBack));
    _showTween = s;
    return s;
}

// Callbacks run in the order they were added: after two shows and one hide, both shows' callbacks
// run.
void PurchaseSuccessView::RunHideCallback() {
    // Once per show: taken first, so a later hide finds none and a callback may show the view again.
    for (auto& callback : std::exchange(_hideCallbacks, {}))
        if (callback) callback();
}

tw::Sequence PurchaseSuccessView::AnimateHide() {
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    s.AppendCallback(*this, [this] { RunHideCallback(); });
    return s;
}

// Runs the callbacks too, so a caller waiting for the hide hears of it on this path as well.
void PurchaseSuccessView::ImmediateHide() {
    PopupLook::HideNow(_canvasGroup);
    RunHideCallback();
}

// ContinueCallback is raised as soon as the exit has been started, while the hide callbacks wait
// for its end.
void PurchaseSuccessView::OnContinueButtonClicked() {
    AnimateHide();
    ContinueCallback.InvokeCatching();
}

engine::Task<> PurchaseSuccessView::ShowPurchaseSuccess(GameItem reward, std::function<void()> onHide) {
    GameManager* root = GameManager::Instance();
    GameCurrencyManager* currency = root ? root->CurrencyManager() : nullptr;
    // Read before anything is awaited. AnimateShow adds the reward to these amounts, so they must
    // not contain it yet: had it been granted before this call, the counters would include it
    // twice.
    const int coins = currency ? currency->HardCurrency() : 0;
    const int hammers = currency ? currency->TownCurrency() : 0;
    std::vector<SimpleGameItem> items = GameItemExtension::ToSimpleGameItems(&reward);
    // One skin is shown by its own picture.
    for (auto& item : items)
        if (item.Type == GameItemType::Skin && item.StringTarget.empty() && reward.SkinIds().size() == 1) item.StringTarget = reward.SkinIds().front();
    co_await SetupView(std::move(items));
    FitToScreen();
    AnimateShow(coins, hammers, std::move(onHide));
}

// Scales the view on a landscape screen only; a portrait or square one returns early. The test of
// the scale factor also guards the division below.
void PurchaseSuccessView::FitToScreen() {
    engine::RectTransform* rect = GetSceneObject().GetRectTransform();
    engine::Canvas* canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->RootCanvas();
    const engine::PixelSize screen = GetEngine().Module<engine::RenderSystem>().ScreenSize();
    if (!rect || !canvas || screen.width <= screen.height || canvas->ScaleFactor() <= 0) return;
    // The card (760 tall) with the counters' band above it and as much room below.
    const float k = ShopWindow::ScaleOnScreen(screen, {760, 1100}) / canvas->ScaleFactor();
    const engine::Vec2 parent = rect->GetParentRect().Size();
    // The scale shrinks the whole root, so the root is first enlarged by the inverse to go on
    // covering its parent. With k 0.5 and a parent of 1600 x 900, grow is 1600 x 900, the offsets
    // add 800 and 450 on each side, and 3200 x 1800 at half scale is 1600 x 900 again.
    const engine::Vec2 grow = parent * (1 / k) - parent;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetOffsetMin(grow * -0.5f);
    rect->SetOffsetMax(grow * 0.5f);
    rect->GetTransform().SetLocalScale(k);
}

PurchaseSuccessView& PurchaseSuccessView::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("PurchaseSuccessView", &parent);
    auto& view = root.AddComponent<PurchaseSuccessView>();
    engine::Ref<engine::ui::Text> title, content, continueLabel;
    engine::ui::ViewBuilder b(root);
    view._popupRectTransform = PopupLook::OpenCard(b, {640, 760});
    b.Text("Title", "Thank you!", 48).Anchor({0.5f, 1}).Pos({0, -70}).Size({560, 70}).Color(PopupLook::Ink).Bind(title);
    b.Image("Icon", engine::Sprite::Emoji("🎉")).Anchor({0.5f, 1}).Pos({0, -170}).Size({96, 96}).RaycastTarget(false);
    b.Text("ContentText", "You received:", 32).Anchor({0.5f, 1}).Pos({0, -250}).Size({560, 50}).Color(PopupLook::Ink).Bind(content);
    // Three rows of 100 and two gaps of 10 take 320 of the 330.
    b.Panel("Rows").Anchor({0.5f, 1}).Pos({0, -450}).Size({600, 330}).Vertical(10, {}, engine::ui::TextAnchor::MiddleCenter);
    for (auto [name, row] : {std::pair{"FirstRow", &view.firstRow}, std::pair{"SecondRow", &view.secondRow},
                             std::pair{"ThirdRow", &view.thirdRow}}) {
        b.Panel(name).Width(600).Height(100).Horizontal(12, {}, engine::ui::TextAnchor::MiddleCenter);
        *row = &b.Last().AddComponent<RewardRow>();
        b.End();
    }
    b.End();
    // The button grows in through a holder: its own scale is its press feedback's.
    b.Panel("Continue").Anchor({0.5f, 0}).Pos({0, 80}).Size({320, 100}).Bind(view._continueRectTransform);
    b.Button("ContinueButton", "Continue").Anchor({0.5f, 0.5f}).Size({320, 100}).Color(PopupLook::Accent).Bind(view._continueButton).Bind(continueLabel, "Label");
    b.End();
    b.End();  // the card

    // The counters sit above the card, so the icons fly to where they stay.
    b.Panel("Counters").Anchor({0.5f, 1}).Pos({0, -120}).Size({600, 90});
    // Positions of -150 and 150 with a width of 240 leave 60 between the counters. They are fixed,
    // so a counter shown alone stays on its side.
    for (auto [name, emoji, x, counter] : {std::tuple{"Coins", "🪙", -150.f, &view._hardCurrencyView},
                                            std::tuple{"Hammers", "🔨", 150.f, &view._townCurrencyView}}) {
        b.Panel(name, engine::Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Anchor({0.5f, 0.5f}).Pos({x, 0}).Size({240, 84});
        auto& view_ = b.Last().AddComponent<CurrencyView>();
        b.Image("Icon", engine::Sprite::Emoji(emoji)).Anchor({0, 0.5f}).Pos({46, 0}).Size({64, 64}).RaycastTarget(false)
            .Bind(view_._iconRectTransform);
        b.Text("Amount", "0", 38).Anchor({1, 0.5f}).Pos({-76, 0}).Size({140, 70}).Color(PopupLook::Ink).Bind(view_._currencyText);
        b.End();
        *counter = &view_;
    }
    b.End();
    for (auto [spawner, name, key] : {std::tuple{&view._hardCurrencySpawnExploder, "FlyingCoins", CoinIconKey},
                                      std::tuple{&view._townCurrencySpawnExploder, "FlyingHammers", HammerIconKey}}) {
        b.Panel(name).Stretch();
        auto& s = b.Last().AddComponent<SpawnExplodeSpawner>();
        b.End();
        // A key without a prefab does not stop the build; the spawner then keeps its default
        // template.
        if (const engine::Prefab* p = engine::Engine::Current().GetRegistry().FindPrefab(key)) s._spawnEffectTemplate = *p;
        s._parentTransform = &s.GetTransform();
        *spawner = &s;
    }
    auto& sounds = engine::SceneObject::Create("Sounds", &root);
    // Each player gets an audio source of its own with one clip; coins and hammers use the same
    // two clip names.
    for (auto [player, name, clip] : {std::tuple{&view._hardCurrencySpawnOneShotPlayer, "CoinSpawn", "pop"},
                                      std::tuple{&view._hardCurrencyCollectOneShotPlayer, "CoinCollect", "coin_tick"},
                                      std::tuple{&view._townCurrencySpawnOneShotPlayer, "HammerSpawn", "pop"},
                                      std::tuple{&view._townCurrencyCollectOneShotPlayer, "HammerCollect", "coin_tick"}}) {
        auto& o = engine::SceneObject::Create(name, &sounds);
        auto& source = o.AddComponent<engine::AudioSource>();
        source.SetClip(clip);
        auto& p = o.AddComponent<OneShotAudioPlayer>();
        p._audioSource = &source;
        *player = &p;
    }

    view._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    for (auto [text, id] : {std::pair{title, "purchase_success.title"}, std::pair{content, "purchase_success.content"},
                            std::pair{continueLabel, "purchase_success.button"}})
        view._localizables.push_back(TextLocalizable::Attach(text, id));
    // No callback runs here, as the list is still empty.
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
