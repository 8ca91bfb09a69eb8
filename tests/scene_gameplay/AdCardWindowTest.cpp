/*
 * Wins a level and takes the doubled reward in a real game window, then checks that one rewarded
 * ad played and was paid once. ComputeRoad first plays the same start headless and records the
 * drags, the button positions and the coins at each stage. The window session then replays those
 * drags and taps by position, and follows the game through its log lines. At the end the coins in
 * the window game's preferences file must equal those of the headless run. It runs once for each
 * generation of the victory view.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "sdk/core/SdkSettings.h"
#include "gameplay/WinResultView.h"
#include "scene_gameplay/VictoryWindow.h"
#include "sdk/ads/AdMediation.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/OpenVictory.h"
#include "support/Pressable.h"
#include "support/WaitForText.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

// Shared by the headless run and the window game, so both get the same board and the recorded
// drags fit. The window size below has to match for the same reason.
constexpr uint64_t kSeed = 20261227;
constexpr int kWidth = 720, kHeight = 1280;
const std::string kSize = std::to_string(kWidth) + "x" + std::to_string(kHeight);

using testsupport::WindowPoint;

WindowPoint At(engine::Vec2 screen) { return testsupport::InWindow(screen, kHeight); }

// Reads the preferences inside the test's own process, that is, the headless run's. The window
// game's coins are read from its file instead. The -1 tells a missing key from a balance of zero.
int Coins() { return engine::Prefs::Current().GetInt("PrefKey_HardCurrency", -1); }

// The win's buttons of either generation's victory view, while it is open.
struct Victory {
    // Both are empty while no win is open; ComputeRoad's loop tests action to learn whether the
    // level is won.
    engine::Ref<engine::ui::Button> doubled, action;
};
Victory OpenWin(menutest::OldRoadRun& run, bool oldGeneration) {
    if (!oldGeneration) {
        auto* v = testsupport::OpenVictory();
        return v ? Victory{v->_doubleButton, v->_actionButton} : Victory{};
    }
    auto* old = run.GetEngine().GetWorld().FindFirstObjectOfType<WinResultView>(true);
    // The view may be found before its buttons appear, so it counts as open once the action button
    // is shown.
    if (old && old->IsButtonShown(old->_actionButton)) return {old->_doubleButton, old->_actionButton};
    return {};
}
using testsupport::Pressable;

// Where the window's drags and taps land, from a headless run of the same start, and the coins it ends with.
struct Road {
    // One inner list for each drag, holding the points along its path in window coordinates.
    std::vector<std::vector<WindowPoint>> winningDrags;
    WindowPoint doubled, action;
    // Coins before the first move, at the win before the double, after the double's ad, and after
    // continue.
    int start = 0, before = 0, afterAd = 0, after = 0;
};

// Returns void because the ASSERT macros need it. They leave just this function, so the caller has
// to check HasFatalFailure before using road.
void ComputeRoad(const std::filesystem::path& data, const std::filesystem::path& config, bool old, Road& road) {
    testsupport::WriteFile(data / sdk::SdkSettings::kFileName, R"({"ads": {}})");
    menutest::OldRoadRun twin(data, config, kSize, kSeed);
    ASSERT_TRUE(twin.StepUntilPlayable());
    road.start = Coins();
    // Ends at the win or after 100 rounds. A round without a move to make records nothing and
    // steps on, giving the board time to offer one.
    for (int moves = 0; moves < 100 && !OpenWin(twin, old).action; ++moves) {
        auto right = twin.NextMove(true);
        if (right.first) {
            std::vector<WindowPoint> path;
            // Recorded before Play carries out the move, while the board still stands as the
            // window game will find it.
            for (engine::Vec2 p : twin.DragPath(*right.first, *right.second)) path.push_back(At(p));
            road.winningDrags.push_back(std::move(path));
        }
        if (!twin.Play(right, 60)) twin.Step(30);
    }
    ASSERT_TRUE(twin.StepUntil([&] { return Pressable(OpenWin(twin, old).doubled) && Pressable(OpenWin(twin, old).action); }, 60 * 20))
        << "the win offers its double";
    road.doubled = At(twin.ScreenOf(OpenWin(twin, old).doubled));
    road.before = Coins();
    twin.Tap(twin.ScreenOf(OpenWin(twin, old).doubled));
    auto& ads = sdk::ads::AdMediation::Current();
    // The showing is awaited before its end; waiting for the end alone would succeed at once,
    // before the video had begun.
    ASSERT_TRUE(twin.StepUntil([&] { return ads.IsShowing(); }, 60)) << "the double plays the stand-in's video";
    ASSERT_TRUE(twin.StepUntil([&] { return !ads.IsShowing(); }, 60 * 6));
    twin.Step(90);
    road.afterAd = Coins();
    ASSERT_TRUE(twin.StepUntil([&] { return Pressable(OpenWin(twin, old).action); }, 60 * 10));
    // Measured again after the ad, when the button can be pressed once more, since this is the
    // moment the window will tap it.
    road.action = At(twin.ScreenOf(OpenWin(twin, old).action));
    twin.Tap(twin.ScreenOf(OpenWin(twin, old).action));
    twin.Step(120);
    road.after = Coins();
}

// The parameter is true for the old generation and false for the newer one.
class AdCardWindowTest : public testsupport::WindowTest, public ::testing::WithParamInterface<bool> {
protected:
    AdCardWindowTest() : WindowTest(kWidth, kHeight) {}
};

// A new player's level 1 won in a 720x1280 window with the ad stand-in as it ships: the victory's double plays
// the rewarded ad card, which counts its five seconds down beside its close button, then pays the level's
// reward once more, and only once.
TEST_P(AdCardWindowTest, TheDoubleRewardPlaysTheAdCardAndPaysOnce) {
    const bool old = GetParam();
    const auto config = old ? OldConfig() : std::filesystem::path();
    Road road;
    ComputeRoad(dir / "twin", config, old, road);
    if (HasFatalFailure()) return;
    std::cout << "coins: " << road.start << " at the start, " << road.before << " before the double, " << road.afterAd
              << " after its ad, " << road.after << " after continue\n";
    ASSERT_GT(road.afterAd, road.before) << "the twin was paid the double";
    // The old win pays its rewards on continue, the double's share before; the newer one pays them at the win.
    const int winShare = old ? road.after - road.afterAd : road.before - road.start;
    EXPECT_EQ(road.afterAd - road.before, winShare) << "the double pays the win's coins once more, once";
    if (!old) EXPECT_EQ(road.after, road.afterAd) << "continue pays nothing more";

    const std::string generation = old ? "old" : "newer";
    const auto shots = testsupport::ShotsFolder("AdCardWindowTest_shots");
    testsupport::WriteFile(data / sdk::SdkSettings::kFileName, R"({"ads": {}})");
    testsupport::StartInWindow(session, Game(config, kSeed), log);
    if (HasFatalFailure()) return;
    // The level start in the log shows that the game is up; the pause after it lets the level
    // settle before the first drag.
    ASSERT_TRUE(testsupport::WaitForLine(Mobile(), R"("level_start","parameters":{"level":"main_1")", 60s));
    std::this_thread::sleep_for(4s);
    for (const auto& path : road.winningDrags) {
        testsupport::DragAlong(session, path);
        // Each drag was recorded on the board left by the one before, so the previous move needs
        // time to finish.
        std::this_thread::sleep_for(1500ms);
    }
    // The double comes in with the victory's rewards, later on a slow machine: tapped again until the ad shows.
    bool shown = false;
    // At most eight tries of about five seconds each. The loop stops as soon as the ad is logged,
    // so no further tap lands on the card.
    for (int tap = 0; tap < 8 && !shown; ++tap) {
        std::this_thread::sleep_for(2s);
        ASSERT_TRUE(session.Click(road.doubled.x, road.doubled.y));
        shown = testsupport::WaitForLine(log, "[Ads] Displays REWARDED ", 3s);
    }
    ASSERT_TRUE(shown) << "the double shows the rewarded ad\n" << testsupport::ReadFile(log);
    std::this_thread::sleep_for(1s);
    // Taken about a second into the five-second countdown, while the card is still up.
    EXPECT_FALSE(Shot(shots, generation + "_ad_card_countdown.png", 20).Empty());
    ASSERT_TRUE(testsupport::WaitForLine(log, "[Ads] Closes REWARDED ", 15s)) << "the card closes at its end";
    EXPECT_TRUE(testsupport::WaitForLine(log, " at its end", 1s)) << "watched through, not closed early";
    std::this_thread::sleep_for(3s);
    EXPECT_FALSE(Shot(shots, generation + "_after_the_ad.png", 20).Empty());
    // A tap that comes too early has no effect, so it is repeated until the log names the scene
    // that follows: the main menu for the old generation, the lobby for the newer.
    for (int tap = 0; tap < 6; ++tap) {
        ASSERT_TRUE(session.Click(road.action.x, road.action.y));
        if (testsupport::WaitForLine(log, old ? "loaded MainMenuScene" : "loaded LobbyScene", 5s)) break;
    }
    std::this_thread::sleep_for(2s);
    // The game is closed before its log is counted and its preferences file is read, so neither is
    // still being written.
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    EXPECT_EQ(testsupport::CountInFile(log, "[Ads] Displays REWARDED "), 1) << "one ad for one tap";
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // A missing key gives -1, which cannot pass for the expected balance.
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", -1), road.after) << "paid as the headless twin was, once";
    std::cout << "screenshots in " << shots << "\n";
}

// Names the two runs Newer and Old in the test list instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Generations, AdCardWindowTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Old" : "Newer"; });

}  // namespace
