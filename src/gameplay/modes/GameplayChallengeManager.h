#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/challenges/ChallengePersonalData.h"
#include "gameplay/SublevelGameplayLoop.h"
#include "gameplay/modes/CountdownPause.h"

namespace engine {
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class ChallengeIntroPopup;
class ChallengeLevel;
class CountdownBar;
class CountdownTimer;
class Countdowner;
class GameItem;
class GameManager;
class ProgressLevelData;
class Twitcher;
class WinChallengeResultView;

// The play loop of a challenge level: the main loop's drops, sublevel changes and revive, against a clock
// that starts at the one-star limit. The seconds used decide the stars and the coins (only what beats the
// best earlier stars is paid); a wrong drop costs 2 s, the level is lost when the time runs out, and while
// at most two stars are in reach a rewarded advertisement adds 60 s. Every way out returns to the challenge
// tab.
class GameplayChallengeManager : public SublevelGameplayLoop {
public:
    engine::Ref<Countdowner> _countdowner;
    int _wrongPunishmentSecond = 2;
    int _extendDuration = 60;
    float _extendCheckInterval = 1;
    float _reviveDurationPct = 0.8f;
    float _dangerThreshold = 15;
    engine::Ref<CountdownBar> _countdownBar;
    engine::Ref<CountdownTimer> _timer;
    engine::Ref<ChallengeIntroPopup> _introPopup;
    engine::Prefab _wrongEffect;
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
    // Scene views of the other loops that stay hidden while this one plays.
    std::vector<engine::Ref<engine::SceneObject>> _hiddenSceneViews;
    engine::Ref<OneShotAudioPlayer> _extendOneShotPlayer;

    ChallengeLevel* CurrentLevel() const;
    int PlayLevelNumber() const;
    const ChallengeData& InitChallengeData() const { return _initChallengeData; }
    bool IsExtendShown() const { return _isExtendShown; }
    bool IsExtended() const { return _isExtended; }
    const CountdownPause& Pause() const { return _pause; }

    void StartLevel();
    void OnLevelCompleted(BaseLevel& level, bool isWin);
    void OnPersonDraggerStartDragPerson(Person& person);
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

    void OnWinButton() override;
    void OnWinPreButtonShow() override;
    void OnWinDouble() override;
    void DoDouble();
    void OnFailPreButtonShow();
    engine::tween::Sequence AnimateFailResult() override;

    void OnReviveAction() override;
    void DoRevive(int addDuration);
    void OnReviveAds() override;
    void DoReviveAds(int addDuration);

    void OnHomeButton() override;
    void QuitLevel();
    void GoToMainMenuChallenge();

    void OnQuickBreak(bool quickBreakPause);
    void OnShop(bool shopActive);

protected:
    void Start() override;
    Level* LoopLevel() const override;
    void OnWrongPut(Level& level, Person& person) override;
    void OnSublevelTransitionBegin() override;
    void OnSublevelTransitionEnd() override;
    void OnSublevelTransitionQueued(Level& level, Sublevel& prev) override;
    void ReportDeclineRevive() override;

private:
    void Wire();
    void OnPlayLevelReady(ProgressLevelData& entry);
    void LeaveToChallengeTab(const std::string& why);
    void SetDragEnabled(bool on);
    void ReviveAndPlayOn(int addDuration, const GameItem& cost);
    void ShowBanner();
    void ShowResultButtonAfterInterstitial(const std::string& placement, std::function<engine::tween::Tween()> showButton);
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
    CountdownPause _pause;
};

}  // namespace kinloom
