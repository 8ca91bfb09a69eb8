#pragma once
#include <utility>

#include "sdk/ads/AdTypes.h"

namespace kinloom {

// An interstitial failed to display.
struct IntAdFailedSignal {
    explicit IntAdFailedSignal(sdk::ads::AdInfo adInfo) : AdInfo(std::move(adInfo)) {}

    sdk::ads::AdInfo AdInfo;
};

}  // namespace kinloom
