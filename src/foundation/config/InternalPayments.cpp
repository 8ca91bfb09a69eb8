#include "foundation/config/InternalPayments.h"

namespace kinloom {

void InternalPayments::AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) {
    ProfileData::AddAllParamsToCache(path, cache);
    Fields([&](const char* property, auto& field) { RegisterParam(cache, path, property, field); });
}

}  // namespace kinloom
