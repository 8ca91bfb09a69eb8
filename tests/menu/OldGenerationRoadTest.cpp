/*
 * Drives the whole game through simulated taps and drags, from a new data folder to level 2, and
 * then starts it a second time on the same folder. The fixture supplies a temporary folder and a
 * configuration; each OldRoadRun is one start of the game, moved on by explicit steps, and the
 * helpers look up live objects in its world. The first run must quit before the second one starts,
 * because the second has to find the saved progress. The saved files and the event logs are read
 * last, when both runs are over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/GameItemType.h"
#include "game/energy/EnergyConfigRepo.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/LifeView.h"
#include "gameplay/WinResultView.h"
#include "level/model/Level.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// Both starts use the same seed, so a failing run can be repeated with the same random choices.
constexpr uint64_t kSeed = 20261227;

// The object found may be inactive, so a result that is not null doesn't yet mean the view is on
// screen.
template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// A missing button or label gives an empty string, so a comparison with "Lv. 2" fails as a normal
// expectation and not on a null pointer.
std::string PlayLabel(menutest::OldRoadRun& run) {
    auto* play = Find<HomePlayButton>(run);
    return play && play->_levelText ? play->_levelText->GetText() : std::string();
}

// The scene name alone is not enough: the menu's own start-up and the manager's MenuReady flag
// must be done as well before a tap can count on the menu. Null managers simply mean not ready
// yet, so this can be polled during boot.
bool MenuReady(menutest::OldRoadRun& run) {
    auto* menu = Find<MainMenuManager>(run);
    GameManager* gm = GameManager::Current();
    return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && gm && gm->MenuReady;
}


// Members are built before the constructor's body runs, so the temporary folder already exists
// when the configuration is written into it. The game's data goes to a subfolder, apart from the
// configuration.
class OldGenerationRoadTest : public ::testing::Test {
protected:
    OldGenerationRoadTest() { menutest::WriteOldGenerationConfig(dir / "old_config.json"); }
    std::filesystem::path Data() const { return dir / "data"; }
    testsupport::TempDir dir;
};

TEST_F(OldGenerationRoadTest, ANewPlayerLosesRetriesWinsLevelOneAndReachesLevelTwoThroughTheMenu) {
    int startCoins = 0, startHammers = 0, maxEnergy = 0;
    std::vector<SimpleGameItem> rewards;
    {
        // The block limits the run's lifetime: it is gone before the second start opens the same
        // data folder.
        menutest::OldRoadRun run(Data(), dir / "old_config.json", "720x1280", kSeed);
        ASSERT_TRUE(run.StepUntilPlayable()) << "the first boot opens level 1, scene " << run.ActiveScene();
        GameManager& gm = *GameManager::Current();
        ASSERT_EQ(gm.ProgressManager()->LevelNumber(), 1);
        // Balances and level 1's rewards are read before any move, since the saved totals are
        // checked at the end as start plus rewards.
        startCoins = gm.CurrencyManager()->HardCurrency();
        startHammers = gm.CurrencyManager()->TownCurrency();
        maxEnergy = gm.EnergyManager()->EnergyConfigRepo().MaxEnergy();
        bool special = false;
        rewards = gm.ProgressManager()->GetRewards(1, special);

        // A wrong drop costs a heart, in the level and in its view.
        Level* level = run.PlayableLevel();
        ASSERT_EQ(level->LifeCount(), 3);
        ASSERT_TRUE(run.Play(run.NextMove(false)));
        EXPECT_EQ(level->LifeCount(), 2);
        EXPECT_EQ(Find<LifeView>(run)->ShownLife(), 2);

        // More wrong drops lose it; the revive is declined for one energy; the retry builds level 1 again.
        while (run.PlayableLevel() && run.PlayableLevel()->LifeCount() > 0) {
            // The count before the drop is kept so that a drop which costs nothing fails at once;
            // otherwise the loop would have no reason to end.
            const int lives = run.PlayableLevel()->LifeCount();
            ASSERT_TRUE(run.Play(run.NextMove(false)));
            ASSERT_TRUE(!run.PlayableLevel() || run.PlayableLevel()->LifeCount() < lives) << "each wrong drop costs a heart";
        }
        auto* revive = Find<BaseReviveView>(run);
        // Waits for the energy way of declining and for its button to be usable, for at most 600
        // steps.
        ASSERT_TRUE(run.StepUntil([&] { return revive->IsCancelUseEnergy() && revive->_cancelEnergyButton->IsActiveAndEnabled(); }, 60 * 10));
        ASSERT_TRUE(run.TapWhenShown(revive->_cancelEnergyButton));
        auto* fail = Find<FailResultView>(run);
        ASSERT_TRUE(run.StepUntil([&] { return fail->ButtonsShown(); }, 60 * 10)) << "the fail view comes after the declined revive";
        EXPECT_EQ(gm.EnergyManager()->CurrEnergy(), maxEnergy - 1);
        run.Step(30);
        run.Tap(run.ScreenOf(fail->_actionButton));
        // The rebuilt level is recognised by being another object than the one played first. The
        // old pointer is only compared here, not read through.
        ASSERT_TRUE(run.StepUntil([&] { return run.PlayableLevel() && run.PlayableLevel() != level; }, 60 * 20)) << "level 1 is built again";
        EXPECT_EQ(run.PlayableLevel()->LifeCount(), 3);

        // Every card onto a slot that takes it wins the level.
        auto* win = Find<WinResultView>(run);
        // The win view is looked up again after each move because it may not exist at the start.
        // The limit of 100 moves ends the loop if the level can't be won. When no move could be
        // played, 30 steps pass so that running animations can finish before the next try.
        for (int moves = 0; moves < 100 && !(win && win->IsButtonShown(win->_actionButton)); ++moves) {
            if (!run.Play(run.NextMove(true), 60)) run.Step(30);
            win = Find<WinResultView>(run);
        }
        ASSERT_TRUE(run.StepUntil([&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20)) << "level 1 is won";
        run.Tap(run.ScreenOf(win->_actionButton));
        ASSERT_TRUE(run.StepUntil([&] { return MenuReady(run); }, 60 * 20)) << "the win goes to the menu, scene " << run.ActiveScene();
        EXPECT_EQ(gm.ProgressManager()->LevelNumber(), 2);
        EXPECT_EQ(PlayLabel(run), "Lv. 2");
        EXPECT_TRUE(Find<HomeManager>(run)->IsHomeTickRunning()) << "the home tab is the open one";

        // Play opens level 2, past the offers the return brings.
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60));
        run.Tap(run.ScreenOf(Find<HomePlayButton>(run)->_button));
        ASSERT_TRUE(run.StepUntilPlayable()) << "play opens level 2, scene " << run.ActiveScene();
        EXPECT_EQ(gm.ProgressManager()->LevelNumber(), 2);
        // One unit went on declining the revive; the count stays at that value after play is
        // tapped.
        EXPECT_EQ(gm.EnergyManager()->CurrEnergy(), maxEnergy - 1) << "play spends no energy";
        run.Step(30);
        run.Quit();
    }
    {
        menutest::OldRoadRun again(Data(), dir / "old_config.json", "720x1280", kSeed);
        // With level 2 saved, the boot ends on the menu, whereas the first one went straight into
        // level 1.
        ASSERT_TRUE(again.StepUntil([&] { return MenuReady(again); }, 60 * 30)) << "the second start boots to the menu";
        EXPECT_EQ(PlayLabel(again), "Lv. 2");
        again.Quit();
    }

    // The fallback values 0 and -1 differ from what is expected, so a key missing from the file
    // fails the check.
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(Data() / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_LevelLinear", 0), 2);
    EXPECT_EQ(prefs.value("PrefKey_BootCount", 0), 2);
    // Rewards of the same type add up: 100 coins at the start with Coin rewards of 20 and 5 would
    // have to be saved as 125. Other reward types are left out of both sums.
    int coins = startCoins, hammers = startHammers;
    for (const auto& r : rewards) {
        if (r.Type == GameItemType::Coin) coins += r.Count;
        if (r.Type == GameItemType::Hammer) hammers += r.Count;
    }
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", -1), coins);
    EXPECT_EQ(prefs.value("PrefKey_TownCurrency", -1), hammers);
    const engine::Json energy = engine::Json::parse(testsupport::ReadFile(Data() / "Energy.dat"), nullptr, false);
    EXPECT_NE(energy.dump().find(std::to_string(maxEnergy - 1)), std::string::npos) << energy.dump();
    // Looks through the whole data folder for files whose name begins with "tmp_" or ends in
    // ".bad"; rfind with position 0 matches only at the beginning.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Data())) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.rfind("tmp_", 0) == 0 || name.ends_with(".bad")) << entry.path();
    }

    // Level 1's start is listed twice, before the failure and after the declined revive, because
    // the retry has to log a start of its own.
    EXPECT_TRUE(menutest::InOrder(Data(), "mobile.jsonl",
                        {R"("level_start","parameters":{"level":"main_1")", R"("level_fail","parameters":{"level":"main_1","level_name":"main","level_stage":"sublevel_1")",
                         R"("use_energy","parameters":{"mode":"main","usage":"fail")", R"("decline_revive","parameters":{"level":"main_1")",
                         R"("level_start","parameters":{"level":"main_1")", R"("level_start","parameters":{"level":"main_2")"}));
    EXPECT_TRUE(menutest::InOrder(Data(), "game.jsonl",
                        {R"("Start","progression01":"level_001")", R"("Fail","progression01":"level_001")", R"("use_energy:main:fail")",
                         R"("decline_revive")", R"("Start","progression01":"level_001")", R"("Complete","progression01":"level_001")",
                         R"("Start","progression01":"level_002")"}));
}

}  // namespace
