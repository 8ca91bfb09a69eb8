#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "support/PngImage.h"
#include "SdkFixture.h"

using sdk::ads::AdLayer;
using sdk::ads::AdMediation;

namespace {

int Red(uint32_t rgb) { return int(rgb >> 16) & 255; }
int Green(uint32_t rgb) { return int(rgb >> 8) & 255; }
int Blue(uint32_t rgb) { return int(rgb) & 255; }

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
    testsupport::PngImage Shot(const std::string& name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(path));
        if (const char* keep = std::getenv("KINLOOM_KEEP_PNG")) {
            std::error_code ec;
            std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return testsupport::PngImage::Load(path);
    }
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
        ASSERT_FALSE(png.Empty()) << c.file;
        // The dark veil at the corners, the card light in the middle, the band in the format's colour.
        const uint32_t corner = png.Pixel(10, png.Height() - 10);
        EXPECT_LT(Red(corner) + Green(corner) + Blue(corner), 120) << c.file << std::hex << corner;
        EXPECT_GT(png.ColourCount(6), 20u) << c.file << ": text and art, not a flat fill";
        const uint32_t band = png.Pixel(png.Width() / 2 - 200, png.Height() / 2 - 260);
        if (c.rewarded) EXPECT_GT(Red(band), Blue(band) + 100) << c.file << std::hex << band;
        else EXPECT_GT(Blue(band), Red(band) + 100) << c.file << std::hex << band;
        ASSERT_TRUE(AdMediation::Current().CloseAd());
        Step(3);
    }
}

TEST_F(AdPicturesTest, TheBannerIsAStripAlongTheBottom) {
    AdLayer::Current().ShowBanner();
    Step(2);
    auto png = Shot("ad_banner.png");
    ASSERT_FALSE(png.Empty());
    // 50 dp at 1.5 px per dp: 75 px tall.
    const uint32_t strip = png.Pixel(5, png.Height() - 5);
    EXPECT_GT(Red(strip), 60) << std::hex << strip;
    EXPECT_EQ(png.Pixel(5, png.Height() - 80), 0u) << "nothing above the strip";
    EXPECT_NE(png.Pixel(5, png.Height() - 70), 0u);
    AdLayer::Current().HideBanner();
    Step(2);
    EXPECT_EQ(Shot("ad_no_banner.png").Pixel(5, 955), 0u);
}

}  // namespace
