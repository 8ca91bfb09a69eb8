#pragma once
#include "platform/IntAdManager.h"

namespace kinloom {

// The rewarded advertisements of the old generation: the same callback lists as an interstitial manager.
class RVAdManager : public IntAdManager {
public:
    RVAdManager() : IntAdManager("RVAdManager") {}
};

}  // namespace kinloom
