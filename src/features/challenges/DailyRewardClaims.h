#pragma once
#include <cstdint>

namespace kinloom {

// The seven-day login reward's rules, shared by both generations under the same two preference keys: the
// first reward opens 8 hours after the first start, each next one 22 hours after the last claim, and the
// seventh day of the cycle pays the special reward. Times are the callers' local epoch seconds.
class DailyRewardClaims {
public:
    static constexpr const char* kPrefKeyLastClaimTimestamp = "PrefKey_DailyReward_LastClaimTimestamp";
    static constexpr const char* kPrefKeyClaimCount = "PrefKey_DailyReward_ClaimCount";
    static constexpr int32_t kClaimInterval = 79'200;
    static constexpr int32_t kFirstTimeHourClaim = 8;
    static constexpr int kDays = 7;

    // Reads both keys; a first start writes a last claim 14 hours before now and flushes.
    void Load(int64_t nowEpoch);
    bool CanClaim(int64_t epoch) const { return epoch - _lastClaimTimestamp >= kClaimInterval; }
    // 0 to 6; only claims move it.
    int GetCurrentDayIndex() const { return ((_claimCount % kDays) + kDays) % kDays; }
    static bool IsSpecialDay(int dayIndex) { return dayIndex == kDays - 1; }
    // A claim now, only while one is due (a second press or a late advertisement reward of the same period
    // gets false and writes nothing); both keys written and flushed.
    bool RecordClaim(int64_t nowEpoch);
    // Restarts the wait without moving the cycle.
    void RecordClaimTimestamp(int64_t nowEpoch);

    int32_t LastClaimTimestamp() const { return _lastClaimTimestamp; }
    int32_t ClaimCount() const { return _claimCount; }

private:
    int32_t _lastClaimTimestamp = 0;
    int32_t _claimCount = 0;
};

}  // namespace kinloom
