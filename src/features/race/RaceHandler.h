#pragma once
#include <functional>
#include <memory>

#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class AnalyticService;
class ProductService;
class RaceService;
class UIRoot;

// The lobby's race windows: the race button opens the one that fits the race's status; the result grants the
// reward of the player's rank and ends the race once shown.
class RaceHandler {
public:
    RaceHandler(UIRoot* uiRoot, RaceService& raceService, ProductService* productService, AnalyticService* analyticService);
    static std::unique_ptr<RaceHandler> Make(engine::di::LifetimeScope& scope);
    RaceHandler(const RaceHandler&) = delete;
    RaceHandler& operator=(const RaceHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void OnRaceButtonClicked();
    // Grants the reward of the player's rank before the window opens, then shows it; `onHide` when it closes.
    engine::Task<> ShowRaceResult(std::function<void()> onHide);
    // Any show of the offer uses up the automatic offer of that race.
    void OnRaceOfferShow();
    void OnRaceOfferJoinClicked();
    // Only a finished race ends, so a second result cannot grant again.
    void EndRace();

private:
    engine::Ref<UIRoot> uiRoot;
    RaceService* raceService;
    ProductService* productService;
    engine::Ref<AnalyticService> analyticService;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
