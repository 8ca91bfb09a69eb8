#pragma once
#include <cstdint>
#include <optional>

#include "app/GenerationStats.h"

namespace kinloom {

class Level;

// The timer of the running level: created paused, sized when the level is set up (from the generation stats
// of a generated level, else the level's own duration), ticked by the runner. It changes only through
// operations that return what came of them.
class TimeHolder {
public:
    enum class TimeResult : int32_t { NotInitialized = 0, Tick = 1, Freeze = 2, OutOfTime = 3, Revive = 4 };

    struct TimeOperation {
        TimeResult Result = TimeResult::NotInitialized;
        // The time left after the operation.
        float Time = 0;
        // The fraction of the freeze left, 0..1.
        float FreezPct = 0;

        static TimeOperation NotInitialized() { return {TimeResult::NotInitialized, 0, 0}; }
        static TimeOperation Tick(float timeLeft) { return {TimeResult::Tick, timeLeft, 0}; }
        static TimeOperation Freeze(float timeLeft, float freezePct) { return {TimeResult::Freeze, timeLeft, freezePct}; }
        static TimeOperation OutOfTime() { return {TimeResult::OutOfTime, 0, 0}; }
        static TimeOperation Revive(float timeLeft) { return {TimeResult::Revive, timeLeft, 0}; }
    };

    // A level time of 0 or less is taken from the level when it is set up.
    TimeHolder(int levelTime, int reviveSeconds, std::optional<GenerationStats> generationStats)
        : TimeLeft(static_cast<float>(levelTime)), levelTime(levelTime), reviveSeconds(reviveSeconds),
          generationStats(generationStats) {}

    bool initialized() const { return levelTime > 0; }
    int GetLevelTime() const { return levelTime; }
    int GetReviveSecons() const { return reviveSeconds; }
    const std::optional<GenerationStats>& GetGenerationStats() const { return generationStats; }

    // Sizes the timer once, after the level has placed its starting persons. A level that gives no positive
    // duration is logged here, once, and its timer stays uninitialised: the runner then leaves it alone.
    void Initialize(const Level& level);
    static int CalculateDuration(int perPerson, int perClue, const Level& level) {
        return TimeGeneration::CalculateDuration(perPerson, perClue, level);
    }
    void SetPause(bool state) { Paused = state; }
    // Adds to a running freeze; the fraction starts again at 1.
    void FreezeTime(float seconds);
    // The frame's tick and the wrong-move penalty: a running freeze is spent first, the time left stays.
    TimeOperation RemoveTime(float seconds);
    // Adds the revive seconds; neither resumes the timer nor touches a freeze.
    TimeOperation Revive();
    // A debugging aid.
    void DebugSetTime(int seconds) { TimeLeft = static_cast<float>(seconds); }

    float TimeLeft;
    // While above 0 the timer spends freeze time instead of its own.
    float FreezeTimeLeft = 0;
    // While set the runner does not tick.
    bool Paused = true;

private:
    int levelTime;
    int reviveSeconds;
    // The length of the running freeze, for its fraction.
    float freezeMax = 0;
    std::optional<GenerationStats> generationStats;
};

}  // namespace kinloom
