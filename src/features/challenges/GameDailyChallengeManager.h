#pragma once
#include <optional>

#include "engine/DateTime.h"
#include "engine/Lifetime.h"

namespace kinloom {

class GameItem;

// What the wallet, the shop manager and the game core need of the daily-challenge manager: the monthly pass,
// the play date and the level-interstitial switch.
class GameDailyChallengeManager {
public:
    // The play date chosen in the menu when its day, month and year are all above 0, else the game clock's now.
    engine::DateTime SafePlayDate() const;
    void SetPlayDate(const engine::DateTime& date) { _playDate = date; }
    // Set at start from the remote experiment value DailyChallengeHasLevelIntAd being 1.
    bool HasLevelIntAd() const { return _hasLevelIntAd; }
    void SetHasLevelIntAd(bool value) { _hasLevelIntAd = value; }

    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    bool IsIAPPassBought(const engine::DateTime& date) const;
    // Marks the pass of the date's month as owned or not and saves the record.
    void SetHasPass(const engine::DateTime& date, bool value);
    // The pass of the reward's month when its month code is 1 or more; nothing otherwise.
    void ProcessReward(const GameItem& reward);
    // Levels won since the offer popup last came (the old main menu counts them); the new value.
    int AddOfferCompleteLevelCounter(int value) { return _offerProgressLevelCounter += value; }
    int OfferCompleteLevelCounter() const { return _offerProgressLevelCounter; }
    engine::Lifetime lifetime_;

private:
    std::optional<engine::DateTime> _playDate;
    bool _hasLevelIntAd = false;
    int _offerProgressLevelCounter = 0;
};

}  // namespace kinloom
