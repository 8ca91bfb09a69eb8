#pragma once
#include <optional>
#include <set>
#include <string>

#include "features/town/SimpleTownData.h"

namespace kinloom {

// The calendar event's progress, as far as the menu reads it: the event town as last saved by its screen,
// whether a building can be built now, the claimed days (1 to 25) and whether the premium pass was bought.
struct CalendarEventProgressData {
    std::optional<SimpleTownData> TownData;
    bool BuildingBuildable = false;
    // A level was completed while the event ran.
    bool FirstLevelMedalLevel = false;
    std::set<int> ClaimedCalendarDays;
    bool IsPremiumPurchased = false;

    bool IsCalendarDayClaimed(int day) const { return ClaimedCalendarDays.count(day) > 0; }

    bool IsTownRewardClaimed() const { return TownData && TownData->IsClaimed; }
    bool IsTownRewardClaimable() const { return TownData && TownData->IsComplete && !TownData->IsClaimed; }
};

}  // namespace kinloom
