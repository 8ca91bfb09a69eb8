/*
 * Drives the menu's daily-challenge tab frame by frame on a manual clock, and checks which day it
 * recommends, what it asks for that day, and how crowns, chests and the month's pass change it. A
 * test calls Ready() to write the configuration and start the game, arranges wins or passes
 * through the manager of that run, then calls Open() to load the menu and ShowTab() to play the
 * tab's setup. The order matters: Open() fills the menu and tab pointers that the accessors
 * dereference, and the setup acts on the records it finds. Frame counts stand for animation time
 * at 60 frames a second, so 12 frames are 0.2 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/challenges/DailyChallengeBar.h"
#include "features/challenges/DailyChallengeOfferPopup.h"
#include "features/challenges/DailyChallengeBarMilestone.h"
#include "features/challenges/DailyChallengeCalItem.h"
#include "features/challenges/DailyChallengeCalendar.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/PendingDailyPass.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "foundation/config/Profile.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "game/GameCurrencyManager.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/GameEnergyManager.h"
#include "game/manager/RootFixture.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "menu/ClaimRewardView.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuClaimRewardManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "menu/NoInternetPopup.h"
#include "platform/RVAdManager.h"
#include "sdk/liveops/Localization.h"
#include "support/ScreenShot.h"

using namespace kinloom;
using engine::DateTime;

namespace {

// The old main menu on the shipped configuration (the remote chest milestones taken out unless a test keeps
// them, so the chests open at 3, 10 and 27 wins), on a game clock at noon of 7 May 2026.
class DailyChallengeTabTest : public RootTest {
protected:
    DailyChallengeTabTest() {
        engine::Clock::SetGame(&clock);
        Today(2026, 5, 7);
    }
    // The engine's clock points at a member of this fixture, so it is let go here, in the
    // destructor's body, which runs before the members are destroyed.
    ~DailyChallengeTabTest() override { engine::Clock::SetGame(nullptr); }
    // A new run keeps this test's clock.
    void Restart() {
        RootTest::Restart();
        // Set after the base restart, so this clock is the one in place when the next run starts.
        // The date stays the one last given to Today().
        engine::Clock::SetGame(&clock);
    }

    // Local noon turned into UTC gives the wanted calendar day in the machine's own time zone,
    // twelve hours from midnight on either side. At UTC+9, noon of 7 May is 03:00 UTC of the same
    // day.
    void Today(int y, int m, int d) { clock.Set(DateTime(y, m, d, 12, 0, 0, 0, engine::DateTimeKind::Local).ToUniversalTime()); }
    // The shipped configuration with its General values changed, as the data folder's own.
    void WriteGeneral(const std::function<void(engine::Json& general)>& change) {
        // Read from the shipped resources each time and not from the copy in dir, so a second call
        // starts from the shipped values again and drops what an earlier call changed.
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        change(doc["models"]["General"][0]);
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
    // Everything the start reads is written before Started(): the configuration and the behaviour
    // of the advertisements. A test that needs the store or a video asks for it here, because
    // waiting for something that is not going to come would use up the whole limit and fail.
    GameManager& Ready(const std::string& fill = "none", bool remoteChests = false, bool gateAfterPlay = false, bool store = false) {
        WriteGeneral([&](engine::Json& g) {
            if (!remoteChests) g["DailyChallangeMilestones"] = engine::Json::array();
            g["RVGateCalendarAfterPlay"] = gateAfterPlay;
        });
        // A video of zero seconds leaves no running time to step through once it has been shown.
        Behave("ads", {{"fill", fill}, {"duration_s", 0}});
        auto& gm = Started();
        gm.AnalyticManager()->AddClient(&analytics);
        // Energy is off so that starting a day does not depend on it; the case about missing
        // energy turns it on again.
        gm.EnergyManager()->SetIsUseEnergySystem(false);
        if (fill == "always") {
            EXPECT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }));
        }
        if (store) {
            EXPECT_TRUE(StepUntil([&] { return gm.IAPManager()->IsInitialized(); }));
        }
        return gm;
    }
    // Points menu and tab at the newly loaded scene. References taken through them before a second
    // Open() must not be used after it. The records of the run stay, since just the scene is
    // loaded again.
    MainMenuManager& Open() {
        engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
        EXPECT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        tab = menu->_menuDailyChallengeManager.Get();
        return *menu;
    }
    // The tab shown, and its setup played out (the play button back).
    void ShowTab(int frames = 75) {
        // The default of 75 frames is 1.25 s. A setup without a crown or a chest takes 1.0 s: 0.2
        // s to shrink the button group, 0.4 s of waiting and 0.4 s to grow back.
        menu->ActivateNavButton(menu->GetNavButton("nav_daily_challenge"));
        Step(frames);
    }
    // Shown, and stepped until the play-button group is back (a crown to fly takes longer).
    void ShowTabAndWait() {
        // One frame starts the setup before the wait begins. The wait relies on the scale having
        // left 1 by then, or it would end at once on the old value.
        ShowTab(1);
        EXPECT_TRUE(StepUntil([&] { return GroupScale() > 0.999f; }, 60 * 5));
        Step(30);  // past its overshoot
    }
    // Asked of the current GameManager at each call, so it follows a restart within a test.
    static GameDailyChallengeManager& Daily() { return *GameManager::Current()->DailyChallengeManager(); }
    static DailyChallengeMonthProgress& Month(int m, int y = 2026) { return Daily().GetMonthProgress(m, y); }
    // Enters wins in the month's record without playing a level. A test that wants a crown to fly
    // also sets the won date still to show.
    static void Win(int m, std::vector<int> days, int y = 2026) {
        for (int d : days) Month(m, y).AddWonDay(DateTime(y, m, d));
    }
    DailyChallengeCalendar& Calendar() { return *tab->_calendar; }
    DailyChallengeBar& Bar() { return *tab->_bar; }
    DailyChallengePlayButton& PlayButton() { return *tab->_playButton; }
    DailyChallengeCalItem& Day(int day) { return *Calendar().GetDateItem(day); }
    ClaimRewardView& Claim() { return *menu->_claimRewardManager->_claimView; }
    float ClaimAlpha() { return Claim()._canvasGroup->GetAlpha(); }
    bool PlayShown() { return PlayButton().GetSceneObject().IsActiveInHierarchy(); }
    std::string PlayText() { return PlayButton()._buttonText->GetText(); }
    // 0 while the group is shrunk away and 1 when it is back, so the tests read from it how far a
    // setup has come.
    float GroupScale() { return tab->_buttonParentTransform->GetLocalScale().x; }
    // Counts each SpawnEffect in the world, whoever started it, so it stands for crowns just while
    // nothing else is flying.
    int FlyingCrowns() { return static_cast<int>(GetEngine().GetWorld().FindObjectsOfType<SpawnEffect>().size()); }
    template <class Popup>
    static bool Shows(Popup* popup) {
        // A popup that does not exist counts as not shown, and half the full alpha is enough, so a
        // fade need not have ended.
        return popup && popup->_canvasGroup->GetAlpha() > 0.5f;
    }
    static bool InGameplay() {
        auto* s = engine::SceneManager::Current().GetActiveScene();
        return s && s->GetName() == "GameplayScene";
    }
    static engine::Json SavedRecord() {
        // Reads the file and not the manager, so a check on it proves that the record was written
        // out.
        return engine::Json::parse(testsupport::ReadFile(engine::DataFolder::Path() / "DailyChallenge.dat"));
    }

    engine::ManualClock clock;
    // Handed by address to the analytics of each run that Ready() starts, so its events pile up
    // over the runs of one test until they are cleared.
    RecordingClient analytics;
    MainMenuManager* menu = nullptr;
    MenuDailyChallengeManager* tab = nullptr;
};

// Each setup runs after Ready(), as it writes into the manager of the run just started, and before
// Open(), so that the notification dot and the first setup already find its records.
TEST_F(DailyChallengeTabTest, TheTabRecommendsTheDayToPlayAndMarksTheDaysThatCostAnAdvertisement) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::optional<DateTime> play;  // none: no button
        bool adMark, dot;
    };
    const Case cases[] = {
        {"today neither won nor started", [] {}, DateTime(2026, 5, 7), false, true},
        {"today won, yesterday not", [] { Win(5, {7}); }, DateTime(2026, 5, 6), true, false},
        {"the month's pass: the latest unwon day, later days included, free", [] {
             // Today and the 31st are won, which leaves the 30th as the latest unwon day. It lies
             // after the clock's 7 May and is open because of the pass alone; without it the
             // choice would be 6 May, as in the case above.
             Win(5, {7, 31});
             Month(5).hasPass = true;
         },
         DateTime(2026, 5, 30), false, false},
        {"a win still to show: the latest play date of its month", [] {
             // The win to show pulls the choice into April although the clock says May: the 30th
             // is won, so the 29th is next, and as an earlier day it costs a video. The dot still
             // follows today, 7 May, which is neither won nor started.
             Win(4, {30});
             Daily().SetAnimWonDate(DateTime(2026, 4, 30));
         },
         DateTime(2026, 4, 29), true, true},
        {"nothing playable in this month and the five before", [] {
             // Seven wins are past the first chest's 3 but short of the second's 10. With the
             // first chest marked as claimed below, May has no chest to open, and nothing holds up
             // the setup.
             Win(5, {1, 2, 3, 4, 5, 6, 7});
             Month(5).SetIsChestClaimed(0, true);
             // Runs over December 2025 to April 2026 by counting months past 12: 12 gives month 12
             // of 2025, 13 gives month 1 of 2026, and 16 gives month 4 of 2026.
             for (int m = 12; m <= 16; ++m) {
                 const int month = (m - 1) % 12 + 1, year = m > 12 ? 2026 : 2025;
                 std::vector<int> all;
                 for (int d = 1; d <= DateTime::DaysInMonth(year, month); ++d) all.push_back(d);
                 Win(month, all, year);
             }
         },
         std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case, so the wins, the pass and the won date of the case before do
        // not reach this one.
        Restart();
        Ready();
        c.setup();
        Open();
        EXPECT_EQ(tab->HasNotif(), c.dot);
        EXPECT_EQ(menu->GetNavButton("nav_daily_challenge")->_notifGO->IsActiveSelf(), c.dot);
        ShowTabAndWait();
        EXPECT_EQ(tab->PlayDate(), c.play);
        EXPECT_EQ(PlayShown(), c.play.has_value());
        EXPECT_NEAR(GroupScale(), 1, 1e-3f) << "the group grown back";
        // Without a day to play there is no month, selected day or label to compare. The group
        // still grows back, with its button hidden, which is why the scale is checked first.
        if (!c.play) continue;
        EXPECT_EQ(Calendar().Month(), c.play->Month()) << "the month of the day";
        EXPECT_EQ(Calendar().SelectedItem(), &Day(c.play->Day()));
        EXPECT_EQ(PlayButton().IsAdsGOActive(), c.adMark);
        EXPECT_EQ(PlayText(), "PLAY " + DailyChallengePlayButton::DateLabel(*c.play));
    }
    // The pass case: every later day open and free, and no pass to sell.
    Restart();
    Ready();
    Month(5).hasPass = true;
    Open();
    ShowTab();
    EXPECT_EQ(Day(20).State(), DailyChallengeCalItemState::Unlocked);
    EXPECT_TRUE(Daily().IsFreePlay(DateTime(2026, 5, 20)));
    EXPECT_FALSE(tab->_iapPassButton->GetSceneObject().IsActiveSelf());
    // Nothing is won in this run, not even today, yet the pass moves the choice from 7 May to the
    // last day of the month.
    EXPECT_EQ(PlayText(), "PLAY MAY 31");
}

TEST_F(DailyChallengeTabTest, MonthsGoBackFiveAndForwardToTodaysWithTheButtonGroupShrinkingAndGrowing) {
    Ready();
    // Two April wins give the bar a number to climb to, so a count of 0 can be told from an
    // entrance that has ended.
    Win(4, {1, 2});
    Open();
    ShowTab();
    EXPECT_FALSE(Calendar()._nextButton->GetSceneObject().IsActiveSelf()) << "the current month";
    EXPECT_TRUE(Calendar()._prevButton->GetSceneObject().IsActiveSelf());

    Calendar()._prevButton->Press();
    EXPECT_EQ(Calendar().Month(), 4);
    EXPECT_EQ(Bar().CountShown(), 0) << "another month: the bar's entrance";
    // The three samples fall at 12, 36 and 60 frames, or 0.2, 0.6 and 1.0 s after the press: the
    // ends of the shrinking, the wait and the growth.
    Step(12);
    EXPECT_NEAR(GroupScale(), 0, 1e-3f) << "shrunk in 0.2 s";
    Step(24);
    EXPECT_NEAR(GroupScale(), 0, 1e-3f) << "0.4 s before it comes back";
    EXPECT_EQ(Bar().CountShown(), 2);
    Step(24);
    EXPECT_NEAR(GroupScale(), 1, 1e-3f) << "grown back in 0.4 s";
    EXPECT_EQ(tab->PlayDate(), DateTime(2026, 4, 30));

    // April is already shown, so the bar must not drop to 0 and play its entrance again.
    tab->AnimateSetupCalendar(DateTime(2026, 4, 1));
    EXPECT_EQ(Bar().CountShown(), 2) << "the same month: set at once";

    // With the press above these make five: April, then March, February, January and December
    // 2025, so the walk also crosses the turn of the year.
    for (int i = 0; i < 4; ++i) {
        Calendar()._prevButton->Press();
        Step(60);
    }
    EXPECT_EQ(Calendar().Month(), 12);
    EXPECT_EQ(Calendar().Year(), 2025);
    EXPECT_FALSE(Calendar()._prevButton->GetSceneObject().IsActiveSelf()) << "five months back";
    EXPECT_TRUE(Calendar()._nextButton->GetSceneObject().IsActiveSelf());
    Calendar()._nextButton->Press();
    EXPECT_EQ(Calendar().Month(), 1);
    EXPECT_TRUE(Calendar()._prevButton->GetSceneObject().IsActiveSelf());
}

TEST_F(DailyChallengeTabTest, BackFromAWinTheCrownFliesInAndTheReachedChestOpensBeforeThePlayButtonReturns) {
    auto& gm = Ready();
    // Three wins, just enough for the first chest. As the win of the 7th is still to be shown, the
    // bar holds it back and starts at 3 - 1 = 2.
    Win(5, {1, 2, 7});
    Daily().SetAnimWonDate(DateTime(2026, 5, 7));
    Open();
    const int coins = gm.CurrencyManager()->HardCurrency();
    EXPECT_EQ(Bar().CountShown(), 2) << "one crown short";
    // A single frame, so that the steps below can follow the crown from before its start. Until it
    // leaves, the won day is drawn as the selected one.
    ShowTab(1);
    EXPECT_EQ(Day(7).State(), DailyChallengeCalItemState::Selected);
    Step(16);
    EXPECT_EQ(FlyingCrowns(), 1) << "the crown leaves the won day";
    EXPECT_EQ(Day(7).State(), DailyChallengeCalItemState::Won);
    ASSERT_TRUE(StepUntil([&] { return FlyingCrowns() == 0; }, 120));
    ASSERT_TRUE(StepUntil([&] { return Bar().CountShown() == 3; }, 30));
    EXPECT_TRUE(Daily().AnimWonDate().has_value()) << "cleared after a 0.2 s pause";
    // The pause of 0.2 s is 12 frames, so 14 leave two to spare.
    Step(14);
    EXPECT_FALSE(Daily().AnimWonDate().has_value());

    // The third win reaches the first chest: its picture leaves the bar for the claim screen.
    DailyChallengeBarMilestone& chest = *Bar().GetBarMilestone(0);
    EXPECT_FALSE(chest._chestImage->IsEnabled());
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() > 0.99f; }, 60));
    EXPECT_EQ(Claim().SourceType(), ClaimRewardView::RewardSourceType::Chest);
    EXPECT_EQ(Claim()._chest.image->GetSprite(), chest._chestImage->GetSprite());
    EXPECT_NEAR(GroupScale(), 0, 1e-3f) << "the play button waits for the chest";
    Step(60);
    Claim()._button->Press();
    // No frame is stepped between the tap and these checks. The coins, the saved record and the
    // event must all be done within the press and not wait for the animation that follows.
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + 50);
    EXPECT_EQ(SavedRecord()["month_progresses"][0]["is_chests_claimed"], engine::Json::parse("[true]")) << "saved on the tap";
    const AnalyticEvent* claimed = analytics.Last("ClaimDailyChallengeChest");
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->params["chestIndex"], 0);
    EXPECT_EQ(claimed->params["chestMonth"], 5);
    EXPECT_EQ(claimed->params["chestYear"], 2026);
    EXPECT_EQ(claimed->params["itemReward"]["hard_currency"], 50);

    // The group starts to grow once the claim screen has gone. The 30 frames below then cover the
    // 24 of its growth.
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() == 0 && GroupScale() > 0; }, 60 * 8));
    EXPECT_EQ(Bar().CountShown(), 3);
    EXPECT_FALSE(chest._chestImage->IsEnabled()) << "claimed";
    Step(30);
    EXPECT_NEAR(GroupScale(), 1, 1e-3f);
    // The 7th is won, so the latest unwon day up to today is the 6th.
    EXPECT_EQ(tab->PlayDate(), DateTime(2026, 5, 6));
}

TEST_F(DailyChallengeTabTest, OneChestASetupAndAChestLeftUnopenedComesBackAtTheNextSetup) {
    Ready();
    std::vector<int> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Ten wins reach two chests at once, those at 3 and at 10 wins, while a setup offers one.
    Win(4, ten);
    // Moved into April so that the tab opens on the month of these wins. On 7 May, unwon, it would
    // open on May.
    Today(2026, 4, 20);
    Open();
    ShowTab();
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() > 0.99f; }, 60));
    // Left unopened: the menu opened afresh offers the same chest.
    Open();
    ShowTab();
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() > 0.99f; }, 60));
    EXPECT_FALSE(Month(4).IsChestClaimed(0));
    Step(60);
    Claim()._button->Press();
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() == 0 && GroupScale() > 0.99f; }, 60 * 8));
    EXPECT_TRUE(Month(4).IsChestClaimed(0));
    EXPECT_FALSE(Month(4).IsChestClaimed(1)) << "the second chest waits for the next setup";
    // Activating the button again while the tab is already up runs another setup, and that one
    // brings the second chest.
    ShowTab();
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() > 0.99f; }, 60));
    Step(60);
    Claim()._button->Press();
    EXPECT_TRUE(Month(4).IsChestClaimed(1));
}

TEST_F(DailyChallengeTabTest, AMonthChangedAsTheChestClaimEndsKeepsThePlayButtonForItsOwnSetup) {
    Ready();
    Win(5, {1, 2, 3});
    Open();
    ShowTab();
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() > 0.99f; }, 60));
    Step(60);
    Claim()._button->Press();
    // The claim's end: the coins landed and the button is due back in 0.4 s.
    ASSERT_TRUE(StepUntil([&] { return !menu->_claimRewardManager->IsClaiming(); }, 60 * 8));
    // Two of the 24 frames of that wait have passed, so the button's return is still pending when
    // the month changes.
    Step(2);
    Calendar()._prevButton->Press();
    // The claim's late return of the button belongs to the month left behind.
    float largest = 0;
    // A leftover return from the claim would begin after some 22 more frames. April's own begins
    // after 36, being 0.2 s of shrinking and 0.4 s of waiting. Watching 33 frames covers the first
    // and stops short of the second.
    for (int i = 0; i < 33; ++i) {
        Step(1);
        // The largest scale is kept, as a group that grew for a moment and shrank again would look
        // right at the end of the loop.
        largest = std::max(largest, GroupScale());
    }
    EXPECT_NEAR(largest, 0, 1e-3f) << "April's setup brings the button back after its own 0.6 s";
    ASSERT_TRUE(StepUntil([&] { return GroupScale() > 0.99f; }, 60));
    EXPECT_EQ(tab->PlayDate(), DateTime(2026, 4, 30));
}

TEST_F(DailyChallengeTabTest, AChestBeyondTheRewardsPaysNothingAndItsClaimStillEnds) {
    auto& gm = Ready();
    // With an empty list the very first chest is already beyond the rewards. It must still be
    // marked as claimed and its claim must end, or the play button would go on waiting for it.
    Daily().SetChestRewards({});
    Win(5, {1, 2, 3});
    Open();
    const int coins = gm.CurrencyManager()->HardCurrency();
    ShowTab();
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() > 0.99f; }, 60));
    Step(60);
    Claim()._button->Press();
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() == 0 && GroupScale() > 0.99f; }, 60 * 8)) << "the claim ends";
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins);
    EXPECT_TRUE(Month(5).IsChestClaimed(0));
    EXPECT_TRUE(PlayShown());
}

TEST_F(DailyChallengeTabTest, StartingADayGoesThroughEnergyConnectionAndAdvertisementGates) {
    // The four ways a press can end: the energy popup, the no-internet popup, the info popup when
    // no video can be had, or gameplay. Each case checks all four, so a second popup beside the
    // expected one fails too.
    enum class Ends { Refill, Offline, Info, Starts };
    struct Case {
        const char* name;
        bool energyOut, online, gate, playedToday;
        DateTime date;
        const char* fill;
        Ends ends;
        bool ad;
    };
    const DateTime today(2026, 5, 7), earlier(2026, 5, 3);
    for (const Case& c : {Case{"no energy", true, true, false, false, today, "always", Ends::Refill, false},
                          Case{"today, offline", false, false, false, false, today, "always", Ends::Offline, false},
                          Case{"today, online", false, true, false, false, today, "none", Ends::Starts, false},
                          Case{"an earlier day, no video", false, true, false, false, earlier, "none", Ends::Info, false},
                          Case{"an earlier day after a video", false, true, false, false, earlier, "always", Ends::Starts, true},
                          Case{"today again with the gate after a play", false, true, true, true, today, "always", Ends::Starts, true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        // The recording client belongs to the fixture and outlives the restart, so an event of the
        // case before would pass for one of this case.
        analytics.events.clear();
        auto& gm = Ready(c.fill, false, c.gate);
        if (c.energyOut) {
            gm.EnergyManager()->SetIsUseEnergySystem(true);
            // Spends all the energy there is in one go, so the press below finds none left.
            ASSERT_TRUE(gm.EnergyManager()->RefreshAndUseEnergy(gm.EnergyManager()->CurrEnergy()));
        }
        // The gate asks for a video just when today has been played before, so the case needs this
        // entry besides the setting.
        if (c.playedToday) Month(5).AddPlayedDay(today);
        Behave("reachability", {{"online", c.online}});
        Open();
        ShowTab();
        Calendar().SelectDateItem(c.date.Day());
        // The mark shows wherever a video is asked for, also in the case where none can be had and
        // the press ends in the info popup.
        EXPECT_EQ(PlayButton().IsAdsGOActive(), c.ad || c.ends == Ends::Info);
        PlayButton()._button->Press();
        // The result is left unchecked on purpose: in the cases that end in a popup gameplay does
        // not come, and the full 300 frames pass, which gives the popup time to fade in.
        StepUntil([] { return InGameplay(); }, 60 * 5);
        EXPECT_EQ(InGameplay(), c.ends == Ends::Starts);
        EXPECT_EQ(Shows(gm.EnergyRefillPopup()), c.ends == Ends::Refill);
        EXPECT_EQ(Shows(gm.InfoPopup()), c.ends == Ends::Info);
        EXPECT_EQ(Shows(gm.NoInternetPopup()), c.ends == Ends::Offline);
        EXPECT_EQ(analytics.Last("DailyChallengePlayPrev") != nullptr, c.ad);
        EXPECT_EQ(engine::Prefs::Current().GetInt("daily_bought", 0), c.ad ? 1 : 0);
        if (c.ad) {
            EXPECT_EQ(gm.RVAdManager()->CurrentPlacement(), "play_prev_daily_challenge");
            auto& liveOps = LiveOpsSystem::Get<LiveOpsService>();
            // Asserted before the profile is dereferenced on the next line.
            ASSERT_TRUE(liveOps.IsProfileReady());
            EXPECT_EQ(liveOps.Profile->Activity().DailyChallengeBought(), 1);
        }
        if (c.ends == Ends::Starts) {
            EXPECT_EQ(gm.GameplayMode(), GameplayMode::DailyChallenge);
            EXPECT_EQ(Daily().SafePlayDate(), c.date);
        }
    }
}

// The tab is not shown here, so the day comes from the clock and not from a day selected in the
// calendar.
TEST_F(DailyChallengeTabTest, TheOfferPopupsPlayStartsTodayByTheGameClock) {
    auto& gm = Ready();
    Open();
    auto& offer = *menu->_dailyChallengeOfferPopup;
    offer.AnimateShow();
    Step(60);
    offer._button->Press();
    ASSERT_TRUE(StepUntil([] { return InGameplay(); }, 60 * 5));
    EXPECT_EQ(gm.GameplayMode(), GameplayMode::DailyChallenge);
    EXPECT_EQ(Daily().SafePlayDate(), DateTime(2026, 5, 7));
}

TEST_F(DailyChallengeTabTest, OfflineTheNoInternetRetryStartsTheSameDayOnceTheConnectionIsBack) {
    auto& gm = Ready();
    Behave("reachability", {{"online", false}});
    Open();
    ShowTab();
    PlayButton()._button->Press();
    Step(60);
    ASSERT_TRUE(Shows(gm.NoInternetPopup()));
    Behave("reachability", {{"online", true}});
    // The play button is not pressed a second time: the retry itself has to remember the day and
    // try the connection again.
    gm.NoInternetPopup()->_actionButton->Press();
    ASSERT_TRUE(StepUntil([] { return InGameplay(); }, 60 * 5));
    EXPECT_EQ(Daily().SafePlayDate(), DateTime(2026, 5, 7));
}

TEST_F(DailyChallengeTabTest, ADateWithoutALevelIsLoggedAndStartsNothing) {
    Ready();
    Open();
    ShowTab();
    // Emptied after the setup, so the tab still has a day and a button, and it is the press that
    // meets the missing level.
    Daily().SetLevelLists({}, {});
    engine::LogCapture log;
    PlayButton()._button->Press();
    Step(120);
    EXPECT_FALSE(InGameplay());
    EXPECT_GT(log.Count(engine::LogLevel::Error, "the level list is empty"), 0);
    EXPECT_FALSE(GameManager::Current()->IsScreenTransitionActive()) << "the tab stays usable";
    EXPECT_TRUE(PlayShown());
}

TEST_F(DailyChallengeTabTest, ThePassButtonSellsTheShownMonthAndABoughtPassOpensEveryDay) {
    auto& gm = Ready("none", false, false, true);
    Open();
    ShowTab();
    ASSERT_TRUE(tab->_iapPassButton->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(tab->_iapPassPriceText->GetText(), gm.IAPManager()->GetProductPrice("kinloom.daily_pass"));
    EXPECT_FALSE(tab->_iapPassPriceText->GetText().empty());
    // Moves to April, so the popup's month can be told from the clock's, which is May.
    Calendar()._prevButton->Press();
    Step(60);
    tab->_iapPassButton->Press();
    Step(40);
    ASSERT_TRUE(Shows(gm.DailyChallengePassPopup()));
    EXPECT_EQ(gm.DailyChallengePassPopup()->DateTime, DateTime(2026, 4, 1)) << "the month shown";
    EXPECT_EQ(gm.DailyChallengePassPopup()->_titleText->GetText(), "APR PASS");
    gm.DailyChallengePassPopup()->HideImmediate();

    // Given directly to the manager, without a purchase and without opening the tab again; the tab
    // has to follow by itself.
    Daily().SetHasPass(DateTime(2026, 4, 1), true);
    Step(60);
    EXPECT_FALSE(tab->_iapPassButton->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(tab->PlayDate(), DateTime(2026, 4, 30));
    EXPECT_FALSE(PlayButton().IsAdsGOActive()) << "every day of the month free";
}

// Bought through the store's dialog, the pass opens every day of its month, days after today included.
TEST_F(DailyChallengeTabTest, ThePassBoughtFromItsPopupThroughTheStoreOpensEveryDayOfTheMonth) {
    // Set before the start, so the store's dialog already has its answer when the popup's button
    // asks for a purchase.
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    auto& gm = Ready("none", false, false, true);
    Open();
    ShowTab();
    EXPECT_EQ(Day(8).State(), DailyChallengeCalItemState::Locked) << "tomorrow, before the pass";
    tab->_iapPassButton->Press();
    ASSERT_TRUE(StepUntil([&] { return Shows(gm.DailyChallengePassPopup()); }, 60));
    gm.DailyChallengePassPopup()->_button->Press();
    ASSERT_TRUE(StepUntil([&] { return Daily().IsIAPPassBought(DateTime(2026, 5, 1)); }, 300));
    Step(60);
    for (int day = 1; day <= 31; ++day) {
        const DailyChallengeCalItemState state = Day(day).State();
        // No day is won in this run, so each must be open, and the one the tab has picked shows as
        // selected. A day still locked, such as the 8th above, fails with its number.
        EXPECT_TRUE(state == DailyChallengeCalItemState::Unlocked || state == DailyChallengeCalItemState::Selected) << day;
    }
    EXPECT_FALSE(tab->_iapPassButton->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(PendingDailyPass::Read().has_value()) << "the purchase's month was granted";
}

TEST_F(DailyChallengeTabTest, TheLanguageTranslatesTheMonthAndTheLabelAndABrokenRemoteLabelShowsAsItStands) {
    auto& gm = Ready();
    Open();
    ShowTab();
    EXPECT_EQ(Calendar()._monthText->GetText(), "May");
    EXPECT_EQ(PlayText(), "PLAY MAY 07");
    auto& remote = sdk::liveops::Localization::Current();
    // The placeholder is opened and not closed, so the date cannot be put in. The label must then
    // show the raw text and not fail.
    remote.SetText("en", "UI/daily_challenge.play_button", "PLAY {0");
    tab->OnLocalizerActiveLanguageChanged();
    EXPECT_EQ(PlayText(), "PLAY {0") << "a broken remote placeholder shows as it stands";
    remote.SetText("en", "UI/daily_challenge.play_button", "UI/daily_challenge.play_button");

    gm.Localizer()->SetActiveLanguage(Language::French);
    ASSERT_TRUE(StepUntil([&] { return gm.Localizer()->ActiveLanguage() == Language::French; }, 60));
    Step(2);
    EXPECT_EQ(Calendar()._monthText->GetText(), "mai");
    EXPECT_EQ(PlayText(), "JOUER MAI 07");
    // The first column is Sunday, in French as well.
    EXPECT_EQ(Calendar()._dayNameTexts[0]->GetText(), "dim.");
}

TEST_F(DailyChallengeTabTest, TheTabOffScreenInEnglishAndJapaneseAndTheChestClaim) {
    // Set before the game starts, so there is a picture to compare; the size is fixed because the
    // shots depend on it.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& gm = Ready("none", false, false, true);
    // The third win reaches the first chest, so one run gives both the claim screen and the tab
    // after it.
    Win(5, {1, 2, 4});
    Daily().SetAnimWonDate(DateTime(2026, 5, 4));
    Open();
    ShowTab(240);
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() > 0.99f; }, 60));
    Step(60);
    testsupport::ExpectShot(GetEngine(), dir, "old_daily_claim_chest.png");
    Claim()._button->Press();
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() == 0 && GroupScale() > 0.99f; }, 60 * 8));
    Step(30);
    ASSERT_TRUE(PlayShown());
    testsupport::ExpectShot(GetEngine(), dir, "old_daily_challenge_tab.png");

    gm.Localizer()->SetActiveLanguage(Language::Japanese);
    ASSERT_TRUE(StepUntil([&] { return gm.Localizer()->ActiveLanguage() == Language::Japanese; }, 60 * 5));
    Step(5);
    EXPECT_EQ(Calendar()._monthText->GetText(), "5月");
    testsupport::ExpectShot(GetEngine(), dir, "old_daily_challenge_tab_ja.png");
}

// February 2026 starts on a Sunday and fills four rows; with the mid-level interstitial on the pass popup has
// its three lines.
TEST_F(DailyChallengeTabTest, FebruaryAndItsPassPopupOffScreenInEnglishAndKorean) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Today(2026, 2, 4);  // before the yearly calendar event
    auto& gm = Ready("none", false, false, true);
    Daily().SetHasLevelIntAd(true);
    // Two wins stay below the first chest's 3, so no claim screen covers the tab in the shots.
    Win(2, {1, 3});
    Open();
    ShowTabAndWait();
    for (const auto& [language, suffix] : {std::pair{Language::English, "en"}, std::pair{Language::Korean, "ko"}}) {
        SCOPED_TRACE(suffix);
        if (language != Language::English) {
            gm.Localizer()->SetActiveLanguage(language);
            ASSERT_TRUE(StepUntil([&] { return gm.Localizer()->ActiveLanguage() == language; }, 60 * 5));
            Step(5);
        }
        testsupport::ExpectShot(GetEngine(), dir, std::string("old_daily_february_2026_") + suffix + ".png");
        tab->_iapPassButton->Press();
        ASSERT_TRUE(StepUntil([&] { return Shows(gm.DailyChallengePassPopup()); }, 60));
        Step(60);
        EXPECT_TRUE(gm.DailyChallengePassPopup()->_desc3GO->IsActiveSelf()) << "three lines";
        testsupport::ExpectShot(GetEngine(), dir, std::string("old_daily_pass_popup_") + suffix + ".png");
        // Hidden before the next language, or the wait for the popup would be met at once by the
        // one still open.
        gm.DailyChallengePassPopup()->HideImmediate();
        Step(5);
    }
}

}  // namespace
