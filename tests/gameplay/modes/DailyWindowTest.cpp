#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "game/GameManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowSession.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 4040;
constexpr int kWidth = 540, kHeight = 960;

// Today's daily challenge opened from the menu's daily-challenge tab in a real window: its hearts, clues,
// power-ups, placed-persons bar and tree.
TEST(DailyWindowTest, TodaysDailyChallengeInPlayInARealWindow) {
    testsupport::WindowSession session(kWidth, kHeight);
    if (!session.Ok()) GTEST_SKIP() << "no virtual display: " << session.SkipReason();
    testsupport::TempDir dir;
    const auto config = dir / "old_config.json";
    menutest::WriteOldGenerationConfig(config);
    const auto data = dir / "data";
    auto seed = [&] {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        testsupport::WriteFile(data / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 2, "PrefKey_CurrencyVersion": 7})");
    };
    seed();
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    // Where the tab's button and the play button are, from a headless run of the same start.
    testsupport::WindowPoint nav, play;
    {
        menutest::OldRoadRun run(data, config, size, kSeed);
        auto& world = run.GetEngine().GetWorld();
        auto menuOf = [&] { return world.FindFirstObjectOfType<MainMenuManager>(true); };
        ASSERT_TRUE(run.StepUntil([&] {
            auto* menu = menuOf();
            return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && GameManager::Current()->MenuReady;
        }, 60 * 30));
        run.Step(90);
        auto* navButton = menuOf()->GetNavButton("nav_daily_challenge");
        ASSERT_TRUE(navButton);
        auto p = run.ScreenOf(navButton->_button);
        nav = testsupport::InWindow(p.x, p.y, kHeight);
        run.Tap(p);
        run.Step(90);
        MenuDailyChallengeManager* tab = menuOf()->_menuDailyChallengeManager.Get();
        ASSERT_TRUE(tab && tab->_playButton);
        p = run.ScreenOf(tab->_playButton->_button);
        play = testsupport::InWindow(p.x, p.y, kHeight);
        run.Quit();
    }
    seed();

    const auto log = dir / "kinloom.log";
    const auto shots = std::filesystem::temp_directory_path() / "kinloom-daily-play-window";
    std::filesystem::create_directories(shots);
    const std::vector<std::string> args{"--data-dir", data.string(), "--config", config.string(), "--size", size, "--seed", std::to_string(kSeed)};
    const std::map<std::string, std::string> env{{"ASAN_OPTIONS", "detect_leaks=0"}, {"SDL_AUDIODRIVER", "dummy"}};
    ASSERT_TRUE(session.StartProgram(testsupport::WindowSession::GameBinary(), args, log, env));
    ASSERT_TRUE(session.WaitForWindow()) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(log, "loaded MainMenuScene", 60s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(session.Click(nav.x, nav.y));
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(session.Click(play.x, play.y));
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(log, "loaded GameplayScene", 30s)) << "today plays free\n" << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    const auto file = shots / "daily_in_play.png";
    ASSERT_TRUE(session.Screenshot(file));
    auto png = testsupport::PngImage::Load(file.string());
    ASSERT_FALSE(png.Empty());
    EXPECT_GT(png.ColourCount(3), 100u) << "the board, its cards and the header, not a flat fill";

    ASSERT_TRUE(session.CloseWindow());
    EXPECT_EQ(session.WaitForExit(30s), 0) << testsupport::ReadFile(log);
    const engine::Json daily = engine::Json::parse(testsupport::ReadFile(data / "DailyChallenge.dat"));
    ASSERT_FALSE(daily["month_progresses"].empty()) << "the start recorded the day";
    EXPECT_FALSE(daily["month_progresses"][0]["played_days"].empty());
    std::cout << "screenshot in " << file << "\n";
}

}  // namespace
