/*
 * Exposes the repository's two level lists and tracks how far star rewards have been claimed.
 * Progress is a single saved number, the star count last claimed, which is compared with the
 * collected stars.
 */
#include "app/StoryService.h"

#include "app/LocalReposService.h"
#include "features/challenges/ChallengeStarPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {
ChallengeStarPersonalData& StarRecord() { return PersonalDataManager::Instance().GetPersonalData<ChallengeStarPersonalData>(); }
}  // namespace

StoryService::StoryService(LocalReposService& repos) : localReposService(repos) {}

const std::vector<StoryLevel>* StoryService::ClassicList() const {
    const LocalReposService* repos = localReposService.Get();
    // The list stays owned by the repository; null means the repository is gone, not that the list
    // is empty.
    return repos ? &repos->_levelPrefabs : nullptr;
}

const std::vector<StoryLevel>* StoryService::GraphList() const {
    const LocalReposService* repos = localReposService.Get();
    return repos ? &repos->_levelGraphPrefabs : nullptr;
}

std::vector<SimpleGameItem> StoryService::GetStarRewards() const { return {SimpleGameItem::Coins(EconomyDataService::GetStarReward())}; }

bool StoryService::IsStarClaimable() const { return StarRecord().LastClaimedStar() < GetCollectedStarCount(); }

void StoryService::MarkStarsClaimed(int starCount) {
    // The saved count only rises: after 5, marking 3 returns without saving, while marking 7
    // stores 7.
    if (StarRecord().LastClaimedStar() >= starCount) return;
    StarRecord().SetLastClaimedStar(starCount);
    PersonalDataManager::Instance().SavePersonalData<ChallengeStarPersonalData>();
}

}  // namespace kinloom
