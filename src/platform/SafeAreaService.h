#pragma once
#include "engine/Callback.h"

namespace kinloom {

// Whether the bottom advertisement banner shows, and who must hear when that changes (the level arranger
// re-docks its tray). Reset with every engine.
class SafeAreaService {
public:
    static bool Banner();
    // Raised by RefreshSafeArea with the new banner state; nullptr, logged, when no engine runs.
    static engine::Callback<bool>* UpdateSafeArea();
    // Stores the banner state, logs, then tells UpdateSafeArea.
    static void RefreshSafeArea(bool banner);
};

}  // namespace kinloom
