#pragma once
#include <cstdint>

namespace engine {

class Engine;

// Engine time, in int64 nanoseconds; the double values in seconds are views of it. Scaled time follows
// the time scale (0 stops it); unscaled time does not. Both are virtual in headless runs.
class Time {
public:
    // The nominal headless frame. Headless frames are exactly 1/60 s: the sub-nanosecond remainder is carried,
    // so after n frames exactly n/60 s has passed (frames are 16,666,667 or 16,666,666 ns).
    static constexpr int64_t kHeadlessStepNs = 16'666'667;
    static constexpr int64_t kNsPerSecond = 1'000'000'000;
    static constexpr int kHeadlessFramesPerSecond = 60;

    static Time& Current();

    double DeltaTime() const { return ToSeconds(deltaNs_); }
    double UnscaledDeltaTime() const { return ToSeconds(unscaledDeltaNs_); }
    double TimeSeconds() const { return ToSeconds(timeNs_); }
    double UnscaledTimeSeconds() const { return ToSeconds(unscaledTimeNs_); }
    int64_t DeltaNs() const { return deltaNs_; }
    int64_t UnscaledDeltaNs() const { return unscaledDeltaNs_; }
    int64_t TimeNs() const { return timeNs_; }
    int64_t UnscaledTimeNs() const { return unscaledTimeNs_; }
    // Frames begun so far; 1 during the first frame.
    int64_t FrameCount() const { return frameCount_; }
    double TimeScale() const { return timeScale_; }
    // Negative values are refused with a log.
    void SetTimeScale(double scale);

    // The start of a frame: `unscaledNs` of real (or virtual) time has passed.
    void Advance(int64_t unscaledNs);
    // The length of headless frame number `frame` (1-based).
    static int64_t HeadlessStepNs(int64_t frame);

    static constexpr double ToSeconds(int64_t ns) { return static_cast<double>(ns) / kNsPerSecond; }
    static int64_t FromSeconds(double seconds);

private:
    int64_t deltaNs_ = 0, unscaledDeltaNs_ = 0, timeNs_ = 0, unscaledTimeNs_ = 0, frameCount_ = 0;
    double timeScale_ = 1.0;
};

}  // namespace engine
