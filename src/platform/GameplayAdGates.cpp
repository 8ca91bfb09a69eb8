/*
 * Passes the advertisement questions and requests of gameplay code to the current game manager,
 * which is looked up afresh on each call and never kept. Without one, or without its banner
 * manager, the questions answer false and the banner calls do nothing.
 */
#include "platform/GameplayAdGates.h"

#include "engine/Log.h"
#include "game/GameManager.h"
#include "platform/BannerAdManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Ads";

BannerAdManager* Banner() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->BannerAdManager() : nullptr;
}
}  // namespace

bool IsIntAdShowable(GameplayMode mode, int levelNumber) {
    GameManager* gm = GameManager::Current();
    return gm && gm->IsIntAdShowable(mode, levelNumber);
}

void TryShowInterstitial(const std::string& placement, std::function<void()> onFinished) {
    GameManager* gm = GameManager::Current();
    if (!gm) {
        engine::Log::Info(kTag, "interstitial " + placement + " not shown: no game manager");
        // The callback still has to run here, or a caller that continues from it would wait
        // forever; an empty one is allowed.
        if (onFinished) onFinished();
        return;
    }
    // The game manager owns the flow; it calls back once on every outcome.
    gm->TryShowInterstitial(placement, std::move(onFinished)).Forget();
}

bool IsBannerAdGameShowable(GameplayMode mode, int levelNumber) {
    GameManager* gm = GameManager::Current();
    return gm && gm->IsBannerAdGameShowable(mode, levelNumber);
}

void ShowBanner(const std::string& placement) {
    if (BannerAdManager* banner = Banner()) banner->Show(placement);
}

void HideBanner() {
    if (BannerAdManager* banner = Banner()) banner->Hide();
}

}  // namespace kinloom
