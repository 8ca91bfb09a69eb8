#pragma once
#include <optional>

#include "engine/DateTime.h"

namespace kinloom {

// Every focus change of the application: pausing, the first focus after launch, and how long the last
// pause lasted (none while pausing).
struct OnApplicationPaused {
    OnApplicationPaused(bool paused, bool firstFocus, std::optional<engine::TimeSpan> sinceLastPause)
        : Paused(paused), FirstFocus(firstFocus), SinceLastPause(sinceLastPause) {}

    bool Paused;
    bool FirstFocus;
    std::optional<engine::TimeSpan> SinceLastPause;
};

}  // namespace kinloom
