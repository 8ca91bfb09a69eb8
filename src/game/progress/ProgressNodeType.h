#pragma once
#include <cstdint>

namespace kinloom {

// The kind of a main level: a regular family tree, a couple level (its own scene) or a hard level.
enum class ProgressNodeType : int32_t { None = 0, Normal = 10, Match = 20, Hard = 30 };

}  // namespace kinloom
