/*
 * Checks how the shop manager hands out rewards, restores purchases, merges cloud saves and
 * decides whether an item is bought. A reward given to ProcessReward fans out to the currency,
 * skin, story and daily challenge managers, which share the preferences with the shop. Flags and
 * receipts are two separate proofs of ownership, and the tests set each by hand to tell them
 * apart. A call with saving off changes the values in memory and leaves the disk to a later save.
 */
#include <nlohmann/json.hpp>

#include "engine/Format.h"
#include "features/seasonal/TownCollectEventProgressData.h"
#include "features/stories_skins_shop/ShopPersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "game/GameManagerSettings.h"
#include "game/wallet/WalletFixture.h"
#include "platform/BannerChecker.h"
#include "platform/IAPManager.h"

using namespace kinloom;
using engine::LogCapture;

namespace {

GameItem Bag(const char* json) { return GameItem(engine::Json::parse(json)); }

}  // namespace

class ShopManagerTest : public WalletTest {
protected:
    // Settings are loaded before Initialize, so the managers start with their catalogues in place.
    // The wallet then holds 200 coins, on which the expected balances below build.
    ShopManagerTest() {
        StartShipped();
        auto settings = GameManagerSettings::Shipped();
        shop.LoadSettings(settings);
        skins.LoadSettings(settings);
        stories.LoadSettings(settings);
        shop.SetIAPManager(&iap);
        currency.Initialize();
        shop.Initialize();
        skins.Initialize();
    }

    // The store seen by the shop; the tests fill in its products, receipts and readiness
    // themselves, so no purchase flow runs.
    IAPManager iap;
    // Owner of the callbacks that the tests register.
    engine::Lifetime owner;
};

TEST_F(ShopManagerTest, AGrantReachesEveryManagerInOrderAndFlushesOnlyWhenAsked) {
    // The callbacks write into one list, so the test checks the order of the managers as well as
    // their values.
    std::vector<std::string> journal;
    shop.IsNoAdsChangedCallback.Add(owner, [&](bool v) { journal.push_back(std::string("no ads ") + engine::BoolText(v)); });
    shop.IsUnlockStoriesChangedCallback.Add(owner, [&](bool) { journal.push_back("stories flag"); });
    stories.UnlockedCallback.Add(owner, [&](const std::vector<std::string>& ids) { journal.push_back("stories " + std::to_string(ids.size())); });
    currency.HardCurrencyChangedCallback.Add(owner, [&](int v) { journal.push_back("coins " + std::to_string(v)); });
    skins.OwnCallback.Add(owner, [&](const std::vector<std::string>& ids) { journal.push_back("skins " + ids.front()); });
    TownCollectEventProgressData premium;
    int eventSaves = 0;
    // The first function finds the progress record to mark as premium, the second saves it.
    // Counting the saves shows that one grant saves once.
    shop.SetEventPremiumTarget({[&] { return &premium; }, [&] { ++eventSaves; }});

    // One reward that touches every target at once. The pass number is year * 100 + month, so
    // 202603 is the pass checked below with a date in March 2026.
    GameItem reward = Bag(R"({"no_ads": true, "is_unlock_stories": true, "is_unlock_existing_stories": true, "hard_currency": 50,
                              "skin_ids": ["frame_gold"], "daily_challenge_pass": 202603})");
    reward.SetEaster24Event(1);
    shop.ProcessReward(reward, false);
    // Unlocking the existing stories reports them in one callback, so the expected number is taken
    // from both catalogues and stays right when stories are added.
    const size_t storyCount = stories.GetLevels(StoryMode::Classic).size() + stories.GetLevels(StoryMode::Graph).size();
    EXPECT_EQ(journal, (std::vector<std::string>{"no ads True", "stories flag", "stories " + std::to_string(storyCount), "coins 250",
                                                 "skins frame_gold"}));
    EXPECT_TRUE(BannerChecker::IsStopped());
    EXPECT_TRUE(daily.IsIAPPassBought(engine::DateTime(2026, 3, 1)));
    EXPECT_TRUE(premium.PremiumPurchased);
    EXPECT_EQ(eventSaves, 1);
    EXPECT_FALSE(OnDisk().HasKey("PrefKey_IsNoAds")) << "no flush without autoSave";

    // The empty reward grants nothing, yet its save writes what the earlier call left in memory;
    // the coins are still 200 + 50 = 250.
    shop.ProcessReward(GameItem(), true);
    EXPECT_EQ(OnDisk().GetInt("PrefKey_IsNoAds"), 1);
    EXPECT_EQ(OnDisk().GetInt("PrefKey_HardCurrency"), 250);
}

TEST_F(ShopManagerTest, ARestoredNonConsumableIsPaidOnceAndItsFlagsAlways) {
    // True means that the full reward was paid: the bundle's 1000 coins on top of the starting
    // 200.
    EXPECT_TRUE(shop.ProcessRestorePurchasePurchase("kinloom.starter_bundle", ProductType::NonConsumable));
    EXPECT_EQ(currency.HardCurrency(), 1200);
    EXPECT_TRUE(PersonalDataManager::Instance().GetPersonalData<ShopPersonalData>().IsNonConsumableProcessed("kinloom.starter_bundle"));

    // Only the flag is cleared, the record of the processed bundle stays. The next restore
    // therefore returns false and pays no coins, but sets the flag again.
    shop.SetNoAds(false, true);  // the flag lost meanwhile (a reinstall keeps the shop record)
    LogCapture log;
    EXPECT_FALSE(shop.ProcessRestorePurchasePurchase("kinloom.starter_bundle", ProductType::NonConsumable));
    EXPECT_TRUE(shop.IsNoAds());
    EXPECT_EQ(currency.HardCurrency(), 1200) << "coins are not granted twice";
    EXPECT_TRUE(log.Contains("[Restore] ProcessNonConsumableRewardsOnly"));

    // A consumable pays each time and is never marked; an unknown id pays nothing.
    EXPECT_TRUE(shop.ProcessRestorePurchasePurchase("kinloom.coins_small", ProductType::Consumable));
    EXPECT_TRUE(shop.ProcessRestorePurchasePurchase("kinloom.coins_small", ProductType::Consumable));
    // Two payments of 500 on top of 1200. A consumable marked as processed would stop at 1700.
    EXPECT_EQ(currency.HardCurrency(), 2200);
    EXPECT_FALSE(shop.ProcessRestorePurchasePurchase("kinloom.unknown", ProductType::NonConsumable));
    EXPECT_TRUE(log.Contains("[Restore] Restore Purchase kinloom.unknown"));
}

TEST_F(ShopManagerTest, ACloudCopyGrantsPurchasesButNeverTakesThemBack) {
    // The merge works like an OR on each flag: the local true survives the cloud's false, the
    // cloud's true is taken over, and a key absent from the cloud copy changes nothing.
    shop.SetNoAds(true, false);
    EXPECT_EQ(engine::json::Dump(shop.GetCloudSaveData()), R"({"PrefKey_IsNoAds":true,"PrefKey_IsUnlockStories":false})");
    shop.ProcessCloudSave(engine::Json::parse(R"({"PrefKey_IsNoAds": false, "PrefKey_IsUnlockStories": true})"));
    EXPECT_TRUE(shop.IsNoAds());
    EXPECT_TRUE(shop.IsUnlockStories());
    shop.ProcessCloudSave(engine::Json::parse(R"({})"));
    EXPECT_TRUE(shop.IsUnlockStories());
}

TEST_F(ShopManagerTest, AnItemCountsAsBoughtByItsFlagOrItsReceipt) {
    ShopItemData& noAds = *shop.GetShopItemById("kinloom.noads");
    ShopItemData& coins = *shop.GetShopItemById("kinloom.coins_large");
    EXPECT_EQ(shop.GetNoAdsItems().size(), 3u);  // the no-ads pack and two bundles
    EXPECT_EQ(shop.GetUnlockStoriesItems().size(), 1u);
    EXPECT_FALSE(shop.IsItemBought(noAds));
    shop.SetNoAds(true, false);
    EXPECT_TRUE(shop.IsItemBought(noAds));
    // The flag is on at this point, but the two bundles also sell other things and must remain for
    // sale.
    for (ShopItemData* bundle : shop.GetNoAdsItems())
        if (bundle != &noAds) EXPECT_FALSE(shop.IsItemBought(*bundle)) << bundle->ItemId() << " sells more than no-ads";

    // Product, receipt and a ready store are all present here, so only the consumable type can
    // make the answer false.
    iap.AddProduct("kinloom.coins_large", ProductType::Consumable);
    iap.AddReceipt("kinloom.coins_large");
    iap.SetInitialized(true);
    EXPECT_FALSE(shop.IsItemBought(coins)) << "a consumable is never owned";
    iap.AddProduct("kinloom.unlock_stories", ProductType::NonConsumable);
    iap.AddReceipt("kinloom.unlock_stories");
    EXPECT_TRUE(shop.IsItemBought(*shop.GetShopItemById("kinloom.unlock_stories")));
    EXPECT_TRUE(shop.IsItemsHasReceipt(shop.GetUnlockStoriesItems()));
    // The receipt is still there; a store that is not ready is enough to make it count for
    // nothing.
    iap.SetInitialized(false);
    EXPECT_FALSE(shop.IsItemsHasReceipt(shop.GetUnlockStoriesItems()));
}

TEST_F(ShopManagerTest, BoughtIsTheRewardsFlagOrElseAReadyStoresReceiptOfANonConsumable) {
    // A small catalogue replaces the shipped one, so each item holds just the reward mix its cases
    // need.
    shop.SetItemRepo(ShopItemRepo::FromJson(engine::Json::parse(R"([
        {"itemId": "stories", "baseReward": {"is_unlock_stories": true}},
        {"itemId": "noads", "baseReward": {"no_ads": true}},
        {"itemId": "mothers", "baseReward": {"mothers_day_offer": true}},
        {"itemId": "pack", "baseReward": {"hard_currency": 10}},
        {"itemId": "bundle", "baseReward": {"no_ads": true, "hard_currency": 500}},
        {"itemId": "both", "baseReward": {"no_ads": true, "is_unlock_stories": true}}])")));
    // Ready meets every condition. NotReady, Unknown, NoReceipt and Consumable each break one of
    // them: the readiness, the product entry, the receipt or the product type. None gives the shop
    // no store at all, which leaves the flags to decide.
    enum Store { None, Ready, NotReady, Unknown, NoReceipt, Consumable };
    struct Case {
        const char* id;
        // The setter of the flag to switch on, or null to leave all three off.
        void (ShopFlags::*flag)(bool, bool);
        Store store;
        bool bought;
    };
    const Case cases[] = {
        {"stories", &ShopFlags::SetIsUnlockStories, None, true},
        {"stories", nullptr, None, false},
        {"noads", &ShopFlags::SetNoAds, None, true},
        {"mothers", &ShopFlags::SetMothersDay, None, true},
        {"noads", &ShopFlags::SetMothersDay, None, false},  // another product's flag
        {"pack", nullptr, Ready, true},
        {"pack", nullptr, NotReady, false},
        {"pack", nullptr, Unknown, false},
        {"pack", nullptr, NoReceipt, false},
        {"pack", nullptr, Consumable, false},
        // A bundle sells more than no-ads: the plain pack bought does not take it off sale; its own receipt does.
        {"bundle", &ShopFlags::SetNoAds, None, false},
        {"bundle", &ShopFlags::SetNoAds, NoReceipt, false},
        {"bundle", nullptr, Ready, true},
        {"both", &ShopFlags::SetNoAds, None, false},
    };
    for (const Case& c : cases) {
        // The same shop serves all cases, so the flags of the previous one are cleared first.
        for (auto set : {&ShopFlags::SetIsUnlockStories, &ShopFlags::SetNoAds, &ShopFlags::SetMothersDay}) (shop.*set)(false, false);
        if (c.flag) (shop.*c.flag)(true, false);
        IAPManager store;
        // Unknown skips the product but still gets its receipt below, which shows that a receipt
        // alone proves nothing.
        if (c.store != Unknown) store.AddProduct(c.id, c.store == Consumable ? ProductType::Consumable : ProductType::NonConsumable);
        if (c.store != NoReceipt) store.AddReceipt(c.id);
        store.SetInitialized(c.store != NotReady);
        // The store lives for one pass only. Each pass sets the pointer anew before the check, and
        // the last case uses None, so the shop ends the loop without one.
        shop.SetIAPManager(c.store == None ? nullptr : &store);
        EXPECT_EQ(shop.IsItemBought(*shop.GetShopItemById(c.id)), c.bought) << c.id << " " << c.store;
    }
}

TEST_F(ShopManagerTest, TheFlagsAreReadBackAtTheNextStart) {
    shop.SetNoAds(true, false);
    shop.SetIsUnlockStories(true, false);
    shop.SetMothersDay(true, true);
    // It gets neither settings nor a store, so the flags it reports can come only from the
    // preferences.
    GameShopManager next;
    // Must exist before Initialize, which is where the flags are read and logged.
    LogCapture log;
    next.Initialize();
    EXPECT_TRUE(next.IsNoAds());
    EXPECT_TRUE(next.IsUnlockStories());
    EXPECT_TRUE(next.IsMothersDay());
    EXPECT_TRUE(log.Contains("[NoAds] Have pref True"));
    EXPECT_TRUE(log.Contains("[Stories] True"));
}
