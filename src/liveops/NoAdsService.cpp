#include "liveops/NoAdsService.h"

#include <algorithm>

#include "liveops/LiveOpsClock.h"

namespace kinloom {

engine::TimeSpan NoAdsService::GetNoAdsTimeLeft() const {
    int64_t left = std::max<int64_t>(expireUnixSeconds - LiveOpsClock::UnixNow(), 0);
    return engine::TimeSpan::FromSeconds(static_cast<double>(left));
}

}  // namespace kinloom
