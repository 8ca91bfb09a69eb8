#pragma once
#include <utility>

#include "sdk/ads/AdTypes.h"

namespace kinloom {

// A rewarded video failed to display.
struct RvAdShowFailedSignal {
    explicit RvAdShowFailedSignal(sdk::ads::AdInfo adInfo) : AdInfo(std::move(adInfo)) {}

    sdk::ads::AdInfo AdInfo;
};

}  // namespace kinloom
