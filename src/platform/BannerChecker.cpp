#include "platform/BannerChecker.h"

#include "engine/Engine.h"

namespace kinloom {

namespace {
struct BannerCheckerState {
    bool stopped = false;
};
}  // namespace

void BannerChecker::Stop() { engine::Engine::Current().Module<BannerCheckerState>().stopped = true; }

bool BannerChecker::IsStopped() {
    auto* state = engine::Engine::CurrentModule<BannerCheckerState>();
    return state && state->stopped;
}

}  // namespace kinloom
