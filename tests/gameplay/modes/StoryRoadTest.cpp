#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/MenuStoryManager.h"
#include "features/stories_skins_shop/StoryItem.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "engine/Prefs.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/ReviveService.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/modes/GameplayGraphManager.h"
#include "level/model/Level.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 71;

template <class T>
T* FindIn(menutest::OldRoadRun& run, bool inactive = true) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(inactive);
}

bool AtMenu(menutest::OldRoadRun& run) {
    auto* menu = FindIn<MainMenuManager>(run);
    GameManager* gm = GameManager::Current();
    return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && gm && gm->MenuReady;
}

// From the menu: the stories tab, then the entry of the story.
void PlayFromStoriesTab(menutest::OldRoadRun& run, const std::string& storyId) {
    ASSERT_TRUE(run.StepUntil([&] { return AtMenu(run); }, 60 * 30)) << "scene " << run.ActiveScene();
    run.Step(60);
    for (auto* nav : run.GetEngine().GetWorld().FindObjectsOfType<MenuNavButton>())
        if (nav->_navName == "nav_story") run.Tap(run.ScreenOf(nav->_button));
    run.Step(60);
    auto* tab = FindIn<MenuStoryManager>(run);
    ASSERT_NE(tab, nullptr);
    // Coins enough for a locked story's price.
    auto* currency = GameManager::Current()->CurrencyManager();
    if (currency->HardCurrency() < 1000) currency->SetHardCurrency(1000, true);
    engine::Ref<engine::ui::Button> entry;
    for (auto* list : {&tab->_classicStoryItems, &tab->_graphStoryItems})
        for (auto& item : *list)
            if (item->StoryId() == storyId)
                entry = item->_coinsActionButton->GetSceneObject().IsActiveSelf() ? item->_coinsActionButton : item->_actionButton;
    ASSERT_TRUE(entry) << storyId;
    run.Tap(run.ScreenOf(entry));
    ASSERT_TRUE(run.StepUntilPlayable()) << storyId << " opens, scene " << run.ActiveScene();
}

// Right drops until the win's buttons show, then back to the stories tab.
void WinByDrags(menutest::OldRoadRun& run) {
    WinChallengeResultView* win = nullptr;
    for (int moves = 0; moves < 200; ++moves) {
        win = FindIn<WinChallengeResultView>(run);
        if (win && win->IsButtonShown(win->_actionButton)) break;
        if (!run.Play(run.NextMove(true), 60)) run.Step(30);
    }
    ASSERT_TRUE(run.StepUntil([&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20)) << "the story is won";
    run.Tap(run.ScreenOf(win->_actionButton));
}

void LoseByWrongDrops(menutest::OldRoadRun& run) {
    for (int moves = 0; moves < 10 && run.PlayableLevel() && run.PlayableLevel()->LifeCount() > 0; ++moves)
        ASSERT_TRUE(run.Play(run.NextMove(false)));
    auto* revive = FindIn<BaseReviveView>(run);
    ASSERT_TRUE(run.StepUntil([&] { return revive->TakesInput() && revive->GroupAlpha() > 0.99f; }, 60 * 10)) << "the revive is offered";
    run.Step(120);
}

// Lost by wrong drops, revived by coins, lost again and declined, then back to the stories tab.
void LoseReviveLoseDecline(menutest::OldRoadRun& run) {
    GameManager::Current()->CurrencyManager()->SetHardCurrency(ReviveService::GetReviveCost() + 10, true);
    LoseByWrongDrops(run);
    auto* revive = FindIn<BaseReviveView>(run);
    ASSERT_TRUE(revive->IsCoinsButtonShown());
    // Pressed rather than tapped: in the headless run the coins button is still at scale 0 when the offer is up.
    revive->_coinsButton->Press();
    ASSERT_TRUE(run.StepUntil([&] { return run.PlayableLevel() && run.PlayableLevel()->LifeCount() == 3; }, 60 * 10)) << "revived";
    run.Step(60);
    EXPECT_EQ(GameManager::Current()->CurrencyManager()->HardCurrency(), 10);
    LoseByWrongDrops(run);
    run.Tap(run.ScreenOf(revive->IsCancelUseEnergy() ? revive->_cancelEnergyButton : revive->_cancelButton));
    auto* fail = FindIn<FailResultView>(run);
    ASSERT_TRUE(run.StepUntil([&] { return fail->ButtonsShown(); }, 60 * 10)) << "the fail view follows the declined revive";
    run.Step(30);
    run.Tap(run.ScreenOf(fail->_homeButton));
}

// A player past level 1 opens each first story from the menu's stories tab, wins it by drags, then loses it,
// revives by coins, loses again and declines; after a restart the story record holds it all.
TEST(StoryRoadTest, BothFirstStoriesWonThenLostFromTheStoriesTabAndKeptOverARestart) {
    testsupport::TempDir dir;
    menutest::WriteOldGenerationConfig(dir / "old_config.json");
    std::filesystem::create_directories(dir / "data");
    testsupport::WriteFile(dir / "data" / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 2})");
    {
        menutest::OldRoadRun run(dir / "data", dir / "old_config.json", "720x1280", kSeed);
        for (const char* id : {"story_1", "story_graph_1"}) {
            SCOPED_TRACE(id);
            PlayFromStoriesTab(run, id);
            auto* loop = FindIn<GameplayStoryManager>(run, false);
            ASSERT_NE(loop, nullptr);
            EXPECT_EQ(dynamic_cast<GameplayGraphManager*>(loop) != nullptr, std::string(id) == "story_graph_1") << "the story's own group";
            WinByDrags(run);
            PlayFromStoriesTab(run, id);
            LoseReviveLoseDecline(run);
        }
        ASSERT_TRUE(run.StepUntil([&] { return AtMenu(run); }, 60 * 30));
        run.Quit();
    }
    {
        menutest::OldRoadRun again(dir / "data", dir / "old_config.json", "720x1280", kSeed);
        ASSERT_TRUE(again.StepUntil([&] { return AtMenu(again); }, 60 * 30));
        auto& record = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>();
        for (const char* id : {"story_1", "story_graph_1"}) {
            const StoryData* data = record.FindData(id);
            ASSERT_NE(data, nullptr) << id;
            EXPECT_EQ(data->AttemptCount, 3) << id << ": the win and the two losses";
            EXPECT_EQ(data->StarCount, 3) << id;
            EXPECT_TRUE(data->IsUnlocked) << id;
        }
        again.Quit();
    }
}

}  // namespace
