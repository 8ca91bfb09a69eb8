#pragma once

namespace kinloom {

// The number of earlier days' daily challenges opened by a rewarded advertisement ("daily_bought"), mirrored
// into the live-ops profile's activity; both generations count through it.
struct DailyChallengeBought {
    static int Count();
    // Stores and mirrors the count plus one; the new count.
    static int Increment();
};

}  // namespace kinloom
