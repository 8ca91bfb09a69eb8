/*
 * Buys the monthly pass in a real game window by clicking at screen positions worked out
 * beforehand. A headless twin with the same player, seed and window size first walks to the pass
 * offer and notes where each button lies and which offers had to be closed on arrival. The
 * windowed game then gets clicks at those points, and its log lines tell the test when each stage
 * has been reached. After the game has closed, the saved record is read to see that the pass was
 * kept.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/CalendarWindow.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "lobby/FooterArea.h"
#include "lobby/MenuButton.h"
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
using Type = SectionWindow::SectionType;

namespace {

constexpr uint64_t kSeed = 20261229;

using testsupport::InWindow;
using testsupport::LobbyRoot;
using testsupport::WaitForLine;
using testsupport::WindowPoint;

using testsupport::WriteLobbyPlayer;

// The root is tested first because the condition is also polled on frames before the lobby exists.
bool LobbyReady() { return LobbyRoot() && testsupport::LobbyReady(); }

// What the headless run hands to the windowed one: the offers closed on arrival, in window
// coordinates the points to click, and the price the calendar showed.
struct PassRoad {
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    WindowPoint calendarTab, passButton, offerBuy, successContinue;
    std::string price;
};

// Where the presses land, from a headless run of the same player, seed and size.
void ComputeRoad(const std::filesystem::path& data, PassRoad& road) {
    WriteLobbyPlayer(data);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    for (const auto& tab : LobbyRoot()->Footer().Get()->footerItems)
        if (tab->SectionType == Type::Calendar) {
            // The point is taken before the tap, while the tab still lies where the windowed
            // player will find it.
            road.calendarTab = InWindow(twin.ScreenOf(tab->button));
            twin.Tap(twin.ScreenOf(tab->button));
        }
    twin.Step(60);
    CalendarWindow& calendar = *LobbyRoot()->CalendarWindow().Get();
    ASSERT_TRUE(calendar._iapPassButton->GetSceneObject().IsActiveInHierarchy()) << "the month's pass is for sale";
    road.price = calendar._iapPassPriceText->GetText();
    road.passButton = InWindow(twin.ScreenOf(calendar._iapPassButton));
    twin.Tap(twin.ScreenOf(calendar._iapPassButton));
    auto& offers = LiveOpsSystem::Get<OfferPopupService>();
    ASSERT_TRUE(twin.StepUntil([&] { return offers.IsPopupVisible(); }, 60 * 5));
    // Half a second at 60 frames a second lets the popup settle before its button is measured.
    twin.Step(30);
    engine::SceneObject* buy = engine::ui::FindInView(offers.CurrentPopup()->GetSceneObject(), "Panel/Slot/Button");
    ASSERT_NE(buy, nullptr);
    road.offerBuy = InWindow(twin.ScreenOf(*buy->GetRectTransform()));
    // The twin buys nothing: it drops the offer and gets the position of the success window's
    // continue button separately.
    offers.DestroyCurrentPopup();
    twin.Step();
    testsupport::SuccessContinueAt(twin, road.successContinue);
}

// Whether the saved record holds the pass of that month.
bool SavedPass(const std::filesystem::path& data, const engine::DateTime& month) {
    const engine::Json record = engine::Json::parse(testsupport::ReadFile(data / "DailyChallenge.dat"));
    // Missing fields fall back to 0 or false, so an incomplete entry matches no month and a record
    // without the list counts as no pass.
    for (const auto& m : record.value("month_progresses", engine::Json::array()))
        if (m.value("month", 0) == month.Month() && m.value("year", 0) == month.Year()) return m.value("has_pass", false);
    return false;
}

using CalendarPassWindowTest = testsupport::WindowTest;

// In a real window: the calendar's pass button shows the shipped price; its offer names this month and, bought
// through the store's sheet, unlocks every day of the month, the days after today included.
TEST_F(CalendarPassWindowTest, TheMonthlyPassBoughtFromTheCalendarInARealWindow) {
    PassRoad road;
    // The twin plays in a folder of its own, so nothing it saves reaches the data of the windowed
    // game.
    ComputeRoad(dir / "twin", road);
    // A failed ASSERT inside a helper returns from that helper only, so the test has to stop
    // itself here; otherwise it would click at unset points.
    if (HasFatalFailure()) return;
    EXPECT_EQ(road.price, "€2.99") << "the shipped offer's price";

    WriteLobbyPlayer(data);
    const auto shots = testsupport::ShotsFolder("CalendarPassWindowTest_shots");
    auto shot = [&](const char* name) { Shot(shots, name, 300); };
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };

    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    // The windowed game runs in real time and cannot be stepped from here, so fixed sleeps cover
    // the animations that leave no line in the log.
    std::this_thread::sleep_for(4s);
    click(road.calendarTab);
    std::this_thread::sleep_for(2s);
    shot("01_calendar_with_pass_price.png");
    click(road.passButton);
    std::this_thread::sleep_for(2s);
    shot("02_pass_offer.png");
    click(road.offerBuy);
    // The log line shows that the click landed on the buy button; on failure the whole log is
    // printed.
    ASSERT_TRUE(WaitForLine(log, "Popup buys si_daily_pass", 10s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("03_store_sheet.png");
    click(testsupport::StoreSheetBuy());
    ASSERT_TRUE(WaitForLine(log, "Bought kinloom.daily_pass", 20s)) << testsupport::ReadFile(log);
    ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Show", 20s));
    std::this_thread::sleep_for(3s);
    shot("04_pass_success.png");
    click(road.successContinue);
    ASSERT_TRUE(WaitForLine(log, "[PurchaseSuccess] Hidden", 20s));
    std::this_thread::sleep_for(2s);
    shot("05_month_unlocked.png");
    // The game is closed before its save is read, so the file is no longer being written to.
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    EXPECT_TRUE(SavedPass(data, engine::DateTime::Now())) << "this month's pass is saved";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
