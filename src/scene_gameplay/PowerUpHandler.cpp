/*
 * Turns taps into spent power-ups. A button tap reaches OnTryActivatePowerUp, which activates the
 * power-up or opens the purchase window; buying or watching an advertisement adds stock and joins
 * the same path at ActivatePowerUp. Arming is free: the stock is charged where the effect starts,
 * in UseFreeze, HandleUpdateActiveSolve or OnHintClicked. SetActivePowerup alone changes the armed
 * power-up and keeps the buttons, clue highlight, slot icons, description panel and Solve loop in
 * step with it. Taps arrive once Initialize has subscribed; Dispose ends the loop and the
 * subscriptions.
 */
#include "scene_gameplay/PowerUpHandler.h"

#include <cctype>

#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/HapticService.h"
#include "app/PowerUpService.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "app/ShopService.h"
#include "app/signals/LevelCompletedSignal.h"
#include "app/signals/SubLevelCompletedSignal.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "engine/WeakHandle.h"
#include "engine/di/LifetimeScope.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAwait.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/localisation/LocalizerService.h"
#include "game/EconomyDataService.h"
#include "game/GameItem.h"
#include "game/GameItemTypeExtensions.h"
#include "features/stories_skins_shop/AdInfoOpener.h"
#include "game/RewardedGate.h"
#include "gameplay/BoosterService.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HintItem.h"
#include "gameplay/PowerupManager.h"
#include "level/board/PersonSlot.h"
#include "level/drag/PersonDragger.h"
#include "level/model/HintData.h"
#include "level/model/Level.h"
#include "lobby/UIRoot.h"
#include "platform/RvAdService.h"
#include "scene_gameplay/BoosterPurchaseWindow.h"
#include "scene_gameplay/GameplayHandler.h"
#include "scene_gameplay/RegularGameplayView.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "PowerUp";
constexpr float kFreezeAnimationDelay = 0.15f;

// What a use costs in the analytics: one of that power-up.
GameItem CostOf(PowerupType type) {
    // A type other than the three leaves the cost empty.
    GameItem cost;
    if (type == PowerupType::Solve) cost.SetSolveCurrency(1);
    else if (type == PowerupType::Eraser) cost.SetEraserCurrency(1);
    else if (type == PowerupType::Freeze) cost.SetFreezeCurrency(1);
    return cost;
}

}  // namespace

PowerUpHandler::PowerUpHandler(Deps deps, engine::Lifetime& lifetime) : GameplayScopeHandler(lifetime), d(deps) {}

// The data holder is resolved as a requirement; the other services are optional and may be null,
// so each use of them has to check first.
std::unique_ptr<PowerUpHandler> PowerUpHandler::Make(engine::di::LifetimeScope& s) {
    Deps deps;
    deps.holder = &s.Resolve<GameDataHolder>();
    deps.currencyService = s.TryResolve<CurrencyService>();
    deps.uiRoot = s.TryResolve<UIRoot>();
    deps.shopService = s.TryResolve<ShopService>();
    deps.rvAdService = s.TryResolve<RvAdService>();
    deps.analyticService = s.TryResolve<AnalyticService>();
    deps.progressService = s.TryResolve<ProgressService>();
    deps.powerUpService = s.TryResolve<PowerUpService>();
    deps.hapticService = s.TryResolve<HapticService>();
    deps.gameplayHandler = s.TryResolve<GameplayHandler>();
    deps.personDragger = s.TryResolve<PersonDragger>();
    deps.localizerService = s.TryResolve<LocalizerService>();
    deps.cameraXyPanner = s.TryResolve<CameraXYPanner>();
    deps.bus = s.TryResolve<engine::MessageBus>();
    return std::make_unique<PowerUpHandler>(deps, s.GetLifetime());
}

void PowerUpHandler::Initialize() {
    // Runs whether or not the view and the services below are there.
    BoosterService::TrySetRefreshReviveCap();
    // Picking up a person disarms, so a drag and a waiting Solve or Eraser do not compete for the
    // same pointer.
    if (d.personDragger)
        disposable.Add(d.personDragger->StartDragPersonCallback.Add(*lifetime_, [this](Person&) { SetActivePowerup(std::nullopt); }));
    // A finished level or sublevel disarms too, so nothing armed carries over into the next board.
    if (d.bus) {
        disposable.Add(d.bus->Subscribe<LevelCompletedSignal>(*lifetime_, [this](const LevelCompletedSignal&) { SetActivePowerup(std::nullopt); }));
        disposable.Add(
            d.bus->Subscribe<SubLevelCompletedSignal>(*lifetime_, [this](const SubLevelCompletedSignal&) { SetActivePowerup(std::nullopt); }));
    }
    // The view is looked up once here for the taps; if it is not there yet, no tap is wired by
    // this call.
    if (RegularGameplayView* view = View()) {
        disposable.Add(view->TryActivatePowerUpCallback.Add(*lifetime_, [this](PowerupType t) { OnTryActivatePowerUp(t); }));
        disposable.Add(view->DeactivatePowerUpCallback.Add(*lifetime_, [this](PowerupType t) { OnDeactivatePowerUp(t); }));
        disposable.Add(view->HintClickedCallback.Add(*lifetime_, [this](HintItem& hint) { OnHintClicked(hint); }));
    }
}

void PowerUpHandler::Dispose() {
    // The loop started by ListenForHintClick is not in the bag, so it needs its own cancel;
    // otherwise it would go on polling through this handler.
    CancelHintClick();
    disposable.Dispose();
}

// Looked up on each call rather than kept, like View below; both may give null, which callers must
// handle.
GameState* PowerUpHandler::State() const { return d.holder ? d.holder->State.get() : nullptr; }

RegularGameplayView* PowerUpHandler::View() const { return d.uiRoot ? d.uiRoot->RegularView().Get() : nullptr; }

// No game state means no use, while a missing power-up service does not block. Checked on
// activation and again when the slot or clue is tapped, because the level may have moved on while
// the power-up was armed.
bool PowerUpHandler::CanUse() const {
    const GameState* state = State();
    if (!state) return false;
    const GameplayState s = state->LevelState;
    if (s != GameplayState::Initialized && s != GameplayState::Ready && s != GameplayState::Playing) return false;
    return !d.powerUpService || d.powerUpService->CanUsePowerUps;
}

void PowerUpHandler::OnTryActivatePowerUp(PowerupType type) {
    // Without a currency service the stock counts as 0, so the tap leads to the purchase window.
    // With a stock of 1 the power-up is activated and nothing is charged yet.
    const int owned = d.currencyService ? d.currencyService->GetPowerupCurrency(type) : 0;
    if (owned < 1) OpenBoosterPurchase(type).Forget();
    else ActivatePowerUp(type);
}

// The type is not needed, as at most one power-up is armed at a time.
void PowerUpHandler::OnDeactivatePowerUp(PowerupType) { SetActivePowerup(std::nullopt); }

// When use is not allowed this returns early and leaves whatever is armed as it was. An empty
// value, or a type other than the three, disarms.
void PowerUpHandler::ActivatePowerUp(std::optional<PowerupType> type) {
    if (!CanUse()) return;
    if (type == PowerupType::Solve || type == PowerupType::Eraser) {
        SetActivePowerup(type);
    } else if (type == PowerupType::Freeze) {
        // Freeze has no armed phase: a waiting Solve or Eraser is dropped first, then the freeze
        // is tried at once.
        SetActivePowerup(std::nullopt);
        UseFreeze().Forget();
    } else {
        SetActivePowerup(std::nullopt);
    }
}

// Redraws the face and the owned count together, reading the stock at the moment of the call, so a
// charge has to come before it to be seen.
void PowerUpHandler::SetButton(PowerupType type, bool active) {
    RegularGameplayView* view = View();
    if (!view) return;
    const int owned = d.currencyService ? d.currencyService->GetPowerupCurrency(type) : 0;
    view->SetPowerUp(type, active ? PowerupButtonState::Active : PowerupButtonState::Idle, owned);
}

// Switches the armed power-up and everything on screen that depends on it. For example, going from
// Solve to Eraser turns the slot icons off, makes the clues selectable, lights the Eraser button,
// stops the Solve loop and at the end returns the Solve button to idle.
void PowerUpHandler::SetActivePowerup(std::optional<PowerupType> powerupType) {
    const std::optional<PowerupType> old = activePowerup;
    activePowerup = powerupType;
    GameState* state = State();
    Level* level = state ? state->CurrentLevel() : nullptr;
    RegularGameplayView* view = View();
    if (powerupType == PowerupType::Eraser) {
        if (level) level->SetSlotsSolveIconEnabled(false);
        if (view) view->AnimateHintsSelectable(true);
        SetButton(PowerupType::Eraser, true);
        SetPowerUpDescPanel(PowerupType::Eraser);
        // Solve may have been armed before, and its loop would otherwise still take slot taps
        // while Eraser waits for a clue.
        CancelHintClick();
    } else if (powerupType == PowerupType::Solve) {
        if (level) level->SetSlotsSolveIconEnabled(true);
        if (view) view->AnimateHintsSelectable(false);
        SetButton(PowerupType::Solve, true);
        SetPowerUpDescPanel(PowerupType::Solve);
        // No cancel is needed in this branch, since ListenForHintClick stops an earlier loop
        // itself.
        ListenForHintClick().Forget();
    } else {
        // Also reached with a type that cannot stay armed, such as Freeze, so the field is cleared
        // rather than left holding it.
        activePowerup = std::nullopt;
        if (level) level->SetSlotsSolveIconEnabled(false);
        if (view) view->AnimateHintsSelectable(false);
        SetPowerUpDescPanel(std::nullopt);
        CancelHintClick();
    }
    // Arming the same power-up again skips this, or its button would go idle straight after being
    // lit. On a disarm it also refreshes the count on the button just left.
    if (old && old != activePowerup) SetButton(*old, false);
}

void PowerUpHandler::SetPowerUpDescPanel(std::optional<PowerupType> powerupType) {
    RegularGameplayView* view = View();
    if (!view) return;
    if (!powerupType) {
        // The slide-out runs on its own; the caller does not wait for it.
        view->AnimateHidePowerUpDesc().Forget();
        return;
    }
    const std::string item = ToString(GameItemTypeExtensions::ToGameItemType(*powerupType));
    const std::string name = ToString(*powerupType);
    // The title is keyed by the item type and the description by the power-up type. Without a
    // localiser the keys themselves are shown.
    const std::string titleId = engine::Format("currency.{0}", item);
    const std::string descId = engine::Format("{0}_description", name);
    LocalizerService* l = d.localizerService;
    view->AnimatePowerUpDesc(l ? l->GetById(titleId, titleId, "ITEMS") : titleId,
                             l ? l->GetById(descId, descId, "UI") : descId);
}

// Spends one Freeze and stops the level timer for the configured time. The checks come before the
// charge, so a level without a timer, a freeze still running, a paused timer or missing data costs
// the player nothing.
engine::Task<> PowerUpHandler::UseFreeze() {
    GameState* state = State();
    if (!state || !state->Timer) co_return;
    TimeHolder& timer = *state->Timer;
    const SimplePowerUpData* data = d.powerUpService ? d.powerUpService->GetData(PowerupType::Freeze) : nullptr;
    if (timer.FreezeTimeLeft > 0 || timer.Paused || !data) co_return;
    if (d.currencyService) d.currencyService->AddFreezeCurrency(-1, true);
    timer.FreezeTime(data->PowerUpValue);
    SendUse(PowerupType::Freeze);
    // ActivatePowerUp disarmed before the charge, and Freeze is never the armed type, so its
    // button needs this call to show the lowered count.
    SetButton(PowerupType::Freeze, false);
    RuntimeData::GameplayStats().IncrementFreeze();
    RegularGameplayView* view = View();
    // The freeze is already in effect here; a missing view only skips the animation.
    if (!view) co_return;
    engine::tween::Sequence s = engine::tween::MakeSequence(*view);
    s.AppendInterval(kFreezeAnimationDelay);
    s.Append(view->AnimateFreeze());
    co_await s;
}

// Polls once per frame until a slot is taken or the token is cancelled. Calling it again replaces
// the earlier loop, so at most one keeps listening.
engine::Task<> PowerUpHandler::ListenForHintClick() {
    CancelHintClick();
    cts = std::make_unique<engine::CancelSource>();
    // The loop keeps its own token instead of reading cts, which may be empty or belong to a newer
    // loop by the next frame.
    const engine::CancelToken token = cts->Token();
    while (!token.IsCancellationRequested()) {
        if (HandleUpdateActiveSolve()) co_return;
        co_await engine::NextFrame();
    }
}

// Can be called with no loop running. Resetting cts marks that nobody is listening; the loop
// itself ends at its next token check.
void PowerUpHandler::CancelHintClick() {
    if (!cts) return;
    cts->Cancel();
    cts.reset();
}

// Every false return leaves Solve armed and the stock untouched, so the loop tries again next
// frame; a tap beside the slots is therefore free.
bool PowerUpHandler::HandleUpdateActiveSolve() {
    engine::Input* input = engine::Engine::CurrentModule<engine::Input>();
    if (!input || !input->PointerDown()) return false;
    // The panner's camera comes first and the main camera is the fallback, since the hit test
    // needs the tap in world coordinates.
    engine::Camera* camera = d.cameraXyPanner ? d.cameraXyPanner->MainCamera() : nullptr;
    if (!camera) camera = engine::Camera::Main();
    if (!camera) return false;
    const engine::Vec2 screen = input->PointerPosition();
    PersonSlot* slot = PersonSlot::TryHitPersonSlot(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
    if (!slot || !CanUse()) return false;
    GameState* state = State();
    Level* level = state ? state->CurrentLevel() : nullptr;
    // Charged only when the tray holds the person the slot takes; otherwise Solve stays armed.
    if (!level || !GameplayUtil::CanFillSlot(*slot, *level)) {
        engine::Log::Error(kTag, "Solve found no tray person for slot " + slot->GetSceneObject().GetName());
        return false;
    }
    // The fill animation goes on after this call returns, so it is handed a Ref instead of the raw
    // pointer.
    engine::Ref<PersonSlot> target(slot);
    // Charge first, then disarm: disarming redraws the Solve button from the stock, so with 3
    // owned it goes idle showing 2.
    if (d.currencyService) d.currencyService->AddSolveCurrency(-1, true);
    // This also cancels the loop that is calling this method; returning true below then ends it
    // without waiting for another frame.
    SetActivePowerup(std::nullopt);
    if (d.hapticService) d.hapticService->HapticLight();
    RuntimeData::GameplayStats().IncrementHints();
    if (d.gameplayHandler) d.gameplayHandler->AnimateFillSlot(target).Forget();
    SendUse(PowerupType::Solve);
    return true;
}

// Runs for clue taps at any time and ignores them unless Eraser is armed. A hidden row, a row
// without data or a clue already achieved returns before the charge and leaves Eraser armed for
// another tap.
void PowerUpHandler::OnHintClicked(HintItem& hint) {
    if (activePowerup != PowerupType::Eraser || !CanUse()) return;
    if (!hint.GetSceneObject().IsActiveInHierarchy()) return;
    // The shared pointer keeps the clue's data alive for UseEraser, independent of the row that
    // was tapped.
    std::shared_ptr<HintData> data = hint.Data();
    if (!data || data->CheckAchieved()) return;
    // As with Solve, the charge precedes the disarm so the button redraws with the lowered count.
    if (d.currencyService) d.currencyService->AddEraserCurrency(-1, true);
    SendUse(PowerupType::Eraser);
    RuntimeData::GameplayStats().IncrementErasers();
    SetActivePowerup(std::nullopt);
    if (d.gameplayHandler) d.gameplayHandler->UseEraser(data).Forget();
    if (d.hapticService) d.hapticService->HapticLight();
}

// Reports one use with the mode, level and attempt. Without game state nothing is sent; without a
// progress service the level goes out as 0.
void PowerUpHandler::SendUse(PowerupType type) {
    auto* analytics = d.analyticService;
    GameState* state = State();
    if (!analytics || !state) return;
    const GameplayMode mode = state->Mode;
    const int level = d.progressService ? d.progressService->LevelNumber() : 0;
    const int attempt = state->AttemptCount;
    const GameItem cost = CostOf(type);
    analytics->Send([&](BaseAnalyticClient& c) {
        switch (type) {
            case PowerupType::Solve: c.UseSolve(mode, level, attempt, cost); break;
            case PowerupType::Eraser: c.UseEraser(mode, level, attempt, cost); break;
            case PowerupType::Freeze: c.UseFreeze(mode, level, attempt, cost); break;
            default: break;
        }
    });
}

// Shows the offer for a power-up the player has run out of and pauses the level timer behind it.
engine::Task<> PowerUpHandler::OpenBoosterPurchase(PowerupType type) {
    auto* handle = d.uiRoot ? d.uiRoot->BoosterPurchase() : nullptr;
    if (!handle) co_return;
    engine::Ref<BoosterPurchaseWindow> window = co_await handle->GetAsync();
    // Fetching the window can take time and can yield nothing; the timer is not paused yet, so
    // leaving here needs no undoing.
    if (!window) co_return;
    const GameItemType item = GameItemTypeExtensions::ToGameItemType(type);
    // Price, coins and remaining advertisements are read after the wait, so the window shows
    // current values. Missing settings or a missing currency service count as 0, and having
    // exactly the price is enough.
    const auto settings = EconomyDataService::GetBoosterSettings(item);
    const int cost = settings ? settings->Cost : 0;
    const int coins = d.currencyService ? d.currencyService->HardCurrency() : 0;
    // The window may call this after the gameplay scope has ended, so it holds a weak handle and
    // does nothing once the handler is gone. It releases the pause set below.
    window->SetUp(item, cost, BoosterService::GetRVsLeft(item), coins >= cost, [self = engine::WeakHandle<PowerUpHandler>(this)] {
        PowerUpHandler* h = self.Get();
        GameState* state = h ? h->State() : nullptr;
        if (state && state->Timer) state->Timer->SetPause(false);
    });
    window->SetActive(true);
    if (GameState* state = State(); state && state->Timer) state->Timer->SetPause(true);
}

void PowerUpHandler::HidePurchaseWindow() {
    auto* handle = d.uiRoot ? d.uiRoot->BoosterPurchase() : nullptr;
    // A window that is not open is left alone, so hiding never causes it to be loaded.
    if (!handle || !handle->IsOpen()) return;
    if (BoosterPurchaseWindow* window = handle->Get()) window->SetActive(false);
}

// Buys a booster for coins and activates it at once. With 500 coins, a price of 300 and an amount
// of 3, the player keeps 200 coins and gains 3 boosters, of which one is charged when the effect
// starts.
void PowerUpHandler::PurchaseBooster(GameItemType booster) {
    const auto settings = EconomyDataService::GetBoosterSettings(booster);
    if (!settings || !d.currencyService) return;
    // Too few coins leads to the shop instead; nothing is charged and the purchase window is not
    // hidden here.
    if (d.currencyService->HardCurrency() < settings->Cost) {
        std::string placement = ToString(booster);
        // The cast matters because std::tolower is undefined for negative char values.
        for (char& c : placement) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (d.shopService) d.shopService->ShowShopPopup(placement + "_buy", GameItemType::Coin);
        return;
    }
    // Hidden before the activation below, because UseFreeze refuses to run while the timer is
    // paused, as it is behind the window.
    HidePurchaseWindow();
    d.currencyService->AddHardCurrency(-settings->Cost, true);
    d.currencyService->AddCurrency(SimpleGameItem(booster, settings->Amount));
    // If use is no longer allowed by now, the bought boosters simply stay in stock.
    ActivatePowerUp(GameItemTypeExtensions::ToPowerupType(booster));
}

void PowerUpHandler::OnWatchBoosterAd(GameItemType booster) {
    RvAdService* ads = RewardedGate::Ready(d.rvAdService, [this] { OpenAdInfoWindow().Forget(); });
    // A null from the gate ends the request; the gate has been given the way to open the
    // information window.
    if (!ads) return;
    const std::string placement = GetPowerupAdPlacement(GameItemTypeExtensions::ToPowerupType(booster));
    // The reward comes later, possibly after this scope has ended, so the callback carries a weak
    // handle and a copy of the item type.
    ads->Show(placement, [self = engine::WeakHandle<PowerUpHandler>(this), booster] {
        self.Call("booster advertisement reward", [booster](PowerUpHandler& h) { h.BoosterAdViewCallback(booster); });
    });
}

void PowerUpHandler::BoosterAdViewCallback(GameItemType type) {
    HidePurchaseWindow();
    // The allowance is reduced here, in the reward callback, not when the player taps to watch.
    BoosterService::DecreaseAdWatch(type);
    OnPowerupRewardedReceived(GameItemTypeExtensions::ToPowerupType(type), 1);
}

// Adds the reward to the stock, reports it and activates the power-up. Unlike SendUse it still
// reports without game state, using the default mode and attempt 0.
void PowerUpHandler::OnPowerupRewardedReceived(PowerupType powerupType, int value) {
    GameState* state = State();
    const GameplayMode mode = state ? state->Mode : GameplayMode::Default;
    const int level = d.progressService ? d.progressService->LevelNumber() : 0;
    const int attempt = state ? state->AttemptCount : 0;
    // Takes the client method to call, so the three cases share one way of sending the same
    // values.
    auto send = [&](void (BaseAnalyticClient::*event)(GameplayMode, int, int)) {
        if (auto* analytics = d.analyticService)
            analytics->Send([&](BaseAnalyticClient& c) { (c.*event)(mode, level, attempt); });
    };
    switch (powerupType) {
        case PowerupType::Solve:
            if (d.currencyService) d.currencyService->AddSolveCurrency(value, true);
            send(&BaseAnalyticClient::GetSolve);
            break;
        case PowerupType::Eraser:
            if (d.currencyService) d.currencyService->AddEraserCurrency(value, true);
            send(&BaseAnalyticClient::GetEraser);
            break;
        case PowerupType::Freeze:
            if (d.currencyService) d.currencyService->AddFreezeCurrency(value, true);
            send(&BaseAnalyticClient::GetFreeze);
            break;
        default: engine::Log::Error(kTag, "Powerup ad reward undefined!"); break;
    }
    // The stock was raised above, so there is one to charge. An undefined type adds nothing, and
    // activating it can only disarm.
    ActivatePowerUp(powerupType);
}

std::string PowerUpHandler::GetPowerupAdPlacement(PowerupType powerupType) const {
    const GameState* state = State();
    return PowerupManager::GetPowerupAdPlacement(powerupType, state ? state->Mode : GameplayMode::Default);
}

// The namespace is spelled out because the bare name would find this member again instead of the
// free function.
engine::Task<> PowerUpHandler::OpenAdInfoWindow() { return kinloom::OpenAdInfoWindow(*this, d.uiRoot, kTag); }

}  // namespace kinloom
