#pragma once

namespace kinloom {

// The lobby header is set up.
struct HeaderSetSignal {};

}  // namespace kinloom
