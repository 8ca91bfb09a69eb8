#pragma once

namespace kinloom {

// The purchase store is ready.
struct IapInitializedSignal {};

}  // namespace kinloom
