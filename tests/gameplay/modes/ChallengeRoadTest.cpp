/*
 * Plays challenge 1 end to end through simulated taps and drags, then judges the outcome from the
 * files the game saved. StartChallengeOne carries a fresh run from the menu to a board that
 * accepts drags, and both halves of the test begin with it. The two runs share one data directory,
 * so the second one meets the progress the first left behind: the challenge is already unlocked
 * and has a record. Coins and ChallengeRecord read that directory only after Quit and the end of
 * the run's scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/challenges/ChallengeItem.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/GameplayChallengeManager.h"
#include "features/challenges/ChallengeLevel.h"
#include "level/board/Person.h"
#include "level/drag/PersonDragger.h"
#include "level/generator/PlayLevel.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/FindActive.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

namespace {

constexpr uint64_t kSeed = 20261227;

// The one of the group that plays first.
template <class T>
T* Find(menutest::OldRoadRun& run) {
    // An active object wins; the wider search runs only when there is none. Null is still
    // possible, so the waits during start-up test the pointer before they use it.
    T* found = testsupport::FindActive<T>(run.GetEngine().GetWorld());
    return found ? found : run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// A player at main level 13 (two challenges unlocked by the progression) with 500 coins.
void SeedPlayer(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    testsupport::WriteFile(data / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear":13,"PrefKey_CurrencyVersion":7,"PrefKey_HardCurrency":500})");
}

// From the menu to challenge 1's board: the tab, its unlock (the first run only), its play, the start.
kinloom::GameplayChallengeManager* StartChallengeOne(menutest::OldRoadRun& run, bool unlock) {
    // The manager is looked up again on each check, because it may not exist yet in the first
    // frames.
    EXPECT_TRUE(run.StepUntil([&] { auto* m = Find<kinloom::MainMenuManager>(run); return m && m->IsStartUpDone(); }, 60 * 30));
    EXPECT_TRUE(testsupport::CloseArrivalOffers(run, 90));
    auto* menu = Find<kinloom::MainMenuManager>(run);
    run.Tap(run.ScreenOf(menu->GetNavButton("nav_challenge")->_button));
    run.Step(30);
    // The front item of the list is challenge 1, the same one that ChallengeRecord reads as entry
    // 0.
    kinloom::ChallengeItem& item = *menu->_challengeManager->_challengeItems.front();
    if (unlock) {
        run.Tap(run.ScreenOf(item._unlockable.button));
        run.Step(30);
    }
    // Each of the three groups has its own play button, and which one shows depends on how the
    // last attempt went. With none active the function returns null and the caller's ASSERT_NE
    // stops the test.
    kinloom::ChallengeItem::Group* playable = nullptr;
    for (auto* group : {&item._unlocked, &item._win, &item._fail})
        if (group->go->IsActiveInHierarchy()) playable = group;
    // EXPECT plus a plain return, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_NE(playable, nullptr);
    if (!playable) return nullptr;
    run.Tap(run.ScreenOf(playable->button));
    kinloom::GameplayChallengeManager* loop = nullptr;
    EXPECT_TRUE(run.StepUntil([&] {
        // Assigned inside the predicate, so the pointer returned at the end is the one found by
        // the last check.
        loop = Find<kinloom::GameplayChallengeManager>(run);
        auto* popup = Find<kinloom::ChallengeIntroPopup>(run);
        return loop && loop->CurrentLevel() && popup && popup->IsShown();
    }, 60 * 30));
    run.Step(30);
    run.Tap(run.ScreenOf(Find<kinloom::ChallengeIntroPopup>(run)->_button));
    EXPECT_TRUE(run.StepUntil([&] { return Find<kinloom::PersonDragger>(run)->IsEnabled(); }, 60 * 10));
    run.Step(30);
    return loop;
}

// A key absent from the saved prefs counts as 0 coins.
int Coins(const std::filesystem::path& data) {
    return engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName)).value("PrefKey_HardCurrency", 0);
}

engine::Json ChallengeRecord(const std::filesystem::path& data) {
    return engine::Json::parse(testsupport::ReadFile(data / "Challenge.dat"))["challenge_items"][0];
}

// As a new player would: challenge 1 started from the menu's tab and played by drags to a win; a second
// run lets its time run out, declines the revive and goes back to the tab.
TEST(ChallengeRoadTest, FromTheTabToAWinByDragsAndThenALossByTime) {
    testsupport::TempDir dir;
    const auto config = dir / "old_config.json";
    menutest::WriteOldGenerationConfig(config);
    const auto data = dir / "data";
    SeedPlayer(data);
    {
        menutest::OldRoadRun run(data, config, "540x960", kSeed);
        kinloom::GameplayChallengeManager* loop = StartChallengeOne(run, true);
        ASSERT_NE(loop, nullptr);
        // Each pass makes one drag or one wait, at most 20 in all. If the bound is reached without
        // a finish, the IsWin assertion below reports it.
        for (int guard = 0; guard < 20 && !loop->CurrentLevel()->IsCompleted; ++guard) {
            kinloom::ChallengeLevel& level = *loop->CurrentLevel();
            kinloom::PersonDrawer* tray = level.ActiveSublevel()->GetPersonDrawer().Get();
            if (!tray || tray->DrawerPersons().empty() || !Find<kinloom::PersonDragger>(run)->IsEnabled()) {
                run.Step(30);
                continue;
            }
            kinloom::Person& card = *tray->DrawerPersons().front();
            // The slot is looked up by the card's own ID, so every drag is a correct placement.
            run.Drag(run.DragPath(card, *testsupport::SlotOf(level, card.ID())));
            run.Step(90);
        }
        ASSERT_TRUE(loop->CurrentLevel()->IsWin);
        auto* win = Find<kinloom::WinChallengeResultView>(run);
        ASSERT_TRUE(testsupport::StepUntilPastOffers(run, [&] { return win->IsButtonShown(win->_actionButton); }, 60 * 30));
        run.Tap(run.ScreenOf(win->_actionButton));
        ASSERT_TRUE(run.StepUntil([&] { return run.ActiveScene() == "MainMenuScene"; }, 60 * 20));
        run.Quit();
    }
    engine::Json record = ChallengeRecord(data);
    EXPECT_EQ(record["attempt_count"], 1);
    EXPECT_GE(record["star_count"].get<int>(), 1);
    // The player starts with 500 and the unlock takes 100, which leaves 400; anything above that
    // was paid by the win.
    const int coinsAfterWin = Coins(data);
    EXPECT_GT(coinsAfterWin, 400) << "the unlock costs 100 and the win pays its stars' coins";

    {
        menutest::OldRoadRun run(data, config, "540x960", kSeed);
        kinloom::GameplayChallengeManager* loop = StartChallengeOne(run, false);
        ASSERT_NE(loop, nullptr);
        auto* revive = Find<kinloom::BaseReviveView>(run);
        // Nothing is dragged here, so this wait gets a much longer bound than the others: the
        // level's whole time has to pass.
        ASSERT_TRUE(run.StepUntil([&] { return revive->TakesInput(); }, 60 * 60 * 5)) << "the time runs out";
        // The view has two cancel buttons; the test taps the first if it is showing and the other
        // one otherwise.
        auto cancel = revive->_cancelButton && revive->_cancelButton->GetSceneObject().IsActiveInHierarchy() ? revive->_cancelButton
                                                                                                             : revive->_cancelEnergyButton;
        ASSERT_TRUE(run.TapWhenShown(cancel));
        auto* fail = Find<kinloom::FailResultView>(run);
        ASSERT_TRUE(run.StepUntil([&] { return fail->ButtonsShown(); }, 60 * 20));
        run.Tap(run.ScreenOf(fail->_homeButton));
        ASSERT_TRUE(run.StepUntil([&] { return run.ActiveScene() == "MainMenuScene"; }, 60 * 20));
        run.Quit();
    }
    record = ChallengeRecord(data);
    EXPECT_EQ(record["attempt_count"], 2);
    EXPECT_GE(record["star_count"].get<int>(), 1) << "the loss keeps the best stars";
    EXPECT_EQ(Coins(data), coinsAfterWin) << "a declined revive costs nothing";
}

}  // namespace
