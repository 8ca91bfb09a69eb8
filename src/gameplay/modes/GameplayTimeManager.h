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

// The main-level loop against a clock instead of lives: the clock starts with the first drop, a wrong drop
// costs seconds, the danger look pulses near the end, Freeze holds the clock, a revive sets it anew. In the
// blend progressions a hard level first shows its time on the intro popup.
class GameplayTimeManager : public GameplayManager, public ICamOrthoLimits {
public:
    using PauseReason = Countdowner::PauseReason;

    engine::Ref<Countdowner> _countdowner;
    float _wrongPunishmentSecond = 2;
    int _reviveDurationAdd = 60;
    float _dangerThreshold = 15;
    engine::Ref<GameplayTimerBox> _timerBox;
    engine::Ref<FadeInOutLooper> _timeDangerView;
    engine::Ref<HardLevelIntroView> _hardIntroView;
    engine::Ref<ChallengeIntroPopup> _introPopup;
    // A FloatingText; optional: without it a wrong drop costs the seconds all the same.
    engine::Prefab _wrongPunishmentText;
    engine::Vec2 _wrongFloatOffset{0, 35};
    // Views of the lives loop this one does not use (the hearts), hidden when it starts.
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

    void OnPersonDraggerPut(PersonDrawer& personDrawer, Person& person, PersonSlot& personSlot) override;
    void OnLevelSublevelChanged(Level& level, Sublevel& prevSublevel, Sublevel& currSublevel) override;
    void OnLevelCompleted(BaseLevel& baseLevel, bool isWin) override;
    void AnimateFillSlot(PersonSlot& slot) override;
    void AnimateEraseHint(const HintData& hint) override;
    void InitBalancyRemoteConfig() override;
    void OnHomeButton() override;

protected:
    void WireLoopViews() override;
    void OnLevelPrepared(Level& level, ProgressLevelData* entry, ProgressionMode mode) override;
    void RunEntrance(Level& level) override;
    void OnSublevelEntered() override;
    int ApplyRevive(Level& level) override;
    const char* FailReason() const override { return "out_of_time"; }

private:
    void SetPaused(PauseReason reason, bool paused);
    static bool IsBlend(ProgressionMode mode);

    ProgressionMode _mode = ProgressionMode::Normal;
    bool _isCountdownStarted = false;
    bool _budgetLogged = false;
};

}  // namespace kinloom
