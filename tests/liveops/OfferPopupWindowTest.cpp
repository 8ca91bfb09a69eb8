/*
 * Plays one arrival in the lobby twice. ComputeRoad runs it headless, where popups and buttons can
 * be reached as objects, and records names and press points in a PopupRoad; the test then presses
 * those points in a real window and follows that game through its log file. Both runs must share
 * player prefs, seed and window size, or the recorded road would not fit. The twin finishes first,
 * since the window run needs the whole road. At the end the wallets saved by both games are
 * compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "lobby/HeaderArea.h"
#include "lobby/PurchaseSuccessWindow.h"
#include "lobby/UIRoot.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsPanel.h"
#include "liveops/OfferService.h"
#include "liveops/ShopSlotViews.h"
#include "liveops/TLOPopup.h"
#include "sdk/liveops/ConfigService.h"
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

// Given to the twin and the window game alike; with different seeds they could draw different
// offers, and the names waited for would not turn up in the log.
constexpr uint64_t kSeed = 20261229;

using testsupport::InWindow;
using testsupport::LobbyRoot;
using testsupport::WaitForLine;
using testsupport::WindowPoint;

// Where the window run's presses land, found by a headless twin of the same player, configuration and seed:
// the session's offers (the first bought, the second closed), then the header's no-ads panel and its popup.
struct PopupRoad {
    // Scene object names such as "OfferPopup tlo_no_ads", which the window run expects in its log
    // after "Shows " and "Closes ".
    std::string first, second;
    bool firstForMoney = false;
    // All in window coordinates. successContinue is written only if the twin found the purchase
    // success window open; the test takes x > 0 as the sign of that.
    WindowPoint firstBuy, secondClose, successContinue, noAdsPanel, noAdsClose;
};

// Undoes the vertical flip between the two systems: window y runs down from the top edge and
// screen y up from the bottom, so p.y = 0 becomes kWindowHeight.
engine::Vec2 ScreenOfWindow(WindowPoint p) { return {static_cast<float>(p.x), static_cast<float>(testsupport::kWindowHeight - p.y)}; }

// The cast runs again at each check, so a settled popup of another type counts as none. When the
// frames run out the result is null, which callers must test.
TLOPopup* SettledTimeLimited(menutest::OldRoadRun& run, int frames) {
    TLOPopup* popup = nullptr;
    run.StepUntil([&] { return (popup = dynamic_cast<TLOPopup*>(testsupport::SettledOfferPopup())) != nullptr; }, frames);
    return popup;
}

// A player past the first levels with coins enough for any of the session's offers.
void WritePlayer(const std::filesystem::path& data) { testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":3,"PrefKey_HardCurrency":2000})"); }

// The ASSERT macros need a void function and leave only this one, so road may be half filled after
// a failure and the caller has to check HasFatalFailure.
void ComputeRoad(const std::filesystem::path& data, PopupRoad& road) {
    WritePlayer(data);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(testsupport::LobbyReady, 60 * 30));
    TLOPopup* popup = SettledTimeLimited(twin, 60 * 5);
    ASSERT_NE(popup, nullptr) << "the session's first offer on arrival";
    road.first = popup->GetSceneObject().GetName();
    auto tlo = std::dynamic_pointer_cast<TLOData>(popup->OfferData);
    ASSERT_TRUE(tlo);
    auto item = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(tlo->StoreItemId());
    ASSERT_TRUE(item);
    road.firstForMoney = item->Price.IsInApp();
    // Recorded before the tap, because the purchase closes this popup and its button goes with it.
    road.firstBuy = InWindow(twin.ScreenOf(popup->_slotView->_buyButton->_button));
    twin.Tap(twin.ScreenOf(popup->_slotView->_buyButton->_button));
    twin.Step(60);
    if (road.firstForMoney) {
        // The sheet's button is known as a window point, so it is turned back into screen
        // coordinates for the twin.
        twin.Tap(ScreenOfWindow(testsupport::StoreSheetBuy()));
        twin.Step(120);
        if (auto* success = LobbyRoot()->PurchaseSuccess()->Get(); success && LobbyRoot()->PurchaseSuccess()->IsOpen()) {
            road.successContinue = InWindow(twin.ScreenOf(success->continueButton));
            twin.Tap(twin.ScreenOf(success->continueButton));
        }
    }
    popup = SettledTimeLimited(twin, 60 * 5);
    ASSERT_NE(popup, nullptr) << "the session's second offer after the first was bought";
    road.second = popup->GetSceneObject().GetName();
    // Equal names would mean the wait above had found the first popup still open, not its
    // successor.
    ASSERT_NE(road.second, road.first);
    road.secondClose = InWindow(twin.ScreenOf(popup->_closeButton));
    twin.Tap(twin.ScreenOf(popup->_closeButton));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120)) << "nothing more on arrival";

    HeaderArea& header = *LobbyRoot()->Header().Get();
    road.noAdsPanel = InWindow(twin.ScreenOf(*header.noAdsPanel->GetSceneObject().GetRectTransform()));
    twin.Tap(twin.ScreenOf(*header.noAdsPanel->GetSceneObject().GetRectTransform()));
    popup = SettledTimeLimited(twin, 60 * 3);
    ASSERT_NE(popup, nullptr) << "the no-ads panel's offer";
    EXPECT_EQ(popup->GetSceneObject().GetName(), "OfferPopup tlo_no_ads");
    road.noAdsClose = InWindow(twin.ScreenOf(popup->_closeButton));
    twin.Tap(twin.ScreenOf(popup->_closeButton));
    twin.Step(60);
    twin.Quit();
}

// The wallet's counts a purchase pays with or grants, as the game saved them in `data`.
engine::Json WalletOf(const std::filesystem::path& data) {
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    engine::Json wallet = engine::Json::object();
    // A key absent from the prefs becomes JSON null, so two wallets that both lack it compare
    // equal, while one that gains it differs.
    for (const char* key : {"PrefKey_HardCurrency", "PrefKey_SolveCurrency", "PrefKey_EraserCurrency", "PrefKey_FreezeCurrency",
                            "PrefKey_TownCurrency", "PrefKey_IsNoAds"})
        wallet[key] = prefs.contains(key) ? prefs[key] : engine::Json();
    return wallet;
}

using OfferPopupWindowTest = testsupport::WindowTest;

// In a real window on the shipped configuration: the lobby's session offers show on arrival, one after the
// other over the backdrop; the first is bought (through the store's sheet when it sells for money) and pays
// once, the second is closed with its button; the header's no-ads panel opens the no-ads pack's popup, which
// its close button shuts.
TEST_F(OfferPopupWindowTest, TheSessionOffersAreBoughtAndClosedAndTheNoAdsPanelOpensItsPack) {
    PopupRoad road;
    ComputeRoad(dir / "twin", road);
    if (HasFatalFailure()) return;
    std::cout << "offers " << road.first << ", " << road.second << "\n";

    WritePlayer(data);
    const auto shots = testsupport::ShotsFolder("OfferPopupWindowTest_shots");
    auto shot = [&](const char* name) { Shot(shots, name, 300); };
    // A failed ASSERT in here leaves just the lambda; the test itself goes on to its next wait.
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };
    auto count = [&](const std::string& what) { return testsupport::CountInFile(log, what); };

    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s));
    ASSERT_TRUE(WaitForLine(log, "Shows " + road.first, 30s)) << testsupport::ReadFile(log);
    // The press points were taken from a settled popup, so the run pauses after the log line
    // before it presses.
    std::this_thread::sleep_for(3s);
    shot("01_session_offer.png");

    click(road.firstBuy);
    ASSERT_TRUE(WaitForLine(log, "[OFFER SYSTEM] Popup buys ", 20s)) << testsupport::ReadFile(log);
    if (road.firstForMoney) {
        std::this_thread::sleep_for(2s);
        shot("02_store_sheet.png");
        click(testsupport::StoreSheetBuy());
        ASSERT_TRUE(WaitForLine(log, "Bought kinloom.", 20s)) << testsupport::ReadFile(log);
        if (road.successContinue.x > 0) {
            ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Show", 20s));
            std::this_thread::sleep_for(2s);
            shot("03_purchase_success.png");
            click(road.successContinue);
        }
    }
    ASSERT_TRUE(WaitForLine(log, "Closes " + road.first, 20s)) << "the bought offer closes its popup";
    ASSERT_TRUE(WaitForLine(log, "Shows " + road.second, 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    shot("04_second_offer.png");
    EXPECT_EQ(count("[OFFER SYSTEM] Popup buys "), 1) << "bought once";
    if (road.firstForMoney) {
        EXPECT_EQ(count("Bought kinloom."), 1);
    }

    click(road.secondClose);
    ASSERT_TRUE(WaitForLine(log, "Closes " + road.second, 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("05_lobby_after_offers.png");

    click(road.noAdsPanel);
    ASSERT_TRUE(WaitForLine(log, "Shows OfferPopup tlo_no_ads", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    shot("06_no_ads_pack.png");
    click(road.noAdsClose);
    ASSERT_TRUE(WaitForLine(log, "Closes OfferPopup tlo_no_ads", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("07_lobby_at_the_end.png");
    // The count covers the whole log, so a purchase set off by either close press would raise it
    // to 2.
    EXPECT_EQ(count("[OFFER SYSTEM] Popup buys "), 1) << "closing buys nothing";
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    // The twin's one purchase changed its wallet; the window's ends the same, so it paid and granted once.
    const engine::Json bought = WalletOf(dir / "twin");
    // A folder with nothing but the starting prefs: 2000 coins and null for the other five keys.
    // Without this check the two runs could also match because neither had bought anything.
    WritePlayer(dir / "untouched");
    EXPECT_NE(bought, WalletOf(dir / "untouched")) << "the twin's purchase paid and granted";
    EXPECT_EQ(WalletOf(data), bought);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
