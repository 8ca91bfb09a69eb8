#pragma once
#include <string>

#include "engine/Json.h"
#include "features/seasonal/TownCollectEventProgressData.h"

namespace kinloom {

class GameItem;

// The egg hunt's mission events for the publisher's analytics: mission "1" named "easter24_event" of type
// "live_ops", with {"live_ops_data": {"step", "milestone"?}}.
class EasterEventAnalytics {
public:
    static constexpr const char* EventName = "easter24_event";
    static constexpr const char* Step = "step";
    static constexpr const char* Milestone = "milestone";
    static constexpr const char* MilestoneBasic = "basic";
    static constexpr const char* MilestonePremium = "premium";
    static constexpr const char* MilestoneProgress = "progress";

    static void EventStarted();
    static void EventMilestoneReached(int step);
    static void FinalMilestoneReached(int step);
    static void EventMilestoneClaimed(int step, const GameItem& item, EventRewardType rewardType);
    static void FinalMilestonesCompleted(int step, const GameItem& item, EventRewardType rewardType);
    static void EventFailed(int step);
    // The milestone only when not empty.
    static engine::Json GetAdditionalData(int step, const std::string& milestone);
};

}  // namespace kinloom
