/*
 * Numbers the states of a story, with gaps between the values.
 */
#pragma once
#include <cstdint>

namespace kinloom {

enum class StoryState : int32_t { None = 0, Locked = 10, Unlocked = 20, Win = 30 };

}  // namespace kinloom
