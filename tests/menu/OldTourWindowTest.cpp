/*
 * Works out click points in headless twins of the game, then replays them as real clicks in a
 * window and takes pictures on the way. Two twins fill one OldTour: the first covers the menu, the
 * second the level. The window test starts the game twice to match, with the same seed,
 * configuration and player as the twin it follows. A point is only good in the state it was
 * measured in, so a change to the order of taps in a twin needs the same change in the window
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "gameplay/BaseReviveView.h"
#include "level/model/Level.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopButtons.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "menu/SettingPopup.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TourCase.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;
using testsupport::TourCase;
using testsupport::WaitForLine;
using testsupport::WindowPoint;

namespace {

constexpr uint64_t kSeed = 20261230;

// The menu's tabs in the bar's order; the shop opens over the menu with its own close button.
constexpr const char* kTabs[] = {"nav_story", "nav_skin", "nav_challenge", "nav_daily_challenge", "nav_home"};

// Points are already converted to window coordinates. Each start of the game has its own list of
// arrival closes, and tabs holds only those the twin found shown.
struct OldTour {
    std::vector<WindowPoint> arrivalCloses, secondArrivalCloses;
    std::vector<std::pair<std::string, WindowPoint>> tabs;
    WindowPoint shop, shopClose, settings, settingsClose, daily, dailyPlay;
    testsupport::LevelTrip level;
};

// The predicate stores the menu on each poll, so on success the pointer is the started menu.
// EXPECT is used because a gtest ASSERT can't return from a function with a result; after a
// timeout the last pointer found is returned, possibly null, and callers check it.
MainMenuManager* StartedMenu(menutest::OldRoadRun& twin) {
    MainMenuManager* menu = nullptr;
    EXPECT_TRUE(twin.StepUntil([&] { return (menu = twin.Find<MainMenuManager>()) && menu->IsStartUpDone(); }, 60 * 30));
    return menu;
}

// Each button is measured just before it is tapped, since the tap changes the screen. Tabs are
// measured but not tapped in the loop. The shop, settings and daily steps then run in the order
// the window test clicks them.
void ComputeMenuTrip(const TourCase& c, const std::filesystem::path& config, OldTour& road) {
    testsupport::SeedTourPlayer(c.twinData, c.setup.language);
    menutest::OldRoadRun twin(c.twinData, config, c.Size(), kSeed);
    MainMenuManager* menu = StartedMenu(twin);
    ASSERT_TRUE(menu);
    testsupport::CloseHomeQueue(twin, road.arrivalCloses, 8, c.setup.height);
    for (const char* name : kTabs) {
        MenuNavButton* tab = menu->GetNavButton(name);
        // A missing or hidden tab is left out of the tour rather than failing it; the check after
        // the loop still demands three.
        if (!tab || !menutest::OldRoadRun::IsShown(tab->_button)) continue;
        road.tabs.emplace_back(name, c.InWindow(twin.ScreenOf(tab->_button)));
    }
    ASSERT_GE(road.tabs.size(), 3u);
    MenuNavButton* shopTab = menu->GetNavButton("nav_shop");
    ASSERT_TRUE(shopTab);
    road.shop = c.InWindow(twin.ScreenOf(*shopTab->GetSceneObject().GetRectTransform()));
    twin.Tap(twin.ScreenOf(*shopTab->GetSceneObject().GetRectTransform()));
    twin.Step(90);
    RemoteShop& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
    ASSERT_TRUE(shop.IsOpen()) << "the shop tab opens the shop";
    road.shopClose = c.InWindow(twin.ScreenOf(shop.Window()->_closeButton));
    twin.Tap(twin.ScreenOf(shop.Window()->_closeButton));
    twin.Step(90);
    road.settings = c.InWindow(twin.ScreenOf(menu->_settingButton));
    twin.Tap(twin.ScreenOf(menu->_settingButton));
    twin.Step(60);
    auto* popup = twin.Find<SettingPopup>();
    ASSERT_TRUE(popup) << "the settings button opens the popup";
    road.settingsClose = c.InWindow(twin.ScreenOf(popup->_closeButton));
    twin.Tap(twin.ScreenOf(popup->_closeButton));
    twin.Step(60);
    MenuNavButton* daily = menu->GetNavButton("nav_daily_challenge");
    ASSERT_TRUE(daily);
    road.daily = c.InWindow(twin.ScreenOf(daily->_button));
    twin.Tap(twin.ScreenOf(daily->_button));
    twin.Step(90);
    // Measured only once the daily tab has been opened and given 90 steps.
    MenuDailyChallengeManager* tab = menu->_menuDailyChallengeManager.Get();
    ASSERT_TRUE(tab && tab->_playButton);
    road.dailyPlay = c.InWindow(twin.ScreenOf(tab->_playButton->_button));
}

// Seeds the twin's folder again and starts afresh, because the window's second session does the
// same. The closes go to their own list, as this arrival is separate from the first.
void ComputeLevelTrip(const TourCase& c, const std::filesystem::path& config, OldTour& road) {
    testsupport::SeedTourPlayer(c.twinData, c.setup.language);
    menutest::OldRoadRun twin(c.twinData, config, c.Size(), kSeed);
    ASSERT_TRUE(StartedMenu(twin));
    testsupport::CloseHomeQueue(twin, road.secondArrivalCloses, 8, c.setup.height);
    auto* play = twin.Find<HomePlayButton>();
    ASSERT_TRUE(play && play->_button);
    road.level.play = c.InWindow(twin.ScreenOf(play->_button));
    twin.Tap(twin.ScreenOf(play->_button));
    // A fatal failure inside the helper returns only from the helper; the wrapper stops this
    // function as well.
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayIntoTheSecondStageAndLose(twin, c, road.level));
    auto* revive = twin.Find<BaseReviveView>();
    ASSERT_TRUE(revive);
    // Waits for input to be taken and the fade to be nearly done, so the coin button is measured
    // on a settled view.
    ASSERT_TRUE(twin.StepUntil([&] { return revive->TakesInput() && revive->GroupAlpha() > 0.99f; }, 60 * 10)) << "the revive is offered";
    road.level.revive = c.InWindow(twin.ScreenOf(revive->_coinsButton));
    // Too few coins open the shop over the offer: either is a screen of the tour.
    ASSERT_TRUE(twin.TapWhenShown(revive->_coinsButton));
    twin.Step(120);
}

class OldTourWindowTest : public testsupport::TourWindowTest {
protected:
    // Clicks in the order the twin closed things, with a pause after each for the screen to
    // settle. An empty list does nothing.
    void CloseArrival(const std::vector<WindowPoint>& closes) {
        for (auto p : closes) {
            ASSERT_TRUE(session.Click(p.x, p.y));
            std::this_thread::sleep_for(2s);
        }
    }
};

// A returning player's way through the old generation in a real window: the menu, each tab of its bar, the
// shop and back, the settings and back, today's challenge from its tab; then, started again, Play into the
// main level's second stage, wrong drops to the loss, the revive offer and its coin button.
TEST_P(OldTourWindowTest, EveryScreenFromTheMenu) {
    const TourCase c = Case();
    const auto config = OldConfig();
    OldTour road;
    ComputeMenuTrip(c, config, road);
    // A failed ASSERT in the twin leaves later points unset, so the window must not be started
    // with them.
    if (HasFatalFailure()) return;
    ComputeLevelTrip(c, config, road);
    if (HasFatalFailure()) return;
    const auto shots = ShotsFor("OldTourWindowTest");
    // An ASSERT in a lambda leaves only the lambda, hence the wrapper around its calls. A settle
    // of 0s is for clicks whose result is awaited by other means, such as a log line.
    auto click = [&](WindowPoint p, std::chrono::milliseconds settle) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    };

    testsupport::SeedTourPlayer(data, c.setup.language);
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(CloseArrival(road.arrivalCloses));
    Look(shots, "01_menu.png");
    int n = 2;
    for (const auto& [name, at] : road.tabs) {
        ASSERT_NO_FATAL_FAILURE(click(at, 3s));
        const int number = n++;
        // Drops the nav_ prefix: the first tab, nav_story, gives 02_story.png. Five tabs use 02 to
        // 06, just before the fixed 07 of the shop; fewer tabs leave a gap in the numbers.
        Look(shots, (number < 10 ? "0" : "") + std::to_string(number) + "_" + name.substr(4) + ".png");
    }
    // The tab list ends with nav_home, so when that tab is shown the shop is opened from home, as
    // in the twin.
    ASSERT_NO_FATAL_FAILURE(click(road.shop, 0s));
    ASSERT_TRUE(WaitForLine(log, "[Shop] Enter ", 30s)) << "the shop tab opens the shop";
    std::this_thread::sleep_for(1500ms);  // its zoom in
    Look(shots, "07_shop.png");
    ASSERT_NO_FATAL_FAILURE(click(road.shopClose, 0s));
    ASSERT_TRUE(WaitForLine(log, "[Shop] Closed ", 30s)) << "the shop's close leads back";
    std::this_thread::sleep_for(1s);
    ASSERT_NO_FATAL_FAILURE(click(road.settings, 3s));
    Look(shots, "08_settings.png");
    ASSERT_NO_FATAL_FAILURE(click(road.settingsClose, 2s));
    Look(shots, "09_settings_closed.png");
    ASSERT_NO_FATAL_FAILURE(click(road.daily, 3s));
    ASSERT_NO_FATAL_FAILURE(click(road.dailyPlay, 0s));
    ASSERT_TRUE(WaitForLine(log, "loaded GameplayScene", 30s)) << "today's challenge opens";
    // The log line tells that the scene is loaded, not that it has settled, so the picture waits
    // longer.
    std::this_thread::sleep_for(6s);
    Look(shots, "10_todays_challenge.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // A log of its own keeps the first session's "loaded MainMenuScene" from being taken for this
    // start's.
    const auto again = dir / "level.log";
    testsupport::SeedTourPlayer(data, c.setup.language);
    testsupport::StartInWindow(session, Game(config, kSeed), again, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(CloseArrival(road.secondArrivalCloses));
    ASSERT_NO_FATAL_FAILURE(click(road.level.play, 0s));
    // Numbering goes on from the 10 of the last picture.
    ASSERT_NO_FATAL_FAILURE(PlayTheLevelTrip(shots, road.level, 11));
    ASSERT_NO_FATAL_FAILURE(CloseGame(again));
    std::cout << "screenshots in " << shots << "\n";
}

// Runs the whole tour once for each entry of TourCases, which supplies the window size and
// language.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, OldTourWindowTest, testing::ValuesIn(testsupport::TourCases()),
                         testsupport::TourCaseName);

}  // namespace
