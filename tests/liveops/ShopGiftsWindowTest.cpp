/*
 * Buys hammers and claims three gifts by clicking in a real game window, and judges the outcome
 * from the lines the game logs. A headless twin runs first with the same kind of player,
 * configuration, seed and size; it yields the click points and the offers to close on arrival,
 * which the windowed run then replays. The configuration is written before either run, since both
 * read that one file. The coin checks follow one running balance, 200 to 100 to 150 to 250, so the
 * presses depend on their order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/Json.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "game/CurrencyView.h"
#include "liveops/LiveOpsSystem.h"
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

// Given to both the twin and the windowed game; with different seeds the recorded points and
// arrival offers need not match.
constexpr uint64_t kSeed = 20261229;

using testsupport::InWindow;
using testsupport::LobbyRoot;
using testsupport::WaitForLine;
using testsupport::InView;
using testsupport::WindowPoint;

// The shipped store as one page, all in view: the small hammer pack, then the three gifts, in rows of the
// coin packs' height; no offers above it.
std::filesystem::path WriteShopConfig(const std::filesystem::path& dir) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    auto& m = doc["models"];
    // Only the shop key goes; the offers stay in the configuration, so they can still pop up on
    // arrival and have to be closed there.
    for (auto& offer : m["OfferTLO"]) offer.erase("ShopSlotUI");
    for (auto& offer : m["OfferCO"]) offer.erase("ShopSlotUI");
    for (auto& slot : m["MyShopSlot"])
        if (slot["id"] == "slot_hammers_small" || std::string(slot["id"]).rfind("slot_gift", 0) == 0) slot["SlotUI"] = "ui_coins";
    // Replaces the whole list of pages. The order of Slots matters: ComputeRoad finds the rows by
    // index, so slot_gift_free, second here, is Section0/Slot1.
    m["MyShopSection"] = engine::Json::array({{{"id", "page_gifts"}, {"Name", "shop.page.gifts"},
                                               {"Slots", {"slot_hammers_small", "slot_gift_free", "slot_gift_video", "slot_gift_videos"}}}});
    const auto config = dir / "shop_gifts_config.json";
    testsupport::WriteFile(config, doc.dump());
    return config;
}

// What the twin hands to the windowed run: click points in window coordinates, and the offers it
// closed on arrival.
struct Road {
    WindowPoint coins, hammers, freeGift, videoGift, videosGift;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// Where the presses land, from a headless run of the same player, configuration, seed and size.
void ComputeRoad(const std::filesystem::path& data, const std::filesystem::path& config, Road& road) {
    testsupport::WriteLobbyPlayerWithVideos(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([] { return LobbyRoot() && LobbyRoot()->Header().Get() && testsupport::LobbyReady(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    HeaderArea& header = *LobbyRoot()->Header().Get();
    // Stored in window coordinates for the real click, while the twin's own tap below takes the
    // screen position.
    road.coins = InWindow(twin.ScreenOf(*header.coinView->GetSceneObject().GetRectTransform()));
    RemoteShop& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
    twin.Tap(twin.ScreenOf(*header.coinView->GetSceneObject().GetRectTransform()));
    twin.Step(90);
    ASSERT_TRUE(shop.IsOpen());
    // The header's coins scroll to the coin packs; this store has none, so the content stays at its top.
    auto& content = *shop.Window()->_content;
    content.SetAnchoredPosition({content.GetAnchoredPosition().x, 0});
    twin.Step(2);
    // A failed ASSERT leaves only this lambda, so the remaining slots are still looked up; the
    // test stops later at its HasFatalFailure check.
    auto slot = [&](const char* path, WindowPoint& at) {
        engine::SceneObject* buy = engine::ui::FindInView(shop.Window()->GetSceneObject(), std::string(path) + "/Button");
        ASSERT_NE(buy, nullptr) << path;
        at = InWindow(twin.ScreenOf(*buy->GetRectTransform()));
        EXPECT_TRUE(InView(at)) << path << " in view at " << at.x << "," << at.y;
    };
    slot("Section0/Slot0", road.hammers);
    slot("Section0/Slot1", road.freeGift);
    slot("Section0/Slot2", road.videoGift);
    slot("Section0/Slot3", road.videosGift);
    shop.CloseShop();
    twin.Step();
}

using ShopGiftsWindowTest = testsupport::WindowTest;

// By clicks in a real window: hammers bought for coins, the free gift and its cooldown, the one-video gift
// paid after its video, the three-video gift counting the first video.
TEST_F(ShopGiftsWindowTest, HammersForCoinsAndTheThreeGifts) {
    const auto config = WriteShopConfig(dir / "");
    Road road;
    // The twin plays in a folder of its own, so its player files stay apart from those written to
    // data for the windowed run.
    ComputeRoad(dir / "twin", config, road);
    if (HasFatalFailure()) return;

    testsupport::WriteLobbyPlayerWithVideos(data);
    const auto shots = testsupport::ShotsFolder("ShopGiftsWindowTest_shots");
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
    shot("01_gifts_page.png");

    click(road.hammers);
    ASSERT_TRUE(WaitForLine(log, "[Currency] Set Coins 100", 20s)) << "200 held, 100 paid for ten hammers";
    std::this_thread::sleep_for(2s);
    shot("02_after_hammers.png");

    click(road.freeGift);
    ASSERT_TRUE(WaitForLine(log, "[Currency] Set Coins 150", 20s)) << "the free gift's 50 coins";
    std::this_thread::sleep_for(2s);
    shot("03_free_gift_cooldown.png");
    // Counted after the gift's own line is in the log, so one more payment from the second press
    // would make the numbers differ.
    const int sets = count("[Currency] Set Coins");
    click(road.freeGift);
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(count("[Currency] Set Coins"), sets) << "on its cooldown it takes no press";

    click(road.videoGift);
    ASSERT_TRUE(WaitForLine(log, "[Currency] Set Coins 250", 20s)) << "100 coins once the video closed";
    std::this_thread::sleep_for(2s);
    shot("04_after_one_video_gift.png");

    click(road.videosGift);
    // No log line is expected from this press, so a fixed pause takes the place of WaitForLine.
    std::this_thread::sleep_for(6s);
    shot("05_three_video_gift_one_watched.png");
    // 650 would be the 250 held plus 400, the balance if the gift paid out after its first video.
    EXPECT_EQ(count("[Currency] Set Coins 650"), 0) << "one video of three pays nothing yet";
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
