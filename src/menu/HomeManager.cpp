/*
 * Runs the home tab: it fills the level path, starts play, opens the town, shows the race and
 * Christmas buttons, and loads and opens the calendar event's town. Initialize wires the
 * callbacks, and the tab reports itself ready once both its own set-up and the town's are done.
 * Each view switch flips groups of scene objects together with the flags _isOnTown and
 * _isOnEventTown, which decide what a later tap or tab change does. The event town is loaded by
 * coroutines that share one cancel source, so starting a new set-up cancels the one before it.
 * Scene references and managers are checked for null before use, so a missing one skips its
 * feature.
 */
#include "menu/HomeManager.h"

#include <algorithm>
#include <string>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/task/Awaitables.h"
#include "engine/task/LoadAwaitables.h"
#include "engine/tween/TweenAwait.h"
#include "features/events/CalendarMenuManager.h"
#include "features/events/CalendarTownButton.h"
#include "features/events/EventButtonService.h"
#include "features/events/EventDataService.h"
#include "features/events/EventWindowManager.h"
#include "features/events/GameCalendarManager.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHomeButton.h"
#include "features/town/Town.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownManager.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/MenuXmas23Manager.h"
#include "features/seasonal/Xmas23Calendar.h"
#include "features/seasonal/Xmas23CalendarFlow.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/rewards/CurrencyTweener.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"
#include "menu/HomePlayButton.h"
#include "menu/HomeProgressNode.h"
#include "menu/MainMenuBannerHandler.h"
#include "menu/MenuLevelStart.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Home";

// Null when there is no game manager as well as when it has no progress manager, so callers need
// just one check.
GameProgressManager* Progress() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->ProgressManager() : nullptr;
}

// Falls back to level 1 without progress data, which keeps the path and the play button drawable.
int CurrentLevel() {
    auto* progress = Progress();
    return progress ? progress->LevelNumber() : 1;
}

GameCurrencyManager* Wallet() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->CurrencyManager() : nullptr;
}

void Feedback() {
    if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
}

void SetAllActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (auto& o : objects)
        if (o) o->SetActive(active);
}

// Stays null when there is no event service or no active calendar event. Callers hold the shared
// pointer across their awaits, so the event data outlives a change of the active event.
std::shared_ptr<config::LiveGameEvent> ActiveCalendarEvent() {
    std::shared_ptr<config::LiveGameEvent> gameEvent;
    if (auto* events = EventDataService::Get()) events->GetActiveEventByType(config::EventType::CalendarEvent, gameEvent);
    return gameEvent;
}

std::vector<CalendarTownButton*> CalendarTownButtons() {
    auto* service = EventButtonService::Get();
    return service ? service->GetEventButtons<CalendarTownButton>(EventButtonService::CalendarTownButtonKey) : std::vector<CalendarTownButton*>{};
}

}  // namespace

// The caller's "done", run once however the opening ends.
struct HomeManager::Finish {
    // Moved out and cleared before it is called: a second Run, even one made from inside the
    // callback, finds nothing to call. The explicit null is needed because a moved-from
    // std::function is not guaranteed to be empty.
    std::function<void()> fn;
    void Run() {
        auto f = std::move(fn);
        fn = nullptr;
        if (f) f();
    }
};

// Expected to run once: the callbacks added here are not removed or checked for duplicates, so a
// second run would add them again.
void HomeManager::Initialize() {
    const int start = CurrentLevel();
    GameManager* gm = GameManager::Current();
    if (auto* town = _townManager.Get()) {
        town->CloseCallback.Add(*this, [this] { OnTownManagerClose(); });
        town->CloseCallback.Add(*this, [] { Feedback(); });
        town->RequestPlayCallback.Add(*this, [this] { CheckGoToGameplay(); });
        town->NotifCountChangedCallback.Add(*this, [this](int count) { OnTownManagerNotifCountChanged(count); });
        if (auto* camera = town->CameraManager()) {
            camera->SelectTownCallback.Add(*this, [this](Town* t) { OnSelectTown(t); });
            camera->SelectTownLotCallback.Add(*this, [this](TownLot* l) { OnSelectTownLot(l); });
            camera->SelectBuildingCallback.Add(*this, [this](Building* b) { OnSelectBuilding(b); });
        }
        // Added before Initialize is called, so a town that finishes within that call is still
        // heard.
        town->InitializedCallback.Add(*this, [this] { OnTownManagerInitialized(); });
        town->Initialize();
    } else {
        // Without a town controller there is no town to wait for.
        OnTownManagerInitialized();
    }
    if (auto* button = _townBuildButton.Get()) {
        button->ClickedCallback.Add(*this, [] { Feedback(); });
        button->ClickedCallback.Add(*this, [this] { OnTownBuildButtonClicked(); });
    }
    InitializeNodes(start);
    if (auto* play = _playButton.Get()) {
        play->ClickedCallback.Add(*this, [] { Feedback(); });
        play->ClickedCallback.Add(*this, [this] { CheckGoToGameplay(); });
        play->UpdateButtonView(start);
    }
    // Hidden at once first, so that the check below finds it not shown and can animate it in.
    if (auto* race = _raceButton.Get()) race->ImmediateHide();
    CheckToShowRaceButton();
    if (gm) {
        if (auto* localizer = gm->Localizer()) localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language) { Localize(); });
        if (auto* wallet = gm->CurrencyManager())
            wallet->EventCurrencyChangedCallback.Add(*this, [this](int value) { OnCurrencyManagerEventCurrencyChanged(value); });
    }
    // Set after the path and the buttons are filled. If the town finished earlier, its own report
    // was held back by this flag and goes out from the next line.
    _isSelfInitialized = true;
    ReportIfBothInitialized();
    // A changed set of event buttons runs the set-up again, which wires the new buttons. The
    // direct call below covers buttons that already exist.
    if (auto* service = EventButtonService::Get()) service->OnButtonsUpdated.Add(*this, [this] { SetCalendarEvent().Forget(); });
    SetCalendarEvent().Forget();
    InitializeXmas23();
}

// Both buttons follow the event's state, hidden when there is no Christmas manager. The advent
// calendar is set up independently of the snowman builder, so either works when the other's
// references are unset.
void HomeManager::InitializeXmas23() {
    auto* button = _xmas23Button.Get();
    auto* hook = _menuXmas23Manager.Get();
    GameManager* gm = GameManager::Current();
    GameXmas23Manager* xmas = gm ? gm->Xmas23Manager() : nullptr;
    const bool ongoing = xmas && xmas->IsEventOngoing();
    if (button) button->GetSceneObject().SetActive(ongoing);
    auto* calendarButton = _xmas23CalButton.Get();
    if (calendarButton) calendarButton->GetSceneObject().SetActive(ongoing);
    if (ongoing && calendarButton) {
        calendarButton->Initialize();
        if (auto* flow = _xmas23CalendarFlow.Get()) flow->Initialize();
    }
    if (!ongoing || !button || !hook) return;
    hook->Initialize();
    button->Initialize();
    button->ClickedCallback.Add(*this, [this] { OpenXmas23Popup(); });
    hook->CloseCallback.Add(*this, [this] { CloseXmas23Popup(); });
    // The popup closes before the energy check, so it is gone even when that check shows the
    // refill popup instead of starting a level.
    hook->RequestPlayCallback.Add(*this, [this] {
        CloseXmas23Popup();
        CheckGoToGameplay();
    });
}

void HomeManager::OpenXmas23Popup() {
    auto* hook = _menuXmas23Manager.Get();
    // The hook is initialised only in InitializeXmas23 while the event is ongoing, and the popup
    // must not open before that.
    if (!hook || !hook->IsInitialized()) {
        engine::Log::Warning(kTag, "the snowman builder is not loaded");
        return;
    }
    if (auto* parent = hook->_popupParentTransform.Get()) parent->SetActive(true);
    hook->HandleMenuActiveChanged(true);
}

void HomeManager::CloseXmas23Popup() {
    if (auto* hook = _menuXmas23Manager.Get())
        if (auto* parent = hook->_popupParentTransform.Get()) parent->SetActive(false);
}

// Also called directly when there is no town; both refreshes below accept a null town. They come
// before the flag so the button and cursors are right by the time the tab reports itself ready.
void HomeManager::OnTownManagerInitialized() {
    RefreshTownBuildButton();
    UpdateTutorialCursor();
    _isTownInitialized = true;
    ReportIfBothInitialized();
}

// Called from both sides. The first caller finds the other flag still false and does nothing, the
// second one reports.
void HomeManager::ReportIfBothInitialized() {
    if (_isSelfInitialized && _isTownInitialized) SetMenuNavManagerInitialized();
}

bool HomeManager::HasValidNodes() const {
    // The current level sits at index 5, so at least 6 nodes are needed; with 5 the highest index
    // would be 4.
    if (static_cast<int>(_nodes.size()) > kCurrentNode) return true;
    engine::Log::Error(kTag, "the level path needs at least " + std::to_string(kCurrentNode + 1) + " nodes, it has " +
                                 std::to_string(_nodes.size()));
    return false;
}

// Lays the levels around the fixed current node: lower indices are levels already passed, higher
// ones are still to come. A path that is too short is left untouched.
void HomeManager::InitializeNodes(int start) {
    if (!HasValidNodes()) return;
    auto* progress = Progress();
    // Called for the isSpecial flag it fills in; the rewards themselves are not used here. Without
    // progress data, or without an entry for the level, the node is drawn as a normal one.
    auto fill = [progress](HomeProgressNode& node, int level, bool active, bool highlight) {
        bool isSpecial = false;
        if (progress) progress->GetRewards(level, isSpecial);
        ProgressLevelData* entry = progress ? progress->GetProgressLevelData(level) : nullptr;
        const ProgressNodeType type = entry ? entry->NodeType() : ProgressNodeType::Normal;
        node.SetGOActive(true);
        node.ResetNodeView(type, active, highlight, std::to_string(level), isSpecial);
    };
    if (auto* current = _nodes[kCurrentNode].Get()) fill(*current, start, true, true);
    for (int i = kCurrentNode - 1; i >= 0; --i) {
        auto* node = _nodes[static_cast<size_t>(i)].Get();
        if (!node) continue;
        // With start 3, index 4 gets level 2, index 3 gets level 1 and index 2 gets level 0.
        // Levels start at 1, so index 2 and those below it are hidden.
        const int level = start - (kCurrentNode - i);
        if (level < 1) node->SetGOActive(false);
        else fill(*node, level, true, false);
    }
    // Levels ahead are drawn inactive: with start 3, index 6 shows 3 + 6 - 5 = 4. No upper limit
    // is applied to the level number.
    for (size_t i = kCurrentNode + 1; i < _nodes.size(); ++i)
        if (auto* node = _nodes[i].Get()) fill(*node, start + static_cast<int>(i) - kCurrentNode, false, false);
}

// Runs at start, on each return to the tab and on every home tick, so the view is refreshed each
// time but the entrance is animated only while the button is not shown.
void HomeManager::CheckToShowRaceButton() {
    auto* button = _raceButton.Get();
    GameManager* gm = GameManager::Current();
    GameRaceManager* races = gm ? gm->RaceManager() : nullptr;
    if (!button || !races) return;
    button->UpdateView(races->GetCurrentRace());
    if (!button->IsShown()) button->AnimateShow();
}

// The common gate for the play button, the town, the event town and the snowman builder. Without
// an energy manager, or with the energy system switched off, play goes straight ahead.
void HomeManager::CheckGoToGameplay() {
    GameManager* gm = GameManager::Current();
    GameEnergyManager* energy = gm ? gm->EnergyManager() : nullptr;
    if (energy) {
        // Refreshed before it is read, so the decision below uses current energy. With 0 left the
        // refill popup opens and no level starts; 1 is enough.
        energy->RefreshValues(true);
        if (energy->IsUseEnergySystem() && energy->CurrEnergy() < 1) {
            gm->ShowEnergyRefillPopup(true);
            return;
        }
    }
    GoToGameplay();
}

void HomeManager::GoToGameplay() {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    gm->SetGameplayModeDefault();
    gm->FetchRemoteConfigs();
    // Read now and captured, so the level loaded after the transition is the one that was current
    // at the tap.
    const int level = CurrentLevel();
    gm->AnimateShowScreenTransition().OnComplete(*this, [this, level] { TransitionToGameplay(level).Forget(); });
}

engine::Task<> HomeManager::TransitionToGameplay(int levelNumber) {
    // Looks the entry up whenever it is called rather than holding a pointer, since the progress
    // manager may have changed or gone while the load is waiting.
    auto entryOf = [levelNumber]() -> ProgressLevelData* {
        auto* progress = Progress();
        return progress ? progress->GetProgressLevelData(levelNumber) : nullptr;
    };
    co_await MenuLevelStart::GoToLevel(*this, entryOf, _levelLoadBound, "level " + std::to_string(levelNumber));
}

// Entering and leaving the tab both drop out of the town and the event town, so neither flag
// survives a tab change. The base class is told last, when the groups and flags are settled.
void HomeManager::HandleMenuActiveChanged(bool active) {
    SetAllActive(_townMenuGOs, false);
    auto* town = _townManager.Get();
    auto* eventTown = calendarEventMenuManager.Get();
    if (active) {
        if (town) town->HandleMenuDeactivated();
        _isOnTown = false;
        if (eventTown) {
            eventTown->SetMenuActive(false);
            eventTown->HandleMenuActiveChanged(false);
        }
        _isOnEventTown = false;
        // The tab bar stays reachable over the town and the event town: a tab left from either comes back
        // to the home view, not to the groups they hid.
        SetAllActive(_homeMenuGOs, true);
        SetAllActive(_sceneObjects, true);
        UpdateTutorialCursor();
        CheckToShowRaceButton();
        // Takes a new run number, so being activated twice in a row still leaves one live tick.
        StartHomeTick();
    } else {
        if (_isOnTown) {
            if (town) town->HandleMenuDeactivated();
            _isOnTown = false;
        }
        if (eventTown) eventTown->SetMenuActive(false);
        if (_isOnEventTown) {
            if (eventTown) eventTown->HandleMenuActiveChanged(false);
            _isOnEventTown = false;
        }
        StopHomeTick();
    }
    IMenuNavManager::HandleMenuActiveChanged(active);
}

// At most one cursor shows, and the town's wins. At level 2 the play cursor shows unless the town
// tutorial can run; from level 3 on it stays hidden.
void HomeManager::UpdateTutorialCursor() {
    auto* town = _townManager.Get();
    const bool townCursor = town && town->IsTutorialCanRun();
    if (auto* c = _townFingerCursor.Get()) c->SetActive(townCursor);
    if (auto* c = _playFingerCursor.Get()) c->SetActive(CurrentLevel() < 3 && !townCursor);
}

void HomeManager::RefreshTownBuildButton() {
    auto* button = _townBuildButton.Get();
    if (!button) return;
    auto* town = _townManager.Get();
    button->SetNotifActive(town && town->NotifCount() > 0);
    // Without a focused town the bar is reset to a single empty segment, so no progress from an
    // earlier town remains.
    if (Town* focus = town ? town->FocusTown() : nullptr) {
        button->SetBarSegment(focus->BuildingCount());
        button->SetBarFillPct(focus->GetBuildPct());
    } else {
        button->SetBarSegment(1);
        button->SetBarFillPct(0);
    }
}

void HomeManager::OnTownManagerNotifCountChanged(int count) {
    if (auto* button = _townBuildButton.Get()) button->SetNotifActive(count > 0);
}

void HomeManager::OpenTownMenu() {
    auto* town = _townManager.Get();
    // Nothing is switched until the town is ready. Hiding the home groups earlier would leave the
    // player on an unfinished view.
    if (!town || !town->IsReady()) return;
    SetAllActive(_homeMenuGOs, false);
    SetAllActive(_townMenuGOs, true);
    town->HandleMenuActivated();
    _isOnTown = true;
}

void HomeManager::OnTownManagerClose() {
    auto* town = _townManager.Get();
    // The town can refuse to close; then the groups and the flag stay as they are and the player
    // remains in it.
    if (town && !town->CanClose()) return;
    SetAllActive(_homeMenuGOs, true);
    SetAllActive(_townMenuGOs, false);
    if (town) town->HandleMenuDeactivated();
    _isOnTown = false;
    // The visit may have changed the tutorial state, the notification count and the build
    // progress, so the home view's copies are read again.
    UpdateTutorialCursor();
    RefreshTownBuildButton();
}

// From the home view, a tap on the town opens its menu and the selection is dropped; only taps
// made while on the town reach its manager. Over the event town the tap is ignored. Lots and
// buildings follow the same rule.
void HomeManager::OnSelectTown(Town* selected) {
    if (_isOnEventTown) return;
    if (!_isOnTown) return OpenTownMenu();
    if (auto* town = _townManager.Get()) town->HandleSelectTown(selected);
}

void HomeManager::OnSelectTownLot(TownLot* lot) {
    if (_isOnEventTown) return;
    if (!_isOnTown) return OpenTownMenu();
    if (auto* town = _townManager.Get()) town->HandleSelectTownLot(lot);
}

void HomeManager::OnSelectBuilding(Building* building) {
    if (_isOnEventTown) return;
    if (!_isOnTown) return OpenTownMenu();
    if (auto* town = _townManager.Get()) town->HandleSelectBuilding(building);
}

void HomeManager::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    for (auto& node : _nodes)
        if (node) node->Localize();
    if (auto* play = _playButton.Get()) play->Localize();
}

void HomeManager::StartHomeTick() {
    // Incremented before use, so the first run is 1 and a run does not start with 0, which means
    // stopped.
    _tickRun = ++_nextTickRun;
    HomeTick(_tickRun).Forget();
}

engine::Task<> HomeManager::HomeTick(int run) {
    while (true) {
        co_await engine::Delay(1);
        // Compared after the wait, as the tab may have been left meanwhile. If run 3 is stopped
        // and run 4 starts during one delay, run 3 wakes, sees 4 and ends, so two loops do not go
        // on side by side.
        if (_tickRun != run) co_return;
        CheckToShowRaceButton();
        GameManager* gm = GameManager::Current();
        GameRaceManager* races = gm ? gm->RaceManager() : nullptr;
        // Fires again on every tick while the current race stays finished, so listeners must cope
        // with repeats.
        if (races && races->GetCurrentRace().GetRaceStatus() == RaceStatus::Finished) RaceFinishedCallback.InvokeCatching();
    }
}

// --- the calendar event's town ---------------------------------------------------------------------------

CalendarMenuManager* HomeManager::CalendarEventMenuManager() const { return calendarEventMenuManager.Get(); }

// Cancels the set-up in progress, if there is one, and drops its source. Tokens of the next set-up
// come from a new source and are not affected.
void HomeManager::CancelCalendarSpawn() {
    if (!calendarEventCts) return;
    calendarEventCts->Cancel();
    calendarEventCts.reset();
}

engine::Task<> HomeManager::SetCalendarEvent() {
    std::shared_ptr<config::LiveGameEvent> gameEvent = ActiveCalendarEvent();
    if (!gameEvent) co_return;
    // Wired before the town has loaded: a tap meanwhile opens it once it has, as a later tap would.
    InitializeTownButtons();
    // Replaces the source of any earlier set-up, including one started by an opening, so that two
    // loads do not both create a town screen.
    CancelCalendarSpawn();
    calendarEventCts = std::make_unique<engine::CancelSource>();
    engine::CancelToken token = calendarEventCts->Token();
    co_await TrySetCalendarEventMenuManager(gameEvent, token);
    // Repeated after the load for buttons that appeared meanwhile, and because the notification
    // state can differ now that the town screen exists.
    InitializeTownButtons();
}

// The connections go first, so the old screen can no longer call back into the home tab while it
// is being destroyed. Clearing the key makes the next set-up start afresh.
void HomeManager::ForgetCalendarMenuManager() {
    for (auto& c : calendarMenuConnections) c.Disconnect();
    calendarMenuConnections.clear();
    if (auto* old = calendarEventMenuManager.Get()) old->DestroyMenu();
    calendarEventMenuManager = nullptr;
    managerKey.clear();
}

// Has no result value: callers look at calendarEventMenuManager afterwards, which stays null when
// the key is refused, the asset fails to load or it holds no town screen.
engine::Task<> HomeManager::TrySetCalendarEventMenuManager(std::shared_ptr<config::LiveGameEvent> gameEvent, engine::CancelToken token) {
    auto data = gameEvent->EventData.Get();
    const std::string eventKey = data ? data->EventKey : std::string();
    // The event key comes from the remote configuration: it may only ever pick a catalogue entry.
    if (!eventKey.empty() && !EventWindowManager::IsSafeAddressKey(eventKey)) {
        engine::Log::Error(kTag, "event key \"" + eventKey + "\" is not a catalogue name; no event town");
        co_return;
    }
    const std::string key = EventWindowManager::GetWindowAddressKey(eventKey, kCalendarTownMenuKey);
    // A screen is reused only if its remembered key matches. One whose set-up stopped half-way has
    // an empty managerKey, so it counts as different and is removed here before a new one is made.
    if (calendarEventMenuManager && managerKey != key) ForgetCalendarMenuManager();
    if (calendarEventMenuManager) co_return;

    engine::AssetHandle<engine::Prefab> handle = co_await engine::Await(engine::Assets::Current().LoadAsync<engine::Prefab>(key), token);
    std::shared_ptr<engine::Prefab> asset = handle.Get();
    if (!asset) {
        engine::Log::Error(kTag, "no event town asset \"" + key + "\" (" + engine::AssetStatusName(handle.Status()) + ")");
        co_return;
    }
    engine::SceneObject* parent = _calendarMenuParent ? _calendarMenuParent.Get() : &GetSceneObject();
    engine::SceneObject* instance = engine::Instantiate(*asset, parent);
    CalendarMenuManager* menu = instance ? instance->GetComponentInChildren<CalendarMenuManager>(true) : nullptr;
    if (!menu) {
        engine::Log::Error(kTag, "the event town asset \"" + key + "\" has no event town screen");
        // The instance is already in the scene at this point, so it has to be removed or it would
        // stay there unowned.
        if (instance) engine::Destroy(*instance);
        co_return;
    }
    // A weak handle for the wait below: a newer set-up can destroy the screen during it, and the
    // raw pointer would then dangle.
    engine::Ref<CalendarMenuManager> made(menu);
    // Loaded hidden; it is shown when the player opens the event town.
    menu->SetMenuActive(false);
    calendarMenuConnections.push_back(menu->RequestPlayCallback.Add(*this, [this] { CheckGoToGameplay(); }));
    calendarMenuConnections.push_back(menu->CloseCallback.Add(*this, [this] { OnCalendarEventMenuCloseClicked(); }));
    calendarMenuConnections.push_back(menu->CloseCallback.Add(*this, [] { Feedback(); }));
    // Held from here so a newer set-up can unhook it; its key is only remembered once it is set up, so a
    // set-up cancelled half-way is replaced by the next one.
    calendarEventMenuManager = made;
    co_await menu->SpawnTown(gameEvent, token);
    // Fetched again after the wait. Null means the screen was destroyed meanwhile, and the rest of
    // the set-up is dropped.
    menu = made.Get();
    if (!menu) co_return;
    menu->SetEventVisuals(*gameEvent);
    menu->Initialize();
    if (auto* banner = _mainMenuBannerHandler.Get()) banner->AddSafeAreaRects(menu->SafeAreaRects());
    // Written last, as the mark that the town, its visuals and its callbacks are all in place.
    managerKey = key;
}

// May be called any number of times: the notification mark is refreshed on each call, while the
// Initialized flag keeps the click callbacks from being added twice, which would open the town
// twice per tap.
void HomeManager::InitializeTownButtons() {
    for (CalendarTownButton* button : CalendarTownButtons()) {
        button->SetNotifGOActive(GetCalendarNotifActiveState());
        if (button->Initialized) continue;
        button->ClickedCallback.Add(*this, [] { Feedback(); });
        button->ClickedCallback.Add(*this, [this] { OnCalendarMenuButtonClicked(); });
        button->Initialized = true;
    }
}

void HomeManager::SetCalendarMenuNotif() {
    for (CalendarTownButton* button : CalendarTownButtons()) button->SetNotifGOActive(GetCalendarNotifActiveState());
}

// The order of the checks matters. A claimed reward switches the mark off whatever else holds, and
// a claimable one switches it on even before the town screen is loaded. The remaining checks need
// that screen for its town.
bool HomeManager::GetCalendarNotifActiveState() const {
    GameManager* gm = GameManager::Current();
    GameCalendarManager* calendar = gm ? gm->CalendarManager() : nullptr;
    CalendarEventProgressData* progress = calendar ? calendar->TryGetProgress() : nullptr;
    if (!progress) return false;
    if (progress->IsTownRewardClaimed()) return false;
    if (progress->IsTownRewardClaimable()) return true;
    CalendarMenuManager* menu = calendarEventMenuManager.Get();
    if (!menu) return false;
    // A saved town that is complete is claimable or claimed, both settled above: what is left is the
    // screen's own town standing complete before its record says so.
    Town* town = menu->GetTown();
    if (town && town->IsComplete()) return progress->BuildingBuildable;
    const int birthCount = progress->TownData ? progress->TownData->BirthCount : 0;
    GameCurrencyManager* wallet = Wallet();
    // Exactly enough counts: with a cost of 30, a balance of 30 lights the mark and 29 does not. A
    // missing town record is priced as birth count 0.
    const bool birthAffordable = wallet && town && wallet->EventCurrency() >= town->GetBirthCost(birthCount).Amount;
    return birthAffordable || progress->BuildingBuildable;
}

void HomeManager::OnCurrencyManagerEventCurrencyChanged(int value) {
    for (CalendarTownButton* button : CalendarTownButtons()) {
        if (auto* view = button->CurrencyView()) view->AnimateValue(value);
        button->SetNotifGOActive(GetCalendarNotifActiveState());
    }
}

// Expects the grant to be in the wallet already. With a balance of 120 after adding 20, each view
// is set back to 100 and counts up to 120. A grant larger than the balance starts from 0 rather
// than below it.
engine::tween::Sequence HomeManager::AnimateEventCurrencyAdd(int addValue) {
    GameCurrencyManager* wallet = Wallet();
    const int total = wallet ? wallet->EventCurrency() : 0;
    auto seq = engine::tween::MakeSequence(*this);
    auto* spawner = _eventCurrencySpawnExploder.Get();
    auto* from = _eventCurrencySpawnRef.Get();
    // Event currency flies as hammers do, one icon per unit up to the wallet's cap: a grant of thousands
    // would otherwise spawn thousands of icons in one frame.
    const int icons = wallet ? wallet->GetSpawnTownCurrencyCount(addValue) : 0;
    for (CalendarTownButton* button : CalendarTownButtons()) {
        auto* view = button->CurrencyView();
        if (!view) continue;
        view->ImmediateValue(std::max(0, total - addValue));
        // With nothing to fly, the view goes straight to the final balance; otherwise it would be
        // left at the reduced starting value.
        if (!spawner || !from || icons == 0) {
            view->ImmediateValue(total);
            continue;
        }
        // Joined, so several buttons animate at the same time. Without any button the returned
        // sequence is simply empty.
        seq.Join(CurrencyTweener::AnimateCurrency(*spawner, icons, *from, *view, total,
                                                  _eventCurrencySpawnOneShotPlayer.Get(), _eventCurrencyCollectOneShotPlayer.Get()));
    }
    return seq;
}

void HomeManager::OpenCalendarTown(engine::CancelToken token, std::function<void()> finished) {
    // Shared, because both the coroutine and its exit guard hold it; the callback inside still
    // runs once.
    auto finish = std::make_shared<Finish>(Finish{std::move(finished)});
    if (openingCalendar) {
        // One opening at a time; a caller waiting on this one is not left waiting.
        finish->Run();
        return;
    }
    OpenCalendarTownAsync(token, finish).Forget();
}

engine::Task<> HomeManager::OpenCalendarTownAsync(engine::CancelToken token, std::shared_ptr<Finish> finished) {
    // However this ends (shown, no event, a failed or cancelled load, an error): the cover comes down, the
    // opening is over and the caller hears it once.
    struct Exit {
        // Held as a weak reference, since the home object can be destroyed while the coroutine
        // waits. The caller's callback runs even then.
        engine::Ref<HomeManager> self;
        std::shared_ptr<Finish> finished;
        ~Exit() {
            // A home on its way out leaves the cover to whatever replaces it.
            auto* home = self.Get();
            if (home && !self.IsDestroying()) {
                // Cleared before the callback runs, so the callback itself may start another
                // opening.
                home->openingCalendar = false;
                if (GameManager* gm = GameManager::Current()) gm->AnimateHideAllScreenTransitions();
            }
            finished->Run();
        }
    } exit{engine::Ref<HomeManager>(this), finished};
    // Set after the exit guard exists, so every way out from here on clears it again.
    openingCalendar = true;
    // The screen is covered before the load and the group changes, so the player does not see the
    // home view being taken apart.
    if (GameManager* gm = GameManager::Current()) co_await gm->AnimateShowScreenTransition();

    // Looked up after the cover is shown, as the event may have ended during the animation.
    std::shared_ptr<config::LiveGameEvent> gameEvent = ActiveCalendarEvent();
    if (!gameEvent) co_return;
    CancelCalendarSpawn();
    calendarEventCts = std::make_unique<engine::CancelSource>();
    // Linked so the load stops on the caller's cancel as well as on a newer set-up. The town
    // button passes a default token, which has nothing to link.
    if (token.CanBeCanceled()) calendarEventCts->Link(token);
    engine::CancelToken own = calendarEventCts->Token();
    co_await TrySetCalendarEventMenuManager(gameEvent, own);
    auto* menu = calendarEventMenuManager.Get();
    if (!menu) co_return;
    // The home view is hidden only once the event town is there; after a failed load it is still
    // in place when the cover lifts.
    SetAllActive(_homeMenuGOs, false);
    SetAllActive(_townMenuGOs, false);
    SetAllActive(_sceneObjects, false);
    menu->SetMenuActive(true);
    menu->HandleMenuActiveChanged(true);
    _isOnEventTown = true;
}

void HomeManager::OnCalendarEventMenuCloseClicked() {
    // The visit may have spent event currency or claimed the reward, so the buttons' marks are
    // worked out again.
    SetCalendarMenuNotif();
    SetAllActive(_homeMenuGOs, true);
    SetAllActive(_sceneObjects, true);
    if (auto* menu = calendarEventMenuManager.Get()) {
        menu->SetMenuActive(false);
        menu->HandleMenuActiveChanged(false);
    }
    _isOnEventTown = false;
}

// Ends the tick at its next wake-up and cancels a town load that is still in progress.
void HomeManager::OnDestroy() {
    StopHomeTick();
    CancelCalendarSpawn();
}

}  // namespace kinloom
