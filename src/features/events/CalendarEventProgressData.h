#pragma once
#include <optional>
#include <string>

namespace kinloom {

// What the calendar's progress keeps of its event town.
struct SimpleTownData {
    std::string TownId;
    bool IsComplete = false;
    bool IsClaimed = false;
    int BirthCount = 0;
};

// The calendar event's progress, as far as the home screen reads it: the event town as last saved by its
// screen and whether a building can be built now.
struct CalendarEventProgressData {
    std::optional<SimpleTownData> TownData;
    bool BuildingBuildable = false;
    // A level was completed while the event ran.
    bool FirstLevelMedalLevel = false;

    bool IsTownRewardClaimed() const { return TownData && TownData->IsClaimed; }
    bool IsTownRewardClaimable() const { return TownData && TownData->IsComplete && !TownData->IsClaimed; }
};

}  // namespace kinloom
