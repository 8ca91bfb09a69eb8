/*
 * Keeps the time of the last claim and the number of claims in the preferences, with copies in
 * memory. Load has to run before the other methods, since CanClaim and the day index work on those
 * copies.
 */
#include "features/challenges/DailyRewardClaims.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace kinloom {

namespace {
engine::Prefs& Prefs() { return engine::Prefs::Current(); }
}  // namespace

void DailyRewardClaims::Load(int64_t nowEpoch) {
    if (Prefs().HasKey(kPrefKeyLastClaimTimestamp)) {
        _lastClaimTimestamp = Prefs().GetInt(kPrefKeyLastClaimTimestamp);
    } else {
        // As if claimed so long ago that the first reward comes kFirstTimeHourClaim hours from now.
        _lastClaimTimestamp = static_cast<int32_t>(nowEpoch + (kFirstTimeHourClaim * 3600 - kClaimInterval));
        Prefs().SetInt(kPrefKeyLastClaimTimestamp, _lastClaimTimestamp);
        Prefs().Save();
    }
    _claimCount = Prefs().GetInt(kPrefKeyClaimCount, 0);
}

bool DailyRewardClaims::RecordClaim(int64_t nowEpoch) {
    if (!CanClaim(nowEpoch)) {
        engine::Log::Warning("DailyReward", "no claim is due: nothing recorded or granted");
        return false;
    }
    // The count itself never wraps: going from 6 to 7 moves the day index from 6 back to 0.
    _claimCount += 1;
    _lastClaimTimestamp = static_cast<int32_t>(nowEpoch);
    Prefs().SetInt(kPrefKeyClaimCount, _claimCount);
    Prefs().SetInt(kPrefKeyLastClaimTimestamp, _lastClaimTimestamp);
    Prefs().Save();
    return true;
}

// Does not ask whether a claim is due.
void DailyRewardClaims::RecordClaimTimestamp(int64_t nowEpoch) {
    _lastClaimTimestamp = static_cast<int32_t>(nowEpoch);
    Prefs().SetInt(kPrefKeyLastClaimTimestamp, _lastClaimTimestamp);
    Prefs().Save();
}

}  // namespace kinloom
