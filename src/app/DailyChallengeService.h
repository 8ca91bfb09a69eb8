#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

class DailyChallengeMonthProgress;
class DailyChallengePersonalData;
class GameItem;
class LocalReposService;
class ProgressService;

// The newer generation's daily challenge: the level asset of a date, the month progress of the
// daily-challenge record (days played and won, chests, the monthly pass), which dates play without a
// rewarded advertisement, the date to play next, the chest milestones and rewards, the win reward, the
// lobby's offer gate and the monthly pass's product. Dates are local calendar days of the game clock.
class DailyChallengeService {
public:
    // Whether the store can take a purchase yet.
    using StoreReady = std::function<bool()>;

    DailyChallengeService(LocalReposService& localReposService, ProgressService& progressService, StoreReady storeReady);

    // The level asset key of the date (the list cycles from 1 January); none while the list is empty or the
    // boot scene's catalogues are gone.
    std::optional<std::string> GetLevelPrefab(const engine::DateTime& dateTime) const;
    // The latest day of the month, not won, that can be played now (with the pass, days after today too).
    std::optional<engine::DateTime> GetLatestPlayDate(int month, int year) const;
    std::optional<engine::DateTime> GetLatestPlayDate(const engine::DateTime& dateTime) const;
    // The same over this month and the MaxMonthDiff months before it, newest first.
    std::optional<engine::DateTime> GetLatestPlayDate() const;
    // The month's pass, or today not yet started while the remote gate after a play is on.
    bool IsFreePlay(const engine::DateTime& dateTime) const;

    // Created in the record when missing.
    DailyChallengeMonthProgress& GetMonthProgress(int month, int year) const;
    DailyChallengeMonthProgress& GetMonthProgress(const engine::DateTime& dateTime) const;
    bool HasWon(const engine::DateTime& dateTime) const;
    int GetTotalWinCount() const;
    void RecordWin(const engine::DateTime& dateTime);
    void RecordPlay(const engine::DateTime& dateTime);

    // The wins of a month that open each chest, in chest order.
    std::vector<int> GetAllMilestones() const;
    bool CanClaimChest(const engine::DateTime& dateTime, int chestIndex) const;
    // The lowest claimable chest, else -1.
    int GetClaimableChestIndex(const engine::DateTime& dateTime) const;
    void RecordChestClaimed(const engine::DateTime& dateTime, int chestIndex);
    // A new draw of the chest's generator; none outside the milestone list.
    std::optional<std::vector<SimpleGameItem>> SafeGetChestReward(int chestIndex) const;
    // The coins of a win, or nothing while the remote reward is 0.
    std::vector<SimpleGameItem> GetRewards() const;

    void SetHasPass(const engine::DateTime& dateTime, bool value);
    void SetHasPass(int month, int year, bool value) { SetHasPass(engine::DateTime(year, month, 1), value); }
    // This month and the MaxMonthDiff months before it; one save.
    void SetAllPasses(bool value);
    bool IsIAPPassBought(const engine::DateTime& dateTime) const;
    // The store is ready, the month has no pass and one of its days is not won.
    bool IsIAPPassBuyable(const engine::DateTime& dateTime) const;
    // The product of the first in-app time-limited offer of the "DailyPass" popup placement, or "".
    std::string GetActiveProductId() const;
    // The pass of the bag's month (year * 100 + month) when it carries one.
    void ProcessReward(const GameItem& itemReward);

    const std::optional<engine::DateTime>& AnimWonDate() const { return animWonDate; }
    void SetAnimWonDate(const engine::DateTime& dateTime) { animWonDate = dateTime; }
    void ClearAnimWonDate() { animWonDate.reset(); }
    void SetIsOfferShown(bool value) { _offerShown = value; }
    // At most once a run, above level 8 and after 3 levels of this run.
    bool IsOfferCanShow(std::optional<int> overrideLevelNumber = std::nullopt) const;
    int MaxMonthDiff() const { return _maxMonthDiff; }

    engine::Callback<engine::DateTime> PassActiveCallback;

private:
    static DailyChallengePersonalData& Record();
    static void Save();
    static engine::DateTime Now();

    // A component of the boot scene.
    engine::Ref<LocalReposService> localReposService;
    ProgressService* progressService;
    StoreReady isStoreReady;
    int _maxMonthDiff = 5;
    int _offerMinCompleteLevelNumber = 8;
    int _offerMinProgressLevelCount = 3;
    bool _offerShown = false;
    std::optional<engine::DateTime> animWonDate;
    // The remote chest list last checked and how many of its entries apply.
    mutable std::optional<std::vector<int>> checkedRemote_;
    mutable size_t appliedRemote_ = 0;
};

}  // namespace kinloom
