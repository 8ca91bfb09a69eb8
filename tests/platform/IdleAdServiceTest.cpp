/*
 * Checks the break that appears when the player gives no input for a while, first with a bare
 * IdleAdService and QuickBreakService, then inside the started game root. The idle service waits
 * for a first input, counts time that no source has paused, and asks the quick-break service for a
 * break, which announces itself with true and ends with false. Tests collect those values in a
 * list and step frames, 60 to a second, around the expected moment. The record must be in the
 * quick-break service before Initialize, which reads the idle time and stays off without one. The
 * second fixture adds the root's pause events, the window, the reward and the interstitial.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "foundation/config/EconomySchema.h"
#include "game/manager/RootFixture.h"
#include "platform/AppOpenAdManager.h"
#include "platform/IAPManager.h"
#include "platform/IntAdManager.h"
#include "platform/RVAdManager.h"
#include "platform/IdleAdService.h"
#include "platform/QuickBreakService.h"
#include "platform/QuickBreakWindow.h"
#include "game/GameShopManager.h"
#include "game/GameCurrencyManager.h"
#include "game/progress/GameProgressManager.h"
#include "support/ScreenShot.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "support/GameEngineFixture.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

// The idle quick break on its own: a quick-break record, no window, a tap to wake the check.
class IdleAdServiceTest : public testsupport::GameEngineFixture {
protected:
    // Call it once per test: a further call would add another listener, and a single break would
    // then push its values twice. It also has to come before Initialize, which needs both the
    // record and the service pointer set here.
    void Configure(int idleTime, bool idleInLevel) {
        auto record = std::make_shared<config::QuickBreakConfig>();
        record->IdleTime = idleTime;
        record->IdleInLevel = idleInLevel;
        record->ShowTime = 1;
        record->MaxShow = -1;
        quickBreak.SetQuickBreakData(record);
        // With no window the break still runs its ShowTime of 1 s and announces its start and end.
        quickBreak.windowSource = [] { return nullptr; };
        quickBreak.ShowQuickBreak.Add(quickBreak, [this](bool on) { shows.push_back(on); });
        idle.quickBreakService = &quickBreak;
    }
    void Tap() {
        engine::Input& input = GetEngine().Module<engine::Input>();
        // The tap is scripted for the coming frame, so it takes effect only through the steps that
        // follow.
        input.Script().Tap(input.NextFrame(), {10, 10});
        Step(2);
    }
    // Declared before idle because members are destroyed in reverse order: idle holds a pointer to
    // quickBreak and so goes first.
    QuickBreakService quickBreak;
    IdleAdService idle;
    std::vector<bool> shows;
};

TEST_F(IdleAdServiceTest, AfterTheIdleTimeWithoutInputTheQuickBreakShowsAndEnds) {
    Configure(2, false);
    idle.Initialize();
    EXPECT_TRUE(idle.WaitForKey);
    // More than 3 s, well past the idle time of 2 s, so a count that began without input would
    // have fired here.
    Step(200);
    EXPECT_TRUE(shows.empty()) << "nothing counts before the first input";
    Tap();
    EXPECT_FALSE(idle.WaitForKey);
    Step(100);  // 1.7 s
    EXPECT_TRUE(shows.empty());
    // With the 2 steps of Tap this makes 132 steps, or 2.2 s: the 2 s are over, but the break of 1
    // s is not, so just true is expected.
    Step(30);
    EXPECT_EQ(shows, std::vector<bool>{true});
    // Brings the total to 202 steps. The break began near step 120 and lasts about 60, so its end
    // has been announced by now.
    Step(70);
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));
    EXPECT_EQ(quickBreak.QuickBreaksShown(), 1);
}

TEST_F(IdleAdServiceTest, NoIdleTimeOrAPlayedLevelNeverFires) {
    Configure(0, false);
    idle.Initialize();
    EXPECT_FALSE(idle.IsInitialized());
    EXPECT_FALSE(idle.IsChecking());

    IdleAdService inLevel;
    inLevel.quickBreakService = &quickBreak;
    // Works on a copy, so the record already handed to the service is not changed under it.
    auto record = std::make_shared<config::QuickBreakConfig>(*quickBreak.GetQuickBreakData());
    record->IdleTime = 1;
    quickBreak.SetQuickBreakData(record);
    // The flag is static and so shared by every idle service, which is why the test sets it back
    // itself further down.
    IdleAdService::SetInLevel(true);
    inLevel.Initialize();
    Tap();
    // Five seconds against an idle time of 1 s: the level alone holds the break back, as
    // IdleInLevel is false.
    Step(300);
    EXPECT_TRUE(shows.empty());
    IdleAdService::SetInLevel(false);
    // Room for the 1 s of idle time but not for the end of the break that follows, so the list
    // holds a single true.
    Step(70);
    EXPECT_EQ(shows, std::vector<bool>{true});
}

// Without a record the check stays off and says so; a later call, once the record is there, starts it.
TEST_F(IdleAdServiceTest, WithoutARecordItStaysOffAndALaterCallTriesAgain) {
    idle.quickBreakService = &quickBreak;
    ASSERT_EQ(quickBreak.GetQuickBreakData(), nullptr);
    engine::LogCapture log;
    idle.Initialize();
    EXPECT_FALSE(idle.IsInitialized());
    EXPECT_TRUE(log.Contains("stays off"));
    Configure(1, false);
    // The failed first call must not count as done, or this second one would have no effect.
    idle.Initialize();
    EXPECT_TRUE(idle.IsInitialized());
    Tap();
    Step(70);
    EXPECT_EQ(shows, std::vector<bool>{true});
}

TEST_F(IdleAdServiceTest, APauseHoldsTheIdleTimeUntilEverySourceLetsGo) {
    Configure(1, false);
    idle.Initialize();
    Tap();
    // SetPause returns a task, and Forget lets it run on without being awaited. Pauses are kept by
    // source name, so these two stand side by side.
    idle.SetPause(true, "Interstitial").Forget();
    idle.SetPause(true, "OnFocus").Forget();
    Step(120);
    idle.SetPause(false, "Interstitial").Forget();
    // Two seconds with one source released and one still holding: twice the idle time, and still
    // no break.
    Step(120);
    EXPECT_TRUE(shows.empty());
    idle.SetPause(false, "OnFocus").Forget();
    // One frame for the resume and about 60 for the idle time fit into these 70 steps.
    Step(70);
    EXPECT_EQ(shows, std::vector<bool>{true});
}

// A resume lands one frame after the request, and a pause of the same source in that frame cancels it.
TEST_F(IdleAdServiceTest, AResumeLandsAFrameLaterAndYieldsToALaterPauseOfItsSource) {
    // Pausing works without Initialize, and it takes hold inside the call, before any step.
    idle.SetPause(true, "PlatformLogin").Forget();
    EXPECT_TRUE(idle.IsPausedBy("PlatformLogin"));
    idle.SetPause(false, "PlatformLogin").Forget();
    EXPECT_TRUE(idle.IsPaused());
    Step();
    EXPECT_FALSE(idle.IsPaused());
    // Pause, resume and pause within one frame: the resume is still pending when the second pause
    // arrives, and must not lift it. The three steps give it ample time to land if it were going
    // to.
    idle.SetPause(true, "PlatformLogin").Forget();
    idle.SetPause(false, "PlatformLogin").Forget();
    idle.SetPause(true, "PlatformLogin").Forget();
    Step(3);
    EXPECT_TRUE(idle.IsPausedBy("PlatformLogin"));
}

// The override stands for one break of either kind; the record holds before and after it. Both kinds count
// against MaxShow.
TEST_F(IdleAdServiceTest, TheOverrideHoldsForOneBreakThenTheRecordAgain) {
    Configure(5, false);
    auto record = std::make_shared<config::QuickBreakConfig>(*quickBreak.GetQuickBreakData());
    record->PeoplePlaced = 10;
    record->CoinReward = 5;
    record->MaxShow = 2;
    quickBreak.SetQuickBreakData(record);
    // Takes the interstitial's own conditions out of play, so that the people count and MaxShow
    // decide the answers below.
    quickBreak.interstitialGate = [](int) { return true; };
    EXPECT_FALSE(quickBreak.CanShowQuickBreak(2));

    // The first argument lowers the people needed from 10 to 2, the second makes the reward 50
    // coins, and the fifth sets ShowTime to 3, as the next checks read back.
    ASSERT_TRUE(quickBreak.OverrideData().Override(2, 50, 0, -1, 3, 9));
    EXPECT_FALSE(quickBreak.OverrideData().Override(1, 1, 1, 1, 1, 1)) << "only the first override counts";
    EXPECT_TRUE(quickBreak.CanShowQuickBreak(2));
    EXPECT_EQ(quickBreak.GetQuickBreakData()->CoinReward, 50);
    EXPECT_EQ(quickBreak.GetQuickBreakData()->ShowTime, 3);
    // The end announcement, not the start, drops the override. The reward is paid from the record
    // in force during the break, so it has to stay at 50 until then.
    quickBreak.ShowQuickBreak.Invoke(true);
    quickBreak.IncrementShown();
    EXPECT_EQ(quickBreak.GetQuickBreakData()->CoinReward, 50) << "the whole break, its reward included";
    quickBreak.ShowQuickBreak.Invoke(false);

    EXPECT_FALSE(quickBreak.CanShowQuickBreak(2));
    EXPECT_EQ(quickBreak.GetQuickBreakData()->CoinReward, 5);
    EXPECT_TRUE(quickBreak.CanShowQuickBreak(10)) << "one break of two shown";
    // The second break counted: 2 of 2 are used up, so even 10 people no longer bring one.
    quickBreak.IncrementShown();
    EXPECT_FALSE(quickBreak.CanShowQuickBreak(10));
    EXPECT_EQ(record->CoinReward, 5) << "the configuration's record is never written";
}

// The game manager's own idle check, started with the shipped quick-break record (30 s).
class IdleAdPausesTest : public RootTest {
protected:
    // A quick break whose frame the scene object `owner` owns.
    static engine::Task<> OpenFor(engine::TaskOwner, QuickBreakService* service, bool reward) {
        // The inner task is a local of this coroutine and so lives in its frame. When the owner is
        // destroyed, the frame and the running break go together.
        auto open = service->OpenQuickBreak(reward);
        co_await open;
    }
    // Hides the base class's Started, so the call inside must name RootTest or it would call
    // itself. The service returned is the one the root has already initialised; tests here do not
    // initialise it again.
    IdleAdService& Started() {
        auto& gm = RootTest::Started();
        EXPECT_TRUE(gm.IdleAdService() && gm.IdleAdService()->IsInitialized());
        return *gm.IdleAdService();
    }
    void Tap() {
        engine::Input& input = GetEngine().Module<engine::Input>();
        input.Script().Tap(input.NextFrame(), {10, 10});
        Step(2);
    }
};

TEST_F(IdleAdPausesTest, FocusAdvertisementsAndPurchasesPauseTheIdleCheckUntilDisposed) {
    IdleAdService& idle = Started();
    auto& gm = Root();
    IntAdManager& interstitial = *gm.IntAdManager();
    RVAdManager& rewarded = *gm.RVAdManager();
    AppOpenAdManager& appOpen = *gm.AppOpenAdManager();
    const sdk::ads::AdInfo info;
    struct Case {
        const char* from;
        std::function<void()> start, end;
    };
    // An interstitial has two ways to end, closing and failing to show, and both must release the
    // pause, or a failed one would hold the idle check for good. The purchase start is sent with a
    // null product, so its listener must cope with that.
    const std::vector<Case> cases{
        {"OnFocus", [&] { GetEngine().GetApplication().NotifyFocus(false); }, [&] { GetEngine().GetApplication().NotifyFocus(true); }},
        {"Interstitial", [&] { interstitial.GlobalStartCallback.Invoke(&interstitial); }, [&] { interstitial.GlobalEndCallback.Invoke(&interstitial, info); }},
        {"Interstitial", [&] { interstitial.GlobalStartCallback.Invoke(&interstitial); }, [&] { interstitial.GlobalShowFailCallback.Invoke(&interstitial, info); }},
        {"Rewarded", [&] { rewarded.GlobalShowCallback.Invoke(&rewarded, info); }, [&] { rewarded.GlobalEndCallback.Invoke(&rewarded, info); }},
        {"AppResume", [&] { appOpen.GlobalStartCallback.Invoke(&appOpen); }, [&] { appOpen.GlobalShowFailCallback.Invoke(&appOpen, info); }},
        {"Purchase", [&] { IAPManager::OnPurchaseStart().Invoke(nullptr); }, [&] { IAPManager::OnPurchaseFailure().Invoke({}); }},
    };
    for (const auto& c : cases) {
        c.start();
        EXPECT_TRUE(idle.IsPausedBy(c.from)) << c.from;
        c.end();
        Step();  // a resume lands one frame later
        // Asks about any source, not just this one, so that a pause left over from one case cannot
        // leak into the next.
        EXPECT_FALSE(idle.IsPaused()) << c.from;
    }
    idle.Dispose();
    // The starts are sent again without their ends: after Dispose there must be nothing left that
    // listens.
    for (const auto& c : cases) {
        c.start();
        EXPECT_FALSE(idle.IsPaused()) << c.from << " after Dispose";
    }
}

// An idle check switched off by its record takes none of the root's pause events.
TEST_F(IdleAdPausesTest, NoIdleTimeSubscribesNothing) {
    auto& gm = RootTest::Started();
    QuickBreakService off;
    auto record = std::make_shared<config::QuickBreakConfig>(*gm.QuickBreakService()->GetQuickBreakData());
    record->IdleTime = 0;
    off.SetQuickBreakData(record);
    IdleAdService idle;
    idle.quickBreakService = &off;
    // Taken after the root has started, so its own listeners are included and just a change made
    // by Initialize would show.
    const size_t focus = gm.AppFocus.Count(), interstitial = gm.IntAdManager()->GlobalStartCallback.Count(),
                 purchase = IAPManager::OnPurchaseStart().Count();
    idle.Initialize();
    EXPECT_FALSE(idle.IsInitialized());
    EXPECT_FALSE(idle.IsChecking());
    EXPECT_EQ(gm.AppFocus.Count(), focus);
    EXPECT_EQ(gm.IntAdManager()->GlobalStartCallback.Count(), interstitial);
    EXPECT_EQ(IAPManager::OnPurchaseStart().Count(), purchase);
}

// A break whose task ends under it (its level scene unloaded) takes its window away at once; one that runs to
// its end hides it by animation. The window shows the reward line only for a gameplay break with coins.
TEST_F(IdleAdPausesTest, TheWindowHidesWhenItsBreakEndsUnderIt) {
    // Set before the root starts, as the picture comparison below needs something to draw into.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& gm = RootTest::Started();
    QuickBreakService& service = *gm.QuickBreakService();
    QuickBreakWindow& window = *gm.QuickBreakWindow();
    // All three conditions have to hold, so a window that is still fading but already lets taps
    // through counts as hidden.
    auto shown = [&] {
        auto* group = window.GetSceneObject().GetComponent<engine::CanvasGroup>();
        return window.GetSceneObject().IsActiveInHierarchy() && group && group->GetBlocksRaycasts() && group->GetAlpha() > 0;
    };
    for (bool reward : {true, false}) {
        SCOPED_TRACE(reward);
        auto& level = engine::SceneObject::Create("Level");
        OpenFor(level, &service, reward).Forget();
        Step(40);
        ASSERT_TRUE(shown());
        EXPECT_EQ(window.RewardAmount() > 0, reward);
        testsupport::ExpectShot(GetEngine(), dir, reward ? "kinloom_quick_break_reward.png" : "kinloom_quick_break.png");
        engine::Destroy(level);
        // Two frames leave no time for a fade, which tells the immediate hiding from the animated
        // one.
        Step(2);
        EXPECT_FALSE(shown());
    }
    // Run to its end, it hides after ShowTime seconds.
    auto& level = engine::SceneObject::Create("Level");
    OpenFor(level, &service, false).Forget();
    Step(40);
    ASSERT_TRUE(shown());
    // ShowTime in steps plus a second for the hiding animation; a ShowTime of 3 would give 240
    // steps.
    Step(60 * service.GetQuickBreakData()->ShowTime + 60);
    EXPECT_FALSE(shown());
}

// A gameplay break of a record without coins shows no reward line and pays nothing; with coins it pays them.
TEST_F(IdleAdPausesTest, TheRewardLineAndThePaymentFollowTheRecordsCoins) {
    auto& gm = RootTest::Started();
    QuickBreakService& service = *gm.QuickBreakService();
    auto record = std::make_shared<config::QuickBreakConfig>(*service.GetQuickBreakData());
    for (int coinReward : {0, 20}) {
        SCOPED_TRACE(coinReward);
        record->CoinReward = coinReward;
        service.SetQuickBreakData(record);
        // Read again in every round, because the balance is compared with what it was just before
        // this round's payment.
        const int coins = gm.CurrencyManager()->HardCurrency();
        auto& level = engine::SceneObject::Create("Level");
        OpenFor(level, &service, true).Forget();
        Step(2);
        EXPECT_EQ(gm.QuickBreakWindow()->RewardAmount(), coinReward);
        // Called directly, since the break is cut short here and does not reach its end by itself.
        service.GiveReward();
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + coinReward);
        engine::Destroy(level);
        Step(2);
    }
}

// The shipped 30 s in the menu: the notice without its reward line for ShowTime seconds, then the idle
// placement's interstitial, and the break ends once it has closed. No-ads bought later ends the check within
// a frame.
TEST_F(IdleAdPausesTest, TheIdleBreakShowsTheNoticeThenItsInterstitialAndNoAdsEndsTheCheck) {
    Behave("ads", {{"fill", "always"}, {"duration_s", 1}});
    IdleAdService& idle = Started();
    auto& gm = Root();
    std::vector<bool> shows;
    gm.QuickBreakService()->ShowQuickBreak.Add(gm, [&](bool on) { shows.push_back(on); });
    auto* group = gm.QuickBreakWindow()->GetSceneObject().GetComponent<engine::CanvasGroup>();
    gm.ProgressManager()->SetLevelNumber(7, true);  // interstitials from level 6
    Tap();
    // With the steps of Tap this stops just short of the shipped 30 s; the wait below then allows
    // 2 s more for the break to begin.
    Step(60 * 29);
    EXPECT_TRUE(shows.empty());
    ASSERT_TRUE(StepUntil([&] { return !shows.empty(); }, 120));
    Step(30);
    EXPECT_TRUE(group->GetBlocksRaycasts());
    EXPECT_EQ(gm.QuickBreakWindow()->RewardAmount(), 0);
    EXPECT_NE(gm.IntAdManager()->CurrentPlacement(), "quick_break_idle") << "not before the notice has had its time";
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return gm.IntAdManager()->CurrentPlacement() == "quick_break_idle"; }, 60 * 6));
    // The notice has given up the screen by the time the interstitial is requested, though the
    // break itself goes on.
    EXPECT_FALSE(group->GetBlocksRaycasts());
    // Half a second, shorter than the advertisement's 1 s, so the end of the break must not have
    // been announced yet.
    Step(30);
    EXPECT_EQ(shows, std::vector<bool>{true}) << "the break lasts while its 1 s interstitial is up";
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return shows.size() == 2; }, 60 * 10)) << "after the offers that follow it";
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));

    gm.ShopManager()->SetNoAds(true, true);
    Step(2);
    EXPECT_FALSE(idle.IsChecking());
}

TEST_F(IdleAdPausesTest, IdleTimeAddsUpThroughTheInterstitialStartCooldownAndFiresWhenItEnds) {
    IdleAdService& idle = Started();
    std::vector<bool> shows;
    Root().QuickBreakService()->ShowQuickBreak.Add(Root(), [&](bool on) { shows.push_back(on); });
    auto& prefs = engine::Prefs::Current();
    const int64_t now = engine::DateTime::UtcNow().ToUnixSeconds();
    // Makes this moment the first login, which starts the cooldown the next check relies on.
    prefs.SetString(IntAdManager::kFirstLoginTimeKey, std::to_string(now));  // the first hour holds interstitials back
    Tap();
    ASSERT_TRUE(Root().IntAdManager()->IsStartCooldown());
    Step(60 * 31);
    EXPECT_TRUE(shows.empty());
    EXPECT_LT(idle.TimeUntilIdle(), 0) << "the idle time kept counting";
    // Two hours back is 7200 s, beyond the hour of 3600 s, so the cooldown is over. The break then
    // comes within 2 frames instead of after another 30 s, because the idle time had already run
    // out.
    prefs.SetString(IntAdManager::kFirstLoginTimeKey, std::to_string(now - 2 * 3600));
    Step(2);
    EXPECT_EQ(shows, std::vector<bool>{true});
}

}  // namespace
