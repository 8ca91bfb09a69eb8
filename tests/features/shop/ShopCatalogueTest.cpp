/*
 * Checks the shop's catalogue and the player's shop record: how an entry is parsed and its reward
 * chosen, that the shipped shop and store catalogues agree, and how the record survives files and
 * cloud data of different shapes. Catalogue tests parse JSON text or load the shipped list and
 * then query the repo. Record tests go through PersonalDataManager, whose instance has to be reset
 * before a newly written file is read. Input that cannot be used is logged and leaves the existing
 * state unchanged, so several tests check the log as well as the data.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "engine/Log.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "features/stories_skins_shop/ShopPersonalData.h"
#include "features/stories_skins_shop/ShopPopup.h"
#include "features/stories_skins_shop/ShopBundleItem.h"
#include "features/stories_skins_shop/ShopHardCurrencyItem.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "game/GameFixture.h"
#include "sdk/store/PurchaseStore.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

// Both helpers parse strict JSON, and malformed text throws in the parser before the code under
// test is reached.
GameItem Bag(const char* json) { return GameItem(engine::Json::parse(json)); }
ShopItemRepo Repo(const char* json) { return ShopItemRepo::FromJson(engine::Json::parse(json)); }

class ShopCatalogueTest : public GameTest {
protected:
    // Asks the manager each time instead of keeping a reference, because Stored replaces the
    // manager's instance.
    ShopPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<ShopPersonalData>(); }
    // The record as the store reads it from a "Shop.dat" of this text.
    ShopPersonalData& Stored(const std::string& text) {
        // The file has to be written before the reset, since the record is loaded by the first
        // request to the new instance. References taken earlier belong to the old instance, so go
        // on with the one returned here.
        testsupport::WriteFile(dir.Path() / "Shop.dat", text);
        PersonalDataManager::ResetInstance();
        return Record();
    }
};

// An override wins over a platform entry and the base, and a platform entry wins over the base.
// The winner replaces the whole reward; amounts are not merged.
TEST_F(ShopCatalogueTest, TheFinalRewardIsTheAndroidEntryElseTheBaseAndAnOverrideWinsUntilReplaced) {
    ShopItemRepo repo = Repo(R"([
        {"itemId": "plain", "baseReward": {"hard_currency": 100}},
        {"itemId": "android", "baseReward": {"hard_currency": 100}, "platformRewards": [
            {"name": "desktop", "platform": 2, "gameItem": {"hard_currency": 7}},
            {"name": "android", "platform": 11, "gameItem": {"hard_currency": 300}},
            {"name": "second", "platform": 11, "gameItem": {"hard_currency": 9}}]}
    ])");
    // Both references point into the repo, and later overrides show through them, so the repo
    // changes its items in place.
    ShopItemData& plain = *repo.GetById("plain");
    ShopItemData& android = *repo.GetById("android");
    EXPECT_EQ(plain.FinalReward().HardCurrency(), 100);
    // Two entries have platform 11, with 300 and 9; the first in list order is taken.
    EXPECT_EQ(android.FinalReward().HardCurrency(), 300) << "the first Android entry, not the base";
    EXPECT_EQ(android.GetPlatformReward(2)->HardCurrency(), 7);
    // No entry for a platform gives null and not the base reward; falling back to the base is left
    // to FinalReward.
    EXPECT_EQ(android.GetPlatformReward(8), nullptr);

    // The choice is kept: a later change of the platform entries does not move it.
    android._platformRewards.clear();
    EXPECT_EQ(android.FinalReward().HardCurrency(), 300);

    GameItem pass = Bag(R"({"daily_challenge_pass": 202603})");
    // The reward of this item was already asked for above, so this also shows that an override
    // beats a choice that has been kept.
    EXPECT_TRUE(repo.OverrideItemFinalReward("plain", pass));
    pass.SetHardCurrency(5);  // the caller's bag stays its own
    EXPECT_EQ(plain.FinalReward().DailyChallengePass(), 202603);
    // The base had 100 coins; 0 here means the override did not add to it, and that the 5 set on
    // the caller's bag did not come through.
    EXPECT_EQ(plain.FinalReward().HardCurrency(), 0);
    EXPECT_TRUE(repo.OverrideItemFinalReward("plain", Bag(R"({"hard_currency": 40})")));
    EXPECT_EQ(plain.FinalReward().HardCurrency(), 40) << "a second override replaces the first";
    EXPECT_EQ(plain.FinalReward().DailyChallengePass(), 0);
    // An unknown id is reported by the return value and adds no item.
    EXPECT_FALSE(repo.OverrideItemFinalReward("missing", pass));
}

// One unusable entry must not cost the others: of seven entries the first is kept, and the other
// six are each left out with an error of their own.
TEST_F(ShopCatalogueTest, AnEntryWithoutIdWithAnUnknownKindOrAnUnreadableRewardIsLeftOut) {
    engine::LogCapture log;
    ShopItemRepo repo = Repo(R"([
        {"itemId": "kept", "itemType": 20, "paymentType": 40, "baseReward": {"hard_currency": 25}, "displayName": "Free Coins",
         "highlightText": "Best Value", "hardCurrencySprite": "💰"},
        {"baseReward": {"hard_currency": 1}},
        {"itemId": "kind", "itemType": 15},
        {"itemId": "pay", "paymentType": "cash"},
        {"itemId": "reward", "baseReward": [1, 2]},
        {"itemId": "platform", "platformRewards": [{"platform": "android"}]},
        "text"
    ])");
    // An ASSERT, because the next line takes the first element and would read out of range on an
    // empty list.
    ASSERT_EQ(repo.ShopItems().size(), 1u);
    const ShopItemData& kept = repo.ShopItems()[0];
    EXPECT_EQ(kept.ItemType(), ShopItemType::HardCurrency);
    // The numbers in the JSON are enum values: itemType 20 reads as HardCurrency and paymentType
    // 40 as Ads.
    EXPECT_EQ(kept.PaymentType(), PaymentType::Ads);
    EXPECT_EQ(kept.DisplayName(), "Free Coins");
    EXPECT_EQ(kept.HighlightText(), "Best Value");
    EXPECT_FALSE(kept.OverrideHardCurrencySprite().Empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "left out"), 6);
    // Names the reasons for five of the six; the bare string at the end of the list is covered by
    // the count above.
    for (const char* why : {"no itemId", "unknown itemType 15", "unknown paymentType", "baseReward is not a reward", "platform reward"})
        EXPECT_TRUE(log.Contains(why)) << why;
}

// The shipped shop catalogue against the store's: every product in both with the same id and kind, and every
// product a view names among them.
TEST_F(ShopCatalogueTest, TheShippedCatalogueAndTheStoreCatalogueListTheSameProducts) {
    // Capturing starts before either catalogue is loaded, so an entry dropped while loading is
    // noticed.
    engine::LogCapture log;
    ShopItemRepo shop = ShopItemRepo::Shipped();
    const auto store = sdk::store::ProductCatalog::LoadDefault();
    EXPECT_FALSE(log.Contains("left out"));
    std::set<std::string> ids;
    for (const ShopItemData& item : shop.ShopItems()) {
        // insert reports false in second when the id is already there, which catches a product
        // listed twice.
        EXPECT_TRUE(ids.insert(item.ItemId()).second) << "twice: " << item.ItemId();
        const auto* product = store.Find(item.ItemId());
        ASSERT_NE(product, nullptr) << item.ItemId() << " is not in the store catalogue";
        // FinalReward keeps its choice inside the item, so it is asked of a copy while the
        // catalogue stays const.
        ShopItemData copy = item;
        const GameItem& reward = copy.FinalReward();
        // What can be bought again is consumable; a permanent unlock is not.
        const bool permanent = reward.NoAds() || reward.IsUnlockStories();
        // Checked both ways: a permanent unlock sold as a consumable fails, and so does a
        // repeatable product sold as a non-consumable.
        EXPECT_EQ(product->type == sdk::store::ProductType::NonConsumable, permanent) << item.ItemId();
            // The pass (the month) and the calendars' premiums (the open days) get their reward when they are bought;
            // the egg hunt's premium carries only its mark.
        const bool easterPremium = item.ItemId() == "com.kinloom.easter24_premium";
        const bool rewardWhenBought = item.ItemId() == "kinloom.daily_pass" || item.ItemId() == "kinloom.cny_calendar" ||
                                      item.ItemId() == "com.kinloom.xmas23_calendar" || easterPremium;
        // Reads as: the reward is empty exactly for the products that get theirs at purchase. The
        // egg hunt's premium is among them, although its base reward carries the mark checked
        // below.
        EXPECT_NE(reward.IsEmpty(), !rewardWhenBought) << item.ItemId();
        EXPECT_EQ(item._reward.Easter24Event(), easterPremium ? 1 : 0) << item.ItemId();
        EXPECT_FALSE(item.DisplayName().empty()) << item.ItemId();
    }
    // The loop above went from shop to store; this is the other direction, for products the shop
    // does not list.
    for (const auto& product : store.Items()) EXPECT_TRUE(ids.contains(product.id)) << product.id << " has no shop entry";

    // The kinds the shops sell: coin packs (one paid by an advertisement), bundles, no-ads, all stories, the pass.
    int adPacks = 0, bundles = 0;
    for (const ShopItemData& item : shop.ShopItems()) {
        // Adds a bool, so it counts the coin packs that are paid by an advertisement.
        adPacks += item.ItemType() == ShopItemType::HardCurrency && item.PaymentType() == PaymentType::Ads;
        bundles += item.ItemType() == ShopItemType::Bundle;
    }
    EXPECT_EQ(adPacks, 1);
    EXPECT_GE(bundles, 2);
    EXPECT_NE(shop.GetById("bundle_no_ads"), nullptr);

    // Every id a tile or an offer view names.
    auto& root = engine::SceneObject::CreateUI("Root");
    // The ids are read from the views as built, so an id changed in a view without its catalogue
    // entry fails below.
    std::vector<std::string> named{DailyChallengePassPopup::Build(root)._iapPassId};
    ShopPopup& popup = ShopPopup::Build(root);
    for (auto& tile : popup._bundleItems) named.push_back(tile->ItemId());
    for (auto& tile : popup._hardCurrencyItems) named.push_back(tile->ItemId());
    for (const std::string& id : named) {
        EXPECT_TRUE(ids.contains(id)) << id;
        EXPECT_NE(store.Find(id), nullptr) << id;
    }
}

// The list is saved under proc_non_consumables. The earlier key processed_non_consumables is read
// only when the new one is absent, and is not written again.
TEST_F(ShopCatalogueTest, TheRecordKeepsItsProcessedProductsUnderItsKeyAndReadsTheEarlierKeyOnce) {
    ShopPersonalData& record = Record();
    record.MarkNonConsumableProcessed("bundle_no_ads");
    PersonalDataManager::Instance().SavePersonalData<ShopPersonalData>();
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "Shop.dat"), R"({"proc_non_consumables":["bundle_no_ads"]})");

    struct Case {
        const char* text;
        std::set<std::string> expected;
        bool logged;
    };
    // With both keys present only the new one counts, giving {"a"} and not {"a", "b"}. No key at
    // all keeps the record as it is. A wrong type does too and is logged, and one wrong element is
    // enough: ["a", 3] does not even add "a".
    const Case cases[] = {
        {R"({"processed_non_consumables": ["kinloom.noads"]})", {"kinloom.noads"}, false},
        {R"({"proc_non_consumables": ["a"], "processed_non_consumables": ["b"]})", {"a"}, false},
        {R"({})", {"bundle_no_ads"}, false},
        {R"({"proc_non_consumables": "bundle_no_ads"})", {"bundle_no_ads"}, true},
        {R"({"proc_non_consumables": ["a", 3]})", {"bundle_no_ads"}, true},
    };
    for (const Case& c : cases) {
        // Puts the record back to one known product before each case, so an unchanged record can
        // be told from an emptied one. The capture starts after it and sees only what Deserialize
        // logs.
        Stored(R"({"proc_non_consumables":["bundle_no_ads"]})");
        engine::LogCapture log;
        Record().Deserialize(c.text);
        EXPECT_EQ(Record().ProcessedNonConsumables, c.expected) << c.text;
        EXPECT_EQ(log.Contains("of the wrong type"), c.logged) << c.text;
    }
    // An earlier file is written back under the new key only.
    ShopPersonalData& earlier = Stored(R"({"processed_non_consumables": ["kinloom.noads"]})");
    EXPECT_TRUE(earlier.IsNonConsumableProcessed("kinloom.noads"));
    EXPECT_EQ(earlier.Serialize(), R"({"proc_non_consumables":["kinloom.noads"]})");
}

// Cloud data is taken whole or not at all. In the third bad input "a" is a valid id, yet the null
// after it rejects the list.
TEST_F(ShopCatalogueTest, ACloudSectionOfTheWrongShapeIsRefusedWhole) {
    ShopPersonalData& record = Record();
    record.MarkNonConsumableProcessed("kinloom.noads");
    EXPECT_EQ(record.CloudSaveKey(), "cloud_shop_personal");
    EXPECT_EQ(engine::json::Dump(record.GetCloudSaveData()), R"({"proc_non_consumables":["kinloom.noads"]})");
    // Three levels go wrong in turn: the section itself, the value under the key, and one element
    // of the list.
    for (const char* bad : {R"([1])", R"({"proc_non_consumables": {"a": 1}})", R"({"proc_non_consumables": ["a", null]})"}) {
        engine::LogCapture log;
        record.ProcessCloudSave(engine::Json::parse(bad));
        EXPECT_EQ(record.ProcessedNonConsumables, std::set<std::string>{"kinloom.noads"}) << bad;
        EXPECT_TRUE(log.Contains("stays as it is")) << bad;
    }
    record.ProcessCloudSave(engine::Json::parse(R"({"proc_non_consumables": ["bundle_no_ads"]})"));
    // A valid section replaces the local list and is not merged with it: kinloom.noads is gone
    // afterwards.
    EXPECT_EQ(record.ProcessedNonConsumables, std::set<std::string>{"bundle_no_ads"});
}

}  // namespace
