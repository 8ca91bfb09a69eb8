#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "features/challenges/ChallengeStarMilestone.h"

namespace kinloom {

// The star milestones over the stars of challenges and stories together: which milestone the bar shows,
// what is claimable, and the claim ("ChallengeStar.dat" keeps the star count paid up to).
class GameChallengeStarManager {
public:
    using Bounds = std::pair<int, int>;

    // The "challengeStars" member of the game manager settings: {"milestones": [{"id", "starReq",
    // "hardCurrencyReward"}...]}. An empty list is logged: the bar then has no gift and nothing is claimable.
    void LoadSettings(const engine::Json& settings);
    void SetMilestones(std::vector<ChallengeStarMilestone> milestones);
    const std::vector<ChallengeStarMilestone>& Milestones() const { return _milestones; }

    // The cached count starts at the collected one.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // The count the menus last showed, for the run.
    static int CacheStarCount();
    static void SetCacheStarCount(int value);

    // Challenge stars plus story stars.
    int GetCollectedStarCount() const;
    int LastClaimedStar() const;
    // Cumulative: a milestone's lower bound is the sum of the requirements before it.
    const std::vector<Bounds>& GetMilestoneBounds() const { return _milestoneBoundCaches; }
    Bounds GetMilestoneBounds(const std::string& milestoneId) const;
    // The last milestone whose lower bound is at most `starCount`; none without milestones.
    const ChallengeStarMilestone* GetMilestone(int starCount) const;
    // The milestone holding the last claimed star, whatever count is passed.
    const ChallengeStarMilestone* GetBarMilestone(int starCount) const;
    bool HasRewardLeft() const;
    // In order: upper bound at most the collected stars and above the last claimed star.
    std::vector<ChallengeStarMilestone> GetClaimableMilestones() const;
    // Every claimable milestone paying the remote star reward.
    ChallengeStarReward GetClaimableReward() const;
    // The last claimed star moves to the lower bound of the milestone holding the collected stars (its upper
    // bound once they reach it), if that is higher; saved then.
    void MarkClaimed();

private:
    std::vector<ChallengeStarMilestone> _milestones;
    std::vector<Bounds> _milestoneBoundCaches;
    bool _isInitialized = false;
};

}  // namespace kinloom
