#pragma once
#include <functional>
#include <memory>

#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "features/race/RaceStatus.h"

namespace engine {
class MessageBus;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class AnalyticService;
class CurrencyService;
class LocalReposService;
class ProductService;
class ProgressService;
class RaceData;
class RaceService;
class RvAdService;
class UIRoot;

// The lobby's race: the race button opens the window of the race's status; the join pays (free, coins or an
// advertisement) and plays the matchmaking; the result grants the reward of the player's rank once; a rewarded
// advertisement skips the cooldown.
class RaceHandler {
public:
    static constexpr const char* JoinPlacement = "join_race";
    static constexpr const char* SkipPlacement = "skip_race_cooldown";

    struct Services {
        UIRoot* uiRoot = nullptr;
        RaceService* raceService = nullptr;
        ProductService* productService = nullptr;
        AnalyticService* analyticService = nullptr;
        RvAdService* rvAdService = nullptr;
        CurrencyService* currencyService = nullptr;
        ProgressService* progressService = nullptr;
        LocalReposService* localRepos = nullptr;
        engine::MessageBus* openOutOfCoins = nullptr;
    };

    explicit RaceHandler(const Services& services);
    static std::unique_ptr<RaceHandler> Make(engine::di::LifetimeScope& scope);
    RaceHandler(const RaceHandler&) = delete;
    RaceHandler& operator=(const RaceHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Refreshes the race, then opens the window of its status.
    void OnRaceButtonClicked();
    // Locked: the unlock level; Ready: the join offer; InProgress: the standings; Finished: the result; in or
    // over the cooldown: the cooldown. Nothing for any other status.
    void ShowWindowFor(RaceStatus status);
    // Takes the result of a finished race not yet ended (reward granted, race ended, both saved, reported)
    // before the window opens, then shows it. Any other race grants nothing and `onHide` runs at once.
    engine::Task<> ShowRaceResult(std::function<void()> onHide);
    // Any show of the offer uses up the automatic offer of that race.
    void OnRaceOfferShow();
    // Pays by the race's price and joins; a race no longer open to joining takes nothing.
    void OnRaceOfferJoinClicked();
    void JoinRace();
    void SkipCooldown();
    void SkipRaceCooldown();
    // Only a finished race ends, so a second result cannot grant again.
    void EndRace();

private:
    engine::Task<> ShowLocked();
    engine::Task<> ShowUnlocked();
    engine::Task<> ShowProgress();
    engine::Task<> ShowRaceCooldown();
    engine::Task<> AnimateShowMatchmaking();
    void OpenAdInfoWindow();
    int LevelNumber() const;

    engine::Ref<UIRoot> uiRoot;
    RaceService* raceService;
    ProductService* productService;
    engine::Ref<AnalyticService> analyticService;
    RvAdService* rvAdService;
    CurrencyService* currencyService;
    ProgressService* progressService;
    engine::Ref<LocalReposService> localRepos;
    engine::MessageBus* openOutOfCoins;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
