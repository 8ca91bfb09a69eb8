/*
 * Plays one seeded start twice: a headless twin finds where each click lands and what the gift
 * holds, then a real window repeats the clicks and the saved files are compared with the twin's
 * amounts. RoadPoints carries the positions, closed offers and amounts from the first run to the
 * second. The two runs agree only while they share the seed, the date, the window size and the
 * prefs written by SeedPlayer, so a change to one run has to be made to the other.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/Xmas23CalClaimView.h"
#include "features/seasonal/Xmas23Calendar.h"
#include "features/seasonal/Xmas23CalendarFlow.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameManager.h"
#include "menu/HomeManager.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

constexpr uint64_t kSeed = 20231210;
constexpr const char* kNow = "2023-12-10T12:00:00Z";

using Pixel = testsupport::WindowPoint;
using testsupport::InWindow;

// A player past level 1, today's login reward taken; rewarded advertisements always fill.
void SeedPlayer(const std::filesystem::path& data) {
    const int64_t now = kinloom::DateTimeExtension::ToEpoch(*engine::DateTime::Parse(kNow));
    // The adjacent raw literals join into one string before the plus signs apply, and the last
    // brace closes the JSON object. The claim timestamp equals the start of the game clock, so the
    // login reward counts as taken on that very day.
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":3,"PrefKey_DailyReward_ClaimCount":1,)"
                                  R"("PrefKey_DailyReward_LastClaimTimestamp":)" + std::to_string(now) + "}");
    testsupport::WriteFile(data / sdk::SdkSettings::kFileName, R"({"ads": {"fill": "always", "duration_s": 1}})");
}

// The points are in window coordinates. The amounts are those of the single gift; the test does
// the doubling itself.
struct RoadPoints {
    Pixel button, box, doubled;
    int coins = 0, canes = 0;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// Where the clicks land, from a headless run of the same start on the same date.
void ComputeRoad(const std::filesystem::path& data, const std::filesystem::path& config, RoadPoints& points) {
    SeedPlayer(data);
    engine::ManualClock clock(*engine::DateTime::Parse(kNow));
    // The twin holds a pointer to the clock, so the clock is declared first and is destroyed last.
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed, &clock);
    ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30));
    // The offers closed here are recorded, so that the window run can close the same ones before
    // its first click.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &points.arrivalOffers));
    auto* home = twin.Find<kinloom::HomeManager>();
    ASSERT_TRUE(home && home->_xmas23CalButton && home->_xmas23CalendarFlow);
    points.button = InWindow(twin.ScreenOf(home->_xmas23CalButton->_button));
    ASSERT_TRUE(twin.TapWhenShown(home->_xmas23CalButton->_button));
    kinloom::Xmas23Calendar& window = *home->_xmas23CalendarFlow->_window;
    // The calendar gets 90 steps to come to rest, since a box position read while it still moves
    // would send the window's click astray.
    twin.Step(90);
    points.box = InWindow(twin.ScreenOf(window.GetItemView(10)->_claimFreeButton));
    ASSERT_TRUE(twin.TapWhenShown(window.GetItemView(10)->_claimFreeButton));
    kinloom::Xmas23CalClaimView& view = *home->_xmas23CalendarFlow->_claimView;
    ASSERT_TRUE(twin.TapWhenShown(view._collectDoubleButton, 60 * 6));
    // Read only after the tap, because TapWhenShown is what waits for the button to appear.
    points.doubled = InWindow(twin.ScreenOf(view._collectDoubleButton));
    points.coins = view.Reward.HardCurrency();
    points.canes = view.Reward.EventCurrency();
}

using AdventWindowTest = testsupport::WindowTest;

// On 10 December 2023 in a real window: the calendar button opens the calendar, box 10 opens its gift, and the
// doubled collect after the advertisement pays twice into the counters.
TEST_F(AdventWindowTest, TheCalendarButtonOpensTodaysBoxWhoseGiftIsCollectedDoubled) {
    const auto config = OldConfig();
    RoadPoints road;
    ComputeRoad(dir / "twin", config, road);
    // A failed ASSERT inside ComputeRoad leaves only that function, so the test has to stop here
    // itself or it would click on default points.
    if (HasFatalFailure()) return;

    // The twin played in its own folder; the window's folder is seeded afresh, so today's box is
    // still unclaimed in it.
    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("AdventWindowTest_shots");
    testsupport::WindowGame start = Game(config, kSeed);
    start.now = kNow;
    auto shot = [&](const char* name) { Shot(shots, name, 300); };

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    shot("01_home_with_calendar_button.png");
    ASSERT_TRUE(session.Click(road.button.x, road.button.y));
    std::this_thread::sleep_for(2500ms);
    shot("02_calendar.png");
    ASSERT_TRUE(session.Click(road.box.x, road.box.y));
    // A long pause: the collect button appears only some time after the box is clicked, and a
    // click before that would miss it.
    std::this_thread::sleep_for(6s);
    shot("03_gift.png");
    ASSERT_TRUE(session.Click(road.doubled.x, road.doubled.y));
    std::this_thread::sleep_for(2500ms);
    shot("04_doubled_flight.png");
    std::this_thread::sleep_for(4s);
    shot("05_calendar_again.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // Read after the game has closed, so the checks see what a finished run leaves on disk.
    const engine::Json record = engine::Json::parse(testsupport::ReadFile(data / "Xmas23.dat"));
    EXPECT_EQ(record["claimed_calendar_days"], engine::Json::array({10}));
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / "prefs.json"));
    EXPECT_EQ(prefs.value("PrefKey_EventCurrency", 0), 2 * road.canes);
    // The doubled coins come on top of 200: a gift of 10 coins must leave 220. A missing key reads
    // as 0 and fails the check.
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", 0), 200 + 2 * road.coins);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
