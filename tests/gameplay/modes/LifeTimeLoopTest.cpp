/*
 * Plays the generated-time mode's loop in a running engine and checks its clock, hearts, danger
 * look, revive offers, result views and recorded events. A scenario writes a changed
 * configuration, starts the core, chooses a timed level and then loads the gameplay scene, in that
 * order. WaitForLoop steps until the loop has its level and stores its pointer in the fixture,
 * through which the offer helpers and the test bodies reach the views. The two loss helpers set
 * hearts or clock close to the end and let a wrong drop do the rest. Starting over between cases
 * replaces the loop, so references into its views belong to one case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GamePowerupManager.h"
#include "game/PowerupData.h"
#include "game/energy/GameEnergyManager.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/FailResultView.h"
#include "gameplay/FloatingText.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/LevelView.h"
#include "gameplay/LifeView.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/ReviveService.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/GameplayLifeTimeManager.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "gameplay/modes/LifeTimeGameplayEntrancer.h"
#include "gameplay/modes/TimedLoopFixture.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "platform/RVAdManager.h"
#include "sdk/ads/AdMediation.h"
#include "support/FindActive.h"
#include "support/ScreenShot.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

// The generated-time group's loop on a fixture level of the generated-time progression.
class LifeTimeLoopTest : public gameplaytest::TimeModeLoopTest {
protected:
    // The shipped configuration with its time-generation record changed, or without one when `wrongMoveSeconds`
    // is unset.
    void WriteLifeTimeConfig(std::optional<int> wrongMoveSeconds, bool startNow = false, const std::string& table = "",
                             int reviveSeconds = 30) {
        // The shipped file is read only; the changed copy goes to the test's own directory.
        // `records` refers into `doc`, so edits through it are part of what is dumped at the end.
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        engine::Json& records = doc["models"]["TimeGenConfig"];
        if (!wrongMoveSeconds) {
            // The key stays with an empty list, which leaves no record for the loop to take its
            // seconds from.
            records = engine::Json::array();
        } else {
            // Four fields of the first record change; its other fields keep their shipped values.
            records[0]["WrongMoveSeconds"] = *wrongMoveSeconds;
            records[0]["StartCountImmediately"] = startNow;
            records[0]["TimeGenerationJson"] = table;
            records[0]["ReviveSeconds"] = reviveSeconds;
        }
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
    // May run several times in one test. Restart comes first and the recorder is emptied, so a
    // count of events covers the current case alone. The level is given 90 seconds, the number the
    // clock checks in the tests start from.
    GameplayLifeTimeManager& Begin(std::optional<int> wrongMoveSeconds, bool startNow = false, const std::string& table = "",
                                   int reviveSeconds = 30) {
        Restart();
        recorder.events.clear();
        // `ads` and `offscreen` are members, not parameters: set them before the call. Once set
        // they hold for later calls in the same test as well.
        if (ads) Behave("ads", *ads);
        if (offscreen) GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        WriteLifeTimeConfig(wrongMoveSeconds, startNow, table, reviveSeconds);
        StartCore();
        UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::GeneratedTime, ProgressNodeType::Normal, 90);
        LoadGameplay();
        return WaitForLoop();
    }
    void LoadGameplay() {
        RegisterMenu();
        engine::SceneManager::Current().LoadScene(GameplayScene::kSceneName);
    }
    // Steps until the group's loop has its level and, unless `untilPlay` is false, until play begins.
    GameplayLifeTimeManager& WaitForLoop(bool untilPlay = true) {
        // The loop is null until the scene has an active one, so the checks run from left to
        // right: loop, then its level, then the dragger. Enabled dragging is the sign that play
        // has begun.
        EXPECT_TRUE(StepUntil([&] {
            auto* m = LifeTimeLoop();
            return m && m->CurrentLevel() && (!untilPlay || Find<PersonDragger>()->IsEnabled());
        }, 60 * 20));
        // Three pointers to the same object, set together because a later Begin makes the earlier
        // loop stale.
        loop = LifeTimeLoop();
        timed = loop;
        manager = loop;
        camera = engine::Camera::Main();
        return *loop;
    }
    GameplayLifeTimeManager* LifeTimeLoop() { return testsupport::FindActive<GameplayLifeTimeManager>(GetEngine().GetWorld()); }
    BaseReviveView& TimeOffer() { return *loop->_reviveTimeView; }
    BaseReviveView& LifeOffer() { return *loop->_reviveLifeView; }
    // Taking input and being almost opaque are both required, so an offer at alpha 0.5 in the
    // middle of its fade does not count as up.
    static bool Up(BaseReviveView& view) { return view.TakesInput() && view.GroupAlpha() > 0.99f; }
    bool HeartsShown() { return loop->_lifeView->GetSceneObject().IsActiveInHierarchy(); }
    // With one heart left, a single wrong drop ends the level. This needs the hearts rule: where a
    // drop costs seconds, the heart would stay and the offer would not come. A failed ASSERT
    // leaves just this helper, not the calling test.
    void LoseByHearts() {
        Lvl().SetLife(1);
        Step(30);
        DragWrong();
        ASSERT_TRUE(StepUntil([&] { return Up(LifeOffer()); }, 60 * 10));
        // The board's cards finish hiding and the offer's buttons come in.
        Step(90);
    }
    // Works under both rules. The drop sets a waiting clock going, and the 0.1 s left is used up
    // by the penalty or by the running clock. Under the hearts rule the drop can also cost a
    // heart, so more than one must be left for the time offer to appear.
    void LoseByTime() {
        Clock().SetTimeLeft(0.1f);
        DragWrong();
        ASSERT_TRUE(StepUntil([&] { return Up(TimeOffer()); }, 60 * 10));
        Step(90);
    }
    // Gives an empty string when no LevelFail was recorded, so a comparison with an expected
    // reason fails instead of reading through null.
    std::string LastFailReason() {
        const auto* fail = recorder.Last("LevelFail");
        return fail ? fail->params["failReason"].get<std::string>() : std::string();
    }

    // Null until WaitForLoop has run, and replaced by it after each new scene load.
    GameplayLifeTimeManager* loop = nullptr;
    // Read by Begin before the core starts; a change during play waits for the next Begin.
    bool offscreen = false;
    // Unset means that Begin leaves the ads behaviour alone.
    std::optional<engine::Json> ads;
};

// Zero and below name the time, while a positive rest names the hearts: 0.2 rounds up to 1 and so
// counts as time still left.
TEST(LifeTimeFailReason, TheTimeWhenLessThanAWholeSecondIsLeft) {
    EXPECT_STREQ(GameplayLifeTimeManager::FailReasonFor(0), "out_of_time");
    EXPECT_STREQ(GameplayLifeTimeManager::FailReasonFor(-3), "out_of_time");
    EXPECT_STREQ(GameplayLifeTimeManager::FailReasonFor(0.2f), "out_of_lives") << "rounded up, a part of a second is one";
    EXPECT_STREQ(GameplayLifeTimeManager::FailReasonFor(40), "out_of_lives");
}

// The remote seconds of a wrong drop decide: above 0 they come off the clock and the hearts hide, else a drop
// costs a heart; either way a wrong drop can end the level, and the offer fits what ran out.
TEST_F(LifeTimeLoopTest, AWrongDropCostsSecondsOrAHeartByTheRemoteSetting) {
    // `costsTime` follows from the setting: true for a value above 0, false for 0 and for a
    // configuration without a record.
    struct Case {
        const char* what;
        std::optional<int> wrongMoveSeconds;
        bool costsTime;
    };
    const Case cases[] = {
        {"five seconds, as shipped", 5, true},
        {"zero seconds", 0, false},
        {"no time-generation configuration", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(c.wrongMoveSeconds);
        EXPECT_EQ(Find<GameplayBooter>()->ChosenGroup(), GameplayBooter::Group::GeneratedTime);
        // Hearts are in view just when a drop costs one, while the clock's box is there under both
        // rules.
        EXPECT_EQ(HeartsShown(), !c.costsTime);
        EXPECT_TRUE(loop->_timerBox->GetSceneObject().IsActiveInHierarchy());
        DragWrong(10);
        auto texts = GetEngine().GetWorld().FindObjectsOfType<FloatingText>();
        ASSERT_EQ(texts.size(), 1u);
        if (c.costsTime) {
            EXPECT_EQ(texts[0]->_text->GetText(), "-5s");
            // The penalty gives 90 - 5 = 85, and the drop also starts the clock, so a little less
            // than that is left. The lower bound of 84 shows that the penalty was taken once.
            EXPECT_LT(Clock().TimeLeft(), 85.f);
            EXPECT_GT(Clock().TimeLeft(), 84.f);
            EXPECT_EQ(Lvl().LifeCount(), 3) << "seconds, never a heart";
            // A penalty that takes the clock to zero loses at once.
            Clock().SetTimeLeft(4);
            // 4 seconds less a penalty of 5 falls below zero. The three hearts are untouched, so
            // the reason and the offer must both be about time.
            DragWrong(0);
            EXPECT_TRUE(Lvl().IsCompleted);
            EXPECT_EQ(LastFailReason(), "out_of_time");
            ASSERT_TRUE(StepUntil([&] { return Up(TimeOffer()); }, 60 * 10)) << "hearts are left: more time is offered";
            EXPECT_LT(LifeOffer().GroupAlpha(), 0.01f);
        } else {
            // The fixture level starts with three hearts, so one wrong drop leaves two and the
            // clock loses no more than its own running time.
            EXPECT_EQ(texts[0]->_text->GetText(), "-1 ❤️");
            EXPECT_EQ(Lvl().LifeCount(), 2);
            EXPECT_GT(Clock().TimeLeft(), 89.f) << "a heart, no seconds";
            LoseByHearts();
            EXPECT_EQ(loop->_lifeView->ShownLife(), 0);
            EXPECT_EQ(LastFailReason(), "out_of_lives");
            // The two offers exclude each other: the one for what did not run out has to stay
            // invisible.
            EXPECT_LT(TimeOffer().GroupAlpha(), 0.01f);
        }
        EXPECT_EQ(recorder.Last("LevelFail")->params["levelMainType"], "main");
    }
}

// The clock waits for the first drop unless the remote setting runs it from the level's start; the generated
// progression's table sets the level's time where it has a row for it.
TEST_F(LifeTimeLoopTest, TheClockStartsWithTheFirstDropOrAtOnceAndTakesItsTimeFromTheTable) {
    // `table` is JSON text stored as a string inside the configuration, and `fromTable` tells
    // whether one of its rows applies to the fixture level.
    struct Case {
        const char* what;
        bool startNow;
        std::string table;
        bool fromTable;
    };
    // A row counts from its Level upward. The row for level 1 covers the fixture level, while the
    // one for 900 lies above it and leaves the level its own 90 seconds.
    const Case cases[] = {
        {"waits for the first drop", false, "", false},
        {"runs from the level's start", true, "", false},
        {"the table's row", false, R"([{"Level": 1, "PerPerson": 20, "PerClue": 10}])", true},
        {"no row at or below the level", false, R"([{"Level": 900, "PerPerson": 20, "PerClue": 10}])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(5, c.startNow, c.table);
        // Uses the same 20 per person and 10 per clue as the table's row, so the expected time
        // follows the cards and clues of the level that was loaded.
        const float budget = c.fromTable ? static_cast<float>(GameplayUtil::CalculateDuration(20, 10, Lvl())) : 90.f;
        if (c.fromTable) {
            // If the calculation happened to give 90 as well, the case could not tell the table's
            // time from the level's own.
            ASSERT_NE(budget, 90);
        }
        Step(60);
        if (c.startNow) {
            EXPECT_TRUE(loop->IsCountdownStarted());
            // Play has only just been enabled, yet more than a second is gone, because the clock
            // did not wait for the entrance to finish.
            EXPECT_LT(Clock().TimeLeft(), budget - 1) << "also during the entrance";
            continue;
        }
        EXPECT_FLOAT_EQ(Clock().TimeLeft(), budget);
        EXPECT_FALSE(loop->IsCountdownStarted());
        // A card from the drawer goes to the slot of its own ID, which makes this a right drop
        // without any penalty.
        Person& card = *Tray().DrawerPersons().front();
        Drag(card, *SlotOf(card.ID()));
        EXPECT_TRUE(loop->IsCountdownStarted()) << "a right drop starts it too";
        EXPECT_LT(Clock().TimeLeft(), budget);
    }
}

// Danger from 15 s left and not while a freeze runs, the freeze bar its share of a full freeze; a win turns the
// danger off, and a video ending over the win view leaves the clock standing.
TEST_F(LifeTimeLoopTest, DangerFreezeBarAndTheClockAfterAWin) {
    // The wrong drop is there to start the clock; the values that matter are set by hand after it.
    Begin(5);
    DragWrong();
    // Exactly 15 is already danger. No step lies between setting a clock value and checking the
    // view, so the look has to follow the change at once.
    Clock().SetTimeLeft(15);
    EXPECT_TRUE(loop->_timeDangerView->IsTweening());
    GameManager& gm = Root();
    const PowerupData* freeze = gm.PowerupManager()->GetData(PowerupType::Freeze);
    // The full length comes from the powerup's data, or is 15 where that is absent or not
    // positive. Half of it, 7.5 in the second case, must fill half the bar.
    const float full = freeze && freeze->PowerupValue() > 0 ? freeze->PowerupValue() : 15.f;
    Clock().SetFreezeTimeLeft(full / 2);
    EXPECT_FALSE(loop->_timeDangerView->IsTweening());
    EXPECT_FLOAT_EQ(loop->_timerBox->_freezeBar->GetFillAmount(), 0.5f);
    // The freeze ends before the time is set, so the 10 seconds are judged without it and the
    // danger look returns.
    Clock().SetFreezeTimeLeft(0);
    Clock().SetTimeLeft(10);
    EXPECT_TRUE(loop->_timeDangerView->IsTweening());

    SolveSublevel();
    ASSERT_TRUE(StepUntil([&] { return Lvl().IsCompleted; }, 60 * 10));
    ASSERT_TRUE(Lvl().IsWin);
    EXPECT_FALSE(loop->_timeDangerView->IsTweening());
    // The time at the win is the reference for the rest: ads and shop both pause and resume the
    // loop, and neither resume may set the clock going again.
    const float won = Clock().TimeLeft();
    RVAdManager* rv = gm.RVAdManager();
    // The callbacks are invoked by hand, show before end as for a real video, with no ad on
    // screen.
    rv->GlobalShowCallback.Invoke(rv, sdk::ads::AdInfo{});
    rv->GlobalEndCallback.Invoke(rv, sdk::ads::AdInfo{});
    loop->ShopOpen();
    loop->ShopClose();
    Step(120);
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), won);
    EXPECT_FALSE(loop->_timeDangerView->IsTweening());
}

// Taps on the win view's continue before the scene changes: one level on and one grant.
TEST_F(LifeTimeLoopTest, RepeatedContinueTapsAdvanceOneLevelAndGrantOnce) {
    Begin(5);
    // The reward is fixed at 40 coins so that a double grant shows up as 80 and a triple one as
    // 120.
    Lvl().SetRewards(std::vector<SimpleGameItem>{SimpleGameItem::Coins(40)});
    GameCurrencyManager& wallet = *Root().CurrencyManager();
    const int coins = wallet.HardCurrency();
    const int level = Root().ProgressManager()->LevelNumber();
    SolveSublevel();
    auto& win = *loop->_winResultView;
    ASSERT_TRUE(StepUntil([&] { return win.IsButtonShown(win._actionButton); }, 60 * 20));
    // No step runs between the presses, so the scene cannot change and all three reach the same
    // button.
    for (int i = 0; i < 3; ++i) win._actionButton->Press();
    EXPECT_EQ(Root().ProgressManager()->LevelNumber(), level + 1);
    EXPECT_EQ(wallet.HardCurrency(), coins + 40);
}

// More time for a loss with hearts left, more hearts for one without: each keeps what did not run out, shows
// the price its coin button charges, and lets the clock wait for the next drop.
TEST_F(LifeTimeLoopTest, AReviveGivesBackWhatRanOut) {
    // `time` chooses the kind of loss and offer, `byVideo` the way of paying.
    struct Case {
        const char* what;
        std::optional<int> wrongMoveSeconds;
        int reviveSeconds;
        bool byVideo;
        bool time;
        float seconds;  // of a time revive
    };
    // In the second case no record is written, so its 0 revive seconds reach nobody and the
    // expected 30 is what the loop falls back on.
    const Case cases[] = {
        {"time for coins, the remote seconds", 5, 45, false, true, 45},
        {"time for coins, no configuration", std::nullopt, 0, false, true, 30},
        {"hearts by a video", 0, 30, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays set for later cases too, which is harmless as long as the video case is the last
        // one.
        if (c.byVideo) ads = engine::Json{{"fill", "always"}, {"duration_s", 0}};
        Begin(c.wrongMoveSeconds, false, "", c.reviveSeconds);
        GameManager& gm = Root();
        GameCurrencyManager& wallet = *gm.CurrencyManager();
        const int cost = ReviveService::GetReviveCost();
        for (BaseReviveView* offer : {&TimeOffer(), &LifeOffer()}) EXPECT_EQ(offer->_coinsButtonCost->GetText(), "🪙 " + std::to_string(cost));
        if (c.byVideo) {
            // An empty purse leaves the video as the way to pay, and an ad must be ready before
            // the offer for its button to be checked.
            wallet.SetHardCurrency(0, true);
            ASSERT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }, 60 * 10));
        }
        if (c.time) {
            // Without configuration this drop costs a heart, so the hearts are no longer full and
            // a time revive that refilled them would be noticed.
            DragWrong();
            LoseByTime();
        } else {
            LoseByHearts();
            // 50 differs from both the level's 90 and the revive's 30 seconds, so a hearts revive
            // that touched the clock would show.
            Clock().SetTimeLeft(50);
        }
        BaseReviveView& offer = c.time ? TimeOffer() : LifeOffer();
        const int lives = Lvl().LifeCount();
        if (c.byVideo) {
            const int videos = ReviveService::AdReviveCount();
            ASSERT_GT(videos, 0);
            ASSERT_TRUE(offer.IsAdsButtonShown());
            Tap(offer._adsButton);
            StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
            EXPECT_EQ(ReviveService::AdReviveCount(), videos - 1);
        } else {
            engine::LogCapture log;
            // One coin short of the price, the closest amount that must still be refused. The log
            // capture is opened first so that it holds the shop's line.
            wallet.SetHardCurrency(cost - 1, true);
            Tap(offer._coinsButton);
            Step(10);
            EXPECT_TRUE(log.Contains("[Shop] Enter main_shop from revive")) << "too few coins open the shop";
            EXPECT_TRUE(Lvl().IsCompleted);
            ASSERT_GT(offer.GroupAlpha(), 0.99f) << "and keep the offer";
            const float lost = Clock().TimeLeft();
            engine::Engine::CurrentModule<LiveOpsSystem>()->Find<RemoteShopService>().remoteShop.CloseShop();
            Step(60);
            EXPECT_FLOAT_EQ(Clock().TimeLeft(), lost) << "the shop closing over the offer leaves the clock standing";
            // With exactly the price in the purse, ending at 0 proves that the amount charged
            // equals the amount shown.
            wallet.SetHardCurrency(cost, true);
            Tap(offer._coinsButton);
            EXPECT_EQ(wallet.HardCurrency(), 0);
        }
        Step(60);
        EXPECT_FALSE(Lvl().IsCompleted);
        EXPECT_LT(offer.GroupAlpha(), 0.01f);
        if (c.time) {
            EXPECT_FLOAT_EQ(Clock().TimeLeft(), c.seconds);
            EXPECT_EQ(Lvl().LifeCount(), lives);
        } else {
            // The loss left zero hearts, so the count afterwards is the addition alone.
            EXPECT_EQ(Lvl().LifeCount(), loop->_reviveLifeAddition);
            EXPECT_EQ(loop->_lifeView->ShownLife(), loop->_reviveLifeAddition);
            EXPECT_FLOAT_EQ(Clock().TimeLeft(), 50);
        }
        // The refused tap must not have been recorded as a revive.
        ASSERT_EQ(Count("UseRevive"), 1);
        EXPECT_EQ(recorder.Last("UseRevive")->params["itemCost"]["hard_currency"], c.byVideo ? 0 : cost);
        EXPECT_FALSE(loop->IsCountdownStarted());
        const float held = Clock().TimeLeft();
        Step(60);
        EXPECT_FLOAT_EQ(Clock().TimeLeft(), held) << "waits for the next drop";
        DragWrong();
        EXPECT_TRUE(loop->IsCountdownStarted());
    }
}

// Declining says on the fail view what ran out; giving up with energy on costs one.
TEST_F(LifeTimeLoopTest, ADeclinedOfferShowsTheFailViewWithItsTitle) {
    struct Case {
        const char* what;
        bool time;
        bool energy;
    };
    const Case cases[] = {{"the time offer", true, false}, {"the hearts offer, with energy", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The time offer is reached under the seconds rule and the hearts offer under the hearts
        // rule, as LoseByHearts requires.
        Begin(c.time ? std::optional<int>(5) : std::optional<int>(0));
        GameEnergyManager& energy = *Root().EnergyManager();
        // The switch changes after the loop has begun, so the loop's remote setup is run again
        // before the loss.
        energy.SetIsUseEnergySystem(c.energy);
        loop->InitBalancyRemoteConfig();
        // Read before the loss, so the check at the end covers loss and decline together: one
        // energy in total, not one for each.
        const int before = energy.CurrEnergy();
        if (c.time) LoseByTime();
        else LoseByHearts();
        BaseReviveView& offer = c.time ? TimeOffer() : LifeOffer();
        ASSERT_EQ(offer.IsCancelUseEnergy(), c.energy);
        Tap(c.energy ? offer._cancelEnergyButton : offer._cancelButton);
        auto& fail = *loop->_failResultView;
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return fail.ButtonsShown(); }, 60 * 10));
        EXPECT_EQ(fail._timeTitle->IsActiveSelf(), c.time);
        EXPECT_EQ(fail._livesTitle->IsActiveSelf(), !c.time);
        EXPECT_EQ(energy.CurrEnergy(), c.energy ? before - 1 : before);
        EXPECT_EQ(Count("DeclineRevive"), 1);
    }
}

// The hard-blend progression's intro kind: the intro card tells the level's time and waits for its start
// button; the entrance follows, the placed-persons bar in place of the level header, the clock still waiting.
TEST_F(LifeTimeLoopTest, TheBlendIntroTellsTheTimeThenTheEntrancePlays) {
    // Goes through the steps of Begin by hand, because this level needs another progression, a
    // hard node and 150 seconds.
    WriteLifeTimeConfig(0);
    StartCore();
    UseTimedLevel(gameplaytest::kOneSublevel, ProgressionMode::BlendHard, ProgressNodeType::Hard, 150);
    LoadGameplay();
    // The booter gives a hard blend level to the time group; this scene's time group is the generated-time one.
    ASSERT_TRUE(StepUntil([&] { return Find<GameplayBooter>() != nullptr; }));
    auto* booter = Find<GameplayBooter>();
    // Must happen before the booter picks its group, hence the wait for the booter alone and not
    // for the loop.
    booter->_timeGOs = booter->_generateTimeGOs;
    // Dragging stays off until the intro is dismissed, so waiting for play here would run into the
    // time limit.
    WaitForLoop(false);
    auto& intro = *loop->_introPopup;
    ASSERT_TRUE(StepUntil([&] { return intro.IsShown(); }, 60 * 10));
    Step(300);
    EXPECT_TRUE(intro.IsShown()) << "it waits for its start button";
    EXPECT_FALSE(Find<PersonDragger>()->IsEnabled());
    // 150 seconds are 2 minutes and 30 seconds.
    EXPECT_EQ(intro.Timer()->_timeText->GetText(), "2:30");
    EXPECT_FALSE(loop->_levelView->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(loop->_progressBar->GetSceneObject().IsActiveSelf());
    Tap(intro._button);
    ASSERT_TRUE(StepUntil([&] { return Find<PersonDragger>()->IsEnabled(); }, 60 * 10));
    EXPECT_FALSE(intro.IsShown());
    EXPECT_TRUE(loop->_timerBox->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(loop->_homeButton->GetTransform().GetLocalScale().x, 1);
    // The configuration was written with 0 seconds, so this level plays by the hearts rule.
    EXPECT_TRUE(HeartsShown());
    EXPECT_FALSE(loop->IsCountdownStarted()) << "the first drop starts the clock";
    EXPECT_FLOAT_EQ(Clock().TimeLeft(), 150);
}

// Off screen, as a player sees them: the level in play with the clock over the hearts, the danger look, each
// offer with its price and the fail view with each title.
TEST_F(LifeTimeLoopTest, TheLivesAndTimeViewsOffScreen) {
    offscreen = true;
    for (const bool time : {true, false}) {
        SCOPED_TRACE(time);
        // Both rounds use the hearts rule, which keeps hearts and clock in view together.
        Begin(0);
        const std::string prefix = time ? "lifetime_time_" : "lifetime_lives_";
        if (time) {
            DragWrong();
            Step(60);
            testsupport::ExpectShot(GetEngine(), dir, "lifetime_play.png");
            // 9 seconds is under the danger limit of 15.
            Clock().SetTimeLeft(9);
            Step(40);
            testsupport::ExpectShot(GetEngine(), dir, "lifetime_danger.png");
            // This drop and the one before cost at most two of the three hearts, so the time offer
            // is the one that comes.
            LoseByTime();
        } else {
            LoseByHearts();
        }
        BaseReviveView& offer = time ? TimeOffer() : LifeOffer();
        EXPECT_TRUE(offer.IsCoinsButtonShown());
        EXPECT_EQ(offer._coinsButtonCost->GetText(), "🪙 " + std::to_string(ReviveService::GetReviveCost()));
        Step(60);
        testsupport::ExpectShot(GetEngine(), dir, prefix + "revive.png");
        Tap(offer.IsCancelUseEnergy() ? offer._cancelEnergyButton : offer._cancelButton);
        ASSERT_TRUE(StepUntil([&] { return loop->_failResultView->ButtonsShown(); }, 60 * 10));
        Step(30);
        testsupport::ExpectShot(GetEngine(), dir, prefix + "fail.png");
    }
}

}  // namespace
