/*
 * Advances a scaled and an unscaled clock once per frame in whole nanoseconds, and supplies the
 * step lengths for headless frames.
 */
#include "engine/Time.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Time& Time::Current() { return Engine::Current().GetTime(); }

void Time::SetTimeScale(double scale) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(scale >= 0)) {
        Log::Warning("Time", "time scale " + std::to_string(scale) + " refused");
        return;
    }
    timeScale_ = scale;
}

void Time::Advance(int64_t unscaledNs) {
    if (unscaledNs < 0) unscaledNs = 0;
    ++frameCount_;
    unscaledDeltaNs_ = unscaledNs;
    unscaledTimeNs_ += unscaledNs;
    // Each scaled step is rounded by itself: 16,666,667 ns at scale 0.5 adds 8,333,334.
    deltaNs_ = timeScale_ == 1.0 ? unscaledNs : std::llround(static_cast<double>(unscaledNs) * timeScale_);
    timeNs_ += deltaNs_;
}

int64_t Time::HeadlessStepNs(int64_t frame) {
    // Rounded n/60 s totals, so the steps never drift.
    auto total = [](int64_t n) { return (n * kNsPerSecond + kHeadlessFramesPerSecond / 2) / kHeadlessFramesPerSecond; };
    // Differences of rounded totals: frames 1 to 3 give 16,666,667, 16,666,666 and 16,666,667,
    // exactly 50,000,000 together.
    return frame <= 0 ? 0 : total(frame) - total(frame - 1);
}

int64_t Time::FromSeconds(double seconds) { return std::llround(seconds * static_cast<double>(kNsPerSecond)); }

}  // namespace engine
