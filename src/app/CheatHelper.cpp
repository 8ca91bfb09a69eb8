/*
 * Keeps the hooks as an engine module, which Current may create and Find merely looks up.
 */
#include "app/CheatHelper.h"

#include "engine/Engine.h"

namespace kinloom {

CheatHelper::Hooks& CheatHelper::Current() { return engine::Engine::Current().Module<Hooks>(); }

const CheatHelper::Hooks* CheatHelper::Find() { return engine::Engine::CurrentModule<Hooks>(); }

}  // namespace kinloom
