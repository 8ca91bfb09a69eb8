#include "foundation/config/InternalProfile.h"

namespace kinloom {

void InternalProfile::InitParams() {
    ProfileObject::InitParams();
    if (!internalPayments) internalPayments = std::make_unique<kinloom::InternalPayments>();
}

void InternalProfile::AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) {
    ProfileObject::AddAllParamsToCache(path, cache);
    InitParams();
    RegisterSection(*internalPayments, cache, path, "InternalPayments");
}

}  // namespace kinloom
