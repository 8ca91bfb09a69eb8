#pragma once

namespace kinloom {

// A dump of the live-ops state for the debug panel. It never names the user.
class LiveOpsLogger {
public:
    // The active offers, the local and the server time, the profile's level, session count and payment
    // flags, and every A/B test with its cohort and status.
    static void LogAll();
};

}  // namespace kinloom
