#pragma once
#include "analytics/AttributionAnalyticClient.h"
#include "platform/AttributionManager.h"

namespace kinloom {

// The old generation's attribution manager as the attribution client's starter (its scene-data reference).
class AttributionManagerStarter : public AttributionStarter {
public:
    explicit AttributionManagerStarter(AttributionManager& manager) : manager_(manager) {}
    bool IsInitialized() const override { return manager_.IsInitialized(); }
    engine::Callback<>& InitializedCallback() override { return manager_.InitializedCallback; }
    engine::Lifetime& GetLifetime() override { return manager_.GetLifetime(); }

private:
    AttributionManager& manager_;
};

}  // namespace kinloom
