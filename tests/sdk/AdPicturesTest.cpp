/*
 * Renders the interstitial, rewarded and banner ads to a 540 x 960 off-screen image and checks a
 * few pixels of each. SetUp installs the off-screen backend, lets the ads fill, then creates the
 * layer before starting the SDK. The tests show an ad through AdLayer, step the engine so that it
 * is drawn, and sample the image that Shot returns.
 */
#include <nlohmann/json.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "SdkFixture.h"
#include "foundation/PopupShots.h"

using sdk::ads::AdLayer;
using sdk::ads::AdMediation;

namespace {

using popuptest::Pixel;

// The ads drawn off-screen, on an empty screen, and saved (into $KINLOOM_KEEP_PNG too, to look at).
class AdPicturesTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
        Behave("ads", {{"fill", "always"}, {"duration_s", 5}});
        AdLayer::Current();
        AdMediation::Current().InitializeSdk();
        Step(3);
    }
    popuptest::SurfaceHandle Shot(const std::string& name) { return popuptest::Shot(GetEngine(), dir, name); }
};

TEST_F(AdPicturesTest, FullScreenPlaceholdersCoverTheScreenInTheirFormatsColour) {
    struct Case {
        const char* file;
        bool rewarded;
    };
    for (Case c : {Case{"ad_interstitial.png", false}, Case{"ad_rewarded.png", true}}) {
        auto& layer = AdLayer::Current();
        ASSERT_TRUE(c.rewarded ? layer.ShowRewarded(GetEngine(), "revive", {}) : layer.ShowInterstitial(GetEngine(), "game_win"))
            << c.file;
        Step(3);
        auto png = Shot(c.file);
        ASSERT_TRUE(png) << c.file;
        // The dark veil at the corners, the band in the format's colour, text and art on the card.
        auto corner = Pixel(png.get(), 10, png->h - 10);
        EXPECT_LT(corner.r + corner.g + corner.b, 120) << c.file;
        // In a 540 x 960 image this is (70, 220), left of and above the centre.
        auto band = Pixel(png.get(), png->w / 2 - 200, png->h / 2 - 260);
        if (c.rewarded) EXPECT_GT(band.r, band.b + 100) << c.file;
        else EXPECT_GT(band.b, band.r + 100) << c.file;
        EXPECT_GT(popuptest::ColoursInRow(png.get(), png->h * 57 / 100), 3) << c.file << ": the placement's text";
        // The ad runs five seconds and only a few steps have passed, so it has to be closed by
        // hand; the layer refuses a second ad while one is up.
        ASSERT_TRUE(AdMediation::Current().CloseAd());
        Step(3);
    }
}

TEST_F(AdPicturesTest, TheBannerIsAStripAlongTheBottom) {
    AdLayer::Current().ShowBanner();
    Step(2);
    auto png = Shot("ad_banner.png");
    ASSERT_TRUE(png);
    // 50 dp at 1.5 px per dp: 75 px tall.
    EXPECT_GT(Pixel(png.get(), 5, 955).r, 60);
    // The strip's top edge is at 960 - 75 = 885, so row 880 is above it and row 890 inside.
    EXPECT_EQ(Pixel(png.get(), 5, 880).r, 0) << "nothing above the strip";
    EXPECT_GT(Pixel(png.get(), 5, 890).r, 60);
    AdLayer::Current().HideBanner();
    Step(2);
    auto gone = Shot("ad_no_banner.png");
    ASSERT_TRUE(gone);
    EXPECT_EQ(Pixel(gone.get(), 5, 955).r, 0);
}

}  // namespace
