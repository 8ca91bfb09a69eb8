/*
 * Plays level 1 in a real window with pointer input, then follows the victory's button to the
 * lobby and Play to level 2. A headless twin goes first, with the same seed and window size, and
 * records the window points of each drag and press. The window test replays those points in the
 * same order, using log lines as checkpoints and fixed pauses in between. The two runs must agree
 * in seed, size and starting state, or the recorded points would miss their targets.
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
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "lobby/PlayButton.h"
#include "lobby/UIRoot.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/OpenVictory.h"
#include "support/Pressable.h"
#include "scene_gameplay/VictoryWindow.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "support/WaitForText.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261227;

using testsupport::WaitForLine;
using testsupport::WindowPoint;

using testsupport::InWindow;

using testsupport::OpenVictory;

using testsupport::Pressable;

// Where the road's drags and presses land in the window, from a headless run of the same start, seed and size.
struct NewerRoad {
    std::vector<WindowPoint> wrongDrag;
    // One path for each right move, in the order played. Each drop changes the board, so the
    // replay must keep this order.
    std::vector<std::vector<WindowPoint>> winningDrags;
    WindowPoint victoryAction, play;
    // The offers the lobby shows on arrival, closed.
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// Adds an overload for a whole path beside the imported one for a single point. The inner call
// passes one Vec2 and so reaches the imported function, not this one.
std::vector<WindowPoint> InWindow(const std::vector<engine::Vec2>& path) {
    std::vector<WindowPoint> out;
    for (auto p : path) out.push_back(InWindow(p));
    return out;
}

// A failed ASSERT returns only from this function and leaves the road partly filled, so the caller
// has to check HasFatalFailure before using it.
void ComputeNewerRoad(const std::filesystem::path& data, NewerRoad& road) {
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntilPlayable());
    auto wrong = twin.NextMove(false);
    // Both ends of the move are dereferenced on the next line, so they must be present.
    ASSERT_TRUE(wrong.first && wrong.second);
    // The path is taken before the move is played, while the board still stands as the window's
    // drag will find it.
    road.wrongDrag = InWindow(twin.DragPath(*wrong.first, *wrong.second));
    twin.Play(wrong);
    for (int moves = 0; moves < 100 && !OpenVictory(); ++moves) {
        auto right = twin.NextMove(true);
        if (right.first) road.winningDrags.push_back(InWindow(twin.DragPath(*right.first, *right.second)));
        if (!twin.Play(right, 60)) twin.Step(30);
    }
    ASSERT_TRUE(twin.StepUntil([] { return OpenVictory() && Pressable(OpenVictory()->_actionButton); }, 60 * 20));
    road.victoryAction = InWindow(twin.ScreenOf(OpenVictory()->_actionButton));
    twin.Tap(twin.ScreenOf(OpenVictory()->_actionButton));
    auto& loader = GlobalLifetimeScope::Current()->Resolve<SceneLoader>();
    ASSERT_TRUE(twin.StepUntil([&] { return loader.LobbyScene() != nullptr; }, 60 * 20));
    // The closed offers are recorded along with the presses, because the window run has to close
    // the same ones before it can reach Play.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    auto* play = twin.GetEngine().GetWorld().FindFirstObjectOfType<PlayButton>(true);
    ASSERT_TRUE(play && play->button);
    road.play = InWindow(twin.ScreenOf(play->button));
}

using NewerGenerationWindowTest = testsupport::WindowTest;

// The shipped start in a real window: level 1 first, played with pointer moves to its victory, the victory's
// button to the lobby, and the lobby's Play to level 2.
TEST_F(NewerGenerationWindowTest, ANewPlayerWinsLevelOneInARealWindowAndPlaysOnFromTheLobby) {
    NewerRoad road;
    // The twin gets a folder of its own, so its progress does not reach the windowed game, which
    // must start as a new player.
    ComputeNewerRoad(dir / "twin", road);
    if (HasFatalFailure()) return;

    const auto shots = testsupport::ShotsFolder("kinloom-newer-window");
    const auto mobile = Mobile();
    auto drag = [&](const std::vector<WindowPoint>& path) { testsupport::DragAlong(session, path); };
    auto shot = [&](const char* name) { Shot(shots, name); };

    // The seed is the twin's; another one could deal a board on which the recorded drags mean
    // nothing.
    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(mobile, R"("level_start","parameters":{"level":"main_1",)", 60s)) << "level 1 opens first";
    // The twin counts steps, but here the test sees only logs and pictures, so a fixed pause gives
    // the level time to settle before the first drag.
    std::this_thread::sleep_for(4s);
    shot("01_level1.png");
    // The wrong drag is replayed too, because the winning paths were recorded on the board as it
    // stood after that drop.
    drag(road.wrongDrag);
    std::this_thread::sleep_for(2s);
    for (const auto& path : road.winningDrags) {
        drag(path);
        std::this_thread::sleep_for(1500ms);
    }
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(mobile, R"("level_complete","parameters":{"level":"main_1",)", 30s)) << "the drags win level 1";
    std::this_thread::sleep_for(5s);
    shot("02_victory.png");
    // Continue comes in after the double-reward button, about when this tap lands (the picture above shows
    // it not yet there): tapped again until the lobby opens, as a player would.
    bool lobby = false;
    // Up to six taps with a wait of at most 5 seconds each give the lobby about 30 seconds. The
    // loop ends as soon as the log line is found, so no further tap lands on the lobby itself.
    for (int tap = 0; tap < 6 && !lobby; ++tap) {
        ASSERT_TRUE(session.Click(road.victoryAction.x, road.victoryAction.y));
        lobby = testsupport::WindowSession::WaitForText(log, "loaded LobbyScene", 5s);
    }
    ASSERT_TRUE(lobby) << "the victory's button opens the lobby";
    // On failure the whole game log is printed, since the test cannot look inside the windowed
    // game.
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    shot("03_lobby.png");
    ASSERT_TRUE(session.Click(road.play.x, road.play.y));
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(mobile, R"("level_start","parameters":{"level":"main_2",)", 90s)) << "Play opens level 2";
    // The game is closed before its prefs are read, so the file holds what the finished session
    // saved.
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // Level 1 was won and level 2 only started, so the saved number is 2.
    EXPECT_EQ(prefs.value("PrefKey_LevelLinear", 0), 2);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
