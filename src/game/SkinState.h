#pragma once
#include <cstdint>

namespace kinloom {

// A skin as the skin menu shows it.
enum class SkinState : int32_t { None = 0, Locked = 10, Unused = 20, Used = 30 };

}  // namespace kinloom
