/*
 * Plays stories as a player would, with taps and drags at screen positions starting from the
 * menu's stories tab, then starts a second run on the same data folder to see what was kept. The
 * helpers hand the run on to one another: PlayFromStoriesTab ends on a playable level, and
 * WinByDrags or LoseReviveLoseDecline takes it from there and ends with the tap that leaves it.
 * The two runs of a test sit in separate blocks, so the first has quit and is destroyed before the
 * second reads the saved files.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/MenuStoryManager.h"
#include "features/stories_skins_shop/StoryItem.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "engine/Prefs.h"
#include "features/challenges/ChallengeStarBar.h"
#include "features/challenges/GameChallengeStarManager.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameStoryManager.h"
#include "game/GameplayMode.h"
#include "game/GameManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/ReviveService.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/modes/GameplayGraphManager.h"
#include "level/model/Level.h"
#include "engine/render/Canvas.h"
#include "menu/ClaimRewardView.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuNavButton.h"
#include "engine/RectTransform.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 71;

// Back on the stories tab, a star milestone reached opens its box over the tab once the stars have flown: a
// tap pays it and the box goes.
void ClaimBoxIfDue(menutest::OldRoadRun& run) {
    GameChallengeStarManager* stars = GameManager::Current()->ChallengeStarManager();
    // With no milestone due there is nothing to wait for, which lets callers run this on every
    // visit to the tab.
    if (stars->GetClaimableReward().IsEmpty()) return;
    auto* claim = run.Find<ClaimRewardView>();
    // A fatal assertion ends this helper alone, not the test that called it, unless the call is
    // wrapped in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(claim, nullptr);
    // The box takes taps only once it blocks raycasts; an earlier tap would miss its button.
    ASSERT_TRUE(run.StepUntil([&] { return claim->_canvasGroup->GetBlocksRaycasts(); }, 60 * 5)) << "the milestone's box";
    run.Tap(run.ScreenOf(claim->_button));
    ASSERT_TRUE(run.StepUntil([&] { return claim->_canvasGroup->GetAlpha() == 0; }, 60 * 8));
    EXPECT_TRUE(stars->GetClaimableReward().IsEmpty());
}

// The list moved so that the story's entry is in view, then a tap on its button.
void TapEntry(menutest::OldRoadRun& run, MenuStoryManager& tab, const std::string& storyId) {
    StoryItem* entry = nullptr;
    // The caller gives just an id, so both lists are searched and the mode need not be known.
    for (auto* list : {&tab._classicStoryItems, &tab._graphStoryItems})
        for (auto& item : *list)
            if (item->StoryId() == storyId) entry = item.Get();
    ASSERT_NE(entry, nullptr) << storyId;
    // The scroll comes before ScreenOf, because the tap goes to where the button is at that
    // moment. The steps between them let the list settle.
    tab._contentRectTransform->SetAnchoredPosition({0, tab.GetScrollTarget(*entry)});
    run.Step(30);
    // An entry shows either its coins button or its plain one; the coins button wins when it is
    // active.
    run.Tap(run.ScreenOf(entry->_coinsActionButton->GetSceneObject().IsActiveSelf() ? entry->_coinsActionButton : entry->_actionButton));
}

// From the menu: the stories tab, then the entry of the story.
void PlayFromStoriesTab(menutest::OldRoadRun& run, const std::string& storyId) {
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) << "scene " << run.ActiveScene();
    // Offers that open on arrival would lie over the tabs and take the tap, so they are closed
    // first.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60));
    for (auto* nav : run.GetEngine().GetWorld().FindObjectsOfType<MenuNavButton>())
        if (nav->_navName == "nav_story") run.Tap(run.ScreenOf(nav->_button));
    run.Step(60);
    // The box has to go before the entry is tapped, since it opens over the tab. It is due when an
    // earlier win has reached a milestone.
    ClaimBoxIfDue(run);
    auto* tab = run.Find<MenuStoryManager>();
    ASSERT_NE(tab, nullptr);
    // Coins enough for a locked story's price.
    auto* currency = GameManager::Current()->CurrencyManager();
    // Tops the balance up to 1000 and never lowers it, so a richer player keeps the coins.
    if (currency->HardCurrency() < 1000) currency->SetHardCurrency(1000, true);
    TapEntry(run, *tab, storyId);
    ASSERT_TRUE(run.StepUntilPlayable()) << storyId << " opens, scene " << run.ActiveScene();
}

// Right drops until the win's buttons show, then back to the stories tab.
void WinByDrags(menutest::OldRoadRun& run) {
    WinChallengeResultView* win = nullptr;
    // The bound of 200 moves keeps a level that cannot be finished from hanging the test. The win
    // view is looked up again on each pass because it may not be there at first.
    for (int moves = 0; moves < 200; ++moves) {
        win = run.Find<WinChallengeResultView>();
        if (win && win->IsButtonShown(win->_actionButton)) break;
        // When no move can be played, for example while a stage changes, the run waits 30 steps
        // and tries again.
        if (!run.Play(run.NextMove(true), 60)) run.Step(30);
    }
    // Also covers a loop that ran out of moves: the check then fails here with its message, and
    // the null test protects a view that was never found.
    ASSERT_TRUE(testsupport::StepUntilPastOffers(run, [&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20)) << "the story is won";
    run.Tap(run.ScreenOf(win->_actionButton));
}

void LoseByWrongDrops(menutest::OldRoadRun& run) {
    ASSERT_NO_FATAL_FAILURE(run.LoseToRevive());
    // Gives the revive view time to come in before its buttons are used.
    run.Step(120);
}

// Lost by wrong drops, revived by coins, lost again and declined, then back to the stories tab.
void LoseReviveLoseDecline(menutest::OldRoadRun& run) {
    // The price plus 10, so that exactly 10 must be left after the revive; a second charge or a
    // missing one would show.
    GameManager::Current()->CurrencyManager()->SetHardCurrency(ReviveService::GetReviveCost() + 10, true);
    LoseByWrongDrops(run);
    auto* revive = run.Find<BaseReviveView>();
    ASSERT_TRUE(revive->IsCoinsButtonShown());
    ASSERT_TRUE(run.TapWhenShown(revive->_coinsButton));
    // A level that is playable again with three hearts is the sign that the revive is done, and
    // the balance is read only after that.
    ASSERT_TRUE(run.StepUntil([&] { return run.PlayableLevel() && run.PlayableLevel()->LifeCount() == 3; }, 60 * 10)) << "revived";
    run.Step(60);
    EXPECT_EQ(GameManager::Current()->CurrencyManager()->HardCurrency(), 10);
    LoseByWrongDrops(run);
    // The view has two decline buttons, and the one for energy is used when declining costs
    // energy. The view found for the first loss serves the second one too, as a revive stays in
    // the same level.
    ASSERT_TRUE(run.TapWhenShown(revive->IsCancelUseEnergy() ? revive->_cancelEnergyButton : revive->_cancelButton));
    auto* fail = run.Find<FailResultView>();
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
    // Written before the run starts, since the saved level is read from there; 2 means that level
    // 1 is behind the player.
    testsupport::WriteFile(dir / "data" / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 2})");
    {
        menutest::OldRoadRun run(dir / "data", dir / "old_config.json", "720x1280", kSeed);
        // Within one run, so the graph story starts with what the classic one left in the wallet,
        // the stars and the menu.
        for (const char* id : {"story_1", "story_graph_1"}) {
            SCOPED_TRACE(id);
            PlayFromStoriesTab(run, id);
            auto* loop = run.Find<GameplayStoryManager>(false);
            ASSERT_NE(loop, nullptr);
            // The graph manager derives from the story manager, so the cast succeeds for the graph
            // story and must give null for the classic one.
            EXPECT_EQ(dynamic_cast<GameplayGraphManager*>(loop) != nullptr, std::string(id) == "story_graph_1") << "the story's own group";
            WinByDrags(run);
            PlayFromStoriesTab(run, id);
            LoseReviveLoseDecline(run);
        }
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        run.Quit();
    }
    {
        menutest::OldRoadRun again(dir / "data", dir / "old_config.json", "720x1280", kSeed);
        ASSERT_TRUE(again.StepUntil([&] { return again.MenuReady(); }, 60 * 30));
        auto& record = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>();
        for (const char* id : {"story_1", "story_graph_1"}) {
            const StoryData* data = record.FindData(id);
            ASSERT_NE(data, nullptr) << id;
            // One win, the loss before the revive and the loss after it make three; the revive
            // itself adds nothing.
            EXPECT_EQ(data->AttemptCount, 3) << id << ": the win and the two losses";
            // The best result stays: the two later losses do not lower the three stars of the win.
            EXPECT_EQ(data->StarCount, 3) << id;
            EXPECT_TRUE(data->IsUnlocked) << id;
        }
        again.Quit();
    }
}

// A player past level 1 with coins, who has the first four classic stories open, buys the first locked one
// from the stories tab, wins it by drags and comes back to the tab scrolled to it, with its stars and the bar
// filled; a restart keeps it unlocked.
TEST(StoryRoadTest, TheFirstLockedClassicStoryBoughtWithCoinsIsWonAndTheTabComesBackOnIt) {
    testsupport::TempDir dir;
    menutest::WriteOldGenerationConfig(dir / "old_config.json");
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    testsupport::WriteFile(data / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 2, "PrefKey_CurrencyVersion": 7, "PrefKey_HardCurrency": 1000})");
    // The four stories are open but have no stars, so the first locked one is story_5 and the
    // stars counted at the end come from this run alone.
    testsupport::WriteFile(data / "Story.dat", R"({"stories": [{"id": "story_1", "is_unlocked": true}, {"id": "story_2", "is_unlocked": true},
                                                               {"id": "story_3", "is_unlocked": true}, {"id": "story_4", "is_unlocked": true}]})");
    {
        menutest::OldRoadRun run(data, dir / "old_config.json", "720x1280", kSeed);
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60));
        auto* menu = run.Find<MainMenuManager>();
        run.Tap(run.ScreenOf(menu->GetNavButton("nav_story")->_button));
        run.Step(60);
        auto* tab = run.Find<MenuStoryManager>();
        GameManager* gm = GameManager::Current();
        StoryItem* locked = nullptr;
        // Takes the first locked entry in list order; later ones are passed over once it is set.
        for (auto& item : tab->_classicStoryItems)
            if (!locked && gm->StoryManager()->GetStoryLevelState(item->StoryId()) == StoryState::Locked) locked = item.Get();
        ASSERT_NE(locked, nullptr);
        ASSERT_EQ(locked->StoryId(), "story_5");
        // Read before the tap, because the price is taken when the story is opened from the tab.
        const int coins = gm->CurrencyManager()->HardCurrency();
        ASSERT_TRUE(locked->_coinsActionButton->GetSceneObject().IsActiveSelf()) << "bought with coins";
        TapEntry(run, *tab, locked->StoryId());
        ASSERT_TRUE(run.StepUntilPlayable()) << "scene " << run.ActiveScene();
        EXPECT_EQ(gm->CurrencyManager()->HardCurrency(), coins - EconomyDataService::GetStoryCost());
        EXPECT_EQ(engine::Prefs::Current().GetInt("stories_bought", 0), 1);
        // The file is read while the run is still going, so the purchase must have been saved at
        // once and not on quitting.
        const engine::Json saved = engine::Json::parse(testsupport::ReadFile(data / "Story.dat"));
        bool unlocked = false;
        for (const auto& story : saved["stories"]) unlocked = unlocked || (story["id"] == "story_5" && story["is_unlocked"] == true);
        EXPECT_TRUE(unlocked) << saved.dump();
        EXPECT_TRUE(menutest::InOrder(data, "mobile.jsonl", {R"("unlock_story")"}));
        EXPECT_EQ(gm->GameplayMode(), GameplayMode::StoryClassic);
        ASSERT_NE(run.Find<GameplayStoryManager>(false), nullptr);

        WinByDrags(run);
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        // The menu was loaded anew after the story, so the menu, the tab and the entry are looked
        // up again; the earlier pointers belong to the menu that was left.
        menu = run.Find<MainMenuManager>();
        tab = run.Find<MenuStoryManager>();
        EXPECT_TRUE(menu->GetNavButton("nav_story")->IsActive) << "back on the stories tab";
        // The scroll to the entry and the flight of the stars take time, and the checks below need
        // their end state.
        run.Step(120);
        StoryItem* played = nullptr;
        for (auto& item : tab->_classicStoryItems)
            if (item->StoryId() == "story_5") played = item.Get();
        ASSERT_NE(played, nullptr);
        EXPECT_GT(tab->_contentRectTransform->GetAnchoredPosition().y, 0) << "scrolled to it";
        const float y = run.ScreenOf(*played->GetSceneObject().GetRectTransform()).y;
        const auto& area = *tab->_starBarSequence._scrollRectTransform;
        // The entry's centre has to lie within half the height of the scroll area on both sides:
        // for an area centred at 600 and 800 high, between 200 and 1000.
        EXPECT_GT(y, run.ScreenOf(area).y - area.GetSize().y / 2);
        EXPECT_LT(y, run.ScreenOf(area).y + area.GetSize().y / 2) << "in view";
        EXPECT_TRUE(played->_winGO->IsActiveSelf());
        EXPECT_EQ(played->LitStarCount(), 3);
        EXPECT_EQ(tab->_starBarSequence._starBar->CurrentBarValue(), gm->ChallengeStarManager()->GetCollectedStarCount()) << "the bar filled";
        // One win with three stars, and nothing else in this save has earned any.
        EXPECT_EQ(gm->ChallengeStarManager()->GetCollectedStarCount(), 3);
        run.Quit();
    }
    {
        menutest::OldRoadRun again(data, dir / "old_config.json", "720x1280", kSeed);
        ASSERT_TRUE(again.StepUntil([&] { return again.MenuReady(); }, 60 * 30));
        // The state comes from the saved record now, as this run has not played the story.
        EXPECT_EQ(GameManager::Current()->StoryManager()->GetStoryLevelState("story_5"), StoryState::Win);
        EXPECT_TRUE(PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().IsUnlocked("story_5"));
        again.Quit();
    }
}

}  // namespace
