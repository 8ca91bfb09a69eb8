#pragma once
#include <cstdint>

namespace kinloom {

// Which scene's windows a UIRoot builds handles for (set on the component in the scene).
enum class RootContext : int32_t { Lobby = 0, Game = 1 };

}  // namespace kinloom
