/*
 * Plays the whole game headless, once per generation, and checks what reaches the analytics files.
 * Both roads win level 1, lose level 2 and open level 2 again, by tapping the real buttons, so
 * each step waits until its window or scene is ready. The identifiers are read while the game
 * still runs. After the run object is gone, ExpectRoad compares the publisher's file with the
 * expected order and searches the analytics files and the captured log for those identifiers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analytics/AnalyticManager.h"
#include "app/GameDataHolder.h"
#include "app/GameState.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/SceneLoader.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/WinResultView.h"
#include "level/model/Level.h"
#include "liveops/DebugService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "lobby/PlayButton.h"
#include "lobby/UIRoot.h"
#include "menu/HomePlayButton.h"
#include "scene_gameplay/LoseWindow.h"
#include "scene_gameplay/ReviveWindow.h"
#include "scene_gameplay/VictoryWindow.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261228;

// The identifiers a player or a device could be told apart by, read while the game runs.
std::vector<std::string> Identifiers() {
    // Both values come from running services, so this has to be called before the run quits.
    return {LiveOpsService::PlayerUniqueIdentifier(), LiveOpsSystem::Get<DebugService>().GetUserID()};
}

// The publisher's lines of the road: level 1 won, level 2 lost, level 2 again as its second attempt.
const std::vector<std::string> kPublisherRoad = {
    R"("op":"LevelStart","args":{"level":1,"attempt":1,)", R"("op":"LevelComplete","args":{"level":1,"attempt":1,)",
    R"("op":"LevelStart","args":{"level":2,"attempt":1,)", R"("op":"LevelFail","args":{"level":2,"attempt":1,)",
    R"("op":"LevelStart","args":{"level":2,"attempt":2,)"};

// The road's lines in the publisher's file in call order, and no identifier in any file of the analytics folder
// nor in the log of the run.
void ExpectRoad(const std::filesystem::path& data, const std::vector<std::string>& ids, const engine::LogCapture& log) {
    // The expected pieces stop after the attempt, which leaves the remaining arguments of a line
    // free to change.
    EXPECT_TRUE(menutest::InOrder(data, "publisher.jsonl", kPublisherRoad));
    const auto folder = data / sdk::EventLog::kFolder;
    ASSERT_TRUE(std::filesystem::exists(folder / "publisher.jsonl"));
    // Guards against an empty check: with no identifier of 8 or more characters, the loop below
    // would skip them all and pass. An empty list fails here too.
    ASSERT_TRUE(std::any_of(ids.begin(), ids.end(), [](const std::string& id) { return id.size() >= 8; })) << "the run had its ids";
    for (const std::string& id : ids) {
        if (id.size() < 8) continue;  // "n/a" or none: nothing that could tell anyone apart
        EXPECT_FALSE(log.Contains(id)) << id;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(testsupport::ReadFile(entry.path()).find(id), std::string::npos) << entry.path() << " holds " << id;
    }
}

// Dereferences the current scope without a check, so it and the helpers built on it work only
// while a run is up.
GlobalLifetimeScope& Global() { return *GlobalLifetimeScope::Current(); }
SceneLoader& Loader() { return Global().Resolve<SceneLoader>(); }
// Null when the game scene has no scope or the scope has no UIRoot. The test reads it only after a
// level has become playable.
UIRoot* GameRoot() {
    auto* scope = engine::di::LifetimeScope::Of(Loader().GameScene());
    return scope ? scope->TryResolve<UIRoot>() : nullptr;
}
// A loaded lobby is not enough; a loading transition may still be active over it.
bool LobbyReady() { return Loader().LobbyScene() && !Global().Resolve<LoadingTransition>().AnyActive(); }
// An active button can still belong to a window that is scaling up. The walk goes from the button
// to its ancestors and stops at the first object with a canvas, whose own scale is not checked. A
// panel at 0.5 makes its button not tappable even if the button itself is at 1.
bool Tappable(const engine::Ref<engine::ui::Button>& b) {
    if (!b || !b->IsActiveAndEnabled()) return false;
    for (engine::SceneObject* o = &b->GetSceneObject(); o && !o->GetComponent<engine::Canvas>(); o = o->GetParent())
        if (o->GetTransform().GetLocalScale().x < 0.99f) return false;
    return true;
}
// Level 2 opens for its second attempt; the ids are read and the run ends as closing the game does.
void SecondAttemptAndQuit(menutest::OldRoadRun& run, std::vector<std::string>& ids) {
    // A failed ASSERT leaves only this helper. The ids then stay empty, and ExpectRoad fails as
    // well when it looks for them.
    ASSERT_TRUE(run.StepUntilPlayable()) << "level 2 again";
    run.Step(30);
    // Read before Quit, while the services behind the identifiers still run.
    ids = Identifiers();
    run.Quit();
}

void TapPlay(menutest::OldRoadRun& run) {
    // Offers that open on arrival are closed first, so that the tap goes to the play button and
    // not to an offer.
    EXPECT_TRUE(testsupport::CloseArrivalOffers(run, 60));
    run.Tap(run.ScreenOf(run.Find<PlayButton>()->button));
}

}  // namespace

// A new player of the newer generation, headless: level 1 won, level 2 lost and started again from the lobby.
TEST(AnalyticRoadsTest, TheNewerGenerationsRoadReachesThePublisherInCallOrder) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    // Declared outside the block, so it also captures what is logged while the run shuts down.
    engine::LogCapture log;
    std::vector<std::string> ids;
    {
        menutest::OldRoadRun run(data, "", "540x960", kSeed);
        ASSERT_TRUE(run.StepUntilPlayable());
        auto* victory = GameRoot()->Victory();
        // At most 100 moves, so a level that never ends fails the wait below and does not hang. A
        // move that is not carried out is followed by 30 steps and another try.
        for (int moves = 0; moves < 100 && !victory->IsOpen(); ++moves)
            if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        // Waits up to 60 * 20 = 1200 steps, for the window to be open and its button to have grown
        // to full size.
        ASSERT_TRUE(run.StepUntil([&] { return victory->IsOpen() && Tappable(victory->Get()->_actionButton); }, 60 * 20));
        run.Tap(run.ScreenOf(victory->Get()->_actionButton));
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 20));

        TapPlay(run);
        ASSERT_TRUE(run.StepUntilPlayable()) << "level 2";
        // Wrong moves are played until no life is left. The loop also ends when the level stops
        // being playable, so it does not ask for a move on a finished board.
        GameState* state = Global().Resolve<GameDataHolder>().State.get();
        while (run.PlayableLevel() && state->Lifes->GetLifes() > 0) ASSERT_TRUE(run.Play(run.NextMove(false)));
        auto* revive = GameRoot()->ReviveWindow();
        ASSERT_TRUE(run.StepUntil([&] { return revive->IsOpen() && Tappable(revive->Get()->_closeButton); }, 60 * 10));
        // Closing the revive window declines the revive, and that leads on to the lose window.
        run.Tap(run.ScreenOf(revive->Get()->_closeButton));
        auto* lose = GameRoot()->Lose();
        ASSERT_TRUE(run.StepUntil([&] { return lose->IsOpen() && Tappable(lose->Get()->_navButton); }, 60 * 10));
        run.Tap(run.ScreenOf(lose->Get()->_navButton));
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 20));

        // The lost level was not completed, so its count is kept and this start is sent as attempt
        // 2.
        TapPlay(run);
        SecondAttemptAndQuit(run, ids);
    }
    ExpectRoad(data, ids, log);
}

// A new player of the old generation, headless: level 1 won, level 2 lost, home, and level 2 again from the menu.
TEST(AnalyticRoadsTest, TheOldGenerationsRoadReachesThePublisherInCallOrder) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    // The file has to exist before the run is created, as the run takes its path.
    menutest::WriteOldGenerationConfig(dir / "old_config.json");
    engine::LogCapture log;
    std::vector<std::string> ids;
    {
        menutest::OldRoadRun run(data, dir / "old_config.json", "720x1280", kSeed);
        ASSERT_TRUE(run.StepUntilPlayable());
        // May be null at this point, so the loop tests the pointer and looks the view up again
        // after each move.
        auto* win = run.Find<WinResultView>();
        for (int moves = 0; moves < 100 && !(win && win->IsButtonShown(win->_actionButton)); ++moves) {
            if (!run.Play(run.NextMove(true), 60)) run.Step(30);
            win = run.Find<WinResultView>();
        }
        ASSERT_TRUE(run.StepUntil([&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20));
        run.Tap(run.ScreenOf(win->_actionButton));
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 20));

        // The front end's list: the scene data's attribution client, then the game, publisher and mobile ones.
        std::vector<AnalyticType> kinds;
        // Reads the kinds from the running game's own list, so a client added twice or in another
        // place changes the result.
        for (BaseAnalyticClient* c : GameManager::Current()->AnalyticManager()->Clients()) kinds.push_back(c->Type());
        EXPECT_EQ(kinds, (std::vector<AnalyticType>{AnalyticType::Attribution, AnalyticType::Game, AnalyticType::Publisher,
                                                     AnalyticType::Mobile}));

        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60));
        run.Tap(run.ScreenOf(run.Find<HomePlayButton>()->_button));
        ASSERT_TRUE(run.StepUntilPlayable()) << "level 2";
        while (run.PlayableLevel() && run.PlayableLevel()->LifeCount() > 0) ASSERT_TRUE(run.Play(run.NextMove(false)));
        auto* revive = run.Find<BaseReviveView>();
        // The view can be present before it offers this way out, so both its state and the button
        // are awaited.
        ASSERT_TRUE(run.StepUntil([&] { return revive->IsCancelUseEnergy() && revive->_cancelEnergyButton->IsActiveAndEnabled(); }, 60 * 10));
        ASSERT_TRUE(run.TapWhenShown(revive->_cancelEnergyButton));
        auto* fail = run.Find<FailResultView>();
        ASSERT_TRUE(run.StepUntil([&] { return fail->ButtonsShown(); }, 60 * 10));
        // Gives the shown buttons another 30 steps before the tap.
        run.Step(30);
        run.Tap(run.ScreenOf(fail->_homeButton));
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 20)) << "home goes to the menu";

        // On this second visit to the menu, 60 steps pass before the tap, and no offers are
        // closed.
        run.Step(60);
        run.Tap(run.ScreenOf(run.Find<HomePlayButton>()->_button));
        SecondAttemptAndQuit(run, ids);
    }
    // Runs after the block has destroyed the run, so the files are read when the game is done with
    // them.
    ExpectRoad(data, ids, log);
}
