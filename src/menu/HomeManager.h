#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "menu/IMenuNavManager.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace kinloom {

namespace config {
struct LiveGameEvent;
}

class Building;
class CalendarMenuManager;
class HomePlayButton;
class HomeProgressNode;
class Localizable;
class MainMenuBannerHandler;
class MenuXmas23Manager;
class OneShotAudioPlayer;
class RaceHomeButton;
class SpawnExplodeSpawner;
class Town;
class TownBuildButton;
class TownLot;
class TownManager;
class Xmas23Button;
class Xmas23CalButton;
class Xmas23CalendarFlow;

// The home tab: the level path around the current level, the play button, the town entry, the race button
// and, while a calendar event runs, its town buttons and the event's town. It reports initialised once both
// its own start and its town's have finished.
class HomeManager : public engine::Component, public IMenuNavManager {
public:
    // The index of the current level in the path.
    static constexpr int kCurrentNode = 5;
    static constexpr const char* kCalendarTownMenuKey = "town_menu";

    engine::Ref<TownManager> _townManager;
    engine::Ref<TownBuildButton> _townBuildButton;
    std::vector<engine::Ref<engine::SceneObject>> _townMenuGOs;
    std::vector<engine::Ref<engine::SceneObject>> _homeMenuGOs;
    std::vector<engine::Ref<engine::SceneObject>> _sceneObjects;
    engine::Ref<engine::SceneObject> _townFingerCursor;
    engine::Ref<engine::SceneObject> _playFingerCursor;
    std::vector<engine::Ref<HomeProgressNode>> _nodes;
    engine::Ref<HomePlayButton> _playButton;
    engine::Ref<RaceHomeButton> _raceButton;
    // The snowman builder's button and its hook, while the Christmas event runs.
    engine::Ref<Xmas23Button> _xmas23Button;
    engine::Ref<MenuXmas23Manager> _menuXmas23Manager;
    // The advent calendar's button and the owner of its window and claim view.
    engine::Ref<Xmas23CalButton> _xmas23CalButton;
    engine::Ref<Xmas23CalendarFlow> _xmas23CalendarFlow;
    engine::Ref<MainMenuBannerHandler> _mainMenuBannerHandler;
    std::vector<engine::Ref<Localizable>> _localizables;
    // Where the event's town screen is made; the home object itself when unset.
    engine::Ref<engine::SceneObject> _calendarMenuParent;
    engine::Ref<SpawnExplodeSpawner> _eventCurrencySpawnExploder;
    engine::Ref<engine::Transform> _eventCurrencySpawnRef;
    engine::Ref<OneShotAudioPlayer> _eventCurrencySpawnOneShotPlayer;
    engine::Ref<OneShotAudioPlayer> _eventCurrencyCollectOneShotPlayer;
    // After play, how long the level may take to load before the menu gives up and lifts the curtain.
    double _levelLoadBound = 15;

    engine::Callback<> RaceFinishedCallback;

    void Initialize();
    void HandleMenuActiveChanged(bool activeStatus) override;
    // False, with a log, for a path too short to hold the current level at its place.
    bool HasValidNodes() const;
    void InitializeNodes(int startLevelNumber);
    void CheckToShowRaceButton();
    void CheckGoToGameplay();
    void GoToGameplay();
    void OnTownManagerInitialized();
    void OnTownManagerClose();
    void OnTownBuildButtonClicked() { OpenTownMenu(); }
    void OnTownManagerNotifCountChanged(int count);
    void OpenTownMenu();
    void RefreshTownBuildButton();
    void UpdateTutorialCursor();
    void OnSelectTown(Town* town);
    void OnSelectTownLot(TownLot* lot);
    void OnSelectBuilding(Building* building);
    void Localize();

    // The snowman builder over the menu; its close brings the home view back.
    void OpenXmas23Popup();
    void CloseXmas23Popup();

    // The calendar event's town.
    engine::Task<> SetCalendarEvent();
    void InitializeTownButtons();
    void SetCalendarMenuNotif();
    bool GetCalendarNotifActiveState() const;
    void OnCurrencyManagerEventCurrencyChanged(int value);
    engine::tween::Sequence AnimateEventCurrencyAdd(int addValue);
    void OnCalendarMenuButtonClicked() { OpenCalendarTown({}, {}); }
    // `finished` runs exactly once however the opening ends, also when one is already under way; the cover
    // it shows comes down on every way out.
    void OpenCalendarTown(engine::CancelToken token, std::function<void()> finished);
    void CancelCalendarSpawn();
    void OnCalendarEventMenuCloseClicked();

    bool IsOnTown() const { return _isOnTown; }
    bool IsOnEventTown() const { return _isOnEventTown; }
    bool IsOpeningCalendar() const { return openingCalendar; }
    bool IsHomeTickRunning() const { return _tickRun != 0; }
    CalendarMenuManager* CalendarEventMenuManager() const;
    const std::string& ManagerKey() const { return managerKey; }

protected:
    void OnDestroy() override;

private:
    struct Finish;

    void ReportIfBothInitialized();
    void InitializeXmas23();
    void StartHomeTick();
    void StopHomeTick() { _tickRun = 0; }
    engine::Task<> HomeTick(int run);
    engine::Task<> TransitionToGameplay(int levelNumber);
    engine::Task<> TrySetCalendarEventMenuManager(std::shared_ptr<config::LiveGameEvent> gameEvent, engine::CancelToken token);
    engine::Task<> OpenCalendarTownAsync(engine::CancelToken token, std::shared_ptr<Finish> finished);
    void ForgetCalendarMenuManager();

    bool _isOnTown = false;
    bool _isOnEventTown = false;
    bool _isSelfInitialized = false;
    bool _isTownInitialized = false;
    // The running tick's number; 0: stopped. A tick whose number is no longer this one ends.
    int _tickRun = 0;
    int _nextTickRun = 0;

    engine::Ref<CalendarMenuManager> calendarEventMenuManager;
    std::string managerKey;
    std::unique_ptr<engine::CancelSource> calendarEventCts;
    bool openingCalendar = false;
    std::vector<engine::Callback<>::Connection> calendarMenuConnections;
};

}  // namespace kinloom
