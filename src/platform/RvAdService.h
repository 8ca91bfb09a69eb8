#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Json.h"
#include "platform/MediationRVAdManager.h"
#include "sdk/analytics/Product.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class AnalyticFrontEnd;

// The newer generation's rewarded advertisements, over the same ad layer and show count as the old manager:
// whether one is ready, and showing one for a placement with the reward's continuation.
class RvAdService {
public:
    explicit RvAdService(engine::MessageBus& rvAdStarted, AnalyticFrontEnd* analytics = nullptr)
        : rvAdStarted(&rvAdStarted), analytics(analytics) {}

    // The manager, and the analytics of its ads: load failure, display with its count, display failure, revenue.
    void Initialize();
    bool IsReady() const { return manager.IsReady(); }
    // Publishes RvAdStartedSignal, then asks the layer; `rewardCallback` runs when the player earns the reward,
    // `hiddenCallback` once the advertisement is gone. False when the layer refuses (neither then runs).
    bool Show(const std::string& placement, std::function<void()> rewardCallback, std::function<void()> hiddenCallback = {},
              const std::optional<sdk::analytics::Reward>& reward = {}, const engine::Json& additionalData = {});
    const std::string& CurrentPlacement() const { return manager.CurrentPlacement(); }

private:
    // The front end while the newer generation runs, else none.
    AnalyticFrontEnd* Reporting() const;

    engine::MessageBus* rvAdStarted;
    AnalyticFrontEnd* analytics;
    MediationRVAdManager manager;
};

}  // namespace kinloom
