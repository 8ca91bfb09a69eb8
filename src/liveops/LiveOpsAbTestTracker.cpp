/*
 * Two live-ops events feed one report step that lets only running tests through to the event
 * service; both handlers are bound to this object's lifetime.
 */
#include "liveops/LiveOpsAbTestTracker.h"

#include "liveops/EventService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSmartObjectsEvents.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

LiveOpsAbTestTracker::LiveOpsAbTestTracker(LiveOpsService& liveOps, EventService& events) : liveOps_(liveOps), events_(events) {
    liveOps.OnLiveOpsInitialized.Add(lifetime_, [this] {
        for (const auto& test : sdk::liveops::ConfigService::Instance().AbTests()) Report(test);
    });
    LiveOpsSmartObjectsEvents::Current().OnABTestStarted.Add(lifetime_, [this](const sdk::liveops::AbTest& test) {
        // A test that starts before the profile is ready is skipped here; the handler above
        // reports from the configuration's own list.
        if (liveOps_.IsProfileReady()) Report(test);
    });
}

void LiveOpsAbTestTracker::Report(const sdk::liveops::AbTest& test) {
    if (test.IsRunning()) events_.TrackABTestData(test);
}

}  // namespace kinloom
