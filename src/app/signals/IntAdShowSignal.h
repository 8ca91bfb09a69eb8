#pragma once
#include <utility>

#include "sdk/ads/AdTypes.h"

namespace kinloom {

// An interstitial is displayed.
struct IntAdShowSignal {
    explicit IntAdShowSignal(sdk::ads::AdInfo adInfo) : AdInfo(std::move(adInfo)) {}

    sdk::ads::AdInfo AdInfo;
};

}  // namespace kinloom
