/*
 * Starts the requested level of the gameplay scene and carries out what its result buttons ask
 * for. The start loads the level prefab, instantiates it, stores it in the shared GameState and
 * hands over to the couple or the regular loop; a level that fails on the way is abandoned for the
 * lobby. GameDataHolder's State is the hub: the button handlers read it, and leaving or retrying
 * resets it, so values needed afterwards are copied out first. Steps that wait look the state or
 * the scene up again, since either can disappear in the meantime.
 */
#include "scene_gameplay/GeneralHandler.h"

#include <exception>

#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/HapticService.h"
#include "app/HomePopupData.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "app/SceneLoader.h"
#include "app/ShopService.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "engine/task/LoadAwaitables.h"
#include "engine/tween/TweenAwait.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"
#include "game/GameItemExtension.h"
#include "features/stories_skins_shop/AdInfoOpener.h"
#include "game/RewardedGate.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/ReviveService.h"
#include "level/board/Person.h"
#include "level/drag/PersonDragger.h"
#include "level/model/Level.h"
#include "level/tray/PersonDrawer.h"
#include "lobby/UIRoot.h"
#include "platform/RvAdService.h"
#include "gameplay/modes/CoupleLevel.h"
#include "scene_gameplay/CoupleGameplayView.h"
#include "scene_gameplay/CoupleHandler.h"
#include "scene_gameplay/GameplayHandler.h"
#include "scene_gameplay/GameplayRewardHandler.h"
#include "scene_gameplay/GameplayRunner.h"
#include "scene_gameplay/LevelHolder.h"
#include "scene_gameplay/LevelSceneFlowHandler.h"
#include "scene_gameplay/LoseWindow.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "scene_gameplay/ReviveWindow.h"
#include "scene_gameplay/VictoryWindow.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "GeneralHandler";
constexpr const char* kMain = "main";

// These words end up in log messages, as in: the story level "x" is unknown. Both story modes
// share one word.
const char* ModeName(GameplayMode mode) {
    switch (mode) {
        case GameplayMode::Default: return "main";
        case GameplayMode::StoryClassic:
        case GameplayMode::StoryGraph: return "story";
        case GameplayMode::DailyChallenge: return "daily challenge";
        default: return "challenge";
    }
}

// The event is a callable that receives the analytics client, and it is not run at all when there
// is no service.
template <class F>
void Analytics(AnalyticService* service, F&& event) {
    if (service) service->Send(std::forward<F>(event));
}
}  // namespace

// The scene components are kept twice: as plain pointers for use, and as Refs that can tell when
// the object behind the pointer has gone.
GeneralHandler::GeneralHandler(Deps deps, engine::Lifetime& lifetime)
    : GameplayScopeHandler(lifetime), d(deps), uiRootRef(deps.uiRoot), levelHolderRef(deps.levelHolder) {}

// Being destroyed counts as gone, as in the play loop: the scene's teardown resumes awaiters first.
bool GeneralHandler::SceneGone() const {
    // A component that was null from the start does not count as gone; just one that was supplied
    // and is no longer usable does. Without that distinction a scope lacking a UIRoot would stop
    // at each check.
    return (d.uiRoot && !uiRootRef.IsUsable()) || (d.levelHolder && !levelHolderRef.IsUsable());
}

// Whatever comes from TryResolve may be null, so a new call on one of those members needs a null
// test first. Those from Resolve are used without a test.
std::unique_ptr<GeneralHandler> GeneralHandler::Make(engine::di::LifetimeScope& s) {
    Deps d;
    d.regularGameplay = &s.Resolve<GameplayHandler>();
    d.coupleHandler = s.TryResolve<CoupleHandler>();
    d.holder = &s.Resolve<GameDataHolder>();
    d.levelHolder = s.TryResolve<LevelHolder>();
    d.uiRoot = s.TryResolve<UIRoot>();
    d.progressService = &s.Resolve<ProgressService>();
    d.currencyService = &s.Resolve<CurrencyService>();
    d.rvAdService = s.TryResolve<RvAdService>();
    d.hapticService = s.TryResolve<HapticService>();
    d.analyticService = s.TryResolve<AnalyticService>();
    d.shopService = s.TryResolve<ShopService>();
    d.gameplayRunner = &s.Resolve<GameplayRunner>();
    d.personDragger = s.TryResolve<PersonDragger>();
    d.cameraXyPanner = s.TryResolve<CameraXYPanner>();
    d.sceneLoader = s.TryResolve<SceneLoader>();
    d.gameService = s.TryResolve<GameService>();
    d.rewardHandler = &s.Resolve<GameplayRewardHandler>();
    d.levelFlow = &s.Resolve<LevelSceneFlowHandler>();
    d.bus = &s.Resolve<engine::MessageBus>();
    return std::make_unique<GeneralHandler>(d, s.GetLifetime());
}

// --- the scene's start -------------------------------------------------------------------------------------------

engine::Task<> GeneralHandler::StartAsync(engine::CancelToken) {
    // Subscribing before the state check is harmless, because Localize returns early while there
    // is no state or level.
    disposables.Add(d.bus->Subscribe<ActiveLanguageChangedSignal>(*lifetime_, [this](const ActiveLanguageChangedSignal&) { Localize(); }));
    if (!d.holder->State) {
        engine::Log::Info(kTag, "No level is requested");
        co_return;
    }
    bool created = co_await InitializeLevel();
    if (!created) co_return;
    // The state is fetched anew because loading the level took time and the request may have been
    // withdrawn during it.
    GameState* state = d.holder->State.get();
    if (!state) co_return;
    const bool couple = IsCoupleLevel(*state);
    // Whether a level is a couple level is decided from the request, while CoupleLevel() looks at
    // the level that was made. Both have to agree, or the couple loop would start without a level
    // it can play.
    if (couple && (!d.coupleHandler || !state->CoupleLevel())) {
        AbandonLevel("the couple level \"" + state->LevelData.LevelKey + "\" is not a couple level");
        co_return;
    }
    // The counterpart for the regular loop, which needs a family-tree level.
    if (!couple && !state->CurrentLevel()) {
        AbandonLevel("the level \"" + state->LevelData.LevelKey + "\" is not a family-tree level");
        co_return;
    }
    // Held weakly, so that remembering which level was started does not keep its state alive while
    // the loop's start is awaited.
    std::weak_ptr<GameState> started = d.holder->State;
    try {
        if (couple) co_await d.coupleHandler->StartCoupleView();
        else co_await d.regularGameplay->StartRegularView();
    } catch (const engine::OperationCanceled&) {
        // A cancelled start is passed on as it is, so it is not logged as a failed level and does
        // not trigger a return to the lobby.
        throw;
    } catch (const std::exception& e) {
        // Only the level that failed is given up, not one requested since.
        if (started.lock() == d.holder->State) AbandonLevel(std::string("its start failed: ") + e.what());
    }
}

// Picks the asset key by mode: the main level's own key, the story level's key, or the prefab
// reference of the daily challenge. A story request without a StoryLevel yields an empty key and
// is abandoned by the check below.
engine::Task<bool> GeneralHandler::InitializeLevel() {
    GameState& state = *d.holder->State;
    std::string key;
    switch (state.Mode) {
        case GameplayMode::Default: key = state.LevelData.LevelKey; break;
        case GameplayMode::StoryClassic:
        case GameplayMode::StoryGraph: key = state.StoryLevel ? state.StoryLevel->LevelKey() : ""; break;
        case GameplayMode::DailyChallenge: key = state.LevelPrefabRef; break;
        default: co_return false;
    }
    if (key.empty()) {
        AbandonLevel("it has no level key");
        co_return false;
    }
    BaseLevel* level = co_await CreateLevel(key, ModeName(state.Mode));
    if (!level) co_return false;
    // The holder is asked again instead of using the reference taken above, which may no longer be
    // valid after the wait.
    if (d.holder->State) d.holder->State->CurrentBaseLevel = level;
    co_return true;
}

// Both strings are taken by value so that the coroutine owns them: they are used after the load,
// when a caller's temporaries could be gone. The result is null on each failure path.
engine::Task<BaseLevel*> GeneralHandler::CreateLevel(std::string key, std::string what) {
    engine::Assets& assets = engine::Assets::Current();
    // Testing first lets the log tell a key that does not exist from an asset that exists but
    // fails to load.
    if (!assets.Contains(key)) {
        AbandonLevel("the " + what + " level \"" + key + "\" is unknown");
        co_return nullptr;
    }
    engine::AssetHandle<LevelAsset> handle = co_await engine::Await(assets.LoadAsync<LevelAsset>(key));
    std::shared_ptr<LevelAsset> asset = handle.Get();
    // This has to come before levelHolder is dereferenced below, since the plain pointer is stale
    // once the scene is gone. The level is not abandoned here, as there is no scene left to leave.
    if (SceneGone()) co_return nullptr;
    if (!asset) {
        AbandonLevel("the " + what + " level \"" + key + "\" did not load (" + engine::AssetStatusName(handle.Status()) + ")");
        co_return nullptr;
    }
    engine::SceneObject* parent = d.levelHolder ? &d.levelHolder->GetSceneObject() : nullptr;
    engine::SceneObject* instance = nullptr;
    // A throwing prefab leaves the instance null, and so ends in the same refusal below as a
    // prefab that contains no BaseLevel.
    try {
        instance = engine::Instantiate(asset->prefab, parent);
    } catch (const std::exception& e) {
        engine::Log::Exception("level " + key, e);
    }
    BaseLevel* level = instance ? instance->GetComponentInChildren<BaseLevel>(true) : nullptr;
    if (!level) {
        // A prefab without a level was still instantiated, so it is removed rather than left under
        // the level holder.
        if (instance) engine::Destroy(*instance);
        AbandonLevel("the " + what + " level \"" + key + "\" could not be built");
        co_return nullptr;
    }
    instance->SetActive(true);
    co_return level;
}

// The state is reset before leaving, so handlers that still arrive, such as a language change,
// find no level and return. The departure runs unawaited, which lets callers that are not
// coroutines use this too.
void GeneralHandler::AbandonLevel(const std::string& why) {
    engine::Log::Error(kTag, "The level cannot be played: " + why + "; back to the lobby");
    d.holder->State.reset();
    if (d.sceneLoader) LeaveForLobby().Forget();
}

engine::Task<> GeneralHandler::LeaveForLobby() {
    // A level refused while its scene is still arriving: the loader has to know the scene before it can unload it.
    co_await engine::WaitUntil([this] { return d.sceneLoader->GameScene() != nullptr; }, 5.0);
    d.sceneLoader->BackToLobby().Forget();
}

// Ends the language subscription that StartAsync put in the bag.
void GeneralHandler::Dispose() { disposables.Dispose(); }

// The node type counts in the default mode alone: a story or daily level goes to the regular loop
// whatever its LevelData says.
bool GeneralHandler::IsCoupleLevel(const GameState& state) {
    return state.Mode == GameplayMode::Default && state.LevelData.NodeType == ProgressNodeType::Match;
}

// The hints are reworded in the level first and then handed to the view, so the view shows the new
// texts. For a regular level this covers the active sublevel's hints. Each missing piece, from
// state to view, ends the work quietly.
void GeneralHandler::Localize() {
    GameState* state = d.holder->State.get();
    if (state && IsCoupleLevel(*state)) {
        CoupleLevel* couple = state->CoupleLevel();
        if (!couple) return;
        couple->LocalizeHints(couple->Hints());
        if (CoupleGameplayView* view = d.uiRoot ? d.uiRoot->CoupleView().Get() : nullptr) view->SetHints(couple->Hints());
        return;
    }
    Level* level = state ? state->CurrentLevel() : nullptr;
    if (!level) return;
    Sublevel* active = level->ActiveSublevel().Get();
    if (!active) return;
    level->LocalizeHintTexts(active->Hints());
    if (RegularGameplayView* view = d.uiRoot ? d.uiRoot->RegularView().Get() : nullptr) view->SetHints(active->Hints());
}

void GeneralHandler::DebugCompleteLevel(bool isWin) {
    if (GameState* state = d.holder->State.get())
        if (BaseLevel* level = state->CurrentBaseLevel.Get()) level->CompleteLevel(isWin);
}

void GeneralHandler::Haptic() {
    if (d.hapticService) d.hapticService->HapticLight();
}

// --- home and retry ----------------------------------------------------------------------------------------------

void GeneralHandler::OnVictoryActionClicked() {
    Haptic();
    BackToLobby();
}

void GeneralHandler::OnHomeClicked() {
    Haptic();
    BackToLobby();
}

void GeneralHandler::BackToLobby() {
    // The mode has to be noted for the home popups before the reset on the next line discards it.
    if (d.holder->State) RuntimeData::HomePopupData().ComingFromLevelType = d.holder->State->Mode;
    d.holder->State.reset();
    if (d.sceneLoader) d.sceneLoader->BackToLobby().Forget();
}

void GeneralHandler::OnRetryClicked() {
    Haptic();
    RuntimeData::GameplayStats().Reset();
    if (!d.holder->State) return;
    // Mode, story id and date are copied out because the reset below drops the state that holds
    // them, and the relaunch needs them. The story id is a copy, not a reference, for the same
    // reason.
    const GameplayMode mode = d.holder->State->Mode;
    const std::string storyId = d.holder->State->StoryLevel ? d.holder->State->StoryLevel->StoryId() : "";
    const std::optional<engine::DateTime> date = d.holder->State->DailyChallengeDate;
    d.holder->State.reset();
    if (!d.gameService) return;
    switch (mode) {
        case GameplayMode::Default: d.gameService->LaunchGame(); break;
        case GameplayMode::StoryClassic:
        case GameplayMode::StoryGraph: d.gameService->LaunchStory(storyId); break;
        case GameplayMode::DailyChallenge:
            if (date) d.gameService->LaunchDailyChallenge(*date);
            else OnHomeClicked();
            break;
        default: break;
    }
}

// --- the double reward -------------------------------------------------------------------------------------------

void GeneralHandler::OnWinDoubleClicked() {
    RewardedGate::Show(
        d.rvAdService, kDoublePlacement,
        [this, alive = lifetime_->GetWeak()] {
            // The advertisement can finish after the scene has closed. The weak lifetime is tested
            // before this handler is touched, so a late reward does nothing.
            if (alive.Alive()) DoDouble();
        },
        [this] { OpenAdInfoWindow().Forget(); });
    Haptic();
}

// Pays the won rewards a second time and reports what was paid. With coin doubling off, a win of
// 50 coins and one other item grants just the other item, and the hard currency in the reported
// item is set to 0 to match. Event currency is also granted just when coins are doubled.
void GeneralHandler::DoDouble() {
    const bool doubleCoins = EconomyDataService::CanDoubleLevelCoins();
    const std::vector<SimpleGameItem> rewards = d.rewardHandler->GetRewards();
    for (const SimpleGameItem& item : rewards)
        if (doubleCoins || item.Type != GameItemType::Coin) d.currencyService->AddCurrency(item);
    GameItem item = GameItemExtension::ToGameItem(rewards);
    if (doubleCoins) {
        const int eventCurrency = d.rewardHandler->GetEventCurrency();
        d.currencyService->AddEventCurrency(eventCurrency, true);
        item.SetEventCurrency(eventCurrency);
    } else {
        item.SetHardCurrency(0);
    }
    const int levelNumber = d.progressService->LevelNumber();
    Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.UseDoubleLevelReward(levelNumber, item); });
    // The victory window is updated if it exists already; the grant above does not depend on it.
    if (auto* handle = d.uiRoot ? d.uiRoot->Victory() : nullptr)
        if (VictoryWindow* window = handle->Get()) window->DoubleReward(doubleCoins);
}

// --- revives -----------------------------------------------------------------------------------------------------

void GeneralHandler::OnReviveAction(ReviveType reviveType) {
    const int cost = ReviveService::GetReviveCost();
    // A balance equal to the cost is enough: with a cost of 100, a player holding 100 is revived
    // and ends at 0, while one holding 90 gets the shop and no revive.
    if (d.currencyService->HardCurrency() >= cost) {
        DoRevive(reviveType, false);
        d.currencyService->AddHardCurrency(-cost, true);
        return;
    }
    if (d.shopService) d.shopService->ShowShopPopup(kRevivePlacement, GameItemType::Coin);
}

void GeneralHandler::OnReviveAdsClicked(ReviveType reviveType) {
    RewardedGate::Show(
        d.rvAdService, kRevivePlacement,
        [this, reviveType, alive = lifetime_->GetWeak()] {
            // As with the double reward, a callback that outlives the scene must not reach this
            // handler.
            if (alive.Alive()) DoReviveAds(reviveType);
        },
        [this] { OpenAdInfoWindow().Forget(); });
}

// Counts the watched advertisement down, then revives with the ad flag set, so that no coin cost
// is reported.
void GeneralHandler::DoReviveAds(ReviveType reviveType) {
    ReviveService::DecreaseAdWatch();
    DoRevive(reviveType, true);
}

// Gives back time or a life, re-enables dragging and panning, and plays the return to the board as
// one sequence. It does not charge anything: the coin path takes the price itself, and `ad`
// affects just the reported cost. Without a state nothing happens.
void GeneralHandler::DoRevive(ReviveType reviveType, bool ad) {
    GameState* state = d.holder->State.get();
    if (!state) return;
    if (reviveType == ReviveType::Time) {
        if (state->Timer) d.gameplayRunner->HandleTimeOperation(state->Timer->Revive());
    } else if (state->Lifes) {
        d.gameplayRunner->HandleLifeOperation(state->Lifes->Revive());
    }
    if (d.personDragger) d.personDragger->SetDragEnabled(true);
    if (d.cameraXyPanner) d.cameraXyPanner->SetIsPanSoftEnabled(true);
    RegularGameplayView* view = d.uiRoot ? d.uiRoot->RegularView().Get() : nullptr;
    if (view) view->SetZoomSlider(d.regularGameplay->CanZoomPan());
    // The clock is left paused and the level set to Ready, so this method alone does not make the
    // time run again.
    if (state->Timer) state->Timer->SetPause(true);
    state->LevelState = GameplayState::Ready;

    engine::tween::Sequence sequence = engine::tween::MakeSequence(*lifetime_);
    ReviveWindow* window = d.uiRoot && d.uiRoot->ReviveWindow() ? d.uiRoot->ReviveWindow()->Get() : nullptr;
    if (window) sequence.Append(window->AnimateAction());
    else sequence.AppendInterval(0);
    if (view) sequence.Join(view->AnimateHints(0.4f));
    ResetCompletion(sequence);

    GameItem cost;
    if (!ad) cost.SetHardCurrency(ReviveService::GetReviveCost());
    const int levelNumber = d.progressService->LevelNumber();
    Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.UseRevive(levelNumber, cost); });
}

// Clears the level's completion and adds the tray's return to the caller's sequence. The tray and
// its persons use the same 0.4 duration as the hints, so they move together. A couple level has no
// Level here and is left as it is.
void GeneralHandler::ResetCompletion(engine::tween::Sequence& sequence) {
    GameState* state = d.holder->State.get();
    Level* level = state ? state->CurrentLevel() : nullptr;
    if (!level) return;
    level->ResetCompletion();
    Sublevel* active = level->ActiveSublevel().Get();
    PersonDrawer* tray = active ? active->GetPersonDrawer().Get() : nullptr;
    if (!tray) return;
    sequence.Join(tray->AnimateShow(0.4f));
    for (const auto& ref : tray->DrawerPersons())
        if (Person* person = ref.Get()) sequence.Join(person->AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, 0.4f));
}

// Plays the path from a declined revive to the lose screen in a fixed order: hide the revive
// window, show the failure, run the lose flow, then bring in the buttons. Each stage is awaited,
// and the scene is checked after it because the next one uses plain pointers to scene components.
engine::Task<> GeneralHandler::OnReviveCancel(ReviveType reviveType) {
    auto* handle = d.uiRoot ? d.uiRoot->ReviveWindow() : nullptr;
    engine::Ref<ReviveWindow> window;
    if (handle) window = co_await handle->GetAsync();
    const int levelNumber = d.progressService->LevelNumber();
    Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.DeclineRevive(levelNumber); });
    // The window is tested after the wait, since it may not have been made or may have been
    // destroyed by then.
    if (ReviveWindow* w = window.Get()) {
        engine::tween::Sequence hide = engine::tween::MakeSequence(*lifetime_);
        // The extra interval leaves a short pause between the revive window closing and the lose
        // window appearing.
        hide.Append(w->AnimateHide()).AppendInterval(0.2f);
        co_await hide;
    }
    if (SceneGone()) co_return;
    co_await AnimateFailResult(reviveType);
    if (SceneGone()) co_return;
    co_await d.levelFlow->LevelLoseFlow();
    if (SceneGone()) co_return;
    co_await AnimateLoseButtons();
}

engine::Task<> GeneralHandler::AnimateFailResult(ReviveType reviveType) {
    GameState* state = d.holder->State.get();
    const bool showNav = state && state->CurrentLevel();
    // The level is marked finished before anything is awaited, and also when there is no lose
    // window to show.
    if (state) state->LevelState = GameplayState::Finished;
    auto* handle = d.uiRoot ? d.uiRoot->Lose() : nullptr;
    if (!handle) co_return;
    engine::Ref<LoseWindow> window = co_await handle->GetAsync();
    if (!window) co_return;
    engine::tween::Sequence sequence = engine::tween::MakeSequence(*lifetime_);
    sequence.AppendCallback(*lifetime_, [this] {
        if (d.hapticService) d.hapticService->HapticFailure();
    });
    // The callback holds a Ref and tests it when it runs, because the window could be destroyed
    // while the sequence is pending.
    sequence.AppendCallback(*lifetime_, [window, reviveType] {
        if (LoseWindow* w = window.Get()) w->SetUp(reviveType);
    });
    sequence.Append(window->AnimateShow(true, showNav));
    co_await sequence;
}

// The window is looked up afresh, as the lose flow ran since it was shown. This takes it if
// present and does not wait for it.
engine::Task<> GeneralHandler::AnimateLoseButtons() {
    auto* handle = d.uiRoot ? d.uiRoot->Lose() : nullptr;
    LoseWindow* window = handle ? handle->Get() : nullptr;
    if (!window) co_return;
    engine::tween::Tween buttons = window->AnimateShowButton();
    co_await buttons;
}

// --- giving up ---------------------------------------------------------------------------------------------------

void GeneralHandler::OnGiveUp() {
    // Leaving comes last, because going home resets the state that QuitAnalytics reads the mode,
    // score and sublevel from. The quit flow is started without waiting for it.
    d.levelFlow->LevelQuitFlow().Forget();
    QuitAnalytics();
    OnHomeClicked();
}

// Reports the abandoned level in the form its mode uses. Score and sublevel number fall back to 0
// when there is no regular level, as for a couple level.
void GeneralHandler::QuitAnalytics() {
    GameState* state = d.holder->State.get();
    if (!state) return;
    const int levelNumber = d.progressService->LevelNumber();
    Level* level = state->CurrentLevel();
    const int score = level ? level->GetLifeScore() : 0;
    const Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    const int sublevelNumber = active ? active->SublevelNumber() : 0;
    switch (state->Mode) {
        case GameplayMode::Default: {
            const char* type = IsCoupleLevel(*state) ? "match" : kMain;
            Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.LevelAbandoned(levelNumber, type); });
            break;
        }
        case GameplayMode::StoryClassic:
        case GameplayMode::StoryGraph: {
            if (!state->StoryLevel) break;
            const StoryLevel& story = *state->StoryLevel;
            auto& records = PersonalDataManager::Instance();
            // Giving up a story counts as a loss in the player's records, which are saved at once
            // since the scene is about to be left.
            records.GetPersonalData<StoryPersonalData>().RecordLose(story.StoryId());
            records.SavePersonalData<StoryPersonalData>();
            // The attempt being given up is added to the stored count: an AttemptCount of 2 is
            // reported as 3, and missing StoryData as 1.
            const int attempt = (state->StoryData ? state->StoryData->AttemptCount : 0) + 1;
            Analytics(d.analyticService, [&](BaseAnalyticClient& c) {
                c.StoryFail(story.GetStoryMode(), story.StoryNumber(), sublevelNumber, attempt, true, score, "");
            });
            break;
        }
        case GameplayMode::DailyChallenge: {
            const int attempts = RuntimeData::GameplayStats().Attempts;
            Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.DailyChallengeFail(levelNumber, attempts, true, score, ""); });
            break;
        }
        default: break;
    }
}

engine::Task<> GeneralHandler::OpenAdInfoWindow() { return kinloom::OpenAdInfoWindow(*this, d.uiRoot, kTag); }

}  // namespace kinloom
