/*
 * Feeds the live-ops player profile from the game's own services. The constructor wraps those
 * services in callbacks for the profile step. Initialize subscribes to level changes, then starts
 * that step if the live-ops service exists. Level changes bypass the profile step and go straight
 * to the live-ops system.
 */
#include "platform/LiveOpsHelper.h"

#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/SkinService.h"
#include "app/StoryService.h"
#include "app/signals/LevelIncreasedSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

LiveOpsHelper::LiveOpsHelper(ProgressService& progress, engine::MessageBus& bus, ProductService* product, StoryService* story,
                             SkinService* skin)
    : bus_(&bus), profileFacts_(std::make_unique<LiveOpsProfileInit>(SourcesOf(progress, product, story, skin))) {}

LiveOpsProfileInit::Sources LiveOpsHelper::SourcesOf(ProgressService& progress, ProductService* product, StoryService* story,
                                                     SkinService* skin) {
    LiveOpsProfileInit::Sources s;
    // A source stays unset when its service was not injected. The lambdas hold bare pointers, and
    // a reference to the progress service, so those services must outlive profileFacts_.
    if (skin) s.isAllSkinsUnlocked = [skin] { return std::optional<bool>(skin->IsAllSkinOwned(true)); };
    if (product || story)
        s.isAllStoriesUnlocked = [product, story] {
            return std::optional<bool>((product && product->IsUnlockStories()) || (story && story->IsAllStoriesUnlocked()));
        };
    if (product) s.isNoAdsPurchased = [product] { return std::optional<bool>(product->IsNoAds()); };
    s.levelNumber = [&progress] { return std::optional<int>(progress.LevelNumber()); };
    s.settleProgressionMode = [&progress] {
        // The current mode goes in as the default, so while the remote configuration is not ready
        // the same mode is written back unchanged.
        const ProgressionMode mode = LiveOpsRemoteConfig::GetProgressionMode(progress.ProgressionMode());
        progress.SetProgressionMode(mode);
        return std::optional<ProgressionMode>(mode);
    };
    return s;
}

void LiveOpsHelper::Initialize() {
    // Subscribed before the check below, so level numbers are still forwarded when the profile
    // step is not started.
    subscriptions_.Add(bus_->Subscribe<LevelIncreasedSignal>(lifetime_, [](const LevelIncreasedSignal& s) { WriteLevel(s.Level); }));
    if (!LiveOpsSystem::FindIfInitialized<LiveOpsService>()) {
        engine::Log::Warning("LiveOps", "LiveOpsHelper: the live-ops services are not set up; the profile is not written");
        return;
    }
    profileFacts_->Start();
}

void LiveOpsHelper::WriteLevel(int levelNumber) {
    if (auto* system = sdk::liveops::ConfigService::Instance().System()) system->SetLevel(levelNumber);
}

}  // namespace kinloom
