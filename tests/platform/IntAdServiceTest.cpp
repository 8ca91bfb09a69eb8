/*
 * Checks when an interstitial may be shown, what a shown one counts and announces, and what the ad
 * services report to analytics. The fixture puts in its own clock and ad settings, loads the
 * global scope and waits for a filled interstitial, so that tests begin with an ad ready. Time for
 * the cooldown is moved by hand, while loading, showing and closing take real steps of the engine.
 * Ads of both kinds run through one shared mediation, so a request made while another ad is up is
 * refused.
 */
#include <gtest/gtest.h>

#include "../app/TestScenes.h"
#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "app/signals/IntAdStartedSignal.h"
#include "engine/DateTime.h"
#include "engine/MessageBus.h"
#include "game/manager/RootFixture.h"
#include "platform/IntAdService.h"
#include "platform/RvAdService.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/core/SdkSettings.h"
#include "support/GameEngineFixture.h"

namespace {

using namespace kinloom;

// The run's interstitial service in the global scope, with ads that fill and a device clock the test moves.
class IntAdServiceTest : public testsupport::GameEngineFixture {
protected:
    // The clock and the ad settings are in place before the scope is loaded and the mediation
    // starts, so nothing in the start-up runs without them. EXPECT_TRUE is used since gtest's
    // ASSERT macros return a value-less result, which a constructor does not allow.
    IntAdServiceTest() {
        engine::Clock::SetGame(&clock);
        sdk::SdkSettings::Current().SetSection("ads", {{"fill", "always"}, {"duration_s", 0}});
        global = apptest::LoadTestBootAlone(GetEngine().GetRegistry());
        sdk::ads::AdMediation::Current().InitializeSdk();
        EXPECT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsInterstitialReady(); }));
    }
    // The clock is a member and dies with the fixture, so the process-wide pointer to it has to be
    // cleared first.
    ~IntAdServiceTest() override { engine::Clock::SetGame(nullptr); }

    IntAdService& Ads() { return global->Resolve<IntAdService>(); }

    engine::ManualClock clock{engine::Clock::System().UtcNow()};
    engine::di::LifetimeScope* global = nullptr;
};

TEST_F(IntAdServiceTest, ShowableByNoAdsLevelAndCooldown) {
    auto& progress = global->Resolve<ProgressService>();
    auto& product = global->Resolve<ProductService>();
    auto& currency = global->Resolve<CurrencyService>();
    const GameplayMode D = GameplayMode::Default, S = GameplayMode::StoryClassic;
    struct Case {
        const char* name;
        GameplayMode mode;
        int completed, current;
        bool noAds, cooldown;
        bool expected;
    };
    // The first two cases show which level counts: 6 completed with 1 current passes, 5 completed
    // with 9 current does not, so the argument decides and not the stored progress.
    for (const Case& c : {
             Case{"at the unlock level", D, 6, 1, false, false, true},
             Case{"below it", D, 5, 9, false, false, false},
             // The shipped IntCDDefaultsOnly lets the other modes through at once.
             Case{"a story, below the unlock level and in the cooldown", S, 1, 1, false, true, true},
             Case{"a story under no-ads", S, 9, 9, true, false, false},
             Case{"in the cooldown after a play", D, 9, 9, false, true, false},
             Case{"no-ads bought", D, 9, 9, true, false, false},
         }) {
        product.SetNoAds(c.noAds, false);
        progress.SetLevelNumber(c.current, false);
        // Moves past a cooldown left by the case before. It has to come ahead of RecordPlay, or
        // the cooldown this case asks for would be over as well.
        clock.Advance(engine::TimeSpan::FromSeconds(1000));
        if (c.cooldown) Ads().RecordPlay();
        EXPECT_EQ(Ads().IsIntAdShowable(c.mode, c.completed), c.expected) << c.name;
    }
    // The last case left no-ads on. With it off, level 9 and no cooldown, the temporary days are
    // the one thing that can refuse.
    product.SetNoAds(false, false);
    currency.AddTemporaryNoAdsDays(1);
    EXPECT_FALSE(Ads().IsIntAdShowable(D, 9)) << "temporary no-ads";
}

// The hidden callback waits for the advertisement to close, so what the caller opens next comes after it; a
// refused request calls it at once.
TEST_F(IntAdServiceTest, ShowCountsAnnouncesAndCallsBackWhenTheAdIsOver) {
    // Replaces the fixture's duration of 0, so that there is time between showing and closing in
    // which to look.
    sdk::SdkSettings::Current().SetSection("ads", {{"fill", "always"}, {"duration_s", 1}});
    int started = 0;
    auto sub = engine::MessageBus::Current().Subscribe<IntAdStartedSignal>([&](const IntAdStartedSignal&) { ++started; });
    const int watched = RuntimeData::GameplayStats().MonetizationData.InterWatched;
    int hidden = 0, refused = 0;
    EXPECT_TRUE(Ads().Show("game_win", [&] { ++hidden; }));
    EXPECT_EQ(hidden, 0) << "not before the advertisement is over";
    // The signal, the placement and the count are all set inside Show, before a single step; the
    // cooldown follows later, once the advertisement is on screen.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Ads().CurrentPlacement(), "game_win");
    EXPECT_EQ(RuntimeData::GameplayStats().MonetizationData.InterWatched, watched + 1);
    EXPECT_FALSE(Ads().IsCooldown());
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdMediation::Current().IsShowing(); }, 30));
    EXPECT_TRUE(StepUntil([&] { return Ads().IsCooldown(); }, 30)) << "a shown interstitial restarts the cooldown";

    // A second request while the first is up is refused: its caller goes on at once, the first waits.
    EXPECT_FALSE(Ads().Show("game_lose", [&] { ++refused; }));
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(hidden, 0) << "the advertisement is still on screen";
    ASSERT_TRUE(StepUntil([&] { return hidden == 1; }, 60 * 5));
    EXPECT_FALSE(sdk::ads::AdMediation::Current().IsShowing());
    // Extra steps after the close, in which a callback called a second time would raise the sum
    // above 2.
    Step(10);
    EXPECT_EQ(hidden + refused, 2) << "each once";
}

// Both services report their own ads: display with placement, count and network, display failure, and one
// revenue per ad on screen; nothing for a load, a close or a click.
TEST_F(IntAdServiceTest, BothServicesReportDisplaysFailuresAndRevenue) {
    RecordingClient recorder;
    global->Resolve<AnalyticService>().AddClient(&recorder);
    auto count = [&](const std::string& name) {
        return std::count_if(recorder.events.begin(), recorder.events.end(), [&](const AnalyticEvent& e) { return e.name == name; });
    };
    // One script serves both kinds of ad in the order of the requests: the game_win interstitial
    // and the revive ad succeed, and the game_lose interstitial fails to display.
    sdk::SdkSettings::Current().SetSection("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"ok", "ok", "display_failed"}}}}});
    auto& layer = sdk::ads::AdLayer::Current();
    // Waits for both kinds to be loaded and none to be showing, since a request that overlaps
    // another ad would be refused and the script would fall out of step.
    auto idle = [&] { return !sdk::ads::AdMediation::Current().IsShowing() && layer.IsInterstitialReady() && layer.IsRewardedReady(); };
    auto& rv = global->Resolve<RvAdService>();
    ASSERT_TRUE(StepUntil(idle));
    ASSERT_TRUE(Ads().Show("game_win"));
    ASSERT_TRUE(StepUntil(idle));
    ASSERT_TRUE(rv.Show("revive", [] {}));
    ASSERT_TRUE(StepUntil(idle));
    ASSERT_TRUE(Ads().Show("game_lose"));
    ASSERT_TRUE(StepUntil([&] { return count("InterstitialShowFail") == 1; }));
    Step(10);

    ASSERT_EQ(count("InterstitialShow"), 1);
    EXPECT_EQ(recorder.Last("InterstitialShow")->params,
              (engine::Json{{"placement", "game_win"}, {"showCount", 1}, {"networkName", "local"}}));
    ASSERT_EQ(count("RVShow"), 1);
    EXPECT_EQ(recorder.Last("RVShow")->params, (engine::Json{{"placement", "revive"}, {"showCount", 1}, {"networkName", "local"}}));
    EXPECT_EQ(recorder.Last("InterstitialShowFail")->params, (engine::Json{{"placement", "game_lose"}, {"networkName", "local"}}));
    // Three requests but two ads on screen: the failed display brings no revenue.
    EXPECT_EQ(count("TrackAdRevenue"), 2);
    for (const char* none : {"InterstitialLoad", "InterstitialEnd", "InterstitialClick", "RVLoad", "RVEnd", "RVClick"})
        EXPECT_EQ(count(none), 0) << none;

    // A load failure of its own unit is reported once; another unit's is not.
    auto& m = sdk::ads::AdMediation::Current();
    auto& settings = sdk::PlatformSettings::Current();
    m.Interstitial.OnLoadFailed.Invoke(settings.Get("ads", "InterstitialUnitAndroid"), {});
    // The app-open unit's failure arrives through the same Interstitial event, so the service has
    // to compare the unit id; without that the count below would be 2.
    m.Interstitial.OnLoadFailed.Invoke(settings.Get("ads", "AppOpenUnitAndroid"), {});
    m.Rewarded.OnLoadFailed.Invoke(settings.Get("ads", "RewardedUnitAndroid"), {});
    EXPECT_EQ(count("InterstitialLoadFail"), 1);
    EXPECT_EQ(count("RVLoadFail"), 1);
}

}  // namespace
