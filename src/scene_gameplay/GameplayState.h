#pragma once
#include <cstdint>

namespace kinloom {

// How far the running level has got; only the gameplay scene moves it on.
enum class GameplayState : int32_t { None = 0, Initialized = 1, Started = 2, Ready = 3, Playing = 4, Finished = 5 };

}  // namespace kinloom
