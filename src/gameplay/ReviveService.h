#pragma once
#include <cstdint>

#include "foundation/config/EconomySchema.h"
#include "gameplay/BaseReviveView.h"

namespace kinloom {

// The rules of the revive offer after a loss: what the remote revive record allows (coins, a video, a video
// still waiting out its time limit) and how many video revives are left. It reads only the remote revive
// record, the prefs and the local clock; its count and waiting time live as long as the run, and in the
// time-cap mode also in the prefs.
class ReviveService {
public:
    static constexpr const char* kRefreshTimeKey = "ad_revive_refresh_time";
    static constexpr const char* kCapCacheKey = "current_revive_cap_cache";

    static int GetReviveCost();
    static config::ReviveSettings GetReviveSettings();
    static bool CheckCanAfford();
    static int GetReviveCap();
    static int GetRvTimeoutHours();

    // Prepares the count for a level: the level cap restores it, the session cap sets it once a run, the time
    // cap loads it and restores it once a waiting time has ended.
    static void TrySetRefreshReviveCap();
    // The state to show; `refreshTime` gets the end of a running wait in epoch seconds, else 0.
    static BaseReviveView::ButtonState GetReviveState(int64_t& refreshTime);
    // One video revive used; in the time-cap mode the wait starts and both values are stored.
    static void DecreaseAdWatch();

    static int AdReviveCount();
};

}  // namespace kinloom
