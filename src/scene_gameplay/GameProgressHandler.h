#pragma once
#include "engine/Ref.h"

namespace kinloom {

class AnalyticService;
class CurrencyService;
class DailyChallengeService;
class GameDataHolder;
class GameplayRewardHandler;
class ProgressService;
class RaceService;

// Writes a won level into lasting progress, by mode: the next main level number (and the won level into the
// running race), the story's stars or the daily challenge's won day, and adds what the level pays to the
// balances. Called once per won level, in the frame the victory window starts loading.
class GameProgressHandler {
public:
    GameProgressHandler(GameDataHolder& holder, ProgressService& progressService, CurrencyService& currencyService,
                        GameplayRewardHandler& rewardHandler, DailyChallengeService& dailyChallengeService,
                        AnalyticService* analyticService, RaceService* raceService = nullptr);

    // Any other mode writes nothing.
    void Progress();
    void ProgressLevel();
    // The rewards come from the story's record as it was at launch, so the win is recorded first.
    void ProgressStoryLevel();
    // The level's own reward list, for the launched date or today's.
    void ProgressDailyChallenge();

private:
    GameDataHolder* holder;
    ProgressService* progressService;
    CurrencyService* currencyService;
    GameplayRewardHandler* rewardHandler;
    DailyChallengeService* dailyChallengeService;
    // A component of the boot scene.
    engine::Ref<AnalyticService> analyticService;
    RaceService* raceService;
};

}  // namespace kinloom
