#pragma once
#include "game/GameItemType.h"

namespace kinloom {

// The rewarded advertisements still allowed per booster kind (Hint, Eraser, Freeze). They live for the run,
// start at 0 and return to the remote caps at every reset; a new engine starts them at 0 again.
class BoosterService {
public:
    // Every kind back to the remote RVCap of its booster settings (0 without settings).
    static void TrySetRefreshReviveCap();
    // 0 for any other type.
    static int GetRVsLeft(GameItemType type);
    // One less of that kind, with no lower bound; other types change nothing.
    static void DecreaseAdWatch(GameItemType type);
};

}  // namespace kinloom
