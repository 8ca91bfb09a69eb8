#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "features/challenges/DailyRewardClaims.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

// The newer generation's seven-day login reward on the game clock. It does not grant: the caller grants the
// items it showed and then records the claim with that same list (a new GetClaimReward draws new items).
class DailyRewardService {
public:
    void Initialize();

    bool CanClaim() const;
    bool CanClaim(const engine::DateTime& dateTime) const;
    int GetCurrentDayIndex() const { return _claims.GetCurrentDayIndex(); }
    std::vector<SimpleGameItem> GetClaimReward() const { return GetClaimReward(GetCurrentDayIndex()); }
    // The special items on the seventh day (index 6), else the normal ones.
    std::vector<SimpleGameItem> GetClaimReward(int dayIndex) const;
    // New draws of the remote generators; empty without one.
    std::vector<SimpleGameItem> GetSpecialReward() const;
    std::vector<SimpleGameItem> GetNormalReward() const;
    // False, with nothing written, when no claim is due: the caller then grants nothing.
    bool RecordClaimReward(int claimDayIndex, const std::vector<SimpleGameItem>& reward);
    bool RecordClaimReward(const std::vector<SimpleGameItem>& reward) { return RecordClaimReward(GetCurrentDayIndex(), reward); }
    // Restarts the 22-hour wait without moving the cycle.
    void RecordClaimTimestamp();

    engine::Callback<int, std::vector<SimpleGameItem>> ClaimedCallback;

private:
    DailyRewardClaims _claims;
};

}  // namespace kinloom
