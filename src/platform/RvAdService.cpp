#include "platform/RvAdService.h"

#include "analytics/AnalyticFrontEnd.h"
#include "app/signals/RvAdStartedSignal.h"
#include "engine/MessageBus.h"

namespace kinloom {

void RvAdService::Initialize() {
    if (analytics && !manager.IsInitialized()) {
        using sdk::ads::AdInfo;
        engine::Lifetime& owner = manager.GetLifetime();
        manager._analyticManager = analytics;
        manager.GlobalLoadFailCallback.Add(owner, [this](RVAdManager*) { analytics->RVLoadFail(); });
        manager.GlobalShowCallback.Add(owner, [this](RVAdManager* m, const AdInfo& info) {
            analytics->RVShow(m->CurrentPlacement(), m->ShowCount(), info.NetworkName);
        });
        manager.GlobalShowFailCallback.Add(owner, [this](RVAdManager* m, const AdInfo& info) {
            analytics->RVShowFail(m->CurrentPlacement(), info.NetworkName);
        });
    }
    manager.Initialize();
}

bool RvAdService::Show(const std::string& placement, std::function<void()> rewardCallback, std::function<void()> hiddenCallback,
                       const std::optional<sdk::analytics::Reward>& reward, const engine::Json& additionalData) {
    rvAdStarted->Publish(RvAdStartedSignal{});
    return manager.Show(placement, std::move(rewardCallback), std::move(hiddenCallback), reward, additionalData);
}

}  // namespace kinloom
