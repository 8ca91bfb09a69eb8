#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/challenges/ChallengeItem.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuChallengeManager.h"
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

constexpr uint64_t kSeed = 20261228;

using Pixel = testsupport::WindowPoint;
using testsupport::InWindow;

// A player at main level 13 (two challenges unlocked by the progression, neither bought) with 500 coins, in
// today's coins (a balance without the currency version is an old one and worth eight times as much).
void SeedPlayer(const std::filesystem::path& data) {
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":13,"PrefKey_CurrencyVersion":7,"PrefKey_HardCurrency":500})");
}

template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// Where the challenge tab's button, the first challenge's unlock and then its play button are, from a
// headless run of the same start.
struct TabPoints {
    Pixel nav, unlock, play;
};

void ComputeTab(const std::filesystem::path& data, const std::filesystem::path& config, TabPoints& points) {
    SeedPlayer(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([&] { auto* m = Find<kinloom::MainMenuManager>(twin); return m && m->IsStartUpDone(); }, 60 * 30));
    twin.Step(90);
    auto* menu = Find<kinloom::MainMenuManager>(twin);
    auto* nav = menu->GetNavButton("nav_challenge");
    ASSERT_TRUE(nav && nav->GetSceneObject().IsActiveInHierarchy());
    points.nav = InWindow(twin.ScreenOf(nav->_button));
    twin.Tap(twin.ScreenOf(nav->_button));
    twin.Step(30);
    kinloom::ChallengeItem& item = *menu->_challengeManager->_challengeItems.front();
    ASSERT_TRUE(item._unlockable.go->IsActiveInHierarchy());
    points.unlock = InWindow(twin.ScreenOf(item._unlockable.button));
    twin.Tap(twin.ScreenOf(item._unlockable.button));
    twin.Step(30);
    ASSERT_TRUE(item._unlocked.go->IsActiveInHierarchy()) << "the twin's tap unlocks it";
    points.play = InWindow(twin.ScreenOf(item._unlocked.button));
}

using ChallengeWindowTest = testsupport::WindowTest;

TEST_F(ChallengeWindowTest, APlayerUnlocksAChallengeStartsItAndLaterOpensTheStarBox) {
    const auto config = OldConfig();
    TabPoints points;
    ComputeTab(dir / "twin", config, points);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("kinloom-challenge-window");
    const testsupport::WindowGame game = Game(config, kSeed);
    auto shot = [&](const char* name) { Shot(shots, name); };

    testsupport::StartInWindow(session, game, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s)) << "a player past level 1 boots to the menu";
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(session.Click(points.nav.x, points.nav.y));
    std::this_thread::sleep_for(2s);
    shot("01_challenge_tab.png");
    ASSERT_TRUE(session.Click(points.unlock.x, points.unlock.y));
    std::this_thread::sleep_for(2s);
    shot("02_unlocked.png");
    ASSERT_TRUE(session.Click(points.play.x, points.play.y));
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded GameplayScene", 30s)) << "play starts the challenge's level";
    std::this_thread::sleep_for(2s);
    shot("03_challenge_started.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", 0), 400) << "the first challenge costs 100";
    const engine::Json record = engine::Json::parse(testsupport::ReadFile(data / "Challenge.dat"));
    ASSERT_FALSE(record["challenge_items"].empty());
    EXPECT_EQ(record["challenge_items"][0]["id"], "challenge1");
    EXPECT_EQ(record["challenge_items"][0]["is_unlocked"], true);

    // The challenge won with three stars and a story with two: the first milestone (5) is reached, and the
    // challenge tab opens its box.
    engine::Json won = record;
    won["challenge_items"][0]["attempt_count"] = 1;
    won["challenge_items"][0]["star_count"] = 3;
    won["challenge_items"][0]["time_left"] = 40;
    testsupport::WriteFile(data / "Challenge.dat", won.dump());
    testsupport::WriteFile(data / "Story.dat", R"({"stories":[{"id":"story_1","attempt_count":1,"is_unlocked":true,"star_count":2}]})");
    testsupport::StartInWindow(session, game, log, "", 5s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(session.Click(points.nav.x, points.nav.y));
    std::this_thread::sleep_for(3s);
    shot("04_star_box.png");
    ASSERT_TRUE(session.Click(testsupport::kWindowWidth / 2, testsupport::kWindowHeight / 2));
    std::this_thread::sleep_for(5s);
    shot("05_box_paid.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame());

    prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", 0), 405) << "the milestone pays the star reward";
    const engine::Json stars = engine::Json::parse(testsupport::ReadFile(data / "ChallengeStar.dat"));
    EXPECT_EQ(stars.value("last_claimed_star", 0), 5);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
