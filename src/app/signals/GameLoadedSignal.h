#pragma once

namespace kinloom {

// The newer generation's start has ended.
struct GameLoadedSignal {};

}  // namespace kinloom
