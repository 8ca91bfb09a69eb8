/*
 * Drives the currency service through start, sets, spends, grants, reward bags and cloud data, and
 * compares its getters with the stored prefs, the published signals and the analytics events. The
 * wallet tests call StartWith before they read a balance, and anything that must already be stored
 * is written ahead of that call. TakeSignals hands over the signals gathered since its last call,
 * so a bare call throws away earlier ones. The closing tests cover the list helpers that merge and
 * multiply items and need no service.
 */
#include <nlohmann/json.hpp>

#include "app/CurrencyExtensions.h"
#include "app/RuntimeData.h"
#include "app/signals/ProcessRewardSignal.h"
#include "engine/Log.h"
#include "game/GameConstants.h"
#include "game/GameItem.h"
#include "WalletServicesFixture.h"

using namespace kinloom;
using T = GameItemType;
using Signals = std::vector<std::pair<T, int>>;

namespace {
// The order counts: the cloud test compares the keys of the saved section with this list one by
// one.
const char* const kBalanceKeys[] = {"PrefKey_TownCurrency", "PrefKey_HardCurrency", "PrefKey_SolveCurrency",
                                    "PrefKey_EraserCurrency", "PrefKey_FreezeCurrency", "PrefKey_EventCurrency"};
}

// Type 1 in the remote list ends up as coins and Type 2 as hammers. The signals come in the
// service's own order, hammers first, though coins lead the list, and the four balances without a
// start value are still told as 0.
TEST_F(WalletServicesTest, AFirstStartHoldsTheRemoteStartCurrenciesAndTellsEachBalanceOnce) {
    StartWith(Config(R"({"id": "start_0", "Type": 1, "Count": 100}, {"id": "start_1", "Type": 2, "Count": 3})"));
    EXPECT_EQ(currency.HardCurrency(), 100);
    EXPECT_EQ(currency.TownCurrency(), 3);
    EXPECT_EQ(currency.SolveCurrency() + currency.EraserCurrency() + currency.FreezeCurrency() + currency.EventCurrency(), 0);
    EXPECT_EQ(TakeSignals(), (Signals{{T::Hammer, 3}, {T::Coin, 100}, {T::Hint, 0}, {T::Eraser, 0}, {T::Freeze, 0}, {T::Event, 0}}));
    EXPECT_EQ(OnDisk().GetInt("PrefKey_CurrencyVersion"), 7);
    for (const char* key : kBalanceKeys) EXPECT_TRUE(OnDisk().HasKey(key)) << key;
    EXPECT_EQ(analyticsClient.events, (std::vector<std::string>{R"(SetSoftCurrency {"value":3})", R"(SetHardCurrency {"value":100})"}));
}

// The 50 coins are also the base of later sums, such as 50 + 7 = 57 in the reward bag test.
TEST_F(WalletServicesTest, WithoutRemoteStartCurrenciesANewPlayerGetsFiftyCoins) {
    StartWith(Config());
    EXPECT_EQ(currency.HardCurrency(), 50);
}

TEST_F(WalletServicesTest, OldCoinsAreMultipliedOnceAndARestartWithEveryKeyPublishesAndFlushesNothing) {
    // Stored before the start, so the service finds an old balance without a version. The 30 coins
    // become 240, eight times as many, and the 50 for a new player are not added.
    Prefs().SetInt("PrefKey_HardCurrency", 30);
    StartWith(Config());
    EXPECT_EQ(currency.HardCurrency(), 240);
    EXPECT_EQ(TakeSignals().front(), std::pair(T::Coin, 240)) << "the migration comes before anything else";

    // The next run: every key is there at version 7.
    CurrencyService next(bus(), &products, &daily, analytics.Get());
    // Set in memory without a flush. Any flush by the service would carry it to disk as well, so
    // its absence there shows that none took place.
    Prefs().SetInt("unsaved_marker", 1);
    next.InitializeAfterBalancy();
    EXPECT_EQ(next.HardCurrency(), 240);
    EXPECT_TRUE(TakeSignals().empty());
    EXPECT_FALSE(OnDisk().HasKey("unsaved_marker")) << "nothing was flushed";
}

TEST_F(WalletServicesTest, ASpendBeyondTheBalanceStoresAndReportsZero) {
    StartWith(Config());
    currency.SetHardCurrency(120, false);
    TakeSignals();
    engine::LogCapture log;
    // 120 - 500 gives -380. The log keeps that raw result, while the return value, the stored
    // balance and the signal all carry 0.
    EXPECT_EQ(currency.AddHardCurrency(-500, true), 0);
    EXPECT_EQ(OnDisk().GetInt("PrefKey_HardCurrency"), 0);
    EXPECT_EQ(TakeSignals(), (Signals{{T::Coin, 0}}));
    EXPECT_TRUE(log.Contains("[Currency] Set Coins -380"));
    // A set to the same value is told as well.
    currency.SetHardCurrency(0, false);
    EXPECT_EQ(TakeSignals(), (Signals{{T::Coin, 0}}));
}

TEST_F(WalletServicesTest, OnlyARiseOfTheEventCurrencyCountsAsGained) {
    StartWith(Config());
    struct Case {
        int to, added;
    };
    currency.ResetEventCurrencyAdd(false);
    currency.SetEventCurrency(3, false);
    // A gain counted before stays: a drop neither resets nor lowers it.
    for (Case c : {Case{10, 6}, Case{2, 0}, Case{4, 0}}) {
        currency.SetEventCurrency(4, false);
        const int before = currency.EventCurrencyAdd();
        // Were the total 0 here, a drop that wrongly reset it would go unnoticed.
        ASSERT_GT(before, 0);
        currency.SetEventCurrency(c.to, false);
        EXPECT_EQ(currency.EventCurrency(), c.to);
        EXPECT_EQ(currency.EventCurrencyAdd(), before + c.added) << c.to;
        EXPECT_EQ(Prefs().GetInt("PrefKey_EventCurrencyAdd"), before + c.added) << c.to;
    }
}

TEST_F(WalletServicesTest, EventCurrencyComesOnlyInARewardBag) {
    StartWith(Config());
    // A direct grant of event currency is ignored; the same 5 arrive below because they come in a
    // bag.
    currency.AddCurrency(SimpleGameItem(T::Event, 5));
    EXPECT_EQ(currency.EventCurrency(), 0);
    bus().Publish(ProcessRewardSignal(GameItem(engine::Json{{"event_currency", 5}, {"hard_currency", 7}})));
    EXPECT_EQ(currency.EventCurrency(), 5);
    EXPECT_EQ(currency.HardCurrency(), 57);
    EXPECT_EQ(OnDisk().GetInt("PrefKey_EventCurrency"), 5) << "the bag is flushed";
}

TEST_F(WalletServicesTest, NonCurrencyGrantsReachTheProductFlagsAndThePassOfTheMonthBeingBought) {
    StartWith(Config());
    const engine::DateTime may(2026, 5, 1);
    // The pass item names May 2026 in its third field, yet that alone grants nothing: the month
    // has to be set as the one being bought, as is done further down.
    currency.AddCurrency({SimpleGameItem(T::NoAds, 1), SimpleGameItem(T::AllStories, 1), SimpleGameItem(T::DailyPass, 1, 202605)});
    EXPECT_TRUE(products.IsNoAds());
    EXPECT_TRUE(products.IsUnlockStories());
    EXPECT_EQ(currency.GetItemCount(T::NoAds) + currency.GetItemCount(T::AllStories), 2);
    EXPECT_FALSE(daily.IsIAPPassBought(may)) << "no month is being bought";

    RuntimeData::SetBuyingPassMonth(may);
    currency.AddCurrency(SimpleGameItem(T::DailyPass, 1));
    EXPECT_TRUE(daily.IsIAPPassBought(may));
    // Removals are given with a negative count.
    currency.RemoveCurrency(SimpleGameItem(T::DailyPass, -1, 202605));
    EXPECT_FALSE(daily.IsIAPPassBought(may));

    currency.RemoveCurrency(SimpleGameItem(T::NoAds, -1));
    EXPECT_FALSE(products.IsNoAds());
}

TEST_F(WalletServicesTest, TemporaryNoAdsExtendsARunningExpiryOrStartsFromNow) {
    StartWith(Config());
    struct Step {
        double daysLater;
        int grantDays;
        double daysLeft;
    };
    // The steps share one clock and one expiry. Two days are granted; a day later 1 is left and 3
    // more make 4; five days on the period is over and reads 0, not a negative number; the last
    // grant then counts from the current time.
    for (Step s : {Step{0, 2, 2}, Step{1, 3, 4}, Step{5, 0, 0}, Step{0, 2, 2}}) {
        clock.Advance(engine::TimeSpan::FromDays(s.daysLater));
        if (s.grantDays) currency.AddTemporaryNoAdsDays(s.grantDays);
        EXPECT_EQ(currency.GetNoAdsExpireTime().TotalDays(), s.daysLeft) << s.daysLater << " " << s.grantDays;
    }
    EXPECT_FALSE(OnDisk().HasKey(GameConstants::NoAdsExpireTime)) << "the live-ops service keeps the period";
}

TEST_F(WalletServicesTest, TheCloudSectionHoldsTheSixBalancesInOrderAndAWrongValueKeepsItsBalance) {
    StartWith(Config());
    currency.SetHardCurrency(70, false);
    std::vector<std::string> keys;
    const engine::Json cloud = currency.GetCloudSaveData();
    for (const auto& [key, value] : cloud.items()) keys.push_back(key);
    EXPECT_EQ(keys, std::vector<std::string>(std::begin(kBalanceKeys), std::end(kBalanceKeys)));
    EXPECT_EQ(currency.GetCloudSaveData()["PrefKey_HardCurrency"], 70);
    EXPECT_EQ(currency.CloudSaveKey(), "cloud_currency");

    engine::LogCapture log;
    TakeSignals();
    // A balance of the wrong type is logged and skipped without giving up the rest. Keys absent
    // from the section publish no signal, so just hammers and event currency are told.
    currency.ProcessCloudSave(engine::Json{{"PrefKey_HardCurrency", "lots"}, {"PrefKey_TownCurrency", 9}, {"PrefKey_EventCurrency", 4}});
    EXPECT_EQ(currency.HardCurrency(), 70);
    EXPECT_TRUE(log.Contains("PrefKey_HardCurrency is not a number"));
    EXPECT_EQ(currency.TownCurrency(), 9);
    EXPECT_EQ(currency.EventCurrencyAdd(), 4) << "event currency from the cloud counts as gained";
    EXPECT_EQ(TakeSignals(), (Signals{{T::Hammer, 9}, {T::Event, 4}}));
}

TEST(CurrencyExtensionsTest, MergeAddsMergeableKindsIntoTheFirstOfTheirKindAndAppendsTheRest) {
    using Items = std::vector<SimpleGameItem>;
    struct Case {
        Items into, list, merged;
    };
    // Coins 5 and 10 become 15, while skins are never summed and go to the end. An empty target
    // takes the list as it is, so coins 1 and 2 stay apart; in a filled one the events 2 and 3 are
    // joined into 5.
    const Case cases[] = {
        {{{T::Coin, 5}, {T::Skin, 1, {}, "b"}}, {{T::Coin, 10}, {T::Skin, 1, {}, "a"}},
         {{T::Coin, 15}, {T::Skin, 1, {}, "b"}, {T::Skin, 1, {}, "a"}}},
        {{}, {{T::Coin, 1}, {T::Coin, 2}}, {{T::Coin, 1}, {T::Coin, 2}}},
        {{{T::Hint, 1}}, {{T::Event, 2}, {T::Event, 3}, {T::Hint, 4}}, {{T::Hint, 5}, {T::Event, 5}}},
    };
    for (const Case& c : cases) {
        Items into = c.into;
        CurrencyExtensions::Merge(&into, &c.list);
        EXPECT_EQ(into, c.merged);
    }
    Items kept{{T::Coin, 1}};
    // A null on either side leaves the other list untouched.
    CurrencyExtensions::Merge(&kept, nullptr);
    CurrencyExtensions::Merge(nullptr, &kept);
    EXPECT_EQ(kept, (Items{{T::Coin, 1}}));
}

TEST(CurrencyExtensionsTest, MultiplyMakesNewItemsAndLeavesTheInput) {
    const std::vector<SimpleGameItem> input{{T::Coin, 10}, {T::Hammer, 2, 7, "x"}};
    // Just the count is scaled; the other fields, here 7 and "x", are carried over.
    EXPECT_EQ(CurrencyExtensions::Multiply(input, 2), (std::vector<SimpleGameItem>{{T::Coin, 20}, {T::Hammer, 4, 7, "x"}}));
    EXPECT_EQ(input[0].Count, 10);
}
