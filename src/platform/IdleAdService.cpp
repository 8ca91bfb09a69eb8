#include "platform/IdleAdService.h"

#include "engine/Engine.h"

namespace kinloom {

namespace {
struct InLevelSlot {
    bool inLevel = false;
};
}  // namespace

void IdleAdService::SetPause(bool state, const std::string& from) {
    if (state) _pausedBy.insert(from);
    else _pausedBy.erase(from);
}

bool IdleAdService::InLevel() {
    auto* slot = engine::Engine::CurrentModule<InLevelSlot>();
    return slot && slot->inLevel;
}

void IdleAdService::SetInLevel(bool inLevel) {
    if (auto* slot = engine::Engine::CurrentModuleToWrite<InLevelSlot>("IdleAd", "the in-level flag")) slot->inLevel = inLevel;
}

}  // namespace kinloom
