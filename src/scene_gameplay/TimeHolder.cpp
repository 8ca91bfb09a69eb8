/*
 * Keeps the level's time and its freeze, and reports each change as a TimeOperation. Initialize
 * has to give a positive level time before RemoveTime will count.
 */
#include "scene_gameplay/TimeHolder.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "level/model/Level.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "TimeHolder";
}

void TimeHolder::Initialize(const Level& level) {
    // A time given at construction, or by an earlier call, wins.
    if (levelTime > 0) return;
    const int duration = generationStats ? CalculateDuration(generationStats->PerPerson, generationStats->PerClue, level)
                                         : level.LevelDuration();
    if (duration <= 0) {
        engine::Log::Error(kTag, "The level gives its timer no time (" + std::to_string(duration) +
                                     " s); it plays without a clock");
        return;
    }
    levelTime = duration;
    TimeLeft = static_cast<float>(duration);
}

void TimeHolder::FreezeTime(float seconds) {
    // With 4 s left, 10 more give 14, and 14 becomes the new full length.
    const float value = FreezeTimeLeft > 0 ? FreezeTimeLeft + seconds : seconds;
    freezeMax = value;
    FreezeTimeLeft = value;
}

TimeHolder::TimeOperation TimeHolder::RemoveTime(float seconds) {
    if (levelTime < 1) {
        engine::Log::Error("TimeHolder not Initialized, but trying to Tick");
        return TimeOperation::NotInitialized();
    }
    if (FreezeTimeLeft > 0) {
        // An overshoot is not taken from TimeLeft: 0.1 s of freeze less 0.5 gives a fraction of 0.
        FreezeTimeLeft -= seconds;
        const float pct = freezeMax > 0 ? std::clamp(FreezeTimeLeft / freezeMax, 0.f, 1.f) : 0.f;
        return TimeOperation::Freeze(TimeLeft, pct);
    }
    TimeLeft -= seconds;
    if (TimeLeft > 0) return TimeOperation::Tick(TimeLeft);
    // Clamped so that a later Revive gives its full seconds.
    TimeLeft = 0;
    return TimeOperation::OutOfTime();
}

TimeHolder::TimeOperation TimeHolder::Revive() {
    TimeLeft += static_cast<float>(reviveSeconds);
    return TimeOperation::Revive(TimeLeft);
}

}  // namespace kinloom
