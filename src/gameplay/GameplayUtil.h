#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GenerationStats.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "game/GameplayMode.h"
#include "game/ProgressionMode.h"

namespace engine {
class Random;
class Transform;
}  // namespace engine

namespace kinloom {

class BaseLevelArranger;
class HintData;
class InfinityCursor;
class Level;
class LevelManager;
class OneShotAudioPlayer;
class Person;
class PersonSlot;
class PowerupButton;
class PowerupData;
class PowerupUnlockPopup;
class QuitLevelPopup;

// What every old play loop shares: the quit popup and the quick break wired at level start, energy spent on
// leaving, the Solve and Eraser fills, the calendar-event slots, the zoom-and-pan test, the infinity cursor and
// the time-generation values.
class GameplayUtil : public engine::Component {
public:
    engine::Ref<InfinityCursor> _infinityCursor;
    engine::Ref<QuitLevelPopup> _quitLevelPopup;
    engine::Ref<engine::Transform> _effectParentTransform;
    engine::Ref<LevelManager> _levelManager;
    // Optional.
    engine::Ref<PowerupUnlockPopup> _powerupUnlockPopup;
    float _powerupDummyDelayDuration = 0.3f;
    float _powerupDummyMoveDuration = 0.6f;
    float _powerupDummyScaleDuration = 0.15f;
    // Empty: no fly-up.
    engine::Prefab _eventFloatingEffect;
    engine::Vec2 _eventFloatingEffectOffset{0, 35};
    float _eventFloatingEffectDelay = 0.15f;
    engine::Color _hardLineColor = engine::Color::FromBytes(214, 64, 64);
    // Right placements since the last quick break.
    int currentPeoplePlaced = 0;
    // How many of n puttable slots carry the calendar event; the calendar manager's count unless set.
    std::function<int(int puttableSlotCount)> eventSlotCount;

    QuitLevelPopup* GetQuitLevelPopup() const;

    void HandleStart();
    void OnLevelCreated();
    void PersonSuccessfullyPut(bool levelCompleted);
    engine::Task<> TryShowQuickBreak();
    void QuickBreakResult(bool success);
    void ResetPeoplePlaced() { currentPeoplePlaced = 0; }
    void OnQuitLevelPopupConfirm();
    void ReduceEnergy(int reduceCount);
    // Challenge mode for that challenge, then its level behind the curtain.
    void PlayChallengeLevel(int challengeLevelNumber);

    // The fitting tray card flies onto the slot; an empty sequence (logged) when there is none.
    engine::tween::Sequence AnimateFillSlot(PersonSlot* slot, Level& level, OneShotAudioPlayer* sound,
                                            std::function<void(Person&, PersonSlot&)> fillCompleteCallback);
    // The active tray holds a card that the slot takes, and the slot takes cards now.
    static bool CanFillSlot(const PersonSlot& slot, Level& level);
    // The clue's unplaced answer cards fly together onto their slots; the callback gets both whole lists.
    engine::tween::Sequence AnimateEraseHint(Level& level, const HintData& hint, OneShotAudioPlayer* sound,
                                             std::function<void(const std::vector<engine::Ref<Person>>&,
                                                                const std::vector<engine::Ref<PersonSlot>>&)> fillCompleteCallback);
    // False without a running calendar or Christmas event.
    bool PutEventSlot(Level& level, engine::Random& random);
    engine::tween::Tween AnimateEventCurrencyFloatingEffect(engine::Transform& parent, engine::Vec2 anchoredPos);
    void SetFamilyLineColorToHard(Level& level) const;

    void ConfigurePowerupUnlockInitialView();
    // The power-up that unlocks at the current main level, only in the default gameplay mode.
    const PowerupData* GetUnlockedPowerupData(std::optional<ProgressionMode> overrideMode, GameplayMode gameplayMode) const;
    // The popup's entrance; its start of hide grants the power-up and flies its icon to the button.
    engine::tween::Tween AnimateShowPowerupUnlockPopup(const PowerupData* powerupData, PowerupButton* powerupButton);
    void HandlePowerupUnlockHidden(const PowerupData& powerupData, PowerupButton* powerupButton);

    // Only when flag holds and the first sublevel's framing needs a size strictly above maxTargetOrtho.
    static bool CheckCanZoomPan(const BaseLevelArranger& levelArranger, const Level& level, float maxTargetOrtho, bool flag);

    void ShowInficursor();
    void HideInficursor();
    void ImmediateHideInficursor();

    static bool IsTimeGenerationMode();
    // The time-generation rules are the newer generation's too (TimeGeneration).
    static int CalculateDuration(int perPerson, int perClue, const Level& level) {
        return TimeGeneration::CalculateDuration(perPerson, perClue, level);
    }
    static int CalculateDuration(int perPerson, int perClue, int puttableSlots, int clues) {
        return TimeGeneration::CalculateDuration(perPerson, perClue, puttableSlots, clues);
    }
    static bool GetGeneratedStats(const std::string& json, std::vector<GenerationStats>& list) {
        return TimeGeneration::GetGeneratedStats(json, list);
    }
    static bool GetTimeGenData(int level, GenerationStats& stats) { return TimeGeneration::GetTimeGenData(level, stats); }
    static bool GetTimeGenData(const std::string& json, int level, GenerationStats& stats) {
        return TimeGeneration::GetTimeGenData(json, level, stats);
    }
    static int GetReviveDuration() { return TimeGeneration::GetReviveDuration(); }
    static bool StartCountImmediately() { return TimeGeneration::StartCountImmediately(); }
    static bool IsRemoveTime(int& removeSeconds);
};

}  // namespace kinloom
