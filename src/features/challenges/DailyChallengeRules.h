#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

class DailyChallengeMonthProgress;

// The daily challenge's rules over its month progress, one piece for both generations' managers: which days
// can be played, which play without an advertisement, which chest can be claimed, whether the pass can be
// bought, and which level a date plays. `now` is the game clock's.
class DailyChallengeRules {
public:
    using MonthOf = std::function<const DailyChallengeMonthProgress&(int month, int year)>;

    // Not won, and no later than the end of today unless the month has the pass.
    static bool IsPlayable(const DailyChallengeMonthProgress& progress, int day, const engine::DateTime& now);
    // The latest playable day of the progress's month, counting back from its last day.
    static std::optional<engine::DateTime> GetLatestPlayDate(const DailyChallengeMonthProgress& progress, const engine::DateTime& now);
    // The same over the current month and the `maxMonthDiff` months before it, newest first.
    static std::optional<engine::DateTime> GetLatestPlayDate(const MonthOf& monthOf, const engine::DateTime& now, int maxMonthDiff);
    // The month's pass; else today, unless `gateAfterPlay` is on and today was started before.
    static bool IsFreePlay(const DailyChallengeMonthProgress& progress, const engine::DateTime& date, const engine::DateTime& now,
                           bool gateAfterPlay);
    // The remote switch that makes every start of today after the first one need an advertisement.
    static bool IsGateAfterPlayOn();
    // Not claimed, and the month's wins reach the chest's count; false outside the list.
    static bool CanClaimChest(const DailyChallengeMonthProgress& progress, int index, const std::vector<int>& winCounts);
    // The first claimable chest, else -1.
    static int GetClaimableChestIndex(const DailyChallengeMonthProgress& progress, const std::vector<int>& winCounts);
    // The chests' win counts when the remote configuration gives none (or none that can be used).
    static constexpr int kDefaultChestWinCounts[] = {3, 10, 27};
    // How many entries of a remote milestone list (the wins of each chest, in order) apply to `slots` chests:
    // at most `slots`, the surplus logged; none when the list does not rise from 1 up (logged), so the local
    // counts stay.
    static size_t ApplicableMilestoneCount(const std::vector<int>& remoteWinCounts, size_t slots);
    // No pass yet and a day not won (the store's readiness is the caller's to add).
    static bool IsPassBuyable(const DailyChallengeMonthProgress& progress);
    // Entry (day of year - 1) mod the list's length; none for an empty list.
    static std::optional<std::string> GetLevelOfDate(const std::vector<std::string>& levels, const engine::DateTime& date);
    static bool IsSameDay(const engine::DateTime& a, const engine::DateTime& b);
    // What a won day pays: the remote daily-challenge coins, or nothing while they are 0.
    static std::vector<SimpleGameItem> WinRewards();
};

}  // namespace kinloom
