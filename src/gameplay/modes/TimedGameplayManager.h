#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "gameplay/Countdowner.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/modes/ICamOrthoLimits.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

class ChallengeIntroPopup;
class FadeInOutLooper;
class GameplayTimerBox;
class HardLevelIntroView;

// What the main-level loops against a clock share: the clock waits for the first drop (or runs from the
// level's start when the remote setting says so) and for every screen that holds it, the danger look pulses
// near the end unless a freeze runs, the freeze bar empties with the freeze, a wrong drop that costs seconds
// floats them over the card, a revive lets the clock wait for the next drop, and in the blend progressions
// the intro card tells the time before the entrance.
class TimedGameplayManager : public GameplayManager, public ICamOrthoLimits {
public:
    using PauseReason = Countdowner::PauseReason;

    engine::Ref<Countdowner> _countdowner;
    int _reviveDurationAdd = 60;
    float _dangerThreshold = 15;
    engine::Ref<GameplayTimerBox> _timerBox;
    engine::Ref<FadeInOutLooper> _timeDangerView;
    engine::Ref<HardLevelIntroView> _hardIntroView;
    engine::Ref<ChallengeIntroPopup> _introPopup;
    // A FloatingText; optional: without it a wrong drop costs the seconds all the same.
    engine::Prefab _wrongPunishmentText;
    engine::Vec2 _wrongFloatOffset{0, 35};
    // Scene views this loop has no use for, hidden when it starts.
    std::vector<engine::Ref<engine::SceneObject>> _unusedViews;
    float _introShowDelay = 0.4f;

    float CamOrthoMin() const override { return GameplayManager::CamOrthoMin(); }
    float CamOrthoMax() const override { return GameplayManager::CamOrthoMax(); }

    // The level's seconds: the entry's duration, or in the generated-time progression the remote table's
    // per-person and per-clue seconds when it has a row at or below the level.
    static int TimeBudget(ProgressionMode mode, int levelNumber, int entryDuration, int puttableSlots, int clues,
                          const std::string& timeGenerationJson);
    int TimeBudgetOf(const Level* level, ProgressLevelData* entry) const;
    // The budget the clock starts from: a level without time gets the revive's seconds instead of being lost at once.
    int PlayBudget(const Level* level, ProgressLevelData* entry) const;

    bool IsCountdownStarted() const { return _isCountdownStarted; }
    bool IsInDanger() const;
    void StartCountdown();
    void OnIntroStart();
    void OnCountdownerTimeLeftChanged(float value);
    void OnCountdownerFreezeTimeLeftChanged(float value);
    void UpdateDangerView(bool on);
    void OnQuickBreak(bool showing);
    void ShopOpen();
    void ShopClose();

    // The first drop starts the clock; a wrong one is shaken home and pays its penalty.
    void OnLevelSublevelChanged(Level& level, Sublevel& prevSublevel, Sublevel& currSublevel) override;
    void OnLevelCompleted(BaseLevel& baseLevel, bool isWin) override;
    void AnimateFillSlot(PersonSlot& slot) override;
    void AnimateEraseHint(const HintData& hint) override;
    void OnHomeButton() override;

protected:
    void WireLoopViews() override;
    void OnLevelPrepared(Level& level, ProgressLevelData* entry, ProgressionMode mode) override;
    void RunEntrance(Level& level) override;
    void OnSublevelEntered() override;

    // What a wrong drop costs; it may end the level.
    virtual void TakePenalty(Level& level, const Person& person) = 0;
    void OnDropJudging() override;
    void ChargeWrongPut(Level& level, Person& person) override;
    // The progressions whose revive takes the remote revive seconds.
    virtual bool TakesRemoteReviveSeconds(ProgressionMode mode) const = 0;
    // `_reviveDurationAdd` from the remote setting where the progression takes it; the seconds it gives.
    int TakeRemoteReviveSeconds();
    // A wrong drop's seconds: the penalty text over the card, then the clock, which may end the level.
    void TakeSeconds(const Person& person, float seconds);
    // After a revive: the clock waits for the next drop; `seconds` at or above 0 set it anew.
    void HoldClockForNextDrop(float seconds);
    void SetPaused(PauseReason reason, bool paused);
    ProgressionMode PlayMode() const { return _mode; }

private:
    static bool IsBlend(ProgressionMode mode);

    ProgressionMode _mode = ProgressionMode::Normal;
    bool _isCountdownStarted = false;
    bool _budgetLogged = false;
};

}  // namespace kinloom
