#pragma once
#include "engine/DateTime.h"

namespace kinloom {

// The game's current time, which every date-based rule reads: the live-ops server's time moved to local
// time once that clock is synchronised, the device's local time before.
class Clock {
public:
    static engine::DateTime Now();
    // The device's UTC offset, taken the first time it is needed and kept for the run.
    static engine::TimeSpan timezoneOffset();
};

}  // namespace kinloom
