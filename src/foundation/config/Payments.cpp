/*
 * Registers each purchase field with the profile cache under its property name, after the base
 * class's own parameters.
 */
#include "foundation/config/Payments.h"

namespace kinloom {

void Payments::AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) {
    ProfileData::AddAllParamsToCache(path, cache);
    Fields([&](const char* property, auto& field) { RegisterParam(cache, path, property, field); });
}

}  // namespace kinloom
