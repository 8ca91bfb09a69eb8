/*
 * Reports the egg hunt to the publisher's analytics as a single live-ops mission: started,
 * stepped, completed or failed. Each event pairs the mission from HuntMission with the data from
 * GetAdditionalData and sends both at once. Nothing is remembered between calls, so the caller
 * decides which step is the final one and keeps events from being sent twice.
 */
#include "features/seasonal/EasterEventAnalytics.h"

#include <nlohmann/json.hpp>

#include "game/GameConstants.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "sdk/analytics/AnalyticsSdks.h"

namespace kinloom {

namespace {
// The reward's product is filled just for claims, which pass an item; the pointer is read during
// the call and not kept.
sdk::analytics::Mission HuntMission(const GameItem* item = nullptr) {
    sdk::analytics::Mission m{std::string(GameConstants::MissionTypeLiveOps), EasterEventAnalytics::EventName, "1", {}};
    if (item) m.reward.product = GameItemExtension::ToAnalyticsProduct(*item);
    return m;
}
const char* TrackMilestone(EventRewardType type) {
    return type == EventRewardType::Premium ? EasterEventAnalytics::MilestonePremium : EasterEventAnalytics::MilestoneBasic;
}
sdk::analytics::PublisherAnalyticsSdk& Out() { return sdk::analytics::PublisherAnalyticsSdk::Current(); }
}  // namespace

// The step sits in an inner object under the live-ops key. Step 3 with a milestone gives two inner
// entries; an empty milestone leaves its entry out instead of sending an empty string.
engine::Json EasterEventAnalytics::GetAdditionalData(int step, const std::string& milestone) {
    engine::Json d{{Step, step}};
    if (!milestone.empty()) d[Milestone] = milestone;
    return engine::Json{{std::string(GameConstants::ParamLiveOpsData), d}};
}

void EasterEventAnalytics::EventStarted() { Out().MissionStarted(HuntMission(), GetAdditionalData(0, {})); }
void EasterEventAnalytics::EventMilestoneReached(int step) { Out().MissionStep(HuntMission(), GetAdditionalData(step, MilestoneProgress)); }
void EasterEventAnalytics::FinalMilestoneReached(int step) {
    Out().MissionCompleted(HuntMission(), GetAdditionalData(step, MilestoneProgress));
}
void EasterEventAnalytics::EventMilestoneClaimed(int step, const GameItem& item, EventRewardType rewardType) {
    Out().MissionStep(HuntMission(&item), GetAdditionalData(step, TrackMilestone(rewardType)));
}
// Completes the mission as FinalMilestoneReached does, but names the claimed track and carries its
// reward.
void EasterEventAnalytics::FinalMilestonesCompleted(int step, const GameItem& item, EventRewardType rewardType) {
    Out().MissionCompleted(HuntMission(&item), GetAdditionalData(step, TrackMilestone(rewardType)));
}
void EasterEventAnalytics::EventFailed(int step) { Out().MissionFailed(HuntMission(), GetAdditionalData(step, {})); }

}  // namespace kinloom
