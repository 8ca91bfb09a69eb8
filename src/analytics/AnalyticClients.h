#pragma once
#include "analytics/BaseAnalyticClient.h"
#include "analytics/PublisherAnalyticClient.h"

namespace kinloom {

// Kind 0: plays become progression events ("level_007", "sublevel_02"), everything else a design event.
class GameAnalyticClient : public BaseAnalyticClient {
public:
    AnalyticType Type() const override { return AnalyticType::Game; }
    void Initialize() override;

protected:
    void Send(const AnalyticEvent& event) override;
};

// Kind 3: one named event with snake-case parameters (booleans as 1 and 0, item bags as JSON text).
class MobileAnalyticClient : public BaseAnalyticClient {
public:
    AnalyticType Type() const override { return AnalyticType::Mobile; }
    void Initialize() override;

protected:
    void Send(const AnalyticEvent& event) override;
};

// "LevelStart" -> "level_start", "IAPPurchase" -> "iap_purchase", "levelNum" -> "level_num".
std::string SnakeCase(const std::string& name);

}  // namespace kinloom
