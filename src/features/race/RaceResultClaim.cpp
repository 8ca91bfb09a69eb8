/*
 * Turns a finished race into a claim that stands on its own: Take copies what the result window
 * and the report need, and Report works from those copies alone.
 */
#include "features/race/RaceResultClaim.h"

#include "analytics/BaseAnalyticClient.h"
#include "features/race/RaceData.h"
#include "features/race/RaceRecordKeeper.h"
#include "game/GameItemExtension.h"

namespace kinloom {

std::optional<RaceResultClaim> RaceResultClaim::Take(RaceRecordKeeper& keeper, const std::function<void(const GameItem&)>& grant) {
    const RaceData& race = keeper.GetCurrentRace();
    if (race.GetRaceStatus() != RaceStatus::Finished || race._isEnded) return std::nullopt;
    RaceResultClaim claim;
    claim.playerRank = race.GetPlayerRank();
    if (const GameItem* reward = race.GetRankReward(claim.playerRank)) {
        claim.hasReward = true;
        claim.reward = *reward;
    }
    claim.items = GameItemExtension::ToSimpleGameItems(claim.hasReward ? &claim.reward : nullptr);
    claim.finishCompleted = race.IsFinishCompleted();
    claim.secondsElapsed = race.SecondsElapsed();
    claim.levelsDone = race._playerLastCompleteLevel - race._startLevelNumber;
    claim.joinCount = keeper.JoinRaceCount();
    // The race is a reference into the live record, so everything is read before EndRace changes
    // it. The race is marked as ended only after the reward has been handed over. An empty grant
    // function is skipped, and the race still ends.
    if (claim.hasReward && grant) grant(claim.reward);
    keeper.EndRace();
    return claim;
}

void RaceResultClaim::Report(BaseAnalyticClient& client) const {
    if (finishCompleted) client.FinishRace(joinCount, playerRank, reward, secondsElapsed);
    else client.RaceExpired(joinCount, playerRank, reward, levelsDone);
}

}  // namespace kinloom
