/*
 * Plays couple levels through the CoupleLoopTest fixture: a test starts the core, loads a level,
 * steps frames and draws lines between persons, then checks the level, the views, the wallet and
 * the recorded analytics events. Begin or Open must run before a test reads the level or a person;
 * tests that watch the entrance load the scene by hand and set the fixture's manager themselves.
 * Persons are numbered so that couple c is persons 2c and 2c + 1, which makes (0, 1) a right pair
 * and (0, 3) a wrong one. Much of the timing is checked by counting frames, so changed animation
 * lengths show up here as failures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/render/Line.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/energy/GameEnergyManager.h"
#include "gameplay/GameplayWinFlowHandler.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/modes/CoupleGameplayEntrancer.h"
#include "gameplay/modes/CoupleLine.h"
#include "gameplay/modes/CoupleLoopFixture.h"
#include "gameplay/modes/CoupleTutorialLevel.h"
#include "gameplay/modes/GameplayCoupleCheat.h"
#include "support/FileText.h"
#include "platform/BannerAdManager.h"
#include "platform/IntAdManager.h"
#include "platform/RVAdManager.h"
#include "sdk/ads/AdMediation.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;
using coupleloop::CoupleLoopTest;
using engine::Vec3;

namespace {

// Length of one step in seconds. Dividing a time by it gives a frame count, and the casts below
// cut off the fraction, so 0.95 s is about 57 steps.
constexpr float kFrame = 1.f / 60.f;

int LineCopies(engine::Engine& e) {
    int n = 0;
    // A null or disabled Line() adds 0 and an enabled one adds 1, so a line object that stays in
    // the scene but is hidden does not count.
    for (auto* line : e.GetWorld().FindObjectsOfType<CoupleLine>()) n += line->Line() && line->Line()->IsEnabled();
    return n;
}

// Effects are counted as direct children of the layer, so the count falls back to 0 only when the
// effect objects have left it.
int Effects(engine::SceneObject& layer) { return layer.GetTransform().ChildCount(); }

// The first top view stands for the whole header: scale 1 is shown and 0 is hidden. The list must
// not be empty.
float HeaderScale(GameplayCoupleManager& m) { return m._topScalableViews.front()->GetTransform().GetLocalScale().x; }

// A journal of light haptics and analytics events, in the order they came.
class JournalClient : public RecordingClient {
public:
    // Not owned, and null means that events are only recorded. One vector can be shared with the
    // haptics, which puts both kinds of entry in a single order.
    std::vector<std::string>* journal = nullptr;

protected:
    void Send(const AnalyticEvent& event) override {
        RecordingClient::Send(event);
        if (journal) journal->push_back(event.name);
    }
};

// --- Scripted play ---------------------------------------------------------------------------------------

// Three right pairs win; the last completes the level only once both persons have reached the line's centre.
TEST_F(CoupleLoopTest, ThreeRightPairsWinAndTheLastCompletesWhenThePersonsMeet) {
    Begin();
    EXPECT_EQ(Find<GameplayCoupleCheat>(), nullptr) << "the cheat removed itself";
    ASSERT_EQ(Lvl().ActivePersons().size(), 6u);
    ASSERT_EQ(Lvl().Hints().size(), 3u);
    // The first two of three couples leave the level open, with the bar at 2 / 3.
    Pair(0, 1);
    Pair(2, 3);
    EXPECT_EQ(Lvl().GetCompletedHintCount(), 2);
    EXPECT_NEAR(Find<LevelView>()->BarFill(), 2.f / 3.f, 1e-3f);
    EXPECT_FALSE(Lvl().IsCompleted);

    // Taken before the draw, because both persons start to move once the pair is accepted.
    const Vec3 centre = At(4) + (At(5) - At(4)) * 0.5f;
    Draw(At(4), At(5));
    // The hints are complete as soon as the line is let go, while IsCompleted waits for the
    // flight. Code that needs the end of the level must look at the latter.
    EXPECT_TRUE(Lvl().CheckHintsCompletion());
    EXPECT_FALSE(Lvl().IsCompleted) << "not when the line is let go";
    ASSERT_TRUE(StepUntil([&] { return Lvl().IsCompleted; }, 120));
    EXPECT_TRUE(Lvl().IsWin);
    for (int i : {4, 5}) {
        EXPECT_NEAR(Vec3::Distance(At(i), centre), 0, 1e-3f);
        // On arrival the persons are switched off, not just left standing on the centre.
        EXPECT_FALSE(P(i).GetSceneObject().IsActiveSelf());
    }
}

// A right pair: colliders off at once, the flight lasts length / 10 but at most 0.5 s, the effect at 0.8 of it.
TEST_F(CoupleLoopTest, ARightPairFliesToTheCentreForItsLengthOverTenCappedAtHalfASecond) {
    Begin();
    auto& layer = manager->_effectParentTransform->GetSceneObject();
    struct Case {
        int couple;
        float seconds;
    };
    // Couple 0 stands about 2.6 units apart, so 2.6 / 10 = 0.26 s. Couple 2 is about 5 units apart
    // or more, so it gets the cap of 0.5 s. Moving persons in the fixture's level changes these
    // numbers.
    for (const Case& c : {Case{0, 0.26f}, Case{2, 0.5f}}) {
        SCOPED_TRACE(c.couple);
        const int a = 2 * c.couple, b = a + 1;
        // Both points are fixed before the draw; reading At(a) later would give a person already
        // in flight.
        const Vec3 start = At(a), centre = At(a) + (At(b) - At(a)) * 0.5f;
        EXPECT_NEAR(std::min(Vec3::Distance(At(a), At(b)) / 10.f, 0.5f), c.seconds, 1e-3f);
        Draw(At(a), At(b));
        EXPECT_FALSE(ColliderOn(P(a)));
        EXPECT_FALSE(ColliderOn(P(b)));
        // -1 means not seen yet, so each variable keeps only the first frame on which its event
        // shows.
        int moveFrame = -1, arriveFrame = -1, effectFrame = -1;
        for (int f = 0; f < 120 && arriveFrame < 0; ++f) {
            Step();
            if (moveFrame < 0 && Vec3::Distance(At(a), start) > 1e-4f) moveFrame = f;
            if (effectFrame < 0 && Effects(layer) > 0) effectFrame = f;
            if (Vec3::Distance(At(a), centre) < 1e-4f) arriveFrame = f;
        }
        ASSERT_GE(moveFrame, 0);
        ASSERT_GE(arriveFrame, 0);
        // The first frame with visible movement already holds one step of flight, hence the + 1:
        // movement on frame 3 and arrival on frame 18 make 16 steps, or 0.267 s for the 0.26 s
        // case. The tolerance is two and a half frames.
        EXPECT_NEAR((arriveFrame - moveFrame + 1) * kFrame, c.seconds, 2.5f * kFrame);
        ASSERT_GE(effectFrame, 0) << "the particle";
        // Measured from the same first movement: 0.8 * 0.26 = 0.208 s for couple 0 and 0.8 * 0.5 =
        // 0.4 s for couple 2.
        EXPECT_NEAR((effectFrame - moveFrame + 1) * kFrame, 0.8f * c.seconds, 2.5f * kFrame);
        Step(30);
        EXPECT_EQ(LineCopies(GetEngine()), 0) << "the copy closes in and goes";
        // The layer has to be empty before the next case, which takes any child it finds there for
        // its own effect.
        ASSERT_TRUE(StepUntil([&] { return Effects(layer) == 0; }, 60 * 5)) << "the effect goes by itself";
    }
}

// A wrong pair costs a life, shakes both for 0.65 s, fades its line over 0.35 s, and leaves them connectable.
TEST_F(CoupleLoopTest, AWrongPairCostsALifeShakesFadesAndLeavesThePersonsConnectable) {
    Begin();
    const Vec3 a = At(0), b = At(3);
    // Read before the draw, since the wrong pair tints the name boxes. Index 0 is person 0 and
    // index 1 is person 3.
    const engine::Color before[] = {P(0)._nameBoxRenderer->GetColor(), P(3)._nameBoxRenderer->GetColor()};
    Draw(a, b);
    EXPECT_EQ(Lvl().LifeCount(), 2);
    EXPECT_EQ(Lvl().GetCompletedHintCount(), 0);
    Step(static_cast<int>(0.3f / kFrame));
    // The two offsets are added because one person alone could be passing its resting place on the
    // sampled frame.
    EXPECT_GT(Vec3::Distance(At(0), a) + Vec3::Distance(At(3), b), 1e-3f) << "shaking";
    EXPECT_EQ(LineCopies(GetEngine()), 1);
    Step(static_cast<int>(0.4f / kFrame));
    EXPECT_NEAR(Vec3::Distance(At(0), a), 0, 1e-3f) << "still after 0.65 s";
    // About 0.7 s have passed, twice the length of the fade, and the line is still there: the fade
    // starts after the shake and does not run beside it.
    EXPECT_EQ(LineCopies(GetEngine()), 1) << "the line is fading";
    // 0.7 + 0.35 = 1.05 s lies just past the 0.65 + 0.35 = 1 s that shake and fade take together;
    // two more frames absorb rounding.
    Step(static_cast<int>(0.35f / kFrame) + 2);
    EXPECT_EQ(LineCopies(GetEngine()), 0);
    EXPECT_TRUE(ColliderOn(P(0)));
    EXPECT_TRUE(ColliderOn(P(3)));
    for (int i : {0, 3}) {
        // Back to the look it had before the pair, not the reddish colour of an open pair.
        EXPECT_EQ(P(i)._nameBoxRenderer->GetColor(), before[i ? 1 : 0]) << "the name box is back, person " << i;
        EXPECT_NE(P(i)._nameBoxRenderer->GetColor(), manager->_connectIncompleteColor) << i;
    }
    // Person 0 now joins 1 and person 3 joins 2, so each half of the wrong pair is used again with
    // its true partner.
    Pair(0, 1);
    Pair(2, 3);
    EXPECT_EQ(Lvl().GetCompletedHintCount(), 2) << "both persons of the wrong pair matched afterwards";
}

// Nothing is judged for a line let go on empty ground, one that never snapped to a second person, or one
// drawn while the entrance runs.
TEST_F(CoupleLoopTest, LinesThatJoinNoTwoPersonsCostNothing) {
    // The scene is loaded by hand here so that the test can act while the connector is still
    // disabled, which is what blocks drawing during the entrance.
    StartCore();
    UseLevel(coupleloop::CoupleAsset(coupleloop::ThreeCouples()));
    LoadScene();
    ASSERT_TRUE(StepUntil([&] { return Find<GameplayCoupleManager>() && Find<GameplayCoupleManager>()->CurrentLevel(); }));
    manager = Find<GameplayCoupleManager>();
    camera = engine::Camera::Main();
    ASSERT_FALSE(Find<CoupleConnector>()->IsEnabled());
    Step(20);  // the persons are back to their size long before the end
    // This is a right pair, so it would complete a hint if the line were judged at all.
    Draw(At(0), At(1));
    EXPECT_EQ(Lvl().GetCompletedHintCount(), 0) << "during the entrance";
    ASSERT_TRUE(StepUntil([&] { return Find<CoupleConnector>()->IsEnabled(); }, 60 * 5));

    // Halfway between persons 0 and 2 and then 1.3 units up, to land clear of both.
    const Vec3 empty = At(0) + (At(2) - At(0)) * 0.5f + Vec3{0, 1.3f, 0};
    // The first line starts and ends on no person; the second starts on person 0 but ends on none.
    // Neither may cost a life or leave a copy behind.
    Draw(empty, empty + Vec3{0.5f, 0.5f, 0}, 30);
    Draw(At(0), empty, 30);
    EXPECT_EQ(Lvl().LifeCount(), 3);
    EXPECT_EQ(Lvl().GetCompletedHintCount(), 0);
    EXPECT_EQ(LineCopies(GetEngine()), 0);
    EXPECT_FALSE(manager->_coupleLine->Line()->IsEnabled()) << "the drag line hides";
    EXPECT_EQ(Count("LevelFail"), 0);
}

// --- Losing ----------------------------------------------------------------------------------------------

TEST_F(CoupleLoopTest, OutOfLivesLosesOnlyWhenTheSceneMayLose) {
    for (const bool canLose : {false, true}) {
        SCOPED_TRACE(canLose ? "can lose" : "cannot lose");
        Restart();
        // Both passes share one recorder, so the LevelFail counts below need it emptied first.
        recorder.events.clear();
        Begin();
        EXPECT_FALSE(manager->_canLose) << "the shipped scene never loses";
        // Set after Begin, because the scene brings its own value of false, checked just above.
        manager->_canLose = canLose;
        // The same wrong pair three times uses up the three lives, and the persons must be
        // connectable again before each new line.
        Draw(At(0), At(3), 20);
        Draw(At(0), At(3), 20);
        Draw(At(0), At(3));
        EXPECT_EQ(Lvl().LifeCount(), 0);
        if (!canLose) {
            Step(120);
            EXPECT_FALSE(Lvl().IsCompleted);
            // A fourth wrong pair at zero lives leaves the count at 0 and does not take it below.
            Draw(At(0), At(3), 60);
            EXPECT_EQ(Lvl().LifeCount(), 0);
            // Without the right to lose, the board stays playable at zero lives and can still be
            // won.
            WinAll();
            EXPECT_TRUE(StepUntil([&] { return Lvl().IsCompleted && Lvl().IsWin; }, 60));
            EXPECT_EQ(Count("LevelFail"), 0);
            continue;
        }
        // A loss is IsCompleted without IsWin, so IsCompleted alone does not tell how a level
        // ended.
        ASSERT_TRUE(Lvl().IsCompleted);
        EXPECT_FALSE(Lvl().IsWin);
        ASSERT_EQ(Count("LevelFail"), 1);
        const auto& fail = recorder.Last("LevelFail")->params;
        EXPECT_EQ(fail["levelNum"], kLevel);
        EXPECT_EQ(fail["sublevelNum"], 1);
        EXPECT_EQ(fail["levelMainType"], "match");
        EXPECT_EQ(fail["failReason"], "couple_lost");
        Step(static_cast<int>(0.95f / kFrame));
        EXPECT_EQ(HeaderScale(*manager), 1) << "the top views wait a second";
        EXPECT_LT(Fail().GroupAlpha(), 0.01f);
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Fail().ButtonsShown(); }, 60 * 5));
        EXPECT_EQ(HeaderScale(*manager), 0);
        EXPECT_TRUE(Fail()._actionButton->GetSceneObject().IsActiveInHierarchy());
        EXPECT_TRUE(Fail()._homeButton->GetSceneObject().IsActiveInHierarchy());
        // The sum is 0 only when neither event was sent: this loss goes straight to the retry and
        // home buttons.
        EXPECT_EQ(Count("UseRevive") + Count("DeclineRevive"), 0);
        // Behind the fail view the board takes no more lines.
        Draw(At(0), At(1), 30);
        EXPECT_EQ(Lvl().GetCompletedHintCount(), 0);
    }
}

// --- Winning ---------------------------------------------------------------------------------------------

TEST_F(CoupleLoopTest, AWinReportsTheLifeScoreThenShowsTheWinViewWithTheCoupleData) {
    Begin();
    // Known rewards replace those of the level, so the amounts checked later do not depend on its
    // data.
    Lvl().SetRewards({SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)});
    Draw(At(0), At(3), 60);
    WinAll();
    ASSERT_TRUE(Lvl().IsCompleted);
    ASSERT_EQ(Count("LevelComplete"), 1);
    const auto& done = recorder.Last("LevelComplete")->params;
    EXPECT_EQ(done["levelMainType"], "match");
    // The one wrong pair leaves 2 of 3 lives, and 2 / 3 of 100 rounds to 67.
    EXPECT_EQ(done["score"], 67);
    EXPECT_EQ(done["itemReward"]["hard_currency"], 40);
    EXPECT_EQ(Count("LevelStep"), 0);

    auto* hints = Find<HintView>();
    auto* confetti = manager->_confettiGO.Get();
    ASSERT_TRUE(StepUntil([&] { return confetti->IsActiveSelf(); }, 60 * 5));
    // By the time the confetti starts, the hints have faded and the header has shrunk away.
    EXPECT_LT(hints->GroupAlpha(), 0.01f);
    EXPECT_EQ(HeaderScale(*manager), 0);
    EXPECT_LT(Win().GroupAlpha(), 0.01f) << "the win view comes 0.6 s after the confetti";
    // The data is empty until the win view is given its result, so having a value marks the moment
    // it opens.
    ASSERT_TRUE(StepUntil([&] { return Win().Data().has_value(); }, 60));
    const WinResultData& data = *Win().Data();
    EXPECT_FALSE(data.IsDefaultMode);
    EXPECT_EQ(data.EventCurrencyReward, 0);
    EXPECT_EQ(data.HardCurrencySpawnCount, Root().CurrencyManager()->GetSpawnHardCurrencyCount(Lvl().Rewards()));
}

TEST_F(CoupleLoopTest, ContinueGrantsTheRewardsThenSavesTheNextLevelOnceAndGoesHome) {
    Begin();
    auto& wallet = *Root().CurrencyManager();
    Lvl().SetRewards({SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)});
    // Hammers are kept as town currency, which is why the 3 hammers are looked for there.
    const int coins = wallet.HardCurrency(), hammers = wallet.TownCurrency(), events = wallet.EventCurrency();
    // Starts from a tab other than home, so that the switch to nav_home can be seen.
    Root().SetMainMenuDefNavName("nav_skin");
    WinAll();
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Win().IsButtonShown(Win()._actionButton); }, 60 * 20));
    EXPECT_EQ(wallet.HardCurrency(), coins) << "nothing is granted while the result shows";
    // Three presses must grant once: 40 coins and not 120, and one level forward and not three.
    for (int i = 0; i < 3; ++i) Win()._actionButton->Press();
    // The post-win requests that come after the continue take nothing more either.
    Find<GameplayWinFlowHandler>()->RequestChallengeCallback.Invoke(1);
    EXPECT_EQ(Root().ProgressManager()->LevelNumber(), kLevel + 1);
    EXPECT_EQ(wallet.HardCurrency(), coins + 40);
    EXPECT_EQ(wallet.TownCurrency(), hammers + 3);
    EXPECT_EQ(wallet.EventCurrency(), events) << "no event currency";
    EXPECT_EQ(Root().MainMenuDefNavName(), "nav_home");
    // Read from disk with no step since the press, so progress has to be written in the press
    // itself and not on a later frame or at the scene change.
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(dir / engine::Prefs::kFileName));
    EXPECT_NE(prefs.dump().find("\"PrefKey_LevelLinear\":" + std::to_string(kLevel + 1)), std::string::npos) << "saved at once";
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
}

TEST_F(CoupleLoopTest, APostWinRequestIsTakenOnce) {
    Begin();
    auto& wallet = *Root().CurrencyManager();
    Lvl().SetRewards(std::vector<SimpleGameItem>{SimpleGameItem::Hammers(3)});
    const int hammers = wallet.TownCurrency();
    WinAll();
    ASSERT_TRUE(StepUntil([&] { return Win().Data().has_value(); }, 60 * 20));
    auto& flow = *Find<GameplayWinFlowHandler>();
    // Here a request comes before the continue, the reverse of the test above. Whichever is first
    // takes the win; the repeat and the button then grant nothing more.
    flow.RequestChallengeCallback.Invoke(1);
    flow.RequestChallengeCallback.Invoke(1);
    Win()._actionButton->Press();
    EXPECT_EQ(Root().ProgressManager()->LevelNumber(), kLevel + 1);
    EXPECT_EQ(wallet.TownCurrency(), hammers + 3);
}

TEST_F(CoupleLoopTest, TheDoubleRewardGrantsTheRewardsAgainAndCoinsOnlyWhenCoinsMayDouble) {
    for (const bool doubleCoins : {false, true}) {
        SCOPED_TRACE(doubleCoins ? "coin doubling on" : "coin doubling off");
        Restart();
        recorder.events.clear();
        // An ad that always fills, takes no time and is scripted to succeed, so that the double
        // button can show and pay out.
        Behave("ads", engine::Json{{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"ok"}}}}});
        auto& gm = StartCore();
        DataEditor::Economy::General->LevelCanDoubleCoins = doubleCoins;
        UseLevel(coupleloop::CoupleAsset(coupleloop::ThreeCouples()));
        Open();
        auto& wallet = *gm.CurrencyManager();
        Lvl().SetRewards({SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)});
        // The wait comes before the win, since the double button is expected as soon as the win
        // view shows its buttons.
        ASSERT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }));
        const int coins = wallet.HardCurrency(), hammers = wallet.TownCurrency(), events = wallet.EventCurrency();
        WinAll();
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Win().IsButtonShown(Win()._actionButton); }, 60 * 20));
        ASSERT_TRUE(Win().IsDoubleButtonShown());
        Win()._doubleButton->Press();
        StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
        Step(60);
        // The ad pays a second helping of the rewards: 3 hammers either way, but the 40 coins only
        // when coins may double. The event must report the same amount.
        EXPECT_EQ(wallet.HardCurrency() - coins, doubleCoins ? 40 : 0);
        EXPECT_EQ(wallet.TownCurrency() - hammers, 3);
        EXPECT_EQ(wallet.EventCurrency(), events);
        ASSERT_EQ(Count("UseDoubleLevelReward"), 1);
        EXPECT_EQ(recorder.Last("UseDoubleLevelReward")->params["itemReward"]["hard_currency"], doubleCoins ? 40 : 0);
        Win()._actionButton->Press();
        // Continue still pays the plain rewards on top: 40 + 40 = 80 coins with doubling, 0 + 40 =
        // 40 without, and 3 + 3 = 6 hammers in both cases.
        EXPECT_EQ(wallet.HardCurrency() - coins, doubleCoins ? 80 : 40);
        EXPECT_EQ(wallet.TownCurrency() - hammers, 6);
    }
}

// --- Retry and leaving -----------------------------------------------------------------------------------

TEST_F(CoupleLoopTest, ARetryNeedsNoEnergyAndBuildsAFreshLevelAfterTheStartReport) {
    std::vector<std::string> journal;
    auto& gm = Root();
    auto& haptics = gm.GetSceneObject().AddComponent<JournalHaptics>();
    // Haptics and analytics write to the same vector, so the test can check which came first and
    // not only that both happened.
    haptics.journal = &journal;
    gm._hapticManager = &haptics;
    JournalClient client;
    client.journal = &journal;
    Begin();
    gm.AnalyticManager()->AddClient(&client);
    EXPECT_EQ(Count("LevelStart"), 1);
    EXPECT_EQ(recorder.Last("LevelStart")->params["levelMainType"], "match");
    auto& energy = *gm.EnergyManager();
    energy.SetIsUseEnergySystem(true);
    // Spends all the energy with the system switched on; a retry that asked for energy could not
    // start now.
    ASSERT_TRUE(energy.RefreshAndUseEnergy(energy.CurrEnergy()));
    manager->_canLose = true;
    // Kept only to compare addresses and tell when the retry has put a new level in place; it is
    // not read through after that.
    CoupleLevel* lost = &Lvl();
    for (int i = 0; i < 3; ++i) Draw(At(0), At(3), 20);
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Fail().ButtonsShown(); }, 60 * 10));
    // Drops the entries from the lost round, so that the comparison below holds only what the
    // presses cause.
    journal.clear();
    Fail()._actionButton->Press();
    Fail()._actionButton->Press();
    EXPECT_EQ((std::vector<std::string>{"LevelStart", "haptic"}), journal) << "one retry, its report, then the haptic";
    // A different level alone is not enough: the entrance must also have ended before lines can be
    // drawn again.
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentLevel() && manager->CurrentLevel() != lost && Find<CoupleConnector>()->IsEnabled(); }, 60 * 10));
    EXPECT_EQ(Count("LevelStart"), 2);
    EXPECT_EQ(Lvl().LifeCount(), 3);
    EXPECT_EQ(Lvl().GetCompletedHintCount(), 0);
    EXPECT_EQ(HeaderScale(*manager), 1);
    EXPECT_LT(Fail().GroupAlpha(), 0.01f);

    // The fail view's home: the menu, then the haptic; no abandon report.
    for (int i = 0; i < 3; ++i) Draw(At(0), At(3), 20);
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Fail().ButtonsShown(); }, 60 * 10));
    journal.clear();
    Fail()._homeButton->Press();
    EXPECT_EQ((std::vector<std::string>{"haptic"}), journal);
    EXPECT_EQ(Count("LevelAbandoned"), 0);
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 10));
}

TEST_F(CoupleLoopTest, QuitShowsTheReturnInterstitialReportsTheAbandonAndGoesHome) {
    Behave("ads", engine::Json{{"fill", "always"}, {"duration_s", 0}});
    auto& gm = Begin();
    gm.EnergyManager()->SetIsUseEnergySystem(false);
    // The interstitial has its own conditions, which may need time to pass; up to 120 s of steps
    // are allowed for them.
    ASSERT_TRUE(StepUntil([&] { return gm.IsIntAdShowable(GameplayMode::Default, kLevel); }, 60 * 120));
    manager->_homeButton->Press();
    // Checked with no step in between, so the abandon is reported by the press itself, before the
    // ad or the change of scene.
    ASSERT_EQ(Count("LevelAbandoned"), 1);
    EXPECT_EQ(recorder.Last("LevelAbandoned")->params["levelMainType"], "match");
    StepUntil([] { return sdk::ads::AdMediation::Current().IsShowing(); }, 60);
    EXPECT_EQ(gm.IntAdManager()->CurrentPlacement(), "game_return");
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 20));
}

TEST_F(CoupleLoopTest, TheGameBannerFollowsThePlacementAndTheGate) {
    StartCore();
    UseLevel(coupleloop::CoupleAsset(coupleloop::ThreeCouples()));
    BannerAdManager& banner = *Root().BannerAdManager();
    Open();
    EXPECT_TRUE(banner.IsShow());
    EXPECT_EQ(banner.CurrentPlacement(), "game");
    // Moves the banner's first level one past the current one. The banner already on show is
    // judged again when the retry starts a level, and is then hidden.
    banner._startLevelNumber = kLevel + 1;
    manager->_canLose = true;
    for (int i = 0; i < 3; ++i) Draw(At(0), At(3), 20);
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Fail().ButtonsShown(); }, 60 * 10));
    Fail()._actionButton->Press();
    ASSERT_TRUE(StepUntil([&] { return Find<CoupleConnector>()->IsEnabled(); }, 60 * 10));
    EXPECT_FALSE(banner.IsShow());
}

// --- Entrance --------------------------------------------------------------------------------------------

TEST_F(CoupleLoopTest, TheEntrancePopsTheBannerLiftsItDropsTheCluesThenHandsOverTheBoard) {
    StartCore();
    UseLevel(coupleloop::CoupleAsset(coupleloop::ThreeCouples()));
    LoadScene();
    ASSERT_TRUE(StepUntil([&] { return Find<GameplayCoupleManager>() && Find<GameplayCoupleManager>()->CurrentLevel(); }));
    manager = Find<GameplayCoupleManager>();
    auto* entrancer = Find<CoupleGameplayEntrancer>();
    auto& bannerRect = *entrancer->_bannerRectTransform;
    auto& content = *entrancer->_hintContentRectTransform;
    // The starting pose must be in place as soon as the level exists: banner low and at scale 0,
    // clues 320 units up, persons at scale 0.
    EXPECT_EQ(bannerRect.GetAnchoredPosition().y, -310);
    EXPECT_EQ(bannerRect.GetLocalScale().x, 0);
    EXPECT_EQ(content.GetAnchoredPosition().y, 320);
    EXPECT_EQ(P(0).GetTransform().GetLocalScale().x, 0);
    // The curtain lifts first; then the banner grows past its size, settles, rests and lifts.
    float maxY = 0;
    int frames = 0;
    // The connector being enabled marks the end of the entrance. The limit of 600 frames, or 10 s,
    // keeps a stuck entrance from hanging the test.
    while (!Find<CoupleConnector>()->IsEnabled() && frames < 600) {
        Step();
        ++frames;
        maxY = std::max(maxY, bannerRect.GetLocalScale().y);
    }
    // The peak may fall between two frames, so the largest sampled scale is compared with some
    // room.
    EXPECT_NEAR(maxY, 1.5f, 0.05f);
    EXPECT_EQ(bannerRect.GetAnchoredPosition().y, 145);
    EXPECT_EQ(bannerRect.GetLocalScale().x, 1);
    EXPECT_EQ(content.GetAnchoredPosition().y, 0);
    EXPECT_NEAR(P(0).GetTransform().GetLocalScale().x, 1, 1e-3f);
    // Banner 0.35 + 0.25 + 0.3 + 0.4 (the persons' 0.5-0.7 s run with it) + the clues' 0.5 s after the curtain.
    EXPECT_GE(frames * kFrame, 0.35f + 0.25f + 0.3f + 0.4f + 0.5f);
}

TEST_F(CoupleLoopTest, TheTutorialHandShowsWhenTheBoardIsReadyAndGoesAtTheFirstMatch) {
    auto record = coupleloop::ThreeCouples();
    record.tutorial = true;
    record.tutorialTexts = {{"couple.tutorial.title", "Find the couples!", "UI"}};
    Begin(record);
    // The cast gives null for a plain couple level, so this checks that the record's tutorial flag
    // chose the tutorial type.
    auto* tutorial = dynamic_cast<CoupleTutorialLevel*>(&Lvl());
    ASSERT_NE(tutorial, nullptr);
    ASSERT_FALSE(tutorial->_tutorialGOs.empty());
    EXPECT_TRUE(tutorial->_tutorialGOs.front()->IsActiveSelf());
    Pair(0, 1);
    EXPECT_FALSE(tutorial->_tutorialGOs.front()->IsActiveSelf());
}

// --- Bad input -------------------------------------------------------------------------------------------

TEST_F(CoupleLoopTest, ALevelThatCannotBePlayedGoesBackToTheMenu) {
    struct Case {
        const char* name;
        std::shared_ptr<LevelAsset> asset;
    };
    auto empty = coupleloop::CoupleAsset(coupleloop::ThreeCouples());
    // The template builds nothing, so the asset itself loads but no couple level can be found in
    // it.
    empty->prefab.build = [](engine::SceneObject&) {};
    for (const Case& c : {Case{"a template without a couple level", empty}, Case{"a refused couple level", nullptr}}) {
        SCOPED_TRACE(c.name);
        Restart();
        StartCore();
        // A null asset marks the refused case, which is set up by hand with a loader that returns
        // null and a table whose Match entry names it.
        if (c.asset) {
            UseLevel(c.asset);
        } else {
            // As a couple level the content check refuses: its loader gives nothing.
            GetEngine().GetAssets().Add<LevelAsset>("RefusedCoupleLevel", []() -> std::shared_ptr<LevelAsset> { return nullptr; });
            Root().ProgressManager()->SetLevelNumber(kLevel, false);
            ProgressLevelHandler table;
            table._ftueLevelsData.push_back(ProgressLevelData(ProgressNodeType::Match, "RefusedCoupleLevel", 0, 0, false, 0, 0, 1));
            Root().ProgressManager()->SetTable(ProgressionMode::Normal, table);
        }
        // Capture has to start before the scene loads, as the message is logged on the way back to
        // the menu.
        engine::LogCapture log;
        LoadScene();
        EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainMenuScene"; }, 60 * 40));
        EXPECT_TRUE(log.Contains("cannot be played")) << c.name;
    }
}

// A main level's entry opened in the couple scene loads that level's own scene.
TEST_F(CoupleLoopTest, AFamilyTreeLevelLoadsItsOwnScene) {
    StartCore();
    auto asset = std::make_shared<LevelAsset>();
    // The asset is given a scene name and no couple template; the name is what sends the game on
    // to the other scene.
    asset->sceneName = "OtherLevelScene";
    GetEngine().GetRegistry().AddScene("OtherLevelScene", [](engine::Scene&) { engine::SceneObject::Create("Other"); });
    UseLevel(asset);
    LoadScene();
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "OtherLevelScene"; }, 60 * 10));
    // The couple scene must hand over before it reports a start; otherwise this level would be
    // counted as a couple level too.
    EXPECT_EQ(Count("LevelStart"), 0);
}

}  // namespace
