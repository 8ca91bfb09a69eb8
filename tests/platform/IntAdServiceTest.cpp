#include <gtest/gtest.h>

#include "../app/TestScenes.h"
#include "app/CurrencyService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "app/signals/IntAdStartedSignal.h"
#include "engine/DateTime.h"
#include "engine/MessageBus.h"
#include "platform/IntAdService.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "support/GameEngineFixture.h"

namespace {

using namespace kinloom;

// The run's interstitial service in the global scope, with ads that fill and a device clock the test moves.
class IntAdServiceTest : public testsupport::GameEngineFixture {
protected:
    IntAdServiceTest() {
        engine::Clock::SetGame(&clock);
        sdk::SdkSettings::Current().SetSection("ads", {{"fill", "always"}, {"duration_s", 0}});
        global = apptest::LoadTestBootAlone(GetEngine().GetRegistry());
        sdk::ads::AdMediation::Current().InitializeSdk();
        EXPECT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsInterstitialReady(); }));
    }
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
        clock.Advance(engine::TimeSpan::FromSeconds(1000));
        if (c.cooldown) Ads().RecordPlay();
        EXPECT_EQ(Ads().IsIntAdShowable(c.mode, c.completed), c.expected) << c.name;
    }
    product.SetNoAds(false, false);
    currency.AddTemporaryNoAdsDays(1);
    EXPECT_FALSE(Ads().IsIntAdShowable(D, 9)) << "temporary no-ads";
}

// The hidden callback comes as the request goes to the ad layer, before the advertisement is over.
TEST_F(IntAdServiceTest, ShowCountsAnnouncesAndCallsBackAtOnce) {
    int started = 0;
    auto sub = engine::MessageBus::Current().Subscribe<IntAdStartedSignal>([&](const IntAdStartedSignal&) { ++started; });
    const int watched = RuntimeData::GameplayStats().MonetizationData.InterWatched;
    bool hidden = false;
    EXPECT_TRUE(Ads().Show("game_win", [&] { hidden = true; }));
    EXPECT_TRUE(hidden);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Ads().CurrentPlacement(), "game_win");
    EXPECT_EQ(RuntimeData::GameplayStats().MonetizationData.InterWatched, watched + 1);
    EXPECT_FALSE(Ads().IsCooldown());
    EXPECT_TRUE(StepUntil([&] { return Ads().IsCooldown(); }, 30)) << "a shown interstitial restarts the cooldown";
}

}  // namespace
