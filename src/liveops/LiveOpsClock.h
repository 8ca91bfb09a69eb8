#pragma once
#include <cstdint>

namespace kinloom {

// The live-ops clock: whole Unix seconds of the game clock (the server's time once synchronised) plus the
// debug cheat hours. Temporary no-ads expiries are kept in this clock, never in local epoch seconds.
class LiveOpsClock {
public:
    static int64_t UnixNow();
    static float CheatHoursOffset();
    static void AddCheatHours(float hours);
};

}  // namespace kinloom
