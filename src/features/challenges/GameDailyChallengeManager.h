#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "game/CurrencyItemGenerator.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/progress/ProgressLevelData.h"

namespace kinloom {

class DailyChallengeMonthProgress;
class GameItem;
class IAPManager;
class LocalizerBase;

// The old generation's daily challenge: the play date and the won date still to animate, the level of a
// date, month progress, which days play and which play free, the month's chests and their rewards, and the
// monthly pass. The day rules are DailyChallengeRules, which the newer generation's service shares. Dates are
// calendar days of the game clock.
class GameDailyChallengeManager {
public:
    // A fixed level for one date, in every language.
    struct LevelOverrider {
        std::string _label;
        int _day = 0, _month = 0, _year = 0;
        std::string levelKey;
        bool IsSameDay(const engine::DateTime& date) const {
            return date.Day() == _day && date.Month() == _month && date.Year() == _year;
        }
    };

    // The "dailyChallenge" member of the game manager settings: {"englishLevels": [keys], "otherLevels":
    // [keys], "levelOverriders": [{"label", "day", "month", "year", "levelKey"}], "maxMonthDiff",
    // "chestWinCounts": [3, 10, 27], "chestRewards": [reward tables]}. Members that are missing keep their
    // values.
    void LoadSettings(const engine::Json& settings);
    // The store whose readiness makes the pass buyable; the localiser whose language picks the level list.
    void SetIAPManager(IAPManager* iap);
    void SetLocalizer(LocalizerBase* localizer);
    void SetLevelLists(std::vector<std::string> english, std::vector<std::string> other);
    void SetLevelOverriders(std::vector<LevelOverrider> overriders) { _levelOverriders = std::move(overriders); }
    void SetChestWinCounts(std::vector<int> counts) { _chestWinCounts = std::move(counts); }
    void SetChestRewards(std::vector<CurrencyItemGenerator> rewards) { _currencyGenerators = std::move(rewards); }

    // --- play date and levels ----------------------------------------------------------------------------
    // The play date chosen in the menu when its day, month and year are all above 0, else the game clock's now.
    engine::DateTime SafePlayDate() const;
    void SetPlayDate(const engine::DateTime& date) { _playDate = date; }
    // A won date whose calendar animation is still due.
    std::optional<engine::DateTime> AnimWonDate() const { return _animWonDate; }
    void SetAnimWonDate(const engine::DateTime& date) { _animWonDate = date; }
    void ClearAnimWonDate() { _animWonDate.reset(); }
    // The level key of a date: its overrider's, else the day-of-year entry of the language's list (English
    // without a localiser). None, logged, when that list is empty.
    std::optional<std::string> GetLevelKey(const engine::DateTime& date) const;
    // Where the date's level asset loads (one entry per key for the run); null when the date has no level.
    // The asset builds a DailyChallengeLevel numbered by the key's place in the language's list; a record
    // that fails the level validation is logged and loads nothing.
    ProgressLevelData* GetLevelData(const engine::DateTime& date);
    ProgressLevelData* GetPlayLevelData() { return GetLevelData(SafePlayDate()); }

    // --- month progress ----------------------------------------------------------------------------------
    // Made in the record when missing (saved with the next save).
    DailyChallengeMonthProgress& GetMonthProgress(int month, int year) const;
    DailyChallengeMonthProgress& GetMonthProgress(const engine::DateTime& date) const;
    bool HasWon(const engine::DateTime& date) const;
    int GetTotalWinCount() const;
    // The play date's day as started, or as won; saved.
    void RecordPlay();
    void RecordWin();
    // What a won day pays: the remote daily-challenge coins, or nothing while they are 0.
    std::vector<SimpleGameItem> GetRewards() const;
    std::optional<engine::DateTime> GetLatestPlayDate(int month, int year) const;
    // Over this month and the MaxMonthDiff months before it, newest first.
    std::optional<engine::DateTime> GetLatestPlayDate() const;
    bool IsFreePlay(const engine::DateTime& date) const;
    int MaxMonthDiff() const { return _maxMonthDiff; }

    // --- chests ------------------------------------------------------------------------------------------
    const std::vector<int>& ChestWinCounts() const { return _chestWinCounts; }
    bool CanClaimChest(const engine::DateTime& date, int index) const;
    int GetClaimableChestIndex(const engine::DateTime& date) const;
    void RecordChestClaimed(const engine::DateTime& date, int index);
    // A new draw of the chest's reward table; an empty reward outside the chests.
    GameItem SafeGetChestReward(int index) const;
    // Once the remote configuration has milestones: each one's win count and reward replace the chest of its
    // index. Tried again on the next call while there are none.
    void OverrideDailyChallengeMilestones();

    // --- pass --------------------------------------------------------------------------------------------
    bool IsIAPPassBought(const engine::DateTime& date) const;
    // The store is ready, the month has no pass and one of its days is not won.
    bool IsIAPPassBuyable(const engine::DateTime& date) const;
    // Marks the pass of the date's month and saves; a pass that becomes owned is announced with the date.
    void SetHasPass(const engine::DateTime& date, bool value);
    void SetHasPass(int month, int year, bool value) { SetHasPass(engine::DateTime(year, month, 1), value); }
    // The pass of the reward's month when its month code is 1 or more; nothing otherwise.
    void ProcessReward(const GameItem& reward);
    // Buyable, and not yet offered after a level for that month in this run.
    bool IsIAPPassOfferable(const engine::DateTime& date) const;
    void SetIAPPassOffered(const engine::DateTime& date);
    engine::Callback<engine::DateTime> PassActiveCallback;

    // --- offer and interstitial --------------------------------------------------------------------------
    // Set at start from the remote experiment value DailyChallengeHasLevelIntAd being 1.
    bool HasLevelIntAd() const { return _hasLevelIntAd; }
    void SetHasLevelIntAd(bool value) { _hasLevelIntAd = value; }
    // A mid-level interstitial after `personCount` placements that completed `clueCount` clues: the switch
    // is on, the month has no pass, and both counts reach theirs.
    bool CanShowLevelIntAd(const engine::DateTime& date, int personCount, int clueCount) const;
    int _levelIntAdPersonCount = 8;
    int _levelIntAdClueCount = 6;
    // Levels won since the offer popup last came (the old main menu counts them); the new value.
    int AddOfferCompleteLevelCounter(int value) { return _offerProgressLevelCounter += value; }
    int OfferCompleteLevelCounter() const { return _offerProgressLevelCounter; }
    // The menu's offer: not shown yet in this run, the main level (or the override) above the offer's minimum
    // level and at least the minimum count of levels won since the counter started.
    bool IsOfferCanShow(std::optional<int> levelOverride = std::nullopt) const;
    void SetIsOfferShown(bool value) { _isOfferShown = value; }
    bool IsOfferShown() const { return _isOfferShown; }
    int _offerMinLevel = 8;
    int _offerMinCompleteCount = 3;
    bool _isOfferShown = false;

    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    engine::Lifetime lifetime_;

private:
    std::optional<engine::DateTime> _playDate;
    std::optional<engine::DateTime> _animWonDate;
    std::vector<std::string> _englishLevels;
    std::vector<std::string> _otherLevels;
    std::vector<LevelOverrider> _levelOverriders;
    // By level key; a map, so entries stay where they are while others are added.
    std::map<std::string, ProgressLevelData> _levelData;
    int _maxMonthDiff = 5;
    std::vector<int> _chestWinCounts{3, 10, 27};
    std::vector<CurrencyItemGenerator> _currencyGenerators;
    bool overriden = false;
    engine::WeakHandle<IAPManager> _iapManager;
    engine::WeakHandle<LocalizerBase> _localizer;
    bool _hasLevelIntAd = false;
    int _offerProgressLevelCounter = 0;
    std::vector<int> _iapPassOfferedMonthYears;
};

}  // namespace kinloom
