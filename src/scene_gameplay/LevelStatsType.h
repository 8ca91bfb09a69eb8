#pragma once
#include <cstdint>

namespace kinloom {

// The header's stat boxes, as flags: the kind of a level's lives (hearts or stars), and its timer.
enum class LevelStatsType : int32_t { None = 0, Lifes = 2, Stars = 4, Time = 8 };

}  // namespace kinloom
