/*
 * Decides, from a month's progress and a given time, what can be played, claimed or bought,
 * without keeping any state of its own. The latest-date searches rest on IsPlayable, and the chest
 * search on CanClaimChest, so a single check and its search cannot disagree. Two functions also
 * read the configuration: the gate switch and the coin reward.
 */
#include "features/challenges/DailyChallengeRules.h"

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "features/challenges/DailyChallengeMonthProgress.h"
#include "foundation/config/DataEditor.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {

// {3, 10, 27} becomes "3, 10, 27", for the log.
std::string Join(const std::vector<int>& counts) {
    std::string text;
    for (int c : counts) text += (text.empty() ? "" : ", ") + std::to_string(c);
    return text;
}

}  // namespace

bool DailyChallengeRules::IsPlayable(const DailyChallengeMonthProgress& progress, int day, const engine::DateTime& now) {
    if (progress.IsWin(day)) return false;
    if (progress.hasPass) return true;
    // Compares the day's midnight with the end of today: on 5 March the 5th passes and the 6th
    // does not.
    return engine::DateTime(progress.year, progress.month, day).Ticks() <= DateTimeExtension::NewMaxTime(now).Ticks();
}

std::optional<engine::DateTime> DailyChallengeRules::GetLatestPlayDate(const DailyChallengeMonthProgress& progress, const engine::DateTime& now) {
    if (progress.month < 1 || progress.month > 12 || progress.year < 1) return std::nullopt;
    // With the pass, days still to come count too: on 5 March, with the 31st not won, the answer
    // is 31 March.
    for (int day = engine::DateTime::DaysInMonth(progress.year, progress.month); day >= 1; --day)
        if (IsPlayable(progress, day, now)) return engine::DateTime(progress.year, progress.month, day);
    return std::nullopt;
}

std::optional<engine::DateTime> DailyChallengeRules::GetLatestPlayDate(const MonthOf& monthOf, const engine::DateTime& now, int maxMonthDiff) {
    // Starts on day 1, which every month has, so stepping back never has to adjust the day. In
    // January 2025 a maxMonthDiff of 2 looks at January 2025, December 2024 and November 2024.
    engine::DateTime month(now.Year(), now.Month(), 1);
    for (int i = 0; i <= maxMonthDiff; ++i, month = month.AddMonths(-1))
        if (auto date = GetLatestPlayDate(monthOf(month.Month(), month.Year()), now)) return date;
    return std::nullopt;
}

bool DailyChallengeRules::IsFreePlay(const DailyChallengeMonthProgress& progress, const engine::DateTime& date, const engine::DateTime& now,
                                     bool gateAfterPlay) {
    if (progress.hasPass) return true;
    // Without the pass, any other day is never free, whether it was played before or not.
    if (!IsSameDay(date, now)) return false;
    return !gateAfterPlay || !progress.IsPlayed(date);
}

bool DailyChallengeRules::IsGateAfterPlayOn() {
    auto general = DataEditor::Economy::General;
    return general && general->RVGateCalendarAfterPlay;
}

bool DailyChallengeRules::CanClaimChest(const DailyChallengeMonthProgress& progress, int index, const std::vector<int>& winCounts) {
    // The range is checked before the cast, as a negative index would turn into a huge size_t.
    if (index < 0 || index >= static_cast<int>(winCounts.size())) return false;
    return !progress.IsChestClaimed(index) && progress.WonCount() >= winCounts[static_cast<size_t>(index)];
}

// With 12 wins, counts of 3, 10 and 27 and chest 0 claimed, the result is 1; once chest 1 is
// claimed too it is -1.
int DailyChallengeRules::GetClaimableChestIndex(const DailyChallengeMonthProgress& progress, const std::vector<int>& winCounts) {
    for (int i = 0; i < static_cast<int>(winCounts.size()); ++i)
        if (CanClaimChest(progress, i, winCounts)) return i;
    return -1;
}

// For three slots, {3, 10, 27} gives 3, {3, 10, 10} gives 0, and {0, 5} gives 0 because the first
// count must exceed 0. The whole list is checked, so a bad entry beyond the slots rejects it as
// well.
size_t DailyChallengeRules::ApplicableMilestoneCount(const std::vector<int>& remoteWinCounts, size_t slots) {
    int previous = 0;
    for (int count : remoteWinCounts) {
        // A chest that opens no later than the one before would never be reached in order, or open at once.
        if (count <= previous) {
            engine::Log::Error("DailyChallenge", "The remote chest win counts " + Join(remoteWinCounts) + " do not rise; the local ones stay");
            return 0;
        }
        previous = count;
    }
    if (remoteWinCounts.size() > slots)
        engine::Log::Warning("DailyChallenge", engine::Format("The remote chest list has {0} entries for {1} chests; the rest are left out",
                                                              static_cast<int>(remoteWinCounts.size()), static_cast<int>(slots)));
    return std::min(remoteWinCounts.size(), slots);
}

// The month is tested before DaysInMonth needs it. Days still to come count as not won, so only a
// fully won month ends the offer.
bool DailyChallengeRules::IsPassBuyable(const DailyChallengeMonthProgress& progress) {
    if (progress.hasPass || progress.month < 1 || progress.month > 12) return false;
    for (int day = engine::DateTime::DaysInMonth(progress.year, progress.month); day >= 1; --day)
        if (!progress.IsWin(day)) return true;
    return false;
}

std::optional<std::string> DailyChallengeRules::GetLevelOfDate(const std::vector<std::string>& levels, const engine::DateTime& date) {
    if (levels.empty()) return std::nullopt;
    // 1 January takes entry 0. With 50 levels, 1 March 2025 is day 60 and takes 59 % 50 = 9; in a
    // leap year the same date is day 61 and takes entry 10.
    return levels[static_cast<size_t>(date.DayOfYear() - 1) % levels.size()];
}

bool DailyChallengeRules::IsSameDay(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

std::vector<SimpleGameItem> DailyChallengeRules::WinRewards() {
    const int coins = EconomyDataService::GetDailyChallengeCoinReward();
    // An amount of 0 or less gives an empty list, not an item worth nothing.
    if (coins > 0) return {SimpleGameItem::Coins(coins)};
    return {};
}

}  // namespace kinloom
