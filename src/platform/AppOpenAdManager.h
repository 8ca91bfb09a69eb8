#pragma once
#include "platform/IntAdManager.h"

namespace kinloom {

// The app-open advertisements of the old generation: the same callback lists as an interstitial manager.
class AppOpenAdManager : public IntAdManager {
public:
    AppOpenAdManager() : IntAdManager("AppOpenAdManager") { _cooldownInterval = 90; }
};

}  // namespace kinloom
