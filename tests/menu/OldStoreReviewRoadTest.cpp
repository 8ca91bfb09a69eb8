#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/WinResultView.h"
#include "level/model/Level.h"
#include "menu/HomePlayButton.h"
#include "sdk/review/StoreReview.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261229;

int Launched() { return sdk::review::StoreReview::Current().CreateClient().Launched(); }

// Play pressed at home, the level won by right drops, the win view waiting for its continue.
::testing::AssertionResult WinFromHome(menutest::OldRoadRun& run) {
    // The home's entrance settles before it takes a press; its offers are closed.
    if (!testsupport::CloseArrivalOffers(run)) return ::testing::AssertionFailure() << "an offer stays open";
    auto* play = run.Find<HomePlayButton>();
    if (!play || !run.TapWhenShown(play->_button)) return ::testing::AssertionFailure() << "the play button takes no press";
    if (!run.StepUntilPlayable()) return ::testing::AssertionFailure() << "no level opens, scene " << run.ActiveScene();
    for (int moves = 0; moves < 100 && run.PlayableLevel() && !run.PlayableLevel()->IsCompleted; ++moves)
        if (!run.Play(run.NextMove(true), 60)) run.Step(30);
    auto shown = [&] {
        auto* win = run.Find<WinResultView>();
        return win && win->IsButtonShown(win->_actionButton);
    };
    if (!run.StepUntil(shown, 60 * 20))
        return ::testing::AssertionFailure() << "no win shows, scene " << run.ActiveScene() << " level " << (run.PlayableLevel() != nullptr)
                                             << " completed " << (run.PlayableLevel() && run.PlayableLevel()->IsCompleted) << " move "
                                             << (run.NextMove(true).first != nullptr);
    return ::testing::AssertionSuccess();
}

// An old-generation player at level 4 (the hint's unlock already shown) wins it and then level 5 from the menu:
// only the second win asks the store for a review, once.
TEST(OldStoreReviewRoadTest, WinningLevelFiveInTheOldLoopAsksForAReviewOnce) {
    testsupport::TempDir dir;
    menutest::WriteOldGenerationConfig(dir / "old_config.json");
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    testsupport::WriteFile(data / engine::Prefs::kFileName, engine::Json{{"PrefKey_LevelLinear", 4}, {"PrefKey_PowerupUnlockShown_Solve", 1}}.dump());

    menutest::OldRoadRun run(data, dir / "old_config.json", "720x1280", kSeed);
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) << "scene " << run.ActiveScene();
    GameManager& gm = *GameManager::Current();

    ASSERT_TRUE(WinFromHome(run));
    run.Step(60);
    EXPECT_EQ(Launched(), 0) << "level 4 asks for no review";
    run.Tap(run.ScreenOf(run.Find<WinResultView>()->_actionButton));
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 20)) << "scene " << run.ActiveScene();
    ASSERT_EQ(gm.ProgressManager()->LevelNumber(), 5);

    ASSERT_TRUE(WinFromHome(run));
    run.Step(60);
    EXPECT_EQ(Launched(), 1);
    run.Quit();
}

}  // namespace
