#pragma once

namespace kinloom {

// Where the current race stands, computed from its record and the game clock.
enum class RaceStatus { None = 10, Locked = 20, Ready = 30, InProgress = 40, Finished = 50, InCooldown = 60, OverCooldown = 63 };

}  // namespace kinloom
