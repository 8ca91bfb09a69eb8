#pragma once

namespace kinloom {

// A level ended, won or lost, before its end sequence.
struct LevelCompletedSignal {};

}  // namespace kinloom
