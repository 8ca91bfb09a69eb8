/*
 * Records one month's won and played days and claimed chests, and converts them to and from JSON.
 * Days are bare day numbers, so a date is matched by its day alone and the caller has to pick the
 * record of the right month first. Additions and loaded lists both go through AddOnce, which lets
 * WonCount() simply take the list's size.
 */
#include "features/challenges/DailyChallengeMonthProgress.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"

namespace kinloom {

namespace {
bool Contains(const std::vector<int>& days, int day) { return std::find(days.begin(), days.end(), day) != days.end(); }
void AddOnce(std::vector<int>& days, int day) {
    if (!Contains(days, day)) days.push_back(day);
}
// Entries that do not read as integers are skipped and repeats collapse, so 3, 3, null, 5 loads as
// 3, 5.
std::vector<int> Days(const engine::Json& j, std::string_view key) {
    std::vector<int> days;
    for (const auto& v : engine::json::GetArray(j, key))
        if (auto day = engine::json::TryInt(v)) AddOnce(days, *day);
    return days;
}
}  // namespace

bool DailyChallengeMonthProgress::IsWin(int day) const { return Contains(wonDays, day); }
bool DailyChallengeMonthProgress::IsWin(const engine::DateTime& date) const { return IsWin(date.Day()); }
bool DailyChallengeMonthProgress::IsPlayed(const engine::DateTime& date) const { return Contains(playedDays, date.Day()); }
void DailyChallengeMonthProgress::AddWonDay(const engine::DateTime& date) { AddOnce(wonDays, date.Day()); }
void DailyChallengeMonthProgress::AddPlayedDay(const engine::DateTime& date) { AddOnce(playedDays, date.Day()); }

bool DailyChallengeMonthProgress::IsChestClaimed(int index) const {
    // The range tests come first, so a chest beyond the stored list reads as unclaimed instead of
    // indexing past its end.
    return index >= 0 && index < static_cast<int>(isChestsClaimed.size()) && isChestsClaimed[static_cast<size_t>(index)];
}

void DailyChallengeMonthProgress::SetIsChestClaimed(int index, bool value) {
    if (index < 0) return;
    // The list only grows: setting index 2 on an empty list stores two unclaimed chests and then
    // the value.
    if (index >= static_cast<int>(isChestsClaimed.size())) isChestsClaimed.resize(static_cast<size_t>(index) + 1, false);
    isChestsClaimed[static_cast<size_t>(index)] = value;
}

engine::Json DailyChallengeMonthProgress::ToJson() const {
    engine::Json chests = engine::Json::array();
    for (bool claimed : isChestsClaimed) chests.push_back(claimed);
    // These keys have to match the ones FromJson reads, or saved progress loads as empty.
    return {{"month", month}, {"year", year}, {"has_pass", hasPass}, {"is_chests_claimed", chests},
            {"won_days", wonDays}, {"played_days", playedDays}};
}

DailyChallengeMonthProgress DailyChallengeMonthProgress::FromJson(const engine::Json& j) {
    DailyChallengeMonthProgress p(engine::json::GetInt(j, "month"), engine::json::GetInt(j, "year"));
    p.hasPass = engine::json::GetBool(j, "has_pass");
    // An unreadable flag becomes false instead of being skipped, since skipping would shift the
    // later chests to a lower index.
    for (const auto& v : engine::json::GetArray(j, "is_chests_claimed")) p.isChestsClaimed.push_back(engine::json::TryBool(v).value_or(false));
    p.wonDays = Days(j, "won_days");
    p.playedDays = Days(j, "played_days");
    return p;
}

}  // namespace kinloom
