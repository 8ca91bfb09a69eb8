/*
 * Registers the base profile's parameters first, then the fields of this class under their
 * property names.
 */
#include "foundation/config/Activity.h"

namespace kinloom {

void Activity::AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) {
    ProfileData::AddAllParamsToCache(path, cache);
    Fields([&](const char* property, auto& field) { RegisterParam(cache, path, property, field); });
}

}  // namespace kinloom
