/*
 * Names the two kinds of story, with None for neither.
 */
#pragma once
#include <cstdint>

namespace kinloom {

enum class StoryMode : int32_t { None = 0, Classic = 10, Graph = 20 };

}  // namespace kinloom
