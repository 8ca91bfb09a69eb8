#pragma once
#include <memory>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "liveops/LiveOpsProfileInit.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class ProductService;
class ProgressService;
class SkinService;
class StoryService;

// The newer generation's glue to the live-ops player profile: the profile step over the injected services
// (the progression mode settled from the remote configuration), and every later level number.
class LiveOpsHelper {
public:
    LiveOpsHelper(ProgressService& progress, engine::MessageBus& bus, ProductService* product = nullptr,
                  StoryService* story = nullptr, SkinService* skin = nullptr);
    LiveOpsHelper(const LiveOpsHelper&) = delete;
    LiveOpsHelper& operator=(const LiveOpsHelper&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Runs the profile step at once when the profile is ready, and again each time it reports ready.
    void Initialize();
    // Writes whether every story is unlocked (or all were bought) into the profile, when that changed.
    void UpdateIsAllStoriesUnlocked() { profileFacts_->UpdateIsAllStoriesUnlocked(); }
    const LiveOpsProfileInit& ProfileFacts() const { return *profileFacts_; }

private:
    static LiveOpsProfileInit::Sources SourcesOf(ProgressService& progress, ProductService* product, StoryService* story,
                                                 SkinService* skin);
    static void WriteLevel(int levelNumber);

    engine::MessageBus* bus_;
    std::unique_ptr<LiveOpsProfileInit> profileFacts_;
    engine::Lifetime lifetime_;
    engine::DisposeBag subscriptions_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
