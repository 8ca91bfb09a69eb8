#pragma once
#include "analytics/AttributionAnalyticClient.h"
#include "platform/AttributionManager.h"

namespace kinloom {

// The newer generation's start of the attribution SDK, by the start-up once the mediation SDK is up; the
// attribution analytics client holds its events until it reports.
class AttributionService : public AttributionStarter {
public:
    void Initialize() { manager_.Initialize(); }
    void InitAttribution(const std::string& token) { manager_.InitAttribution(token); }
    bool IsInitialized() const override { return manager_.IsInitialized(); }
    engine::Callback<>& InitializedCallback() override { return manager_.InitializedCallback; }
    engine::Lifetime& GetLifetime() override { return manager_.GetLifetime(); }

private:
    AttributionManager manager_;
};

}  // namespace kinloom
