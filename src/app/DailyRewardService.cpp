/*
 * Connects the claim state in _claims with the game clock and the remote reward generators.
 * Initialize loads that state for the current time, and the later checks and claims work on it.
 * Drawing a reward changes no claim; only the two Record methods do.
 */
#include "app/DailyRewardService.h"

#include "app/Clock.h"
#include "engine/Log.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {
int64_t NowEpoch() { return DateTimeExtension::ToEpoch(Clock::Now()); }
}  // namespace

void DailyRewardService::Initialize() { _claims.Load(NowEpoch()); }

bool DailyRewardService::CanClaim() const { return CanClaim(Clock::Now()); }

bool DailyRewardService::CanClaim(const engine::DateTime& dateTime) const {
    return _claims.CanClaim(DateTimeExtension::ToEpoch(dateTime));
}

std::vector<SimpleGameItem> DailyRewardService::GetClaimReward(int dayIndex) const {
    return DailyRewardClaims::IsSpecialDay(dayIndex) ? GetSpecialReward() : GetNormalReward();
}

std::vector<SimpleGameItem> DailyRewardService::GetSpecialReward() const {
    std::vector<SimpleGameItem> items;
    // A false result is only logged, so the caller still gets a list and the day can be claimed.
    if (!EconomyDataService::GetSpecialDailyReward(items)) engine::Log::Warning("DailyReward", "no special reward generator: an empty day");
    return items;
}

std::vector<SimpleGameItem> DailyRewardService::GetNormalReward() const {
    std::vector<SimpleGameItem> items;
    if (!EconomyDataService::GetDailyLoginReward(items)) engine::Log::Warning("DailyReward", "no reward generator: an empty day");
    return items;
}

// A refused claim returns before the callback, so listeners hear only of recorded ones. The day
// index goes to listeners alone; the shorter overload reads it before the claim is recorded.
bool DailyRewardService::RecordClaimReward(int claimDayIndex, const std::vector<SimpleGameItem>& reward) {
    if (!_claims.RecordClaim(NowEpoch())) return false;
    ClaimedCallback.Invoke(claimDayIndex, reward);
    return true;
}

void DailyRewardService::RecordClaimTimestamp() { _claims.RecordClaimTimestamp(NowEpoch()); }

}  // namespace kinloom
