/*
 * The flag lives in the engine's current module; with no such module, reads fall back to the
 * build's default.
 */
#include "foundation/util/DeveloperBuild.h"

#include "engine/Engine.h"

namespace kinloom {

bool DeveloperBuild::IsOn() {
    const auto* current = engine::Engine::CurrentModule<DeveloperBuild>();
    return current ? current->on : kDefault;
}

void DeveloperBuild::Set(bool on) {
    if (auto* current = engine::Engine::CurrentModuleToWrite<DeveloperBuild>("DeveloperBuild", "Set")) current->on = on;
}

}  // namespace kinloom
