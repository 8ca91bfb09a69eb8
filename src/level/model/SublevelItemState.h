#pragma once
#include <cstdint>

namespace kinloom {

// How a tree item shows during the stage being played.
enum class SublevelItemState : int32_t {
    ActiveEnabled = 0,   // shown and usable, fully opaque
    ActiveDisabled = 1,  // shown dimmed: not part of the current stage
    Inactive = 2,        // faded out, then its object switched off
};

}  // namespace kinloom
