#pragma once
#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace engine {
class Engine;
}
namespace sdk::liveops {
class ConfigService;
}

namespace kinloom {

// The game's listener of the configuration service's notifications, and the run's events they raise.
// The service's own handlers subscribe first (when the registry starts), so they run before the game's.
class LiveOpsSmartObjectsEvents {
public:
    explicit LiveOpsSmartObjectsEvents(engine::Engine&) {}
    static LiveOpsSmartObjectsEvents& Current();
    engine::Lifetime& GetLifetime() { return lifetime_; }

    engine::Callback<> OnOffersUpdated;
    engine::Callback<> OnSegmentsUpdated;
    engine::Callback<> OnSmartObjectInitialized;
    engine::Callback<> OnUserProfileLoaded;
    engine::Callback<> OnEventsUpdated;
    engine::Callback<const sdk::liveops::AbTest&> OnABTestStarted;

    // Listens to `service` (once per run).
    void Install(sdk::liveops::ConfigService& service);
    // One notification: a profile conflict is settled with the cloud copy; offer, group and game-event
    // changes raise their events (one for a record the configuration lacks is logged and skipped);
    // purchases, failed purchases and the end of an A/B test change nothing.
    void OnNotification(const sdk::liveops::Notification& notification);

private:
    bool IsKnownRecord(const sdk::liveops::Notification& notification) const;

    bool installed_ = false;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
