#pragma once
#include <cstdint>

namespace kinloom {

// The mode of the level being played.
enum class GameplayMode : int32_t { Default = 0, Challenge = 20, StoryClassic = 30, StoryGraph = 34, DailyChallenge = 40 };

}  // namespace kinloom
