#pragma once

namespace kinloom {

// The lobby's town has finished loading.
struct TownInitializedSignal {};

}  // namespace kinloom
