#include "platform/GameplayAdGates.h"

#include "engine/Log.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Ads";
}

// The game core's gates are not wired yet: nothing shows, and every request still finishes.
bool IsIntAdShowable(GameplayMode, int) { return false; }

void TryShowInterstitial(const std::string& placement, std::function<void()> onFinished) {
    engine::Log::Info(kTag, "interstitial " + placement + " not shown");
    if (onFinished) onFinished();
}

bool IsBannerAdGameShowable(GameplayMode, int) { return false; }

void ShowBanner(const std::string& placement) { engine::Log::Info(kTag, "banner " + placement + " shown"); }

void HideBanner() {}

}  // namespace kinloom
