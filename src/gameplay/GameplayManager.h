#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "game/PowerupType.h"
#include "game/ProgressionMode.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class BaseGameplayEntrancer;
class BaseLevel;
class BaseLevelArranger;
class BaseReviveView;
class CameraXYPanner;
class CurrencyView;
class FailResultView;
class FloatingEffect;
class GameplayWinFlowHandler;
class GameItem;
class GameManager;
class GameplayDrawerDockView;
class GameplayUtil;
class HintData;
class HintView;
class Level;
class LevelGeneratorManager;
class LevelManager;
class LevelView;
class LifeView;
class OneShotAudioPlayer;
class Person;
class PersonDragger;
class PersonDrawer;
class PersonSlot;
class PowerupManager;
class ProgressLevelData;
class ProgressTextBar;
class RootScalableView;
struct StoryLevel;
class Sublevel;
class TimeLogger;
class WinResultView;
class WorldToViewportTransformer;
class ZoomSliderView;

// The play loop of a main level of the old generation: it creates the level, wires views, drag input and the
// result views, judges every drop, moves through the sublevels and hands a win or a loss to the result and
// revive views. A level it cannot start is logged and the player goes back to the main menu.
class GameplayManager : public engine::Component {
public:
    engine::Ref<CameraXYPanner> _cameraPanner;
    float _camOrthoMax = 16;
    float _camOrthoMin = 8;
    float _camOrthoTarget = 13;
    float _boundsMinXAdd = 3;
    float _boundsMaxXAdd = -3;
    float _boundsMinYAdd = -3;
    float _boundsMaxYAdd = -3;
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<BaseLevelArranger> _levelArranger;
    int _levelNumber = 0;
    engine::Ref<PersonDragger> _personDragger;
    float _transitionPrepDuration = 0.5f;
    float _transitionMoveDuration = 0.8f;
    float _transitionShowDuration = 0.5f;
    float _finishPersonInterval = 0.08f;
    float _winPrepDuration = 0.5f;
    float _winMoveDuration = 0.8f;
    float _winDelayDuration = 1.2f;
    engine::Ref<WorldToViewportTransformer> _worldToViewporter;
    engine::Ref<PowerupManager> _powerupManager;
    int _reviveLifeAddition = 3;
    engine::Ref<GameplayUtil> _gameplayUtil;
    engine::Ref<TimeLogger> _timeLogger;
    engine::Ref<LevelGeneratorManager> _levelGeneratorManager;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<HintView> _hintView;
    engine::Ref<GameplayDrawerDockView> _drawerDockView;
    engine::Ref<LifeView> _lifeView;
    engine::Ref<engine::Transform> _effectParentTransform;
    engine::Prefab _lifeMinEffect;
    engine::Vec2 _lifeMinOffset{0, 35};
    engine::Ref<LevelView> _levelView;
    engine::Ref<ProgressTextBar> _progressBar;
    engine::Ref<engine::ui::Button> _homeButton;
    engine::Ref<CurrencyView> _hardCurrencyView;
    std::vector<engine::Ref<RootScalableView>> _topScalableViews;
    engine::Ref<ZoomSliderView> _zoomSliderView;
    engine::Ref<WinResultView> _winResultView;
    engine::Ref<engine::SceneObject> _confettiGO;
    engine::Ref<FailResultView> _failResultView;
    float _resultDelayShowButton = 0.45f;
    engine::Ref<BaseGameplayEntrancer> _entrancer;
    engine::Ref<BaseReviveView> _reviveView;
    engine::Ref<GameplayWinFlowHandler> _winFlowHandler;
    float _reviveDelay = 1;
    float _revivePrepareDuration = 0.5f;
    float _reviveReshowDuration = 0.4f;
    engine::Ref<OneShotAudioPlayer> _pickOneShotPlayer, _correctOneShotPlayer, _wrongOneShotPlayer, _finishOneShotPlayer,
        _wooshOneShotPlayer, _shortFailOneShotPlayer;

    float CamOrthoMax() const { return _camOrthoMax; }
    float CamOrthoMin() const { return _camOrthoMin; }
    int LevelNumber() const { return _levelNumber; }
    bool CanZoomPan() const { return _canZoomPan; }
    Level* CurrentLevel() const;

    void StartLevel(bool overrideLevel);
    virtual void OnPersonDraggerPut(PersonDrawer& personDrawer, Person& person, PersonSlot& personSlot);
    // The placement's sequence; its last step advances the level when the sublevel is done.
    engine::tween::Sequence FinalizePutPerson(Person& person, PersonSlot& personSlot);
    void TrySetWillWin();
    // The end of a right put's sequence: the next sublevel or the win when the sublevel is done.
    virtual void OnPutCompleted();
    void OnLevelLifeChanged(int lifeCount);
    virtual void OnLevelSublevelChanged(Level& level, Sublevel& prevSublevel, Sublevel& currSublevel);
    virtual void OnLevelCompleted(BaseLevel& baseLevel, bool isWin);
    void OnPersonDraggerHit();
    void OnPersonDraggerStartDragPerson(Person& person);
    void OnHintViewBeginDrag();
    void OnPowerupManagerActivePowerupChanged(std::optional<PowerupType> type);
    void OnPowerupManagerUseSolve(PersonSlot* slot, const GameItem& itemCost);
    void OnPowerupManagerUseEraser(HintData* hint, const GameItem& itemCost);
    virtual void AnimateFillSlot(PersonSlot& slot);
    virtual void AnimateEraseHint(const HintData& hint);
    void OnCameraPannerPan(engine::Camera& camera);
    void OnZoomSliderValueChanged(float value);
    void OnGameManagerSoundFlagChanged(bool on);
    void OnGameManagerNoAdsChanged(bool on);
    void OnGameManagerHardCurrencyChanged(int balance);
    virtual void InitBalancyRemoteConfig();
    ProgressLevelData* GetPlayProgressLevelData();
    void CheckToStartTimeLogger();
    // The frame and panel skins in use on the level, the panel also on the clue list and the power-up bar.
    void ApplyLevelSkins(Level& level);
    // The placed-persons bar: placed of initial, in [0, 1]; a level without empty slots is a full bar.
    static float PlacedFraction(int placed, int initialEmptySlots);
    // The level is not playable: logged, and the player goes back to the main menu.
    void AbandonToMainMenu(const std::string& why);

    // --- Flow W: the win result and what follows it.
    void OnWinPreButtonShow();
    void OnWinFlowHandleDone();
    engine::tween::Tween AnimateWinButton();
    // Taken once: further taps before the scene changes do nothing.
    void OnWinButton();
    // The main level becomes this one plus `addition` (saved at once) and the level's rewards are granted.
    int ProgressLevel(int addition);
    void OnWinFlowRequestChallenge(int challengeLevelNumber);
    void OnWinFlowRequestStory(const StoryLevel& storyLevel);
    // --- Flow D: the double reward by a rewarded video.
    void OnWinDouble();
    void DoDouble();
    // --- Flow V: revive by coins or by a video.
    void OnReviveAction();
    void DoRevive();
    void OnReviveAds();
    void DoReviveAds();
    void InitReviveState();
    // The revive view gets the revive service's button state and refresh time.
    virtual void SetReviveState();
    // --- Flow F: declined revive and the fail result.
    void OnReviveCancel(bool useEnergy);
    engine::tween::Sequence AnimateFailResult();
    virtual void OnFailPreButtonShow();
    // --- Flows Y, Q, N.
    virtual void Retry();
    virtual void OnHomeButton();
    virtual void QuitLevel();
    void GoToMainMenuHome();
    void GoToNextLevel();

protected:
    void Start() override;
    void OnDestroy() override;

    // What a variant of this loop adds: its own views wired once at the start, its state set up just before
    // the entrance, its entrance, the end of a sublevel change, the revive and the loss reason.
    virtual void WireLoopViews() {}
    virtual void OnLevelPrepared(Level&, ProgressLevelData*, ProgressionMode) {}
    virtual void RunEntrance(Level& level);
    virtual void OnSublevelEntered() {}
    // Gives the level its second chance; the value the revive view's action animation shows.
    virtual int ApplyRevive(Level& level);
    virtual const char* FailReason() const { return "out_of_lives"; }
    // Play starts once the entrance is done: input on, the level ready and, with `showCursor`, the finger hint.
    void EnterPlay(const engine::Ref<Level>& level, bool showCursor);
    // The refused card shakes with its slot and flies home.
    void AnimateWrongPut(Person& person, PersonSlot& slot);
    // A floating effect of `prefab` over the card's top, moved by `offset`.
    FloatingEffect* FloatEffectOver(const engine::Prefab& prefab, const Person& person, engine::Vec2 offset);
    void PlaySound(const engine::Ref<OneShotAudioPlayer>& player) const;
    // What the loops of other modes tell or do differently at the same steps.
    virtual void ReportSublevelStep(int sublevelNumber, int score);
    virtual std::string RevivePlacement() const;
    virtual void ReportRevive(const GameItem& cost);
    virtual void ReportDeclineRevive();
    // The fail view's navigation button.
    virtual void GoToMainMenu() { GoToMainMenuHome(); }
    // A right put (a drop, Solve or Eraser), once its sequence is set up and before the level hears of it;
    // `completedClues` is how many clues it completed.
    virtual void OnPutFinalizing(PersonSlot&, int completedClues) {}

    // A retry once it is taken (not refused for energy), and the level it starts behind the curtain.
    virtual void OnRetryTaken();
    virtual void RestartLevel();
    // At a level start: the clues, dock and result views hidden, the hearts and top views shown, the home
    // button as the level says.
    void ResetLevelViews(Level& level);
    // A won level's event currency was added, before its other rewards.
    virtual void OnWinEventCurrencyAdded(int) {}
    static void ApplyReviveState(BaseReviveView& view);

    // The drag input, views, power-up bar, revive view, sound and quit popup wired to this loop.
    void WireLoop();
    void SetInputEnabled(bool on);
    void UpdatePlacedBar(Level& level, bool animate);
    // The camera's pan range from the bounds of the level's slots and the bound additions.
    void SetPanBounds(Level& level);
    // The entrancer's initial view and entrance; input, the level's ready and, with `showCursor`, the
    // infinity cursor when it ends.
    void PlayEntrance(Level& level, bool showCursor);
    // Out of lives: the active sublevel fails, the board hides and the revive view shows.
    void AnimateLoss(Level& level);
    // The won level: the board hides, the camera takes in the whole tree, the persons celebrate, then
    // `showResult`. The top views scale out with the board's hiding when `topViewsFirst`, else just before
    // the result.
    engine::tween::Sequence AnimateWinSequence(Level& level, bool topViewsFirst, std::function<void()> showResult);
    engine::Camera* MainCamera() const;
    engine::Vec2 ViewportPosOf(const Person& person) const;
    engine::tween::Tween MoveCamera(engine::Vec3 target, float orthoSize, float duration);

    bool _leaving = false;

private:
    void WireViews();
    void OnProgressEntryReady(ProgressLevelData& entry, bool overrideLevel);
    void ShowBannerIfAllowed();

    bool _canZoomPan = false;
    bool _overrideLevel = false;
    // The win's rewards and the next level were taken (continue, or a challenge or story request).
    bool _winTaken = false;
    // A retry waits for the curtain.
    bool _retryPending = false;
    void ReviveAndPlayOn();
};

}  // namespace kinloom
