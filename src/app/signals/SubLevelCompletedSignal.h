#pragma once

namespace kinloom {

// The level moves on to its next sublevel.
struct SubLevelCompletedSignal {};

}  // namespace kinloom
