/*
 * Counts two clocks down by frame time and reports each new value to listeners. Update feeds Tick,
 * which spends the freeze time before the level time. Both clocks change through their setters, so
 * added time is reported just like a tick, and a pause holds back Tick but not the setters.
 */
#include "gameplay/Countdowner.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace kinloom {

float Countdowner::SetTimeLeft(float value) {
    _timeLeft = value;
    TimeLeftChangedCallback.InvokeLogged("Countdowner.TimeLeftChanged", _timeLeft);
    return _timeLeft;
}

float Countdowner::AddTimeLeft(float value) { return SetTimeLeft(_timeLeft + value); }

float Countdowner::SetFreezeTimeLeft(float value) {
    _freezeTimeLeft = value;
    FreezeTimeLeftChanged.InvokeLogged("Countdowner.FreezeTimeLeftChanged", _freezeTimeLeft);
    return _freezeTimeLeft;
}

float Countdowner::AddFreezeTimeLeft(float value) { return SetFreezeTimeLeft(_freezeTimeLeft + value); }

int Countdowner::GetIntTimeLeft(float time) {
    const float up = std::ceil(time);
    // Floats beyond int do not convert; they saturate.
    if (std::isnan(up)) return 0;
    if (up <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // As a float the int maximum rounds up to 2147483648, so >= also catches the first value that
    // does not fit.
    if (up >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(up);
}

void Countdowner::SetPaused(PauseReason reason, bool paused) {
    const auto bit = static_cast<uint16_t>(reason);
    // Each reason has its own bit: clearing FirstDrop (2) from 6 leaves SublevelChange (4), and
    // the clock stays paused.
    _pauseReasons = paused ? static_cast<uint16_t>(_pauseReasons | bit) : static_cast<uint16_t>(_pauseReasons & ~bit);
}

void Countdowner::Tick(float dt) {
    if (IsPaused()) return;
    // The frame that ends a freeze spends its whole dt on it: 0.01 left and a dt of 0.03 give
    // -0.02, and the level time moves from the next tick.
    if (_freezeTimeLeft > 0) SetFreezeTimeLeft(_freezeTimeLeft - dt);
    else SetTimeLeft(_timeLeft - dt);
}

void Countdowner::Update() { Tick(static_cast<float>(GetEngine().GetTime().DeltaTime())); }

}  // namespace kinloom
