#include "platform/BannerChecker.h"

#include "engine/Engine.h"

namespace kinloom {

namespace {
bool stopped = false;
bool resetHooked = false;
}  // namespace

void BannerChecker::Stop() {
    if (!resetHooked) {
        resetHooked = true;
        engine::Engine::AddResetHook([] {
            stopped = false;
            resetHooked = false;
        });
    }
    stopped = true;
}

bool BannerChecker::IsStopped() { return stopped; }

}  // namespace kinloom
