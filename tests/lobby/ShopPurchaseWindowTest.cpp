#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/GlobalLifetimeScope.h"
#include "engine/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "game/CurrencyView.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsPanel.h"
#include "liveops/RemoteShop.h"
#include "lobby/HeaderArea.h"
#include "lobby/UIRoot.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/LobbyPurchaseRoad.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261230;

using testsupport::InWindow;
using testsupport::LobbyRoot;
using testsupport::WaitForLine;
using testsupport::InView;
using testsupport::WindowPoint;

// The shipped shop with the pile of 500 coins sold for money as the store's coins_small product, and a
// single no-ads day for one video, at the head of the coin page with the one-video gift, so every slot
// used is in view there.
std::filesystem::path WriteShopConfig(const std::filesystem::path& dir) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    auto& m = doc["models"];
    std::string noAdsItem;
    for (const auto& slot : m["MyShopSlot"])
        if (slot["id"] == "slot_no_ads_bundle") noAdsItem = slot["StoreItem"];
    for (auto& item : m["MyStoreItem"]) {
        if (item["id"] == "si_coins_small") item["Price"] = {{"Type", 0}, {"ProductId", "kinloom.coins_small"}};
        if (item["id"] == noAdsItem) {
            item["Price"] = {{"Type", 2}, {"Ads", 1}};
            item["Reward"] = engine::Json::array({{{"ItemId", "item_no_ads_day"}, {"Count", 1}}});
        }
    }
    for (auto& page : m["MyShopSection"]) {
        auto& slots = page["Slots"];
        for (auto it = slots.begin(); it != slots.end();)
            it = *it == "slot_no_ads_bundle" ? slots.erase(it) : it + 1;
        if (page["id"] != "page_coins") continue;
        for (auto it = slots.begin(); it != slots.end();)
            it = *it == "slot_coins_small" || *it == "slot_coins_ad" ? slots.erase(it) : it + 1;
        slots.insert(slots.begin(), {"slot_coins_small", "slot_coins_ad", "slot_no_ads_bundle"});
    }
    const auto config = dir / "shop_config.json";
    testsupport::WriteFile(config, doc.dump());
    return config;
}

struct ShopRoad {
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    WindowPoint coins, shopClose, noAdsDay, freeCoins, coinPile, successContinue;
};

// Where the presses land, from a headless run of the same player, configuration, seed and size.
void ComputeRoad(const std::filesystem::path& data, const std::filesystem::path& config, ShopRoad& road) {
    testsupport::WriteLobbyPlayerWithVideos(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([] { return LobbyRoot() && LobbyRoot()->Header().Get() && testsupport::LobbyReady(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    HeaderArea& header = *LobbyRoot()->Header().Get();
    road.coins = InWindow(twin.ScreenOf(*header.coinView->GetSceneObject().GetRectTransform()));
    RemoteShop& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
    twin.Tap(twin.ScreenOf(*header.coinView->GetSceneObject().GetRectTransform()));
    twin.Step(90);
    ASSERT_TRUE(shop.IsOpen());
    road.shopClose = InWindow(twin.ScreenOf(shop.Window()->_closeButton));
    auto slot = [&](const char* path, const char* name, WindowPoint& at) {
        engine::SceneObject* card = engine::ui::FindInView(shop.Window()->GetSceneObject(), std::string(path) + "/Name");
        ASSERT_NE(card, nullptr) << path;
        EXPECT_EQ(card->GetComponent<engine::ui::Text>()->GetText(), name) << path;
        engine::SceneObject* buy = engine::ui::FindInView(shop.Window()->GetSceneObject(), std::string(path) + "/Button");
        ASSERT_NE(buy, nullptr) << path;
        at = InWindow(twin.ScreenOf(*buy->GetRectTransform()));
        EXPECT_TRUE(InView(at)) << path << " in view at " << at.x << "," << at.y;
    };
    slot("Section1/Slot0", "Pile of Coins", road.coinPile);
    slot("Section1/Slot1", "Free Coins", road.freeCoins);
    slot("Section1/Slot2", "No Ads Week", road.noAdsDay);
    shop.CloseShop();
    twin.Step();
    testsupport::SuccessContinueAt(twin, road.successContinue);
}

using ShopPurchaseWindowTest = testsupport::WindowTest;

// From the header's shop in a real window: 500 coins bought through the store's sheet end in the success view;
// the same pile cancelled at the sheet changes nothing; the one-video coin gift pays once the video closes; a
// no-ads day for a video turns the header's no-ads panel into a countdown. The run's log holds no receipt.
TEST_F(ShopPurchaseWindowTest, MoneyVideoCancelAndANoAdsDayFromTheHeadersShop) {
    const auto config = WriteShopConfig(dir / "");
    ShopRoad road;
    ComputeRoad(dir / "twin", config, road);
    if (HasFatalFailure()) return;

    testsupport::WriteLobbyPlayerWithVideos(data);
    const auto shots = testsupport::ShotsFolder("ShopPurchaseWindowTest_shots");
    auto shot = [&](const char* name) { Shot(shots, name, 300); };
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };
    auto count = [&](const std::string& what) { return testsupport::CountInFile(log, what); };

    testsupport::StartInWindow(session, Game(config, kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    shot("01_lobby_200_coins.png");
    click(road.coins);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Enter main_shop from header-coins", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    shot("02_shop.png");

    // For money: the store's sheet, Buy, the success view.
    click(road.coinPile);
    std::this_thread::sleep_for(2s);
    shot("03_store_sheet.png");
    click(testsupport::StoreSheetBuy());
    ASSERT_TRUE(WaitForLine(log, "Bought kinloom.coins_small", 20s)) << testsupport::ReadFile(log);
    ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Show 1 items", 20s)) << testsupport::ReadFile(log);
    EXPECT_EQ(count("[Currency] Set Coins 700"), 1) << "200 held, 500 bought";
    std::this_thread::sleep_for(3s);
    shot("04_success_500.png");
    click(road.successContinue);
    ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Hidden", 20s));
    std::this_thread::sleep_for(1s);
    shot("05_after_success.png");

    // Cancel at the sheet: nothing granted, no success view.
    click(road.coinPile);
    std::this_thread::sleep_for(2s);
    click(testsupport::StoreSheetCancel());
    ASSERT_TRUE(WaitForLine(log, "Purchase of kinloom.coins_small failed: UserCancelled", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("06_after_cancel.png");
    EXPECT_EQ(count("Bought kinloom.coins_small"), 1);
    EXPECT_EQ(count("[PurchaseSuccess] Show"), 1);
    EXPECT_EQ(count("[Currency] Set Coins"), 2) << "the cancel changed no coins";

    // One video for the coin gift, paid when the video closes.
    click(road.freeCoins);
    std::this_thread::sleep_for(1s);
    (void)session.Screenshot(shots / "07_video.png");  // only to look at: the video may be over already
    ASSERT_TRUE(WaitForLine(log, "[Currency] Set Coins 725", 20s)) << "25 coins once the video closed";
    std::this_thread::sleep_for(2s);
    shot("08_after_gift_video.png");
    EXPECT_EQ(count("[PurchaseSuccess] Show"), 1) << "a video purchase has no success view";

    // One video for a no-ads day: the header counts it down.
    EXPECT_EQ(count("[NoAds] SetNoAds True"), 0);
    click(road.noAdsDay);
    ASSERT_TRUE(WaitForLine(log, "[NoAds] SetNoAds True", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    click(road.shopClose);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Closed main_shop", 20s));
    std::this_thread::sleep_for(1s);
    shot("09_header_no_ads_23h_59m.png");
    // The panel shows hours and minutes: a minute on it reads one less.
    std::this_thread::sleep_for(61s);
    shot("10_header_no_ads_a_minute_on.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // Receipts stay between the store and the purchase: the simulated store's receipt carries "Payload" and
    // "TransactionID" fields, and neither the run's log nor its analytics file holds one.
    EXPECT_EQ(count("Bought kinloom.coins_small (sim-"), 1) << "a store purchase was made";
    for (const auto& file : {log, Mobile()}) {
        const std::string text = std::filesystem::exists(file) ? testsupport::ReadFile(file) : std::string();
        for (const char* field : {"Payload", "TransactionID", "\"Store\":"}) EXPECT_EQ(text.find(field), std::string::npos) << file << ": " << field;
    }
    std::cout << "screenshots in " << shots << "\n";
}

// In a real window: 500 coins bought through the sheet; then a purchase the store never answers (the sheet left
// alone) fails after the bound, frees the store manager and grants nothing; the stale sheet cancelled, the
// same pile is bought again and pays once.
TEST_F(ShopPurchaseWindowTest, AStoreThatNeverAnswersFailsAfterTheBoundAndTheNextPurchasePays) {
    const auto config = WriteShopConfig(dir / "");
    ShopRoad road;
    ComputeRoad(dir / "twin", config, road);
    if (HasFatalFailure()) return;

    testsupport::WriteLobbyPlayer(data);
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 2}, "store": {"reply_bound_s": 5}})");
    const auto shots = testsupport::ShotsFolder("ShopPurchaseBoundWindowTest_shots");
    auto shot = [&](const char* name) { Shot(shots, name, 300); };
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };
    auto count = [&](const std::string& what) { return testsupport::CountInFile(log, what); };

    testsupport::StartInWindow(session, Game(config, kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    click(road.coins);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Enter main_shop from header-coins", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);

    // Bought: the success view.
    click(road.coinPile);
    std::this_thread::sleep_for(2s);
    click(testsupport::StoreSheetBuy());
    ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Show 1 items", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    shot("01_success_500.png");
    click(road.successContinue);
    ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Hidden", 20s));
    std::this_thread::sleep_for(1s);

    // No answer: the sheet is left alone until the bound has passed.
    click(road.coinPile);
    std::this_thread::sleep_for(2s);
    shot("02_sheet_left_alone.png");
    ASSERT_TRUE(WaitForLine(log, "did not answer the purchase of kinloom.coins_small", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("03_after_the_bound.png");
    click(testsupport::StoreSheetCancel());
    ASSERT_TRUE(WaitForLine(log, "which is not the purchase under way, is ignored", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("04_stale_sheet_cancelled.png");
    EXPECT_EQ(count("[PurchaseSuccess] Show"), 1);
    EXPECT_EQ(count("[Currency] Set Coins 700"), 1);

    // Bought again: the store manager is free, the coins come once.
    click(road.coinPile);
    std::this_thread::sleep_for(2s);
    click(testsupport::StoreSheetBuy());
    ASSERT_TRUE(WaitForLine(log, "[Currency] Set Coins 1200", 20s)) << testsupport::ReadFile(log);
    ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Show 1 items", 20s));
    std::this_thread::sleep_for(3s);
    shot("05_bought_again_success.png");
    EXPECT_EQ(count("[PurchaseSuccess] Show"), 2);
    EXPECT_EQ(count("refused: another purchase is under way"), 0);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
