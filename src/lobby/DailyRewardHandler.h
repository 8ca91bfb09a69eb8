#pragma once
#include <memory>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class AnalyticService;
class DailyRewardService;
class ProductService;
class RvAdService;
class UIRoot;

// The lobby's claim of the login reward: the daily reward window's buttons collect the day's rewards once, or
// doubled after a rewarded advertisement.
class DailyRewardHandler {
public:
    static constexpr const char* DoublePlacement = "double_daily_reward";

    DailyRewardHandler(UIRoot* uiRoot, DailyRewardService& dailyRewardService, RvAdService* rvAdService,
                       ProductService* productService, AnalyticService* analyticService);
    static std::unique_ptr<DailyRewardHandler> Make(engine::di::LifetimeScope& scope);
    DailyRewardHandler(const DailyRewardHandler&) = delete;
    DailyRewardHandler& operator=(const DailyRewardHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Multiplier 1 claims at once; a higher one only in the reward of an advertisement (the information
    // window when none is ready, and the reward window stays as it is).
    void Collect(int dayIndex, std::vector<SimpleGameItem> rewards, int multiplier);
    // Records and grants the claim at once; the window animates, hides and hands on to the popup chain.
    void CollectDailyReward(int dayIndex, const std::vector<SimpleGameItem>& rewards, int multiplier);
    void OpenAdInfoWindow();

private:
    engine::Ref<UIRoot> uiRoot;
    DailyRewardService* dailyRewardService;
    RvAdService* rvAdService;
    ProductService* productService;
    engine::Ref<AnalyticService> analyticService;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
