#pragma once
#include <algorithm>
#include <span>

namespace kinloom::milestones {

// The counts at which the analytics services hear of a milestone; every other count is none. `listLength`
// is the length of the attribution service's per-count token list, which ends at or after the last count.
struct Milestones {
    std::span<const int> counts;
    int listLength;

    bool Has(int count) const { return std::find(counts.begin(), counts.end(), count) != counts.end(); }
};

inline constexpr int kLevelCounts[] = {1, 3, 5, 10, 15, 20, 25, 40, 50, 60, 70, 80, 90, 100, 110};
inline constexpr int kChallengeCounts[] = {4, 5, 7, 10, 15};
inline constexpr int kDailyWinCounts[] = {6, 11, 15, 20, 30};
inline constexpr int kUnlockedStoryCounts[] = {5, 8, 15, 24};
inline constexpr int kRaceJoinCounts[] = {3, 5, 7};
inline constexpr int kInterstitialCounts[] = {5, 10, 15, 20, 25, 30};
inline constexpr int kRewardedCounts[] = {1, 2, 3, 5, 10, 15, 20};

inline constexpr Milestones kLevels{kLevelCounts, 110};
inline constexpr Milestones kChallenges{kChallengeCounts, 15};
// The game analytics service has no milestone for daily wins.
inline constexpr Milestones kDailyWins{kDailyWinCounts, 30};
inline constexpr Milestones kUnlockedStories{kUnlockedStoryCounts, 25};
inline constexpr Milestones kRaceJoins{kRaceJoinCounts, 10};
inline constexpr Milestones kInterstitials{kInterstitialCounts, 30};
inline constexpr Milestones kRewarded{kRewardedCounts, 20};

}  // namespace kinloom::milestones
