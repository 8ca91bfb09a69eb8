/*
 * Runs purchases paid with rewarded videos, store price texts and temporary no-ads periods through
 * the live-ops services, with a test wallet, a scripted ad layer and a test store standing behind
 * them. The video tests press one shop slot through LiveOpsTestHook, step the engine until the
 * answer has come, then read the wallet, the recorded placements and the watched count. Order
 * matters: ad settings go in before the ad layer is first touched, and services are fetched and
 * given their wallet again after a restart.
 */
#include <nlohmann/json.hpp>

#include "app/GameInventoryService.h"
#include "engine/Prefs.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "foundation/config/InternalProfile.h"
#include "liveops/LiveOpsTestHook.h"
#include "liveops/NoAdsService.h"
#include "liveops/PurchaseService.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "LiveOpsFixture.h"

using namespace kinloom;

namespace {

template <class T>
T& Get() {
    return LiveOpsSystem::Get<T>();
}

// The fixture's live-ops system with a "Coin Pile" (id 31) sold for three rewarded videos in shop slot 5.
class PurchasesTest : public LiveOpsTest {
protected:
    void SetUp() override {
        // Assigned before the base SetUp runs, so the edit is in place when the base fixture
        // starts the game.
        editConfig = [](nlohmann::ordered_json& doc) {
            auto& models = doc["models"];
            models["MyStoreItem"].push_back(nlohmann::ordered_json::parse(
                R"({"id": "31", "Name": "store.coin_pile", "Price": {"Type": 2, "Ads": 3}, "Reward": [{"ItemId": "item_coins", "Count": 30}]})"));
            // The ids form a chain that must match: the first section lists slot 5, and slot 5
            // names store item 31.
            models["MyShopSlot"].push_back({{"id", "5"}, {"StoreItem", "31"}});
            models["MyShopSection"][0]["Slots"].push_back("5");
            doc["localization"]["en"]["store.coin_pile"] = "Coin Pile";
            doc["localization"]["en"]["DEFAULT/Loading..."] = "Loading...";
        };
        LiveOpsTest::SetUp();
        Get<InventoryService>().Initialize(wallet);
        Get<RewardService>().Initialize(wallet);
    }
    // The ad layer started, each show answering the next outcome of `script`.
    void StartAds(const std::vector<std::string>& script) {
        // The script is in the settings before the layer and the mediation start, and a few steps
        // pass before a test asks for the first show.
        sdk::SdkSettings::Current().SetSection("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", script}}}});
        sdk::ads::AdLayer::Current();
        sdk::ads::AdMediation::Current().InitializeSdk();
        Step(3);
        // Fires on display, so a video closed early is recorded too.
        sdk::ads::AdMediation::Current().EventsOf(sdk::ads::AdFormat::Rewarded).OnDisplayed.Add(
            GetEngine(), [this](const std::string&, const sdk::ads::AdInfo& info) { placements.push_back(info.Placement); });
    }

    // Belongs to the test object and so outlives RestartGame; a test that restarts between cases
    // has to reset its balances and grants itself.
    TestWallet wallet;
    std::vector<std::string> placements;
};

// Each case presses the slot once per scripted video. With a price of 3, "ok, closed_early, ok"
// takes the count through 1, 1, 2 and buys nothing; one more "ok" makes it 3, which pays 30 coins
// on top of 100 and sets the count back to 0.
TEST_F(PurchasesTest, VideosAdvanceTheCountAndTheOneThatMeetsThePriceGrantsOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        std::vector<bool> answers;  // one per video, whatever the layer reports
        int coins;                  // 100 before
        int countAfter;
    };
    const Case cases[] = {
        {"the third video buys", {"ok", "ok", "ok"}, {false, false, true}, 130, 0},
        {"a video closed early counts nothing", {"ok", "closed_early", "ok"}, {false, false, false}, 100, 2},
        {"the fourth after an early close buys", {"ok", "closed_early", "ok", "ok"}, {false, false, false, true}, 130, 0},
    };
    for (const auto& c : cases) {
        RestartGame();
        // SetUp handed the wallet to the services before this restart, so it is handed over again.
        Get<InventoryService>().Initialize(wallet);
        Get<RewardService>().Initialize(wallet);
        wallet.balances = {{"item_coins", 100}, {"item_hammers", 3}};
        wallet.grants = 0;
        // The second case ends with a count of 2. Carried over, it would let the first video of
        // the third case complete the purchase.
        sdk::liveops::ConfigService::Instance().Purchases().Clear();
        placements.clear();
        StartAds(c.script);
        std::vector<bool> answers;
        for (size_t i = 0; i < c.script.size(); ++i) {
            LiveOpsTestHook::BuySlot("5", [&](bool ok) { answers.push_back(ok); });
            // Lets the show end and its answer arrive before the next press; the callback also
            // writes to a vector that lives only for this case.
            Step(10);
        }
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_EQ(wallet.balances["item_coins"], c.coins) << c.name;
        EXPECT_EQ(wallet.grants, c.coins > 100 ? 1 : 0) << c.name;
        EXPECT_EQ(sdk::liveops::ConfigService::Instance().Purchases().AdsWatched("31"), c.countAfter) << c.name;
        // One entry per show, early closes included. A display handler surviving from an earlier
        // case would record each video twice and fail here.
        EXPECT_EQ(placements, std::vector<std::string>(c.script.size(), "coin_pile__rv__31")) << c.name;
    }
}

TEST_F(PurchasesTest, TheVideoThatMeetsThePriceGrantsEvenWhenTheServiceFailsToRecordIt) {
    // Makes the purchase call to the service fail, while the ad script below still plays all three
    // videos to the end.
    sdk::SdkSettings::Current().SetSection("liveops", {{"purchase", {{"script", {"fail"}}}}});
    wallet.balances = {{"item_coins", 100}};
    StartAds({"ok", "ok", "ok"});
    std::vector<bool> answers;
    for (int i = 0; i < 3; ++i) {
        LiveOpsTestHook::BuySlot("5", [&](bool ok) { answers.push_back(ok); });
        Step(10);
    }
    // The watched count is spent by the third video, so its reward may not be lost.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(wallet.balances["item_coins"], 130);
    EXPECT_EQ(wallet.grants, 1);
    EXPECT_EQ(sdk::liveops::ConfigService::Instance().Purchases().AdsWatched("31"), 0);
}

TEST_F(PurchasesTest, ARewardedRequestNamesTheItemAndItsParent) {
    auto item = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>("31");
    ASSERT_NE(item, nullptr);
    // The slot id passed here ends up in item_name as "coin_pile_5", while the placement ends in
    // the item's own id, 31.
    RewardedAdRequest r = PurchaseService::RewardedRequestFor(*item, "5");
    EXPECT_EQ(r.placement, "coin_pile__rv__31");
    EXPECT_EQ(r.additionalData, (engine::Json{{"shop_data", {{"item_name", "coin_pile_5"}}}}));
    EXPECT_FALSE(r.reward.product.Empty()) << "the reward lines as the analytics product";
}

TEST_F(PurchasesTest, WithoutAReadyVideoNothingIsBoughtAndTheCallerHearsOnce) {
    sdk::SdkSettings::Current().SetSection("ads", {{"fill", "none"}});
    sdk::ads::AdLayer::Current();
    sdk::ads::AdMediation::Current().InitializeSdk();
    Step(3);
    // Counted because the check inside the callback would pass unnoticed if the callback never
    // ran, and a second call would go unseen.
    int answers = 0;
    LiveOpsTestHook::BuySlot("5", [&](bool ok) { ++answers; EXPECT_FALSE(ok); });
    Step(10);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(sdk::liveops::ConfigService::Instance().Purchases().AdsWatched("31"), 0);
}

TEST_F(PurchasesTest, ThePriceReadsLoadingUntilTheStoreIsReadyAndKnowsTheProduct) {
    auto& models = sdk::liveops::ConfigService::Instance().Models();
    auto pack = models.Get<sdk::liveops::StoreItem>("si_pack");
    auto& purchases = Get<PurchaseService>();
    // The same item is asked for its price in three states: no store, a store whose products are
    // still loading, and a store that knows "pack_1".
    EXPECT_EQ(purchases.GetPrice(*pack), "Loading...") << "no store yet";
    TestStore store;
    store.prices = {{"pack_1", "$4.99"}};
    purchases.Initialize(store);
    EXPECT_EQ(purchases.GetPrice(*pack), "Loading...") << "products not loaded yet";
    Step(5);
    // With the store known to be ready, the last "Loading..." below can only come from the unknown
    // product.
    ASSERT_TRUE(purchases.IsPurchaseAdapterReady());
    EXPECT_EQ(purchases.GetPrice(*pack), "$4.99");
    // A copy, so the changed product id does not reach the model held by the config service.
    sdk::liveops::StoreItem unknown = *pack;
    unknown.Price.Product.productId = "not_in_store";
    EXPECT_EQ(purchases.GetPrice(unknown), "Loading...");
}

// Grants through the live-ops hook and through the currency manager must add to one expiry: 2 days
// are 172,800 seconds, and 1 more day makes 259,200. The second grant must not raise another
// status change, as the period is already on.
TEST_F(PurchasesTest, EveryTemporaryNoAdsGrantExtendsTheOnePeriod) {
    auto& noAds = Get<NoAdsService>();
    std::vector<bool> changes;
    noAds.OnNoAdsStatusChanged.Add(GetEngine(), [&](bool on) { changes.push_back(on); });
    GameCurrencyManager currency;
    currency.Initialize();

    // Named with an underscore because a local type called Step would hide the fixture's Step,
    // which is called further down.
    struct Step_ {
        const char* name;
        std::function<void()> grant;
        int64_t expiry;  // after the grant, from kNow
        // All changes heard since the test began, not only those of this grant.
        std::vector<bool> changes;
    };
    const Step_ steps[] = {
        {"2 days while off", [] { LiveOpsTestHook::Grant("si_noads"); }, 172'800, {true}},
        {"1 day through the wallet", [&] { currency.AddCurrency(SimpleGameItem(GameItemType::TemporaryNoAds, 1)); }, 259'200, {true}},
    };
    for (const auto& s : steps) {
        s.grant();
        EXPECT_EQ(noAds.expireUnixSeconds, kNow + s.expiry) << s.name;
        EXPECT_EQ(changes, s.changes) << s.name;
        // The currency manager gives the time left rather than a timestamp; it equals the offset
        // from kNow because the clock has not moved yet.
        EXPECT_EQ(currency.GetNoAdsExpireTime().TotalSeconds(), s.expiry) << s.name;
    }
    EXPECT_FALSE(engine::Prefs::Current().HasKey(std::string(GameConstants::NoAdsMigrate))) << "a new grant is no legacy record";

    RestartGame();
    auto& again = Get<NoAdsService>();
    EXPECT_EQ(again.expireUnixSeconds, kNow + 259'200) << "kept across a restart";
    std::vector<bool> later;
    again.OnNoAdsStatusChanged.Add(GetEngine(), [&](bool on) { later.push_back(on); });
    // One second before the end the period must still hold; at exactly 259,200 seconds it must be
    // over. The steps after each advance give the service time to refresh.
    clock.Advance(engine::TimeSpan::FromSeconds(259'200 - 1));
    Step(61);
    EXPECT_TRUE(again.isNoAdsActive);
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    Step(61);
    EXPECT_EQ(later, std::vector<bool>{false}) << "off at the next refresh, once";
}

// One value lies before 1970 and the other thousands of years past 9999. Each must give an
// inactive status and zero time left instead of a broken date.
TEST_F(PurchasesTest, AStoredExpiryOutOfTheDateRangeIsLoggedAndReadAsNoPeriod) {
    for (int64_t stored : {int64_t{-5}, int64_t{400'000'000'000}}) {
        Get<LiveOpsService>().InternalProfile->InternalPayments().NoAdsExpireDate(stored);
        // Opened before the restart, since the stored value is read while the game starts, and
        // anew for each value so that both must log.
        engine::LogCapture log;
        RestartGame();
        EXPECT_FALSE(Get<NoAdsService>().isNoAdsActive) << stored;
        EXPECT_EQ(Get<NoAdsService>().GetNoAdsTimeLeft().Ticks(), 0) << stored;
        EXPECT_TRUE(log.Contains("out of range")) << stored;
    }
}

// The grant is made while live ops has not been initialised, so it has to wait. Afterwards the
// expiry must be one day, 86,400 seconds; a grant applied twice would show 172,800.
TEST_F(PurchasesTest, AWalletGrantBeforeTheProfileLoadsIsAppliedOnceItDoes) {
    RestartGameWithoutStart();
    GameCurrencyManager currency;
    currency.Initialize();
    currency.AddCurrency(SimpleGameItem(GameItemType::TemporaryNoAds, 1));
    EXPECT_TRUE(currency.IsTempNoAds()) << "the queued grant already counts";
    Get<LiveOpsService>().Initialize();
    Step(5);
    auto& noAds = Get<NoAdsService>();
    EXPECT_TRUE(noAds.isNoAdsActive);
    EXPECT_EQ(noAds.expireUnixSeconds, kNow + 86'400) << "applied once";
    // Once the service holds the period, the waiting record must be gone from the prefs.
    EXPECT_FALSE(engine::Prefs::Current().HasKey(std::string(GameConstants::NoAdsExpireTime)));
}

}  // namespace
