#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/challenges/ChallengePersonalData.h"
#include "gameplay/modes/CountdownPause.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class BaseGameplayEntrancer;
class BaseLevel;
class BaseLevelArranger;
class BaseReviveView;
class CameraXYPanner;
class ChallengeIntroPopup;
class ChallengeLevel;
class CountdownBar;
class CountdownTimer;
class Countdowner;
class CurrencyView;
class FailResultView;
class GameItem;
class GameManager;
class GameplayDrawerDockView;
class GameplayUtil;
class HintView;
class Level;
class LevelManager;
class OneShotAudioPlayer;
class Person;
class PersonDragger;
class PersonDrawer;
class PersonSlot;
class ProgressLevelData;
class RootScalableView;
class Sublevel;
class Twitcher;
class WinChallengeResultView;
class WorldToViewportTransformer;

// The play loop of a challenge level: the main loop's drops, sublevel changes and revive, against a clock
// that starts at the one-star limit. The seconds used decide the stars and the coins (only what beats the
// best earlier stars is paid); a wrong drop costs 2 s, the level is lost when the time runs out, and while
// at most two stars are in reach a rewarded advertisement adds 60 s. Every way out returns to the challenge
// tab.
class GameplayChallengeManager : public engine::Component {
public:
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<BaseLevelArranger> _levelArranger;
    engine::Ref<CameraXYPanner> _cameraPanner;
    engine::Ref<PersonDragger> _personDragger;
    float _transitionPrepDuration = 0.5f;
    float _transitionMoveDuration = 0.8f;
    float _transitionShowDuration = 0.5f;
    float _finishPersonInterval = 0.08f;
    float _winPrepDuration = 0.5f;
    float _winMoveDuration = 0.8f;
    float _winDelayDuration = 1.2f;
    engine::Ref<WorldToViewportTransformer> _worldToViewporter;
    engine::Ref<Countdowner> _countdowner;
    int _wrongPunishmentSecond = 2;
    int _extendDuration = 60;
    float _extendCheckInterval = 1;
    float _reviveDurationPct = 0.8f;
    float _dangerThreshold = 15;
    engine::Ref<GameplayUtil> _gameplayUtil;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::ui::Button> _homeButton;
    engine::Ref<CurrencyView> _hardCurrencyView;
    engine::Ref<CountdownBar> _countdownBar;
    engine::Ref<CountdownTimer> _timer;
    std::vector<engine::Ref<RootScalableView>> _topScalableViews;
    engine::Ref<ChallengeIntroPopup> _introPopup;
    engine::Ref<engine::Transform> _effectParentTransform;
    engine::Prefab _wrongEffect;
    engine::Vec2 _lifeMinOffset{0, 35};
    engine::Ref<HintView> _hintView;
    engine::Ref<GameplayDrawerDockView> _drawerDockView;
    engine::Ref<engine::SceneObject> _extendParticleGO;
    engine::Ref<Twitcher> _extendDurationTwitcher;
    engine::Ref<engine::ui::Button> _extendDurationButton;
    engine::Ref<engine::ui::Text> _extendDurationText;
    std::string _extendDurationFormat = "+{0}s";
    float _extendTimerScaleUpValue = 2.1f;
    float _extendTimerScaleUpDuration = 0.5f;
    float _extendTimerScaleIdleDuration = 0.15f;
    float _extendTimerScaleNormalDuration = 0.35f;
    engine::Ref<WinChallengeResultView> _winResultView;
    engine::Ref<engine::SceneObject> _confettiGO;
    engine::Ref<FailResultView> _failResultView;
    float _resultDelayShowButton = 0.45f;
    engine::Ref<BaseGameplayEntrancer> _entrancer;
    engine::Ref<BaseReviveView> _reviveView;
    float _reviveDelay = 1;
    float _revivePrepareDuration = 0.5f;
    float _reviveReshowDuration = 0.4f;
    engine::Ref<OneShotAudioPlayer> _pickOneShotPlayer, _correctOneShotPlayer, _wrongOneShotPlayer, _finishOneShotPlayer,
        _wooshOneShotPlayer, _shortFailOneShotPlayer, _extendOneShotPlayer;

    ChallengeLevel* CurrentLevel() const;
    int PlayLevelNumber() const;
    const ChallengeData& InitChallengeData() const { return _initChallengeData; }
    bool IsExtendShown() const { return _isExtendShown; }
    bool IsExtended() const { return _isExtended; }
    const CountdownPause& Pause() const { return _pause; }

    void StartLevel();
    void OnLevelSublevelChanged(Level& level, Sublevel& prevSublevel, Sublevel& currSublevel);
    void OnLevelCompleted(BaseLevel& level, bool isWin);
    void OnPersonDraggerStartDragPerson(Person& person);
    void OnPersonDraggerPut(PersonDrawer& personDrawer, Person& person, PersonSlot& personSlot);
    void FinalizePutPerson(Person& person, PersonSlot& personSlot);
    void TrySetWillWin();
    void OnPutCompleted();
    // The developer cheat's fill of one slot.
    void AnimateFillSlot(PersonSlot& slot);
    void OnCountdownerTimeLeftChanged(float value);
    void OnIntroStart();

    int GetStarCount() const;
    int GetWinReward() const;
    bool IsEligible() const;

    bool CanExtend() const;
    engine::tween::Sequence AnimateShowExtend();
    engine::tween::Sequence AnimateHideExtend();
    void InitializeExtend();
    void OnExtendButtonClicked();
    void DoExtend();
    // The extension advertisement ended, paid or not; an unpaid end lets the clock run again at once.
    void HandleExtendRVHidden();
    void HandleExtendRVShowFailed();

    void OnWinButton();
    void OnWinPreButtonShow();
    void OnWinDouble();
    void DoDouble();
    void OnFailPreButtonShow();
    engine::tween::Sequence AnimateFailResult();

    void InitReviveState();
    void SetReviveState();
    void OnReviveAction();
    void DoRevive(int addDuration);
    void OnReviveAds();
    void DoReviveAds(int addDuration);
    void OnReviveCancel(bool useEnergy);

    void OnHomeButton();
    void QuitLevel();
    void GoToMainMenuChallenge();

    void OnQuickBreak(bool quickBreakPause);
    void OnShop(bool shopActive);
    void OnGameManagerSoundFlagChanged(bool value);
    void OnGameManagerHardCurrencyChanged(int value);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Wire();
    void OnPlayLevelReady(ProgressLevelData& entry);
    void LeaveToChallengeTab(const std::string& why);
    void SetDragEnabled(bool on);
    void ReviveAndPlayOn(int addDuration, const GameItem& cost);
    void ShowBanner();
    void ApplySkins(ChallengeLevel& level);
    void ShowResultButtonAfterInterstitial(const std::string& placement, std::function<engine::tween::Tween()> showButton);
    engine::tween::Tween MoveCamera(engine::Vec3 target, float orthoSize, float duration);
    engine::Camera* MainCamera() const;
    engine::Vec2 ViewportPosOf(const Person& person) const;
    int TimeLeftRoundedUp() const;
    int ActiveSublevelNumber() const;
    int AttemptNumber() const { return _initChallengeData.AttemptCount + 1; }
    void SaveChallengeRecord();

    GameManager* _gameManager = nullptr;
    ChallengeData _initChallengeData;
    float _lastCheckExtendTime = 0;
    bool _isExtendShown = false;
    bool _isExtended = false;
    // The open extension advertisement has paid: its pulse lets the clock run.
    bool _extendPaid = false;
    bool _introStarted = false;
    bool _leaving = false;
    bool _winTaken = false;
    CountdownPause _pause;
};

}  // namespace kinloom
