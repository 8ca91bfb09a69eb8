#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "features/town/SimpleTownData.h"

namespace kinloom {

class TownData;
class TownPersonData;

// The calendar event's saved progress, kept as the event data of the calendar's state in the event record:
// the event town as last saved by its screen, the milestone gifts and days claimed, the flags and the random
// part of the day-gift seed.
struct CalendarEventProgressData {
    // Days are numbered 1 to this.
    static constexpr int kLastDay = 25;

    std::optional<SimpleTownData> TownData;
    std::vector<SimpleTownPersonData> PersonsData;
    std::vector<bool> IsGiftsClaimed;
    std::set<int> ClaimedCalendarDays;
    bool IsTutorialPopupShown = false;
    bool IsPremiumPurchased = false;
    bool BuildingBuildable = false;
    int RngSeed = 0;
    // A level was completed while the event ran.
    bool FirstLevelMedalLevel = false;
    // The guaranteed event currency of a first day claim was paid.
    bool FirstCalendarMedalReward = false;

    CalendarEventProgressData() = default;
    explicit CalendarEventProgressData(int seed) : RngSeed(seed) {}

    bool IsGiftClaimed(int index) const {
        return index >= 0 && static_cast<size_t>(index) < IsGiftsClaimed.size() && IsGiftsClaimed[static_cast<size_t>(index)];
    }
    // Grows the list to reach the index; a negative index is ignored.
    void SetIsGiftClaimed(int index, bool value);
    bool IsCalendarDayClaimed(int day) const { return ClaimedCalendarDays.count(day) > 0; }
    // Whether the day was not claimed before.
    bool SetCalendarDayAsClaimed(int day) { return ClaimedCalendarDays.insert(day).second; }
    void SetTownData(const kinloom::TownData& town);
    int GetTownBuiltCount() const { return TownData ? TownData->GetBuiltCount() : 0; }
    void SetPersonsData(const std::vector<TownPersonData>& persons);

    bool IsTownRewardClaimed() const { return TownData && TownData->IsClaimed; }
    bool IsTownRewardClaimable() const { return TownData && TownData->IsComplete && !TownData->IsClaimed; }

    // Every field, always, in declaration order.
    engine::Json ToJson() const;
    // Keys matched by name; a missing or mistyped one keeps the default. None for a value that is no object.
    static std::optional<CalendarEventProgressData> FromJson(const engine::Json& j);
};

}  // namespace kinloom
