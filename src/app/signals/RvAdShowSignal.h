#pragma once
#include <utility>

#include "sdk/ads/AdTypes.h"

namespace kinloom {

// A rewarded video is displayed.
struct RvAdShowSignal {
    explicit RvAdShowSignal(sdk::ads::AdInfo adInfo) : AdInfo(std::move(adInfo)) {}

    sdk::ads::AdInfo AdInfo;
};

}  // namespace kinloom
