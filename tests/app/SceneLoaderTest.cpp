/*
 * Checks the order in which the scene loader covers the screen, unloads, loads and announces the
 * lobby and the level. The fixture's journal collects one line for each step, and the tests step
 * frames until an awaited line is there, in most cases with the loading screen down too. A launch
 * request is held in Holder().State and has to be cleared before the next launch. The journal is
 * cleared before a move, so that it holds the steps of that move alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BootFixture.h"

using namespace kinloom;

namespace {

class SceneLoaderTest : public boottest::BootTest {
protected:
    // The moves after the first load: a launch in the lobby, a retry in a level, a return to the lobby.
    enum class Then { LaunchInLobby, Relaunch, ReturnToLobby };

    // Boots a player on `level` and lets the first move end.
    void BootAt(int level) {
        // The level is set after Boot but before any frame is stepped here, because the start
        // depends on it: level 1 goes straight into the level, level 2 opens the lobby.
        Boot();
        Progress().SetLevelNumber(level, false);
        ASSERT_TRUE(StepUntil([&] { return Settled("game loaded"); }, 600)) << Journal();
    }
    void Do(Then move) {
        journal.clear();
        switch (move) {
        case Then::LaunchInLobby: ASSERT_TRUE(Games().LaunchGame()); break;
        case Then::Relaunch:
            // A state still held would make the launch fail as AlreadyRunning.
            Holder().State.reset();
            ASSERT_TRUE(Games().LaunchGame());
            break;
        case Then::ReturnToLobby:
            Holder().State.reset();
            Loader().BackToLobby().Forget();
            break;
        }
        ASSERT_TRUE(StepUntil([&] { return Settled(move == Then::ReturnToLobby ? "Lobby shown" : "Game shown"); }, 600))
            << Journal();
    }
    // `line` is in the journal and the loading screen is down.
    bool Settled(const std::string& line) {
        Sync();
        // Both conditions are needed, as the order differs: at a first start "Lobby shown" comes
        // before "hide", while "Game shown" comes after it.
        return std::find(journal.begin(), journal.end(), line) != journal.end() && !Loading().AnyActive();
    }
    std::string Journal() const {
        std::string out;
        for (const auto& line : journal) out += line + "; ";
        return out;
    }
};

TEST_F(SceneLoaderTest, EachMoveRunsItsStepsInOrder) {
    struct Case {
        const char* name;
        int level;
        std::vector<Then> then;
        std::vector<std::string> steps;  // of the last move
        bool inLevel;
    };
    const std::vector<Case> cases = {
        {"first start past level 1", 2, {},
         {"show", "Starting loading Lobby", "load Lobby", "Finished loading Lobby", "lobby ready", "Lobby shown",
          "game loaded", "hide"},
         false},
        // The launch is requested and the start ends before the level scene has come.
        {"first start at level 1", 1, {},
         {"show", "Starting loading Level", "game loaded", "load Game", "Finished loading Level", "level set up",
          "hide", "Game shown"},
         true},
        {"lobby to level", 2, {Then::LaunchInLobby},
         {"show", "unload Lobby", "Starting loading Level", "load Game", "Finished loading Level", "level set up",
          "hide", "Game shown"},
         true},
        {"level to level", 1, {Then::Relaunch},
         {"show", "unload Game", "Starting loading Level", "load Game", "Finished loading Level", "level set up",
          "hide", "Game shown"},
         true},
        // The readiness of the first visit was cleared: the hide waits for the new lobby's own reports.
        {"level to lobby", 2, {Then::LaunchInLobby, Then::ReturnToLobby},
         {"show", "unload Game", "Starting loading Lobby", "load Lobby", "Finished loading Lobby", "lobby ready",
          "hide", "Lobby shown"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case, so that no scene or request is carried over. A case without
        // moves checks the steps of the start itself.
        Restart();
        journal.clear();
        BootAt(c.level);
        for (Then move : c.then) Do(move);
        EXPECT_EQ(journal, c.steps) << Journal();
        EXPECT_EQ(IdleAdService::InLevel(), c.inLevel);
        // Lobby cases end with "Lobby shown", or with "hide" at a first start; level cases end
        // with "Game shown".
        const bool lobby = c.steps.back() == "Lobby shown" || c.steps.back() == "hide";
        EXPECT_EQ(Loader().LobbyScene() != nullptr, lobby);
        EXPECT_EQ(Loader().GameScene() != nullptr, !lobby);
        if (!lobby) {
            EXPECT_FALSE(Scope().Resolve<LoadingStateService>().IsLobbyReady());
        }
    }
}

// (The bar's 0.9 lasts no frame: the hide that follows at once fills it before the halves slide out.)
TEST_F(SceneLoaderTest, TheLobbyIsAnnouncedWhileTheLoadingScreenStillGoesAndALevelAfterIt) {
    BootAt(2);
    EXPECT_TRUE(coveredWhenShown) << "SceneChangedSignal {Lobby} comes while the hide still runs";
    Do(Then::LaunchInLobby);
    EXPECT_FALSE(coveredWhenShown) << "a level is announced once the loading screen is down";
}

TEST_F(SceneLoaderTest, LoadLevelWithoutARequestDoesNothing) {
    BootAt(2);
    journal.clear();
    // Starting at level 2 opened the lobby, so no request is held. The 120 frames give a wrongly
    // started load time to reach the journal.
    Loader().LoadLevel().Forget();
    Step(120);
    EXPECT_TRUE(journal.empty()) << Journal();
    EXPECT_TRUE(Loader().LobbyScene());
}

TEST_F(SceneLoaderTest, AFailedLevelOneLaunchOpensTheLobbyInstead) {
    Boot();
    // Set before the start gets to its own launch, which then finds a state in place and is
    // refused.
    Holder().State = std::make_shared<GameState>();  // a request nobody withdrew
    ASSERT_TRUE(StepUntil([&] { return Settled("game loaded"); }, 600)) << Journal();
    EXPECT_TRUE(capture.Contains("Failed to Launch Result: AlreadyRunning Info: "));
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "Lobby shown") != journal.end()) << Journal();
}

TEST_F(SceneLoaderTest, AWithdrawnRequestEndsTheWaitForTheLevelAndTheNextMoveUnloadsIt) {
    // Far more frames than the test steps, so the level never reports ready and only the
    // withdrawal can end the wait.
    levelReadyFrames = 1'000'000;
    Boot();
    ASSERT_TRUE(StepUntilJournal("Finished loading Level", 600)) << Journal();
    Holder().State.reset();
    Step(2);
    EXPECT_TRUE(capture.Contains("The level request was withdrawn"));
    EXPECT_TRUE(Loading().AnyActive()) << "the loading screen stays up for the gameplay scene's own way out";
    journal.clear();
    Loader().BackToLobby().Forget();
    ASSERT_TRUE(StepUntil([&] { return Settled("Lobby shown"); }, 600)) << Journal();
    // The level scene had loaded even though it was never ready, so it must be unloaded. No "show"
    // comes first, because the loading screen is still up.
    EXPECT_EQ(journal.front(), "unload Game") << Journal();
    EXPECT_FALSE(Loader().GameScene());
}

TEST_F(SceneLoaderTest, ASceneNameWithoutASceneIsLoggedAndTheLoadingScreenStaysUp) {
    Boot();
    // Changed before the first frames, so the start's own level launch meets the unknown name.
    Loader().gameSceneReference = "NoSuchScene";
    // This line still comes, since the start ends before the level scene is loaded.
    ASSERT_TRUE(StepUntilJournal("game loaded", 600)) << Journal();
    Step(120);
    // A count of exactly 1 after 120 more frames shows that the load is not tried again each
    // frame.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "No level scene 'NoSuchScene' is registered"), 1);
    EXPECT_TRUE(Loading().AnyActive());
    EXPECT_FALSE(Loader().GameScene());
}

}  // namespace
