#pragma once
#include <cstdint>

namespace kinloom {

// Which loading screen a transition shows.
enum class LoadingType : int32_t { TransparentLoading = 0, GameTransition = 1, EventTransition = 2 };

}  // namespace kinloom
