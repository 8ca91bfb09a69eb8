/*
 * Walks a returning player through the lobby header in a real game window, clicking points that a
 * headless twin of the same game worked out beforehand. ComputeRoad drives the twin and fills a
 * HeaderRoad with window coordinates; the test then writes the same player again, starts the
 * window with the same seed and replays the clicks. The window run is followed through its log
 * lines, with sleeps where a view has to settle before a screenshot or the next click.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/GlobalLifetimeScope.h"
#include "app/SceneLoader.h"
#include "app/signals/OpenPurchaseSuccessSignal.h"
#include "engine/Json.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewBuilder.h"
#include "game/CurrencyView.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "lobby/HeaderArea.h"
#include "lobby/PurchaseSuccessWindow.h"
#include "lobby/UIRoot.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/LobbyPurchaseRoad.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

// Given to both the twin and the window game: the recorded points and offers hold only while the
// two runs play out alike.
constexpr uint64_t kSeed = 20261228;

using testsupport::WaitForLine;
using testsupport::WindowPoint;

using testsupport::InWindow;

void WritePlayer(const std::filesystem::path& data) { testsupport::WriteLobbyPlayer(data); }

using testsupport::LobbyRoot;

// Where the presses land, from a headless run of the same player, seed and size.
struct HeaderRoad {
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    // shopClose and smallCoinPack mean something only while the shop is open, continueButton only
    // while the success window is.
    WindowPoint coins, settings, shopClose, smallCoinPack, continueButton;
};

// Fills an out parameter because gtest's ASSERT macros need a void function; a failed one leaves
// only this function, so the caller has to check HasFatalFailure.
void ComputeRoad(const std::filesystem::path& data, HeaderRoad& road) {
    WritePlayer(data);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    // Gives up after 1800 steps. The lobby root is tested first, since the header can't be asked
    // for before the root exists.
    ASSERT_TRUE(twin.StepUntil([] { return LobbyRoot() && LobbyRoot()->Header().Get(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    HeaderArea& header = *LobbyRoot()->Header().Get();
    road.coins = InWindow(twin.ScreenOf(*header.coinView->GetSceneObject().GetRectTransform()));
    road.settings = InWindow(twin.ScreenOf(header.settingsBtn));
    RemoteShop& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
    // The twin is tapped in its own screen coordinates; the InWindow values are kept for the real
    // window.
    twin.Tap(twin.ScreenOf(*header.coinView->GetSceneObject().GetRectTransform()));
    twin.Step(60);
    ASSERT_TRUE(shop.IsOpen());
    road.shopClose = InWindow(twin.ScreenOf(shop.Window()->_closeButton));
    engine::SceneObject* buy = engine::ui::FindInView(shop.Window()->GetSceneObject(), "Section1/Slot0/Button");
    ASSERT_NE(buy, nullptr);
    road.smallCoinPack = InWindow(twin.ScreenOf(*buy->GetRectTransform()));
    // The pack is only located here, not bought. The shop is closed and a frame stepped before the
    // continue button is looked up.
    shop.CloseShop();
    twin.Step();
    testsupport::SuccessContinueAt(twin, road.continueButton);
}

using testsupport::StoreSheetBuy;

using LobbyHeaderWindowTest = testsupport::WindowTest;

// A returning player in a real window: the coin counter opens the shop at its coin packs and the shop closes
// again; a bag of coins bought through the store's sheet ends in the success window, whose continue closes
// it; the settings button opens the settings (the screenshots show them).
TEST_F(LobbyHeaderWindowTest, TheHeaderTheShopAndAPurchaseInARealWindow) {
    HeaderRoad road;
    ComputeRoad(dir / "twin", road);
    // Without this the test would go on to click points that were never filled in.
    if (HasFatalFailure()) return;

    WritePlayer(data);
    const auto shots = testsupport::ShotsFolder("kinloom-lobby-header-window");
    auto shot = [&](const char* name) { Shot(shots, name); };
    // ASSERT_TRUE leaves only this lambda, so after a refused click the test runs on to the next
    // wait.
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };

    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s)) << "a returning player lands in the lobby";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    shot("01_lobby.png");

    click(road.coins);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Enter main_shop from header-coins", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    shot("02_shop_coins.png");
    // Searches the whole log since the start, after a sleep longer than the second the message
    // speaks of.
    EXPECT_EQ(testsupport::ReadFile(log).find("not ready within a second"), std::string::npos) << "scrolled to the coin packs";
    click(road.shopClose);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Closed main_shop", 20s));
    std::this_thread::sleep_for(1s);

    click(road.coins);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Enter main_shop from header-coins", 20s));
    std::this_thread::sleep_for(3s);
    click(road.smallCoinPack);
    std::this_thread::sleep_for(2s);
    shot("03_store_sheet.png");
    click(StoreSheetBuy());
    ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Show 1 items", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    shot("04_success.png");
    click(road.continueButton);
    ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Hidden", 20s));
    std::this_thread::sleep_for(1s);
    shot("05_after_continue.png");
    // The purchase leaves the shop open beneath the success window, so it is closed here before
    // the settings button is clicked.
    click(road.shopClose);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Closed main_shop", 20s));
    std::this_thread::sleep_for(1s);

    // Last, as the settings window then covers the lobby.
    click(road.settings);
    std::this_thread::sleep_for(3s);
    shot("07_settings.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
