#pragma once
#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "game/ProgressionMode.h"
#include "liveops/LiveOpsProfileInit.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class ProgressService;

// The newer generation's glue to the live-ops player profile: once the profile and the configuration objects
// are ready it takes the progression mode from the remote configuration and writes mode and level number into
// the profile; every later level number goes there too.
class LiveOpsHelper {
public:
    LiveOpsHelper(ProgressService& progress, engine::MessageBus& bus) : progress_(&progress), bus_(&bus) {}
    LiveOpsHelper(const LiveOpsHelper&) = delete;
    LiveOpsHelper& operator=(const LiveOpsHelper&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Runs the profile step at once when the profile is ready, and again each time it reports ready.
    void Initialize();
    // Writes whether every story is unlocked into the profile, when that changed.
    void UpdateIsAllStoriesUnlocked(bool value) { profileFacts_.UpdateIsAllStoriesUnlocked(value); }
    const LiveOpsProfileInit& ProfileFacts() const { return profileFacts_; }

private:
    void OnProfileLoaded();
    static void WriteProgressionMode(ProgressionMode mode);
    static void WriteLevel(int levelNumber);

    ProgressService* progress_;
    engine::MessageBus* bus_;
    LiveOpsProfileInit profileFacts_;
    engine::Lifetime lifetime_;
    engine::DisposeBag subscriptions_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
