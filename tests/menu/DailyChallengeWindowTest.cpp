/*
 * Plays the daily challenge in a real game window by clicking at points, and judges the result by
 * the game's log and the files it saves. The points come from a headless twin, started with the
 * same seed, window size and player data, which opens the same screens first and reports where the
 * buttons are and which arrival offers it had to close. The window session then repeats that path,
 * waiting for log lines where there are some and for fixed pauses elsewhere. Saved files are read
 * after the game has been closed, and the day is the machine's own, taken from DateTime::Now().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "game/GameManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WaitForText.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

// Shared by the twin and the window game. With different seeds the offers on arrival could differ,
// and the clicks would miss.
constexpr uint64_t kSeed = 20261229;

using Pixel = testsupport::WindowPoint;
using testsupport::InWindow;

// A player just past the first level, who has never opened the daily challenge; rewarded videos always fill
// and last two seconds.
void SeedPlayer(const std::filesystem::path& data) {
    // The twin and the window session each get this same start in a folder of their own; a
    // difference between the two could move the buttons away from the points the twin reports.
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":2,"PrefKey_CurrencyVersion":7})");
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 2}})");
}

// The twin's menu at its daily-challenge tab, opened by its button (`nav`, where that button is).
void OpenDailyTab(menutest::OldRoadRun& twin, Pixel& nav, kinloom::MenuDailyChallengeManager*& tab,
                  std::vector<testsupport::ClosedOffer>& offers) {
    // Looked up afresh at each call and not kept, since there is no menu until its scene has
    // loaded; the wait below takes a null as not ready yet.
    auto menuOf = [&] { return twin.GetEngine().GetWorld().FindFirstObjectOfType<kinloom::MainMenuManager>(true); };
    ASSERT_TRUE(twin.StepUntil([&] { auto* m = menuOf(); return m && m->IsStartUpDone(); }, 60 * 30));
    // Done before the tap, as an open offer would lie over the menu. The closed ones are collected
    // so that the window session can close the same ones.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 90, &offers));
    auto* navButton = menuOf()->GetNavButton("nav_daily_challenge");
    ASSERT_TRUE(navButton && navButton->GetSceneObject().IsActiveInHierarchy());
    // The point is kept in window coordinates for the later click, while the twin's own tap below
    // takes the unconverted one.
    nav = InWindow(twin.ScreenOf(navButton->_button));
    twin.Tap(twin.ScreenOf(navButton->_button));
    twin.Step(90);
    tab = menuOf()->_menuDailyChallengeManager.Get();
    ASSERT_NE(tab, nullptr);
}

// Where the tab's button and the play button are, from a headless run of the same start.
void ComputePoints(const std::filesystem::path& data, const std::filesystem::path& config, Pixel& nav, Pixel& play,
                   std::vector<testsupport::ClosedOffer>& offers) {
    SeedPlayer(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    kinloom::MenuDailyChallengeManager* tab = nullptr;
    OpenDailyTab(twin, nav, tab, offers);
    // A failed ASSERT leaves just the function it stands in, so the caller has to look for it
    // before it uses the tab, which may still be null.
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(tab->_playButton->GetSceneObject().IsActiveInHierarchy());
    play = InWindow(twin.ScreenOf(tab->_playButton->_button));
}

using DailyChallengeWindowTest = testsupport::WindowTest;

TEST_F(DailyChallengeWindowTest, ANewPlayerPlaysTodayThenAnEarlierDayAfterARewardedVideo) {
    const auto config = OldConfig();
    Pixel nav, play;
    std::vector<testsupport::ClosedOffer> offers;
    // The twin works in its own folder and is gone when this returns, so the window game meets
    // neither its saves nor a second running game.
    ComputePoints(dir / "twin", config, nav, play, offers);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("kinloom-daily-window");
    const testsupport::WindowGame game = Game(config, kSeed);
    auto shot = [&](const char* name) { Shot(shots, name); };

    testsupport::StartInWindow(session, game, log, "loaded MainMenuScene", 3s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, offers)) << testsupport::ReadFile(log);
    ASSERT_TRUE(session.Click(nav.x, nav.y));
    // The tab's setup shrinks the button group and grows it back, and the test has no log line to
    // wait for, so the click on the play button waits a fixed time.
    std::this_thread::sleep_for(2s);
    shot("01_daily_tab.png");
    ASSERT_TRUE(session.Click(play.x, play.y));
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded GameplayScene", 30s)) << "today plays free\n" << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("02_today_started.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    // Read after the game has closed. A preference that was not written counts as 0, which is
    // right here, as today's play costs no video.
    engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("daily_bought", 0), 0);

    // Today won: the tab crowns it and offers the latest earlier day, after a rewarded video.
    const engine::DateTime today = engine::DateTime::Now();
    // The first session started today's level without winning it, so the win is written by hand.
    // It is done between the two sessions, while no game is running that could save over it.
    engine::Json won = {{"month_progresses", {{{"month", today.Month()}, {"year", today.Year()}, {"has_pass", false},
                                               {"is_chests_claimed", engine::Json::array()}, {"won_days", {today.Day()}},
                                               {"played_days", {today.Day()}}}}}};
    testsupport::WriteFile(data / "DailyChallenge.dat", won.dump());
    // A log of its own, because the first one already holds the scene lines waited for below, and
    // they would end the waits at once.
    const auto log2 = dir / "kinloom2.log";
    testsupport::StartInWindow(session, game, log2, "loaded MainMenuScene", 3s);
    if (HasFatalFailure()) return;
    // A new session: its offers come again.
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log2, offers)) << testsupport::ReadFile(log2);
    ASSERT_TRUE(session.Click(nav.x, nav.y));
    std::this_thread::sleep_for(2s);
    shot("03_today_won.png");
    // The same point as in the first session: the button now offers another day but stands in the
    // same place.
    ASSERT_TRUE(session.Click(play.x, play.y));
    std::this_thread::sleep_for(1s);
    // Only a picture to look at: on a loaded machine the two seconds of video may already be over.
    (void)session.Screenshot(shots / "04_rewarded_video.png");
    // The limit has to cover the two seconds of video as well as the loading of the level.
    ASSERT_TRUE(testsupport::WaitForLine(log2, "loaded GameplayScene", 30s)) << "the earlier day after the video";
    std::this_thread::sleep_for(2s);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log2));
    prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("daily_bought", 0), 1) << "one earlier day bought with a video";
    std::cout << "screenshots in " << shots << "\n";
}

// Where the tab's button, its pass button and the pass popup's buy button are, and the price the popup reads,
// from a headless run of the same start.
struct PassPoints {
    Pixel nav, pass, buy, successContinue;
    std::string price;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

void ComputePassPoints(const std::filesystem::path& data, const std::filesystem::path& config, PassPoints& points) {
    SeedPlayer(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    kinloom::MenuDailyChallengeManager* tab = nullptr;
    OpenDailyTab(twin, points.nav, tab, points.arrivalOffers);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(tab->_iapPassButton->GetSceneObject().IsActiveInHierarchy()) << "the month's pass is for sale";
    points.pass = InWindow(twin.ScreenOf(tab->_iapPassButton));
    twin.Tap(twin.ScreenOf(tab->_iapPassButton));
    kinloom::DailyChallengePassPopup* popup = kinloom::GameManager::Current()->DailyChallengePassPopup();
    ASSERT_TRUE(twin.StepUntil([&] { return popup->_canvasGroup->GetAlpha() > 0.99f; }, 60 * 5));
    // The fade is almost over at 0.99; half a second more lets the popup come to rest before its
    // button is measured.
    twin.Step(30);
    points.price = popup->PriceText();
    points.buy = InWindow(twin.ScreenOf(popup->_button));
    // Taken away before the next view is shown, so the two are not up together.
    popup->HideImmediate();
    kinloom::PurchaseSuccessView* success = kinloom::GameManager::Current()->PurchaseSuccessView();
    ASSERT_TRUE(success);
    // The twin buys nothing. It shows the success view directly, just to learn where its continue
    // button will stand after a real purchase.
    success->AnimateShow(200, 0, {});
    twin.Step(120);
    points.successContinue = InWindow(twin.ScreenOf(success->_continueButton));
}

// The menu's pass in a real window: the tab's pass popup reads the shipped price, and bought through the store's
// sheet the pass opens every day of this month, the days after today included.
TEST_F(DailyChallengeWindowTest, TheMonthlyPassBoughtFromTheDailyTabInARealWindow) {
    const auto config = OldConfig();
    PassPoints points;
    ComputePassPoints(dir / "twin", config, points);
    if (HasFatalFailure()) return;
    EXPECT_EQ(points.price, "€2.99") << "the shipped product's price";

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("DailyChallengeWindowTest_pass_shots");
    auto shot = [&](const char* name) { Shot(shots, name, 300); };
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 3s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, points.arrivalOffers)) << testsupport::ReadFile(log);
    ASSERT_TRUE(session.Click(points.nav.x, points.nav.y));
    std::this_thread::sleep_for(2s);
    shot("01_daily_tab_locked_days.png");
    ASSERT_TRUE(session.Click(points.pass.x, points.pass.y));
    std::this_thread::sleep_for(2s);
    shot("02_pass_popup.png");
    ASSERT_TRUE(session.Click(points.buy.x, points.buy.y));
    std::this_thread::sleep_for(2s);
    shot("03_store_sheet.png");
    // The point on the store's sheet comes from the shared helper and not from the twin, which
    // does not open the sheet.
    const Pixel sheetBuy = testsupport::StoreSheetBuy();
    ASSERT_TRUE(session.Click(sheetBuy.x, sheetBuy.y));
    // The log line marks the end of the purchase, and just then is there a success view for the
    // next click.
    ASSERT_TRUE(testsupport::WaitForLine(log, "Bought kinloom.daily_pass", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    shot("04_pass_success.png");
    ASSERT_TRUE(session.Click(points.successContinue.x, points.successContinue.y));
    std::this_thread::sleep_for(3s);
    shot("05_every_day_open.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    const engine::DateTime today = engine::DateTime::Now();
    const engine::Json record = engine::Json::parse(testsupport::ReadFile(data / "DailyChallenge.dat"));
    bool pass = false;
    // The record may hold several months, so the entry is matched by month and year. Missing
    // fields count as 0 or false, so a record without this month leaves the check below to fail.
    for (const auto& m : record.value("month_progresses", engine::Json::array()))
        if (m.value("month", 0) == today.Month() && m.value("year", 0) == today.Year()) pass = m.value("has_pass", false);
    EXPECT_TRUE(pass) << "this month's pass is saved";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
