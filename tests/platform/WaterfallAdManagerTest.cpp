/*
 * Checks how the interstitial waterfall picks a unit by price floor, falls to the next tier as ads
 * are used up, and behaves with nothing to show or a unit id missing. Start scripts the load
 * outcomes, brings up the mediation SDK and then the manager, whose loads consume the script in
 * order. The tests then show ads and step until they close.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/AdUnitIds.h"
#include "platform/MediationIntWaterfallAdManager.h"
#include "platform/PlatformFixture.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/core/SdkSettings.h"

namespace {

using namespace kinloom;
using sdk::ads::AdMediation;

// The waterfall manager alone with the mediation stand-in: it is the only one loading interstitials, so the
// load script's outcomes fall on its units in order (Android high, medium, no floor, then iOS).
class WaterfallAdManagerTest : public platformtest::PlatformTest {
protected:
    // The script must be in place before the manager initializes, as that is when the first loads
    // go out; the last steps let their answers arrive. Loads beyond the script find no ad. The
    // returned reference is valid until BeforeEnd or another Start replaces the manager.
    MediationIntWaterfallAdManager& Start(std::vector<std::string> loads) {
        sdk::SdkSettings::Current().SetSection("ads", {{"fill", "none"}, {"duration_s", 0}, {"load", {{"script", loads}}}});
        AdMediation::Current().InitializeSdk();
        // EXPECT and not ASSERT, because a fatal assertion can return only from a void function.
        EXPECT_TRUE(StepUntil([] { return AdMediation::Current().IsInitialized(); }));
        manager.emplace();
        manager->Initialize();
        Step(5);
        return *manager;
    }
    // The manager has to be gone before the engine ends.
    void BeforeEnd() override { manager.reset(); }
    static std::string Unit(const char* key) { return sdk::PlatformSettings::Current().Get("ads", key); }

    std::optional<MediationIntWaterfallAdManager> manager;
};

TEST_F(WaterfallAdManagerTest, FillOnTheMediumTierOnlyShowsItAndCountsIt) {
    // The high floor takes the failure and the medium one the fill; the script is then used up, so
    // the no-floor unit stays empty.
    auto& m = Start({"fail", "ok"});
    ASSERT_TRUE(m.IsReady());
    EXPECT_EQ(m.GetShowAdUnitId(), Unit("InterstitialMediumFloorUnitAndroid"));
    EXPECT_TRUE(m.IsFirstHighFloorLoaded()) << "the high floor's first answer was a failure";
    // Compared as a difference, so the test does not depend on the count starting at zero.
    const int before = m.ShowCount();
    std::vector<std::string> shown;
    AdMediation::Current().Interstitial.OnDisplayed.Add(m.GetLifetime(), [&](const std::string& unit, const sdk::ads::AdInfo&) { shown.push_back(unit); });
    int hidden = 0;
    ASSERT_TRUE(m.Show("game_win", [&] { ++hidden; }));
    EXPECT_EQ(hidden, 0) << "the continuation waits for the close";
    ASSERT_TRUE(StepUntil([&] { return hidden == 1; }));
    EXPECT_EQ(shown, std::vector<std::string>{Unit("InterstitialMediumFloorUnitAndroid")});
    EXPECT_EQ(m.ShowCount(), before + 1);
    EXPECT_EQ(m.CurrentPlacement(), "game_win");
    // A few frames more, to show that the continuation is not called a second time.
    Step(5);
    EXPECT_EQ(hidden, 1);
}

TEST_F(WaterfallAdManagerTest, ReadinessFallsFromHighToMediumToNoFloor) {
    // All three Android tiers fill once; the units shown are loaded again into no fill.
    auto& m = Start({"ok", "ok", "ok"});
    const std::vector<std::string> tiers{Unit("InterstitialHighFloorUnitAndroid"), Unit("InterstitialMediumFloorUnitAndroid"),
                                         Unit("InterstitialNoFloorUnitAndroid")};
    // Showing a tier uses up its one ad and its reload finds none, so the next round must offer
    // the tier below: high, then medium, then no floor.
    for (const std::string& tier : tiers) {
        ASSERT_TRUE(m.IsReady()) << tier;
        EXPECT_EQ(m.GetShowAdUnitId(), tier);
        bool closed = false;
        ASSERT_TRUE(m.Show("game_win", [&] { closed = true; }));
        ASSERT_TRUE(StepUntil([&] { return closed; })) << tier;
        Step(5);
    }
    EXPECT_FALSE(m.IsReady());
    // A unit id is returned even when nothing is loaded, so it says nothing about readiness;
    // IsReady does.
    EXPECT_EQ(m.GetShowAdUnitId(), tiers[2]) << "the no-floor unit is the last resort";
    // Nothing ready: refused, reported as a failure to show, and the flow goes on at once.
    int failures = 0, closed = 0;
    m.GlobalShowFailCallback.Add(m.GetLifetime(), [&](IntAdManager*, const sdk::ads::AdInfo&) { ++failures; });
    // The continuation runs inside this call, with no frame stepped, so a caller waiting for it is
    // not left stuck when no ad can be shown.
    EXPECT_FALSE(m.Show("game_lose", [&] { ++closed; }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(WaterfallAdManagerTest, AMissingUnitIdIsLoggedAndTheManagerIsNeverReady) {
    engine::LogCapture log;
    EXPECT_EQ(AdUnitIds::Setting("InterstitialMissingUnitAndroid"), "");
    EXPECT_TRUE(log.Contains("InterstitialMissingUnitAndroid"));
    auto& m = Start({"ok", "ok", "ok"});
    ASSERT_TRUE(m.IsReady());
    // Index 5 lies among the iOS units, after the three Android ones. The Android high floor is
    // still loaded, yet one blank id is enough to make the whole manager not ready.
    m._units[5].clear();
    EXPECT_TRUE(AdMediation::Current().IsInterstitialReady(m.GetHighFloorAdUnitId()));
    EXPECT_FALSE(m.IsReady());
}

}  // namespace
