#pragma once
#include <cstdint>

#include "engine/DateTime.h"

namespace kinloom {

// The live-ops service that keeps temporary no-ads in the player's live-ops profile. Offline it is not
// initialised, and the wallet answers from its own stored expiry.
class NoAdsService {
public:
    bool isInitialized = false;
    bool isNoAdsActive = false;
    // Unix seconds of the live-ops clock; 0 for none.
    int64_t expireUnixSeconds = 0;

    engine::TimeSpan GetNoAdsTimeLeft() const;
};

}  // namespace kinloom
