#pragma once
#include <utility>

#include "sdk/ads/AdTypes.h"

namespace kinloom {

// An interstitial was closed.
struct IntAdEndSignal {
    explicit IntAdEndSignal(sdk::ads::AdInfo adInfo) : AdInfo(std::move(adInfo)) {}

    sdk::ads::AdInfo AdInfo;
};

}  // namespace kinloom
