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
#include "engine/ui/Button.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WaitForText.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

constexpr uint64_t kSeed = 20261229;

using Pixel = testsupport::WindowPoint;
using testsupport::InWindow;

// A player just past the first level, who has never opened the daily challenge; rewarded videos always fill
// and last two seconds.
void SeedPlayer(const std::filesystem::path& data) {
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":2,"PrefKey_CurrencyVersion":7})");
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 2}})");
}

// Where the tab's button and the play button are, from a headless run of the same start.
void ComputePoints(const std::filesystem::path& data, const std::filesystem::path& config, Pixel& nav, Pixel& play) {
    SeedPlayer(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    auto menuOf = [&] { return twin.GetEngine().GetWorld().FindFirstObjectOfType<kinloom::MainMenuManager>(true); };
    ASSERT_TRUE(twin.StepUntil([&] { auto* m = menuOf(); return m && m->IsStartUpDone(); }, 60 * 30));
    twin.Step(90);
    auto* navButton = menuOf()->GetNavButton("nav_daily_challenge");
    ASSERT_TRUE(navButton && navButton->GetSceneObject().IsActiveInHierarchy());
    nav = InWindow(twin.ScreenOf(navButton->_button));
    twin.Tap(twin.ScreenOf(navButton->_button));
    twin.Step(90);
    kinloom::MenuDailyChallengeManager* tab = menuOf()->_menuDailyChallengeManager.Get();
    ASSERT_TRUE(tab->_playButton->GetSceneObject().IsActiveInHierarchy());
    play = InWindow(twin.ScreenOf(tab->_playButton->_button));
}

using DailyChallengeWindowTest = testsupport::WindowTest;

TEST_F(DailyChallengeWindowTest, ANewPlayerPlaysTodayThenAnEarlierDayAfterARewardedVideo) {
    const auto config = OldConfig();
    Pixel nav, play;
    ComputePoints(dir / "twin", config, nav, play);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("kinloom-daily-window");
    const testsupport::WindowGame game = Game(config, kSeed);
    auto shot = [&](const char* name) { Shot(shots, name); };

    testsupport::StartInWindow(session, game, log, "loaded MainMenuScene", 3s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(session.Click(nav.x, nav.y));
    std::this_thread::sleep_for(2s);
    shot("01_daily_tab.png");
    ASSERT_TRUE(session.Click(play.x, play.y));
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded GameplayScene", 30s)) << "today plays free\n" << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("02_today_started.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("daily_bought", 0), 0);

    // Today won: the tab crowns it and offers the latest earlier day, after a rewarded video.
    const engine::DateTime today = engine::DateTime::Now();
    engine::Json won = {{"month_progresses", {{{"month", today.Month()}, {"year", today.Year()}, {"has_pass", false},
                                               {"is_chests_claimed", engine::Json::array()}, {"won_days", {today.Day()}},
                                               {"played_days", {today.Day()}}}}}};
    testsupport::WriteFile(data / "DailyChallenge.dat", won.dump());
    const auto log2 = dir / "kinloom2.log";
    testsupport::StartInWindow(session, game, log2, "loaded MainMenuScene", 3s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(session.Click(nav.x, nav.y));
    std::this_thread::sleep_for(2s);
    shot("03_today_won.png");
    ASSERT_TRUE(session.Click(play.x, play.y));
    std::this_thread::sleep_for(1s);
    // Only a picture to look at: on a loaded machine the two seconds of video may already be over.
    (void)session.Screenshot(shots / "04_rewarded_video.png");
    ASSERT_TRUE(testsupport::WaitForLine(log2, "loaded GameplayScene", 30s)) << "the earlier day after the video";
    std::this_thread::sleep_for(2s);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log2));
    prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("daily_bought", 0), 1) << "one earlier day bought with a video";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
