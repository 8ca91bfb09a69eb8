#pragma once
#include <cstdint>

#include "sdk/liveops/ProfileStorage.h"

namespace kinloom {

// The temporary no-ads timer, in epoch seconds.
class InternalPayments : public sdk::liveops::ProfileData {
public:
    int64_t NoAdsExpireDate() const { return noAdsExpireDate; }
    void NoAdsExpireDate(int64_t v) { Set(noAdsExpireDate, v, "NoAdsExpireDate"); }
    int64_t NoAdsExpireTimeLeft() const { return noAdsExpireTimeLeft; }
    void NoAdsExpireTimeLeft(int64_t v) { Set(noAdsExpireTimeLeft, v, "NoAdsExpireTimeLeft"); }

    void AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) override;

private:
    // The fields the service's cache holds, under their property names, in order.
    template <class V>
    void Fields(V&& v) {
        v("NoAdsExpireDate", noAdsExpireDate); v("NoAdsExpireTimeLeft", noAdsExpireTimeLeft);
    }

    int64_t noAdsExpireDate = 0;
    int64_t noAdsExpireTimeLeft = 0;
};

}  // namespace kinloom
