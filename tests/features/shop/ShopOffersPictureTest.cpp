/*
 * Draws four shop views off-screen, one after another, and judges the pictures. Stage sets up a
 * fresh run with a held clock, a camera and a canvas; the case's show function then brings up its
 * view, frames are stepped, and a screenshot is taken. The clock belongs to the fixture and serves
 * every case, while the canvas is new for each. The three larger views go through ExpectShot; the
 * small button is judged in the loop itself, by its number of colours and by the glyphs of its
 * texts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/MiniShopPopup.h"
#include "features/stories_skins_shop/NoAdsButton.h"
#include "features/stories_skins_shop/NoAdsPopup.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "features/stories_skins_shop/ShopTLO2Popup.h"
#include "game/GameShopManager.h"
#include "game/manager/RootFixture.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "support/PngImage.h"
#include "support/ScreenShot.h"

using namespace kinloom;
using config::ItemDisplayType;

namespace {

// The mini shop, the offer popup, the no-ads popup and button, each drawn off-screen over a warm backdrop.
class ShopOffersPictureTest : public RootTest {
protected:
    // The global clock pointer refers to the clock member. This body runs before the members are
    // destroyed, so the pointer is cleared while the clock still exists.
    ~ShopOffersPictureTest() override { engine::Clock::SetGame(nullptr); }

    // A fresh run with the clock held still, and a canvas over a warm gradient, as behind the menu's views.
    engine::SceneObject& Stage() {
        Restart();
        engine::Clock::SetGame(&clock);
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
        auto& eye = Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::FromBytes(250, 228, 196));
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::ui::ViewBuilder(canvas).Image("Backdrop", engine::Sprite::Shape("shape/gradient?from=#FDF1DC&to=#F4C7A1&dir=v"))
            .Stretch()
            .With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
        return canvas;
    }

    // A fixed start keeps the offer's countdown the same on every run, whatever the machine's own
    // time.
    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(1'800'000'000)};
};

TEST_F(ShopOffersPictureTest, TheMiniShopTheOfferAndTheNoAdsViews) {
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject& canvas)> show;
        int frames = 60;
        // A small view alone on the screen has few colours.
        bool small = false;
    };
    const std::vector<Case> cases{
        {"mini_shop.png",
         [this](engine::SceneObject&) {
             auto& gm = Started();
             // This view is opened through the game root and not built on the given canvas, and
             // only after the store is initialized.
             EXPECT_TRUE(StepUntil([&] { return gm.IAPManager()->IsInitialized(); }));
             gm.ShowMiniShopPopup();
         }},
        {"offer_popup.png",
         [this](engine::SceneObject& canvas) {
             ShopTLO2Popup& popup = ShopTLO2Popup::Build(canvas);
             popup.SetTitleText("Special Offer");
             popup.SetPriceText("€4.99");
             popup.SetLabelText("-50%");
             popup.SetIconSprite(engine::Sprite::Emoji("💰"));
             popup.SetItemViews({{"coins", engine::Sprite::Emoji("🪙"), "2500"},
                                 {"hints", engine::Sprite::Emoji("💡"), "x5"},
                                 {"erasers", engine::Sprite::Emoji("🧽"), "x5"},
                                 {"hammers", engine::Sprite::Emoji("🔨"), "x20"}},
                                {ItemDisplayType::Long, ItemDisplayType::Short, ItemDisplayType::Short, ItemDisplayType::Short});
             sdk::liveops::ActiveOffer offer;
             // The offer ends 7500 s after the clock's present time. The 61 s added below leave
             // 7439 s, which is 2 h 3 min 59 s, so the picture is taken with time moved on since
             // the popup got its offer.
             offer.endsAt = clock.UtcNow().ToUnixSeconds() + 2 * 3600 + 5 * 60;
             popup.SetOfferInfo(offer);
             popup.AnimateShow({});
             clock.Advance(engine::TimeSpan::FromSeconds(61));
         },
         90},
        {"no_ads_popup.png",
         [](engine::SceneObject& canvas) {
             NoAdsPopup& popup = NoAdsPopup::Build(canvas);
             ShopItemRepo repo = ShopItemRepo::Shipped();
             // The quantity comes from the shipped entry with the popup's own id, so the picture
             // follows the catalogue. Without a match the popup keeps what Build gave it.
             for (ShopItemData& e : repo._shopItems)
                 if (e.ItemId() == popup.ItemId()) popup.SetRewardQty(e.FinalReward());
             popup.SetPriceText("€7.99");
             popup.AnimateShow({});
         }},
        {"no_ads_button.png",
         [](engine::SceneObject& canvas) {
             NoAdsButton& button = NoAdsButton::Build(canvas);
             // Hidden first, so that the show animation starts from the hidden state.
             button.ImmediateHide();
             button.AnimateShow();
         },
         60, true},
    };
    for (const Case& c : cases) {
        engine::SceneObject& canvas = Stage();
        c.show(canvas);
        Step(c.frames);
        if (!c.small) {
            testsupport::ExpectShot(GetEngine(), dir, c.name);
            continue;
        }
        // When set, the variable names the folder that receives the picture: /tmp/shots gives
        // /tmp/shots/no_ads_button.png. When unset, the picture goes to the test's own folder.
        const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
        const std::string file = keep ? std::string(keep) + "/" + c.name : (dir / c.name).string();
        // A failed save ends the test here, because the next line loads the file.
        ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
        EXPECT_GT(testsupport::PngImage::Load(file).ColourCount(4), 40u) << c.name;
        auto& fonts = GetEngine().Module<engine::FontSet>();
        for (auto* text : GetWorld().FindObjectsOfType<engine::ui::Text>())
            EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << text->GetText();
    }
}

}  // namespace
