/*
 * Creates the two sections on demand and registers them under fixed names; the accessors
 * dereference the section pointers unchecked, so InitParams has to run before them.
 */
#include "foundation/config/Profile.h"

namespace kinloom {

void Profile::InitParams() {
    ProfileObject::InitParams();
    if (!payments) payments = std::make_unique<kinloom::Payments>();
    if (!activity) activity = std::make_unique<kinloom::Activity>();
}

void Profile::AddAllParamsToCache(const std::string& path, sdk::liveops::ProfileCache& cache) {
    ProfileObject::AddAllParamsToCache(path, cache);
    InitParams();
    RegisterSection(*payments, cache, path, "Payments");
    RegisterSection(*activity, cache, path, "Activity");
}

}  // namespace kinloom
