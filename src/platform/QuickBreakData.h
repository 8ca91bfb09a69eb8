#pragma once

namespace kinloom {

// Quick-break numbers set from outside the configuration record. Only the first Override counts.
struct QuickBreakData {
    int PeoplePlaced = 0;
    int CoinReward = 0;
    int UnlockLevel = 0;
    int MaxShow = 0;
    int ShowTime = 0;
    int IdleTime = 0;
    bool isOverridden = false;

    // False (nothing changed) when an earlier call already set the numbers.
    bool Override(int peoplePlaced, int coinReward, int unlockLevel, int maxShow, int showTime, int idleTime) {
        if (isOverridden) return false;
        PeoplePlaced = peoplePlaced;
        CoinReward = coinReward;
        UnlockLevel = unlockLevel;
        MaxShow = maxShow;
        ShowTime = showTime;
        IdleTime = idleTime;
        isOverridden = true;
        return true;
    }
};

}  // namespace kinloom
