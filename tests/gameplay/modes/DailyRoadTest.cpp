/*
 * Plays today's daily challenge the way a player does, by taps and drags from the menu to the
 * result and back to the menu's tab. The helpers share nothing but the run and must be called in
 * road order, since each starts on the screen where the one before it ended. Their ASSERT lines
 * return only from the helper itself, so the test asks for fatal failures between the stages.
 */
#include <gtest/gtest.h>

#include "app/Clock.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/challenges/DailyChallengeCalItem.h"
#include "features/challenges/DailyChallengeCalendar.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "features/challenges/DailyChallengeLevelList.h"
#include "features/challenges/DailyChallengeMonthProgress.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "engine/render/Canvas.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "foundation/localisation/Localizer.h"
#include "game/GameManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/GameplayDailyChallengeManager.h"
#include "level/model/Level.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

// The won run uses this seed as it is, the lost run uses it plus 1.
constexpr uint64_t kSeed = 20261227;

// Null while no main menu is found, so callers check the result before they use it.
MenuDailyChallengeManager* Tab(menutest::OldRoadRun& run) {
    auto* menu = run.Find<MainMenuManager>();
    return menu ? menu->_menuDailyChallengeManager.Get() : nullptr;
}

// From the menu in `language`: the daily-challenge tab, today selected, its play button.
void PlayTodayFromTheTab(menutest::OldRoadRun& run, Language language) {
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) << "scene " << run.ActiveScene();
    GameManager::Current()->Localizer()->SetActiveLanguage(language);
    // The taps below go to screen points, where an offer left open over the menu could take them
    // instead of the button.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60));
    auto* nav = run.Find<MainMenuManager>()->GetNavButton("nav_daily_challenge");
    ASSERT_TRUE(nav && nav->GetSceneObject().IsActiveInHierarchy());
    run.Tap(run.ScreenOf(nav->_button));
    run.Step(90);
    MenuDailyChallengeManager* tab = Tab(run);
    ASSERT_TRUE(tab && tab->_playButton->GetSceneObject().IsActiveInHierarchy());
    run.Tap(run.ScreenOf(tab->_playButton->_button));
    ASSERT_TRUE(run.StepUntilPlayable()) << "today starts, scene " << run.ActiveScene();
}

// The level played is the day's entry of the shipped list, numbered by its place.
void ExpectTheDaysLevel(menutest::OldRoadRun& run) {
    auto* loop = run.Find<GameplayDailyChallengeManager>(false);
    ASSERT_NE(loop, nullptr) << "the daily-challenge group plays it";
    const auto& levels = DailyChallengeLevelList::Shipped().Levels;
    ASSERT_FALSE(levels.empty());
    // The list repeats once the year outruns it: with 100 levels, day 1 gives place 0 and number
    // 1, and day 101 gives (101 - 1) % 100 = 0, the same level again.
    const int place = (Clock::Now().DayOfYear() - 1) % static_cast<int>(levels.size());
    EXPECT_EQ(loop->DailyChallengeNumber(), place + 1);
    ASSERT_NE(loop->CurrentDailyLevel(), nullptr);
}

// Plays right moves until the level is completed, closes whatever popups come, then leaves by the
// win's action button.
void WinByDrags(menutest::OldRoadRun& run) {
    auto* loop = run.Find<GameplayDailyChallengeManager>(false);
    ASSERT_TRUE(loop && loop->_dailyWinResultView);
    WinResultView* win = loop->_dailyWinResultView.Get();
    // A move that could not be played still counts towards the 200, and the board gets 30 frames
    // before the next try. The loop itself reports nothing when it runs out; the check on the
    // win's button further down does.
    for (int moves = 0; moves < 200 && run.PlayableLevel() && !run.PlayableLevel()->IsCompleted; ++moves)
        if (!run.Play(run.NextMove(true), 60)) run.Step(30);
    // The month's pass and the interstitial's offers come before the win's buttons: closed.
    auto* pass = run.Find<DailyChallengePassPopup>();
    // Both kinds of popup are looked for on each pass, so their order does not matter, nor whether
    // they come at all.
    for (int frame = 0; frame < 60 * 20 && !win->IsButtonShown(win->_actionButton); ++frame) {
        if (pass && menutest::OldRoadRun::IsShown(pass->_closeButton)) run.Tap(run.ScreenOf(pass->_closeButton));
        if (auto* offer = testsupport::SettledOfferPopup()) run.TapWhenShown(offer->_closeButton);
        run.Step();
    }
    ASSERT_TRUE(win->IsButtonShown(win->_actionButton)) << "the day is won";
    run.Tap(run.ScreenOf(win->_actionButton));
}

// Loses the hearts, declines the revive and leaves the fail view by its home button, closing the
// pass popup if it comes first.
void LoseByWrongDrops(menutest::OldRoadRun& run) {
    BaseReviveView* revive = nullptr;
    // The helper's own fatal failure would not stop this function, and the next line dereferences
    // the pointer it returns.
    ASSERT_NO_FATAL_FAILURE(revive = run.LoseToRevive());
    // The revive view has two cancel buttons, and IsCancelUseEnergy() tells which one to tap.
    ASSERT_TRUE(run.TapWhenShown(revive->IsCancelUseEnergy() ? revive->_cancelEnergyButton : revive->_cancelButton));
    auto* fail = run.Find<FailResultView>();
    // The month's pass is offered once before the fail view's buttons: closed.
    auto* pass = run.Find<DailyChallengePassPopup>();
    // Ends on whichever comes first, the buttons or the pass popup fully faded in; only the popup
    // needs the tap below.
    ASSERT_TRUE(run.StepUntil([&] { return fail->ButtonsShown() || (pass && pass->_canvasGroup->GetAlpha() > 0.99f); }, 60 * 10));
    if (!fail->ButtonsShown()) {
        ASSERT_TRUE(run.TapWhenShown(pass->_closeButton));
    }
    ASSERT_TRUE(testsupport::StepUntilPastOffers(run, [&] { return fail->ButtonsShown(); }, 60 * 10)) << "the fail view follows the declined revive";
    run.Step(30);
    run.Tap(run.ScreenOf(fail->_homeButton));
}

// Back on the daily-challenge tab, today's cell crowned or not.
void ExpectTodayOnTheTab(menutest::OldRoadRun& run, bool won) {
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) << "scene " << run.ActiveScene();
    run.Step(120);
    EXPECT_EQ(GameManager::Current()->MainMenuDefNavName(), "nav_daily_challenge");
    MenuDailyChallengeManager* tab = Tab(run);
    ASSERT_TRUE(tab && tab->_calendar);
    // The calendar's cells are looked up by day of the month.
    DailyChallengeCalItem* today = tab->_calendar->GetDateItem(Clock::Now().Day());
    ASSERT_NE(today, nullptr);
    // Compared both ways, so a lost day whose cell shows as won fails too.
    EXPECT_EQ(today->State() == DailyChallengeCalItemState::Won, won);
    // The stored month must agree with the cell. Played is expected after a loss as well, since
    // starting the level is enough to mark the day.
    const auto& month = GameManager::Current()->DailyChallengeManager()->GetMonthProgress(Clock::Now());
    EXPECT_EQ(month.IsWin(Clock::Now()), won);
    EXPECT_TRUE(month.IsPlayed(Clock::Now()));
}

// A new player at level 2 (as the menu's first start makes one) who never opened the daily challenge
// starts today from its tab, in English and in German, and gets the day's level: won by drags, the tab
// crowns the day; in a second run on a fresh player, lost by wrong drops, it does not.
TEST(DailyRoadTest, ANewPlayerWinsTodayFromTheDailyTabInTwoLanguagesAndASecondRunLosesIt) {
    for (Language language : {Language::English, Language::German}) {
        SCOPED_TRACE(language == Language::English ? "English" : "German");
        for (bool win : {true, false}) {
            SCOPED_TRACE(win ? "won" : "lost");
            // A new folder for each of the four runs, so no run finds a day recorded by an earlier
            // one. It is declared before the run, so on an early return the run is destroyed first
            // and the folder after it.
            testsupport::TempDir dir;
            menutest::WriteOldGenerationConfig(dir / "old_config.json");
            std::filesystem::create_directories(dir / "data");
            // Written before the run is constructed on this folder, so that the game starts with
            // these values.
            testsupport::WriteFile(dir / "data" / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 2, "PrefKey_CurrencyVersion": 7})");
            menutest::OldRoadRun run(dir / "data", dir / "old_config.json", "720x1280", kSeed + (win ? 0 : 1));
            PlayTodayFromTheTab(run, language);
            // Without this check a failed start would go on to play a level that is not there.
            if (::testing::Test::HasFatalFailure()) return;
            ExpectTheDaysLevel(run);
            if (win) WinByDrags(run);
            else LoseByWrongDrops(run);
            if (::testing::Test::HasFatalFailure()) return;
            ExpectTodayOnTheTab(run, win);
            run.Quit();
        }
    }
}

}  // namespace
