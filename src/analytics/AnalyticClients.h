#pragma once
#include <functional>
#include <map>

#include "analytics/BaseAnalyticClient.h"

namespace kinloom {

// Kind 0: plays become progression events ("level_007", "sublevel_02"), everything else a design event.
class GameAnalyticClient : public BaseAnalyticClient {
public:
    AnalyticType Type() const override { return AnalyticType::Game; }
    void Initialize() override;

protected:
    void Send(const AnalyticEvent& event) override;
};

// Kind 2: the publisher SDK's typed operations, with the run's statistics attached to level, challenge,
// daily-challenge and story events.
class PublisherAnalyticClient : public BaseAnalyticClient {
public:
    AnalyticType Type() const override { return AnalyticType::Publisher; }
    void Initialize() override;
    // The run statistics of the level being played (the game's RuntimeData supplies them).
    std::function<engine::Json()> additionalData;

protected:
    void Send(const AnalyticEvent& event) override;

private:
    // The attempt of each main level being played, counted from its starts in this run.
    std::map<int, int> attempts_;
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
