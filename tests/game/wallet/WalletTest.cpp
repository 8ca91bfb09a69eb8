/*
 * Tests the wallet and the managers it passes grants to: balances, their storage, the cloud
 * section, ad-free time and the live-ops inventory that mirrors the counts. Balances live in the
 * preferences, so a start is imitated by initialising a manager on them, and OnDisk tells a
 * flushed value from one that is only in memory. A change runs from the wallet to its stored
 * value, then to callbacks and the mirror, while an item added on the inventory side travels the
 * other way. In most tests the configuration is started first and the wallet initialised next,
 * before the inventory takes its counts.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

#include "features/challenges/GameDailyChallengeManager.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "game/GameConstants.h"
#include "game/GameItem.h"
#include "game/wallet/WalletFixture.h"
#include "sdk/liveops/ConfigService.h"

using namespace kinloom;
using engine::LogCapture;
using T = GameItemType;

TEST_F(WalletTest, OldCoinsAreMultipliedByEightOnceAndTheVersionIsWritten) {
    StartShipped();
    Prefs().SetInt("PrefKey_HardCurrency", 30);
    // Version 6 marks a balance from before the change of scale: 30 * 8 = 240, and the version
    // moves on to 7.
    Prefs().SetInt("PrefKey_CurrencyVersion", 6);
    currency.Initialize();
    EXPECT_EQ(currency.HardCurrency(), 240);
    EXPECT_EQ(OnDisk().GetInt("PrefKey_CurrencyVersion"), 7);
    EXPECT_EQ(OnDisk().GetInt("PrefKey_HardCurrency"), 240);

    // Stands for the next start on the same preferences. The stored version keeps the balance from
    // being multiplied again, which would give 1920.
    GameCurrencyManager again;
    again.Initialize();
    EXPECT_EQ(again.HardCurrency(), 240);
}

TEST_F(WalletTest, MigratingAHugeOldBalanceSaturatesInsteadOfWrapping) {
    StartShipped();
    // No version is stored, and that too counts as an old save. The product 536870911 * 8 =
    // 4294967288 does not fit an int and would wrap to -8.
    Prefs().SetInt("PrefKey_HardCurrency", INT_MAX / 4);
    currency.Initialize();
    EXPECT_EQ(currency.HardCurrency(), INT_MAX);
}

TEST_F(WalletTest, ANewPlayerGetsTheRemoteStartCurrenciesWrittenAtOnce) {
    // Type 1 fills the coins and type 3 the solves. The currencies the list leaves out start at 0
    // rather than at a default.
    StartWith(StartCurrencies(R"({"id": "c", "Type": 1, "Count": 150}, {"id": "h", "Type": 3, "Count": 2})", R"("c", "h")"));
    LogCapture log;
    currency.Initialize();
    EXPECT_EQ(currency.HardCurrency(), 150);
    EXPECT_EQ(currency.TownCurrency(), 0);
    EXPECT_EQ(currency.SolveCurrency(), 2);
    EXPECT_EQ(currency.EraserCurrency(), 0);
    EXPECT_EQ(currency.FreezeCurrency(), 0);
    auto disk = OnDisk();
    // Zeros are written too, so that the next start finds a complete set of balances.
    for (const char* key : {"PrefKey_HardCurrency", "PrefKey_TownCurrency", "PrefKey_SolveCurrency", "PrefKey_EraserCurrency",
                            "PrefKey_FreezeCurrency", "PrefKey_EventCurrency"})
        EXPECT_TRUE(disk.HasKey(key)) << key;
    EXPECT_EQ(disk.GetInt("PrefKey_HardCurrency"), 150);
    EXPECT_TRUE(log.Contains("[InitHardCur] 150 0"));
    EXPECT_TRUE(log.Contains("[Currency] Set Coins 150"));

    // The next start reads what was written.
    LogCapture second;
    GameCurrencyManager next;
    next.Initialize();
    EXPECT_EQ(next.SolveCurrency(), 2);
    // Compares the whole text, because the first start's line begins with the same characters and
    // differs only in its second number.
    EXPECT_TRUE(std::any_of(second.Entries().begin(), second.Entries().end(),
                            [](const engine::LogEntry& e) { return e.text == "[InitHardCur] 150"; }));
}

TEST_F(WalletTest, WithoutRemoteStartCurrenciesTheSceneDefaultsApply) {
    StartWith(R"({"models": {}})");
    currency.Initialize();
    // With no remote list the wallet falls back on its own 200 coins. A list that is present
    // replaces the defaults altogether.
    EXPECT_EQ(currency.HardCurrency(), 200);
    EXPECT_EQ(currency.SolveCurrency(), 0);
}

TEST_F(WalletTest, SpendingMoreThanTheBalanceLeavesZeroInBothWalletAndInventory) {
    StartShipped();
    currency.Initialize();
    inventory.Initialize();
    currency.SetHardCurrency(200, false);
    // Takes the wallet's counts anew, so that both sides begin the spend at 200.
    inventory.Initialize();
    LogCapture log;
    // The return value is the balance as stored, not the raw sum. The log line below keeps the raw
    // sum, 200 - 500 = -300.
    EXPECT_EQ(currency.AddHardCurrency(-500, true), 0);
    EXPECT_EQ(inventory.GetInventoryCount(T::Coin), 0);
    EXPECT_TRUE(log.Contains("[Currency] Set Coins -300"));

    currency.AddSolveCurrency(-10, false);
    EXPECT_EQ(currency.SolveCurrency(), 0);
    EXPECT_EQ(inventory.GetInventoryCount(T::Hint), 0);
    // Hammers are the town currency under their item name, so the two counts must agree after the
    // add.
    currency.AddTownCurrency(7, false);
    EXPECT_EQ(inventory.GetInventoryCount(T::Hammer), currency.TownCurrency());
}

TEST_F(WalletTest, BalancesClampAtZeroAndCallBackWithTheStoredValue) {
    StartShipped();
    currency.Initialize();
    engine::Lifetime owner;
    std::vector<int> seen;
    currency.FreezeCurrencyChangedCallback.Add(owner, [&](int v) {
        // The balance is stored before the callback runs, so a listener may read the wallet and
        // will find the value it was handed.
        EXPECT_EQ(currency.FreezeCurrency(), v);
        seen.push_back(v);
    });
    currency.SetFreezeCurrency(-4, false);
    // The powerup form lands in the same freeze balance and raises the same callback: from the
    // clamped 0 up to 3.
    currency.AddPowerupCurrency(PowerupType::Freeze, 3, false);
    EXPECT_EQ(seen, (std::vector<int>{0, 3}));
    EXPECT_EQ(currency.SetPowerupCurrency(PowerupType::None, 9, false), 0);
}

TEST_F(WalletTest, EventCurrencyCountsOnlyIncreasesIntoTheUnshownGain) {
    StartShipped();
    currency.Initialize();
    // Prepares a save with a balance of 10 and an unshown gain of 3. The gain from this first step
    // is reset, then the 3 is written straight into the preferences for the new manager to read.
    currency.SetEventCurrency(10, false);
    currency.ResetEventCurrencyAdd(false);
    Prefs().SetInt("PrefKey_EventCurrencyAdd", 3);
    GameCurrencyManager reloaded;
    reloaded.Initialize();
    ASSERT_EQ(reloaded.EventCurrency(), 10);
    ASSERT_EQ(reloaded.EventCurrencyAdd(), 3);

    struct Step {
        int set, balance, gained;
    };
    // From 10 to 15 adds 5 to the gain of 3. The falls to 5 and to 0 add nothing. The last step
    // counts from the clamped 0, not from -2, so it adds 4 and ends at 12.
    for (Step s : {Step{15, 15, 8}, Step{5, 5, 8}, Step{-2, 0, 8}, Step{4, 4, 12}}) {
        reloaded.SetEventCurrency(s.set, false);
        EXPECT_EQ(reloaded.EventCurrency(), s.balance) << s.set;
        EXPECT_EQ(reloaded.EventCurrencyAdd(), s.gained) << s.set;
        EXPECT_EQ(Prefs().GetInt("PrefKey_EventCurrencyAdd"), s.gained);
    }
}

TEST_F(WalletTest, TemporaryNoAdsExtendsARunningExpiryOrStartsFromNow) {
    StartShipped();
    currency.Initialize();
    // Refers into the live record, so the map shows what the grant does to it without being
    // fetched again.
    auto& reminders = PersonalDataManager::Instance().GetPersonalData<GenericPersonalData>().GetPlayerData().PopupHistory.NoAdsReminders;
    reminders["reminder_one_day"] = true;

    currency.AddTemporaryNoAdsDays(1);
    EXPECT_TRUE(reminders.empty());
    EXPECT_FALSE(Prefs().HasKey(GameConstants::NoAdsMigrate)) << "a new grant leaves the record to the migration";
    // One day is still running, so the three new ones are added at its end, 1 + 3 = 4. The item
    // count gives the same remaining time in seconds.
    currency.AddTemporaryNoAdsDays(3);
    EXPECT_EQ(currency.GetNoAdsExpireTime().TotalDays(), 4);
    EXPECT_TRUE(currency.IsTempNoAds());
    EXPECT_EQ(currency.GetItemCount(T::TemporaryNoAds), 4 * 86'400);

    clock.Advance(engine::TimeSpan::FromDays(5));
    EXPECT_FALSE(currency.IsTempNoAds());
    // The old expiry passed a day ago and no longer counts: the new days run from now and give 3,
    // where adding to the old date would leave 2.
    currency.AddTemporaryNoAdsDays(3);
    EXPECT_EQ(currency.GetNoAdsExpireTime().TotalDays(), 3);
    // A negative grant shortens the time. With nothing left the remaining time reads zero, but the
    // player still counts as having had the benefit.
    currency.AddTemporaryNoAdsDays(-3);
    EXPECT_EQ(currency.GetNoAdsExpireTime().Ticks(), 0);
    EXPECT_TRUE(currency.HaveHadNoAds());

    // Text that is no date reads as no expiry, and the next grant starts from now.
    Prefs().SetString(GameConstants::NoAdsExpireTime, "soon");
    EXPECT_EQ(currency.GetNoAdsExpireTime().Ticks(), 0);
    currency.AddTemporaryNoAdsDays(2);
    EXPECT_EQ(currency.GetNoAdsExpireTime().TotalDays(), 2);
}

TEST_F(WalletTest, SpawnCountsOfARewardAnimation) {
    for (auto [amount, coins] : {std::pair{1, 1}, {9, 3}, {400, 50}, {0, 0}, {-8, 0}}) EXPECT_EQ(currency.GetSpawnHardCurrencyCount(amount), coins) << amount;
    EXPECT_EQ(currency.GetSpawnTownCurrencyCount(7), 7);
    // Hammers appear one for one up to a ceiling of 50.
    EXPECT_EQ(currency.GetSpawnTownCurrencyCount(70), 50);
    // Only the first coin item decides, and other types are passed over: 9 coins give 3. The
    // second coin item, which alone would give 50, has no say.
    EXPECT_EQ(currency.GetSpawnHardCurrencyCount({SimpleGameItem::Hammers(8), SimpleGameItem::Coins(9), SimpleGameItem::Coins(400)}), 3);
    EXPECT_EQ(currency.GetSpawnHardCurrencyCount({SimpleGameItem::Hammers(8)}), 0);
}

TEST_F(WalletTest, TheCloudSectionGoesOutInOrderAndAMissingMemberLeavesItsBalance) {
    StartShipped();
    currency.Initialize();
    inventory.Initialize();
    currency.SetTownCurrency(4, false);
    currency.SetEventCurrency(9, false);
    // Compared as text because the order of the members is part of what is checked.
    EXPECT_EQ(engine::json::Dump(currency.GetCloudSaveData()),
              R"({"PrefKey_TownCurrency":4,"PrefKey_HardCurrency":200,"PrefKey_SolveCurrency":3,"PrefKey_EraserCurrency":3,)"
              R"("PrefKey_FreezeCurrency":3,"PrefKey_EventCurrency":9})");

    // One member of each kind: a plain value is taken, a negative one becomes 0, and one of the
    // wrong type is passed over just like the event currency that is not there at all.
    currency.ProcessCloudSave(engine::Json::parse(R"({"PrefKey_HardCurrency": 55, "PrefKey_SolveCurrency": -1, "PrefKey_TownCurrency": "x"})"));
    EXPECT_EQ(currency.HardCurrency(), 55);
    EXPECT_EQ(currency.SolveCurrency(), 0);
    EXPECT_EQ(currency.TownCurrency(), 4);
    EXPECT_EQ(currency.EventCurrency(), 9);
    EXPECT_EQ(inventory.GetInventoryCount(T::Coin), 55);
    EXPECT_NE(OnDisk().GetInt("PrefKey_HardCurrency"), 55);  // the cloud save flushes afterwards
}

TEST_F(WalletTest, GrantingItemsReachesTheManagerThatOwnsThem) {
    StartShipped();
    currency.Initialize();
    shop.Initialize();
    // The third field of a daily pass is its month, written as year * 100 + month: 202611 covers
    // any day of November 2026, such as the 20th asked about below.
    currency.AddCurrency(std::vector<SimpleGameItem>{SimpleGameItem::Coins(5), {T::AllStories, 1}, {T::NoAds, 1},
                                                     {T::DailyPass, 1, 202611}, {T::DailyPass, 1, 0}, {T::TemporaryNoAds, 2},
                                                     {T::Story, 3}});
    EXPECT_EQ(currency.HardCurrency(), 205);
    // This form of grant flushes by itself, so the coins are on disk without a further call.
    EXPECT_EQ(OnDisk().GetInt("PrefKey_HardCurrency"), 205);
    EXPECT_EQ(currency.GetItemCount(T::AllStories), 1);
    EXPECT_EQ(currency.GetItemCount(T::NoAds), 1);
    EXPECT_TRUE(daily.IsIAPPassBought(engine::DateTime(2026, 11, 20)));
    EXPECT_EQ(currency.GetNoAdsExpireTime().TotalDays(), 2);

    // Removal expects the count to be negative already: -5 coins brings 205 back to 200. The pass
    // is again named by its month.
    currency.RemoveCurrency({T::NoAds, -1});
    currency.RemoveCurrency({T::DailyPass, -1, 202611});
    currency.RemoveCurrency({T::Coin, -5});
    EXPECT_FALSE(shop.IsNoAds());
    EXPECT_FALSE(daily.IsIAPPassBought(engine::DateTime(2026, 11, 20)));
    EXPECT_EQ(currency.HardCurrency(), 200);
}

// A grant whose manager is not set, or has ended, is a logged no-op, logged once.
TEST_F(WalletTest, AGrantThatFindsNoReceiverIsLoggedOnce) {
    StartShipped();
    struct Case {
        const char* name;
        bool shopEnded;
        const char* expected;
    };
    for (const Case& test : {Case{"no shop manager set", false, "[Currency] NoAds grant: nothing receives it; ignored"},
                             Case{"the shop manager has ended", true, "[Currency] NoAds grant: its receiver has ended; ignored"}}) {
        SCOPED_TRACE(test.name);
        GameCurrencyManager alone;
        auto gone = std::make_unique<GameShopManager>();
        // The wallet is given the manager while it is alive, and the manager ends afterwards. The
        // grant must notice that instead of calling through a dead pointer.
        if (test.shopEnded) alone.SetShopManager(gone.get());
        gone.reset();
        // The warning is expected, so it is kept off the console; the capture still records it.
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        // Two equal grants in one call, and still only one warning may appear.
        alone.AddCurrency(std::vector<SimpleGameItem>{{T::NoAds, 1}, {T::NoAds, 1}});
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, test.expected), 1);
        EXPECT_EQ(alone.GetItemCount(T::NoAds), 0);
    }
}

// The wallet and the live-ops inventory hold each other weakly: whichever ends first, the other's call is a
// logged no-op (once), and the wallet's own balance still changes.
TEST_F(WalletTest, AWalletAndAnInventoryThatOutliveEachOtherCallNothingFreed) {
    StartShipped();
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    {
        GameCurrencyManager wallet;
        auto gone = std::make_unique<GameInventoryManager>();
        wallet.SetInventoryManager(gone.get());
        gone.reset();
        // Two adds for one warning: the mirror reports its loss once, while the balance takes both
        // and reaches 10.
        wallet.AddHardCurrency(5, false);
        wallet.AddHardCurrency(5, false);
        EXPECT_EQ(wallet.HardCurrency(), 10);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[Currency] inventory mirror: its receiver has ended; ignored"), 1);
    {
        GameInventoryManager items;
        // The same the other way round: here the wallet ends first and the inventory is left with
        // nowhere to put its coins, so its count stays 0.
        auto gone = std::make_unique<GameCurrencyManager>();
        items.SetCurrencyManager(gone.get());
        gone.reset();
        items.AddItem("Coin", 5);
        EXPECT_EQ(items.GetCount(T::Coin), 0);
    }
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[LiveOps] inventory grant of Coin: its receiver has ended; ignored"), 1);
}

// The live-ops services know the items by the configured ids: the adapter answers, charges and grants them in
// the wallet; an unknown id or a count below one changes nothing.
TEST_F(WalletTest, TheInventoryAdapterWorksTheWalletByConfiguredIds) {
    StartShipped();
    currency.Initialize();
    inventory.Initialize();
    // The starting counts are read rather than written out, so the checks below rest on the
    // changes alone.
    const int coins = currency.HardCurrency(), hammers = currency.TownCurrency();
    auto entry = inventory.CreateInventoryItem("item_coins");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Amount, coins);
    EXPECT_EQ(inventory.CreateInventoryItem("item_gems"), nullptr);
    std::vector<std::pair<std::string, int>> raised;
    inventory.OnItemAmountChangedEvent().Add(GetEngine(), [&](const std::string& id, int amount) { raised.emplace_back(id, amount); });
    inventory.AddItem("item_hammers", 10);
    inventory.RemoveItem("item_coins", 20);
    // A removal of -5 must not turn into a gift of 5. Neither the balances nor the list of raised
    // events may show a trace of these four calls.
    for (int bad : {0, -5}) {
        inventory.AddItem("item_coins", bad);
        inventory.RemoveItem("item_coins", bad);
    }
    inventory.AddItem("item_gems", 5);
    EXPECT_EQ(currency.TownCurrency(), hammers + 10);
    EXPECT_EQ(currency.HardCurrency(), coins - 20);
    EXPECT_EQ(inventory.GetItemAmount("item_coins"), coins - 20);
    EXPECT_EQ(inventory.GetItemAmount("item_gems"), 0);
    // The event carries the new total, not the change, and is raised only for the two calls that
    // took effect.
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, int>>{{"item_hammers", hammers + 10}, {"item_coins", coins - 20}}));
    // Passed on to the shop as a lasting purchase, so no timed expiry is set.
    inventory.AddItem("item_no_ads", 1);
    EXPECT_TRUE(shop.IsNoAds()) << "the no-ads item is lasting no-ads";
    EXPECT_FALSE(currency.IsTempNoAds());
}

TEST_F(WalletTest, ARewardBagAddsOnlyPositiveCountsAndFlushesWhenAsked) {
    StartShipped();
    currency.Initialize();
    inventory.Initialize();
    GameItem bag;
    bag.SetHardCurrency(10);
    bag.SetTownCurrency(-4);
    bag.SetEventCurrency(6);
    // Without the flush the new balance stays in memory, and the disk still has the 200 from the
    // start.
    currency.ProcessReward(bag, false);
    EXPECT_EQ(currency.HardCurrency(), 210);
    EXPECT_EQ(currency.TownCurrency(), 0);
    EXPECT_EQ(currency.EventCurrencyAdd(), 6);
    EXPECT_EQ(inventory.GetInventoryCount(T::Coin), 210) << "granted through the mirrored adds";
    EXPECT_EQ(OnDisk().GetInt("PrefKey_HardCurrency"), 200);
    // An empty bag grants nothing, but the flush it asks for also writes what the earlier bag left
    // in memory.
    currency.ProcessReward(GameItem(), true);
    EXPECT_EQ(OnDisk().GetInt("PrefKey_HardCurrency"), 210);
}

TEST_F(WalletTest, ReleasingAFrozenCounterAnnouncesItsCount) {
    StartShipped();
    currency.Initialize();
    engine::Lifetime owner;
    std::vector<std::pair<T, int>> updates;
    currency.UpdateCurrencyCallback.Add(owner, [&](T t, int n) { updates.emplace_back(t, n); });
    EXPECT_FALSE(currency.DontUpdateCurrency(T::Coin));
    // Freezing announces nothing by itself. Only the release does, with the balance as it stands
    // then, so a display that was held back can catch up.
    currency.SetDontUpdateCurrency(T::Coin, true);
    EXPECT_TRUE(currency.DontUpdateCurrency(T::Coin));
    EXPECT_TRUE(updates.empty());
    currency.SetDontUpdateCurrency(T::Coin, false);
    EXPECT_EQ(updates, (std::vector<std::pair<T, int>>{{T::Coin, 200}}));
}

TEST_F(WalletTest, TheLiveOpsInventoryAndTheWalletFollowEachOther) {
    StartShipped();
    currency.Initialize();
    inventory.Initialize();
    EXPECT_EQ(inventory.GetInventoryCount(T::Coin), 200);
    EXPECT_EQ(inventory.GetInventoryCount(T::Hint), 3);
    // The coins pass through the wallet and come back into the mirror. They must count once on
    // that way: 230, not 260.
    inventory.AddItem("Coin", 30);
    EXPECT_EQ(currency.HardCurrency(), 230);
    EXPECT_EQ(inventory.GetInventoryCount(T::Coin), 230);
    // Asks for more hints than the 3 there are; both sides stop at 0.
    inventory.RemoveItem("Hint", 5);
    EXPECT_EQ(currency.SolveCurrency(), 0);
    EXPECT_EQ(inventory.GetInventoryCount(T::Hint), 0);
    inventory.AddItem("All Stories", 1);
    EXPECT_EQ(inventory.GetCount(T::Coin), 230);
    EXPECT_EQ(inventory.GetInventoryCount(T::AllStories), 0) << "only currencies are mirrored";
}

TEST_F(WalletTest, AProfileLoadedAfterTheStartTakesTheWalletsCountsNotTheLastRuns) {
    StartShipped();
    auto& service = sdk::liveops::ConfigService::Instance();
    {  // the last run left other counts in the profile
        // Writes into the stored profile before the managers start. The cast relies on Load giving
        // back the kind of profile it was handed.
        auto last = service.Profiles().Load(service.UserId(), sdk::liveops::SystemProfile());
        ASSERT_NE(last, nullptr);
        static_cast<sdk::liveops::SystemProfile&>(*last).SetInventory({{"Coin", 999, -1}});
    }
    currency.Initialize();
    inventory.Initialize();
    ASSERT_EQ(service.System(), nullptr) << "the mirror is kept in memory";
    // The service starts last on purpose: the inventory already holds the wallet's counts when the
    // profile with its 999 coins arrives.
    ASSERT_TRUE(service.Init(GetEngine().GetLifetime(), {}));
    ASSERT_TRUE(StepUntil([&] { return service.System() != nullptr; }));
    // The wallet has the last word: its 200 replaces the stored 999.
    EXPECT_EQ(inventory.GetInventoryCount(T::Coin), 200);
    inventory.TryAddLiveOpsInventoryItem(T::Coin, 5);
    EXPECT_EQ(inventory.GetInventoryCount(T::Coin), 205);
    // Adds up every coin entry in the profile, so an old stack left beside the new one would show
    // in the sum.
    int inProfile = 0;
    for (const auto& s : service.System()->Inventory())
        if (s.itemId == "Coin") inProfile += s.count;
    EXPECT_EQ(inProfile, 205);
}
