#include "platform/BannerChecker.h"

#include "engine/Engine.h"

namespace kinloom {

namespace {
struct BannerCheckerState {
    bool stopped = false;
};
}  // namespace

void BannerChecker::Stop() {
    if (auto* state = engine::Engine::CurrentModuleToWrite<BannerCheckerState>("Banner", "stopping the banner checker"))
        state->stopped = true;
}

bool BannerChecker::IsStopped() {
    auto* state = engine::Engine::CurrentModule<BannerCheckerState>();
    return state && state->stopped;
}

}  // namespace kinloom
