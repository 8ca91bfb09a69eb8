#pragma once
#include "gameplay/modes/TimedGameplayManager.h"

namespace kinloom {

// The main-level loop against a clock instead of lives: the clock starts with the first drop, a wrong drop
// costs seconds, the danger look pulses near the end, Freeze holds the clock, a revive sets it anew. In the
// blend progressions a hard level first shows its time on the intro popup.
class GameplayTimeManager : public TimedGameplayManager {
public:
    float _wrongPunishmentSecond = 2;

    void InitBalancyRemoteConfig() override;

protected:
    void OnLevelPrepared(Level& level, ProgressLevelData* entry, ProgressionMode mode) override;
    int ApplyRevive(Level& level) override;
    void TakePenalty(Level&, const Person& person) override { TakeSeconds(person, _wrongPunishmentSecond); }
    const char* FailReason() const override { return "out_of_time"; }
    bool TakesRemoteReviveSeconds(ProgressionMode mode) const override {
        return mode == ProgressionMode::GeneratedTime || mode == ProgressionMode::BlendHard;
    }
};

}  // namespace kinloom
