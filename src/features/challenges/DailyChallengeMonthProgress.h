#pragma once
#include <vector>

#include "engine/Json.h"

namespace engine {
class DateTime;
}

namespace kinloom {

// One month of the daily challenge: its pass, the chests claimed by index, and the days (of the month) won
// and played, each day at most once.
class DailyChallengeMonthProgress {
public:
    DailyChallengeMonthProgress() = default;
    DailyChallengeMonthProgress(int m, int y) : month(m), year(y) {}

    int month = 0;
    int year = 0;
    bool hasPass = false;
    std::vector<bool> isChestsClaimed;
    std::vector<int> wonDays;
    std::vector<int> playedDays;

    bool Is(int m, int y) const { return month == m && year == y; }
    int WonCount() const { return static_cast<int>(wonDays.size()); }
    bool IsWin(int day) const;
    bool IsWin(const engine::DateTime& date) const;
    bool IsPlayed(const engine::DateTime& date) const;
    void AddWonDay(const engine::DateTime& date);
    void AddPlayedDay(const engine::DateTime& date);
    // False outside the list.
    bool IsChestClaimed(int index) const;
    // Pads the list with unclaimed chests up to the index; a negative index is ignored.
    void SetIsChestClaimed(int index, bool value);

    engine::Json ToJson() const;
    // Fields that are missing or of another kind read as empty.
    static DailyChallengeMonthProgress FromJson(const engine::Json& j);
};

}  // namespace kinloom
