#pragma once
#include <utility>

#include "sdk/ads/AdTypes.h"

namespace kinloom {

// A rewarded video was closed.
struct RvAdEndSignal {
    explicit RvAdEndSignal(sdk::ads::AdInfo adInfo) : AdInfo(std::move(adInfo)) {}

    sdk::ads::AdInfo AdInfo;
};

}  // namespace kinloom
