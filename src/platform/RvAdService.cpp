/*
 * Puts the newer generation's rewarded ads on top of the manager: a show request is announced on
 * the message bus and passed down, while ad events come back up to the analytics front end. The
 * handlers ask Reporting() at each event, so the redesign group is checked when the event happens,
 * not when they are added.
 */
#include "platform/RvAdService.h"

#include "analytics/AnalyticFrontEnd.h"
#include "app/StartUpService.h"
#include "app/signals/RvAdStartedSignal.h"
#include "engine/MessageBus.h"
#include "sdk/ads/AdMediation.h"

namespace kinloom {

void RvAdService::Initialize() {
    // Handlers are added only while the manager is not yet initialised, so calling this again
    // afterwards does not report an event twice.
    if (analytics && !manager.IsInitialized()) {
        using sdk::ads::AdInfo;
        engine::Lifetime& owner = manager.GetLifetime();
        manager.GlobalLoadFailCallback.Add(owner, [this](RVAdManager*) {
            if (auto* a = Reporting()) a->RVLoadFail();
        });
        manager.GlobalShowCallback.Add(owner, [this](RVAdManager* m, const AdInfo& info) {
            if (auto* a = Reporting()) a->RVShow(m->CurrentPlacement(), m->ShowCount(), info.NetworkName);
        });
        manager.GlobalShowFailCallback.Add(owner, [this](RVAdManager* m, const AdInfo& info) {
            if (auto* a = Reporting()) a->RVShowFail(m->CurrentPlacement(), info.NetworkName);
        });
        sdk::ads::AdMediation::Current().Rewarded.OnRevenuePaid.Add(owner, [this](const std::string& unit, const AdInfo& info) {
            if (auto* a = Reporting()) a->TrackAdRevenue(unit, info);
        });
    }
    // Comes after the subscriptions, so events raised during initialisation are heard, and runs
    // even when there is no front end.
    manager.Initialize();
}

// The old generation's core hears the same rewarded events and reports them itself.
AnalyticFrontEnd* RvAdService::Reporting() const { return StartUpService::RedesignGroup() ? analytics : nullptr; }

bool RvAdService::Show(const std::string& placement, std::function<void()> rewardCallback, std::function<void()> hiddenCallback,
                       const std::optional<sdk::analytics::Reward>& reward, const engine::Json& additionalData) {
    // Published before the manager answers, so listeners hear it even when Show then returns
    // false.
    rvAdStarted->Publish(RvAdStartedSignal{});
    return manager.Show(placement, std::move(rewardCallback), std::move(hiddenCallback), reward, additionalData);
}

}  // namespace kinloom
