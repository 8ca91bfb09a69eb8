#pragma once

namespace kinloom {

// An interstitial starts showing.
struct IntAdStartedSignal {};

}  // namespace kinloom
