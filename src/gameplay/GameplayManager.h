#pragma once
#include <algorithm>
#include <optional>
#include <string>

#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "game/PowerupType.h"
#include "game/ProgressionMode.h"
#include "gameplay/MainLevelLoop.h"
#include "gameplay/SublevelGameplayLoop.h"

namespace engine {
class Camera;
}  // namespace engine

namespace kinloom {

class GameplayWinFlowHandler;
class GameItem;
class GameManager;
class HintData;
class LevelGeneratorManager;
class LevelView;
class LifeView;
class PowerupManager;
class ProgressLevelData;
class ProgressTextBar;
struct StoryLevel;
class TimeLogger;
class WinResultView;
class ZoomSliderView;

// The play loop of a main level of the old generation: it creates the level, wires views, drag input and the
// result views, judges every drop, moves through the sublevels and hands a win or a loss to the result and
// revive views. A level it cannot start is logged and the player goes back to the main menu.
class GameplayManager : public MainLevelLoop<SublevelGameplayLoop> {
public:
    float _camOrthoMax = 16;
    float _camOrthoMin = 8;
    float _camOrthoTarget = 13;
    float _boundsMinXAdd = 3;
    float _boundsMaxXAdd = -3;
    float _boundsMinYAdd = -3;
    float _boundsMaxYAdd = -3;
    engine::Ref<PowerupManager> _powerupManager;
    int _reviveLifeAddition = 3;
    engine::Ref<TimeLogger> _timeLogger;
    engine::Ref<LevelGeneratorManager> _levelGeneratorManager;
    engine::Ref<LifeView> _lifeView;
    engine::Ref<ProgressTextBar> _progressBar;
    engine::Ref<ZoomSliderView> _zoomSliderView;

    // The zoom slider reaches out as far as the stage in play needs, never less than `_camOrthoMax`: the entrance
    // frames the first stage whole, a stage change the next, and the player can always zoom back out to it.
    float CamOrthoMax() const { return std::max(_camOrthoMax, _stageOrthoSize); }
    float CamOrthoMin() const { return _camOrthoMin; }
    bool CanZoomPan() const { return _canZoomPan; }
    Level* CurrentLevel() const;

    void StartLevel(bool overrideLevel);
    void OnLevelLifeChanged(int lifeCount);
    virtual void OnLevelCompleted(BaseLevel& baseLevel, bool isWin);
    void OnPersonDraggerHit();
    void OnPersonDraggerStartDragPerson(Person& person);
    void OnHintViewBeginDrag();
    void OnPowerupManagerActivePowerupChanged(std::optional<PowerupType> type);
    void OnPowerupManagerUseSolve(PersonSlot* slot, const GameItem& itemCost);
    void OnPowerupManagerUseEraser(HintData* hint, const GameItem& itemCost);
    virtual void AnimateEraseHint(const HintData& hint);
    void OnCameraPannerPan(engine::Camera& camera);
    void OnZoomSliderValueChanged(float value);
    void OnGameManagerNoAdsChanged(bool on) override;
    virtual void InitBalancyRemoteConfig();
    void CheckToStartTimeLogger();
    // The placed-persons bar: placed of initial, in [0, 1]; a level without empty slots is a full bar.
    static float PlacedFraction(int placed, int initialEmptySlots);
    // The level is not playable: logged, and the player goes back to the main menu.
    void AbandonToMainMenu(const std::string& why);

    // --- Flows W and D: the win's rewards and the doubled rewards.
    int ProgressLevel(int addition) override;
    void DoDouble() override;
    // --- Flow V: revive by coins or by a video.
    void OnReviveAction() override;
    void DoRevive();
    void OnReviveAds() override;
    void DoReviveAds();
    // --- Flow F: declined revive and the fail result.
    engine::tween::Sequence AnimateFailResult() override;
    // --- Flow Y.
    virtual void Retry();

protected:
    void Start() override;
    Level* LoopLevel() const override { return CurrentLevel(); }
    const char* LevelType() const override { return "main"; }

    // What a variant of this loop adds: its own views wired once at the start, its state set up just before
    // the entrance, its entrance, the end of a sublevel change, the revive and the loss reason.
    virtual void WireLoopViews() {}
    virtual void OnLevelPrepared(Level&, ProgressLevelData*, ProgressionMode) {}
    virtual void RunEntrance(Level& level);
    virtual void OnSublevelEntered() {}
    void AppendSublevelTransitionStart(engine::tween::Sequence& sequence, Level& level, Sublevel& prev) override;
    void OnLevelSublevelChanged(Level& level, Sublevel& prev, Sublevel& curr) override;
    void OnSublevelTransitionEnd() override;
    void OnSublevelTransitionQueued(Level& level, Sublevel& prev) override;
    bool AppendWinStart(engine::tween::Sequence& sequence, Level& level) override;
    void OnWrongPut(Level& level, Person& person) override;
    void OnPersonPlaced(Person& person) override;
    void OnPutProgress(Level& level) override { UpdatePlacedBar(level, true); }
    void ApplyPanelSkinExtras(const SkinPanel& panel) override;
    // Gives the level its second chance; the value the revive view's action animation shows.
    virtual int ApplyRevive(Level& level);
    virtual const char* FailReason() const { return "out_of_lives"; }
    // Play starts once the entrance is done: input on, the level ready and, with `showCursor`, the finger hint.
    void EnterPlay(const engine::Ref<Level>& level, bool showCursor);
    // What the loops of other modes tell or do differently at the same steps.
    virtual void ReportSublevelStep(int sublevelNumber, int score);
    virtual std::string RevivePlacement() const;
    virtual void ReportRevive(const GameItem& cost);
    void ReportDeclineRevive() override;
    // The fail view's navigation button.
    virtual void GoToMainMenu() { GoToMainMenuHome(); }

    // A retry once it is taken (not refused for energy), and the level it starts behind the curtain.
    virtual void OnRetryTaken();
    virtual void RestartLevel();
    // At a level start: the clues, dock and result views hidden, the hearts and top views shown, the home
    // button as the level says.
    void ResetLevelViews(Level& level);
    // A won level's event currency was added, before its other rewards: a win with event currency gives the
    // calendar event its first-level medal.
    virtual void OnWinEventCurrencyAdded(int amount);

    // The drag input, views, power-up bar, revive view, sound and quit popup wired to this loop.
    void WireLoop();
    void SetInputEnabled(bool on);
    void UpdatePlacedBar(Level& level, bool animate);
    // The camera's pan range from the bounds of the level's slots and the bound additions.
    void SetPanBounds(Level& level);
    // The entrancer's initial view and entrance; input, the level's ready and, with `showCursor`, the
    // infinity cursor when it ends.
    void PlayEntrance(Level& level, bool showCursor);
    // Takes the first stage's framing size, which the zoom range reaches; before the entrance's first view.
    void MeasureFirstSublevel(Level& level);

private:
    void WireViews();
    void OnProgressEntryReady(ProgressLevelData& entry, bool overrideLevel);
    void ShowBannerIfAllowed();

    bool _canZoomPan = false;
    // The framing size of the stage in play: the first as its entrance starts (the banner has its say by then),
    // each next one as the level moves on to it.
    float _stageOrthoSize = 0;
    bool _overrideLevel = false;
    // A retry waits for the curtain.
    bool _retryPending = false;
    void ReviveAndPlayOn();
};

}  // namespace kinloom
