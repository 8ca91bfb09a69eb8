#include "foundation/config/InternalPayments.h"

namespace kinloom {

void InternalPayments::AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) {
    ProfileData::AddAllParamsToCache(path, cache);
    RegisterParam(cache, path, "NoAdsExpireDate", noAdsExpireDate);
    RegisterParam(cache, path, "NoAdsExpireTimeLeft", noAdsExpireTimeLeft);
}

}  // namespace kinloom
