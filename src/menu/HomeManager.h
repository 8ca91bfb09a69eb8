#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "menu/IMenuNavManager.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kinloom {

class HomePlayButton;
class HomeProgressNode;
class Localizable;
class ProgressLevelData;
class RaceHomeButton;
class TownManager;

// The home tab: the level path around the current level, the play button and the town entry. It reports
// initialised once both its own start and its town's have finished.
class HomeManager : public engine::Component, public IMenuNavManager {
public:
    // The index of the current level in the path.
    static constexpr int kCurrentNode = 5;

    engine::Ref<TownManager> _townManager;
    std::vector<engine::Ref<engine::SceneObject>> _townMenuGOs;
    std::vector<engine::Ref<engine::SceneObject>> _homeMenuGOs;
    engine::Ref<engine::SceneObject> _townFingerCursor;
    engine::Ref<engine::SceneObject> _playFingerCursor;
    std::vector<engine::Ref<HomeProgressNode>> _nodes;
    engine::Ref<HomePlayButton> _playButton;
    engine::Ref<RaceHomeButton> _raceButton;
    std::vector<engine::Ref<Localizable>> _localizables;
    // After play, how long the level may take to load before the menu gives up and lifts the curtain.
    double _levelLoadBound = 15;

    engine::Callback<> RaceFinishedCallback;

    void Initialize();
    void HandleMenuActiveChanged(bool activeStatus) override;
    void InitializeNodes(int startLevelNumber);
    void CheckToShowRaceButton() {}
    void CheckGoToGameplay();
    void GoToGameplay();
    void OnTownManagerInitialized();
    void OnTownManagerClose();
    void OpenTownMenu();
    void RefreshTownBuildButton() {}
    void UpdateTutorialCursor();
    void Localize();

    bool IsOnTown() const { return _isOnTown; }
    bool IsHomeTickRunning() const { return _tickRun != 0; }

protected:
    void OnDestroy() override;

private:
    void ReportIfBothInitialized();
    void StartHomeTick();
    void StopHomeTick() { _tickRun = 0; }
    engine::Task<> HomeTick(int run);
    engine::Task<> TransitionToGameplay(int levelNumber);

    bool _isOnTown = false;
    bool _isOnEventTown = false;
    bool _isSelfInitialized = false;
    bool _isTownInitialized = false;
    // The running tick's number; 0: stopped. A tick whose number is no longer this one ends.
    int _tickRun = 0;
    int _nextTickRun = 0;
};

}  // namespace kinloom
