#pragma once

namespace kinloom {

// The remote configuration is ready (the start-up publishes it once).
struct LiveOpsInitializedSignal {};

}  // namespace kinloom
