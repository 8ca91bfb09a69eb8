/*
 * Tests the path from the banner's measured pixels to the layout: BannerChecker caches the height,
 * tells SafeAreaService about changes that matter, and BannerSafeArea turns the height into an
 * anchor. The checker's cache is static, so tests set a known height with Refresh and clear the
 * fixture's refresh counter before they count. The last test covers the debug view, which takes
 * its height from a fixed banner instead.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "platform/BannerChecker.h"
#include "platform/BannerSafeArea.h"
#include "platform/MediationBannerAdManager.h"
#include "platform/PlatformFixture.h"
#include "platform/SafeAreaService.h"
#include "platform/TestBannerHeight.h"
#include "engine/ui/Button.h"
#include "sdk/ads/AdMediation.h"

namespace {

using namespace kinloom;

// The checker and the safe-area fitter in a 540 × 960 window, with the mediation stand-in's banner of 50 dp.
class BannerCheckerTest : public platformtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The 960 pixel height is the divisor in the expected values below, so changing the size
        // here changes them all.
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
        refreshes = 0;
        // The listener ignores its argument: a refresh counts as one whether the banner is on or
        // off.
        SafeAreaService::UpdateSafeArea()->Add(owner, [this](bool) { ++refreshes; });
    }
    // The listener holds this fixture's pointer, so it is detached before the engine ends.
    void BeforeEnd() override { owner.End(); }
    // Pixels for a height in units of the checker's 2660-high reference.
    static float Pixels(double units) { return static_cast<float>(units * 960 / BannerChecker::kReferenceHeight); }

    engine::Lifetime owner;
    int refreshes = 0;
};

TEST_F(BannerCheckerTest, HeightsInPixelsAndInEachReference) {
    const float density = sdk::ads::AdMediation::Current().GetScreenDensity();
    const float pixels = 50 * density;
    EXPECT_FLOAT_EQ(BannerChecker::GetBannerHeightPixels(), pixels);
    EXPECT_NEAR(BannerChecker::GetBannerHeight(), pixels / 960 * 2660, 1e-3);
    // 50 px are 66.67 units of the old manager's 1280 reference and 138.5 of the checker's 2660.
    MediationBannerAdManager old;
    EXPECT_NEAR(old.GetHeightInCanvas(50), 66.67f, 0.01f);
    EXPECT_NEAR(BannerChecker::GetHeightInCanvas(50), 138.54f, 0.01f);

    // The fitter's lower anchor sits the banner's pixels above the safe bottom, not its reference units.
    auto& fitter = engine::SceneObject::CreateUI("SafeArea").AddComponent<BannerSafeArea>();
    engine::LogCapture log;
    // Refreshing marks the banner as present, and Apply is then called by hand so that the anchor
    // can be read without stepping a frame.
    SafeAreaService::RefreshSafeArea(true);
    fitter.Apply();
    // An anchor is a share of the window height, hence the division by 960; without a banner it
    // returns to 0.
    EXPECT_FLOAT_EQ(fitter.LowerAnchor(), pixels / 960);
    EXPECT_TRUE(log.Contains("[Banner Height] banner"));
    SafeAreaService::RefreshSafeArea(false);
    fitter.Apply();
    EXPECT_FLOAT_EQ(fitter.LowerAnchor(), 0);
}

TEST_F(BannerCheckerTest, OnlyAChangeAboveAHundredthRefreshesTheSafeArea) {
    const float start = BannerChecker::GetBannerHeightPixels();
    struct Case {
        double units;
        int refreshes;
    };
    // The limit itself does not refresh, and the size of the change counts in both directions. It
    // is measured in reference units: 0.011 units are only about 0.004 px here.
    for (const Case& c : {Case{0, 0}, Case{0.01, 0}, Case{0.011, 1}, Case{-0.011, 1}}) {
        // Going back to the start height may itself refresh, so the counter is cleared after this
        // call and not before.
        BannerChecker::Refresh(start);
        refreshes = 0;
        BannerChecker::Refresh(start + Pixels(c.units));
        EXPECT_EQ(refreshes, c.refreshes) << c.units;
        EXPECT_FLOAT_EQ(BannerChecker::GetBannerHeightPixels(), start + Pixels(c.units)) << "stored either way";
    }
}

TEST_F(BannerCheckerTest, StopKeepsTheCachedHeightAndNeverMeasuresAgain) {
    BannerChecker::GetBannerHeightPixels();
    // 200 units are about 72.2 px, a height set by hand so that a later measurement would replace
    // it.
    BannerChecker::Refresh(Pixels(200));
    const float cached = BannerChecker::GetBannerHeightPixels();
    ASSERT_FLOAT_EQ(cached, Pixels(200));
    engine::LogCapture log;
    BannerChecker::Stop();
    EXPECT_TRUE(log.Contains("[SafeArea] StopChecking"));
    refreshes = 0;
    // Three seconds, against a loop that measures once a second, so a loop still running would
    // have shown itself.
    Step(60 * 3);
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(BannerChecker::IsStopped());
    EXPECT_FLOAT_EQ(BannerChecker::GetBannerHeightPixels(), cached);
}

TEST_F(BannerCheckerTest, TheLoopMeasuresOnTheMainLoopOnceASecond) {
    BannerChecker::GetBannerHeightPixels();
    // A stale height is corrected by the next measurement, with one refresh.
    BannerChecker::Refresh(Pixels(500));
    refreshes = 0;
    Step(30);
    EXPECT_EQ(refreshes, 0) << "not before a second";
    // With the 30 steps before, this makes 2.5 s and more than one measurement. The first corrects
    // the height of about 180.5 px; later ones find the same height and do not refresh.
    Step(60 * 2);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FLOAT_EQ(BannerChecker::GetBannerHeightPixels(), BannerChecker::MeasurePixels());
}

// The debug view: its buttons drive the banner with placement "test", and each show change moves one rect's
// bottom edge to the banner's canvas height and the other's 100 above it.
TEST_F(BannerCheckerTest, TestBannerHeightFollowsTheBanner) {
    struct FixedBanner : BannerAdManager {
        // A fixed canvas height keeps the expected edges at 80 and 180, whatever the window and
        // its density.
        float GetBannerCanvasHeight() const override { return 80; }
    } banner;
    auto& root = engine::SceneObject::CreateUI("TestBannerHeight");
    auto& view = root.AddComponent<TestBannerHeight>();
    auto rect = [&](const char* name) -> engine::RectTransform& {
        auto* r = engine::SceneObject::CreateUI(name, &root).GetRectTransform();
        // Stretched over the parent with no size difference, both rects start with zero offsets,
        // so the lower offset reads directly as the height of the bottom edge.
        r->SetAnchors({0, 0}, {1, 1});
        r->SetSizeDelta({0, 0});
        return *r;
    };
    engine::RectTransform& plain = rect("Banner");
    engine::RectTransform& plus = rect("BannerPlus");
    view.bannerRect = &plain;
    view.bannerPlusRect = &plus;
    view.showButton = &engine::SceneObject::CreateUI("Show", &root).AddComponent<engine::ui::Button>();
    view.hideButton = &engine::SceneObject::CreateUI("Hide", &root).AddComponent<engine::ui::Button>();
    // The rects, buttons and banner are all set before the first step, so the view never runs a
    // frame without them.
    view.SetBanner(&banner);
    Step();

    view.showButton->onClick.Invoke();
    EXPECT_TRUE(banner.IsShow());
    EXPECT_EQ(banner.CurrentPlacement(), "test");
    // Ten steps are about 0.17 s, still inside the movement; the twenty that follow bring it to
    // 0.5 s, past its end.
    Step(10);
    EXPECT_LT(plain.GetOffsetMin().y, 80) << "moving over 0.3 s";
    Step(20);
    EXPECT_NEAR(plain.GetOffsetMin().y, 80, 1e-3);
    EXPECT_NEAR(plus.GetOffsetMin().y, 180, 1e-3);
    EXPECT_NEAR(plus.GetOffsetMax().y, 0, 1e-3) << "the top edge stays";

    view.hideButton->onClick.Invoke();
    EXPECT_FALSE(banner.IsShow());
}

}  // namespace
