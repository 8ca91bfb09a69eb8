/*
 * Draws the splash, the loading view and the popups off-screen and saves each as a PNG in the
 * test's temporary folder. No reference picture is compared: Check asks only that the image has
 * enough colours and that the fonts cover the visible texts, so layout has to be judged by eye
 * from the saved files. Each test picks the off-screen backend first, through Boot or Backdrop,
 * then shows its view and steps enough frames for the animation before calling Check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/FullLoadingView.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/render/Canvas.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/ShopPopup.h"
#include "game/GameShopManager.h"
#include "platform/IAPManager.h"
#include "game/GameItem.h"
#include "game/OldBootScene.h"
#include "game/manager/RootFixture.h"
#include "menu/SettingPopup.h"
#include "platform/CloudSyncConflictPopup.h"
#include "support/PngImage.h"

using namespace kinloom;

namespace {

// Each picture of the old generation's start and app-wide popups, drawn off-screen over the boot scene.
class RootPicturesTest : public RootTest {
protected:
    // Saves the frame, checks it is a picture and not a fill, and that every text on screen can be drawn.
    void Check(const std::string& name) {
        auto& render = GetEngine().Module<engine::RenderSystem>();
        const std::string path = (std::filesystem::path(::testing::TempDir()) / ("kinloom_" + name + ".png")).string();
        // An ASSERT in this helper leaves Check only; the calling test goes on, so a loop still
        // draws its remaining popups.
        ASSERT_TRUE(render.SaveScreenshot(path)) << name;
        auto png = testsupport::PngImage::Load(path);
        ASSERT_FALSE(png.Empty()) << name;
        EXPECT_GT(png.ColourCount(4), 40u) << name << " is nearly a flat fill: " << path;
        auto& fonts = GetEngine().Module<engine::FontSet>();
        for (engine::ui::Text* text : GetWorld().FindObjectsOfType<engine::ui::Text>()) {
            // Inactive texts are not on the picture, so a glyph missing from them does not matter
            // here.
            if (!text->GetSceneObject().IsActiveInHierarchy()) continue;
            EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty())
                << name << ": " << text->GetSceneObject().GetName() << " \"" << text->GetText() << "\"";
        }
    }
    void Offscreen() { GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960})); }
    void Boot() {
        Offscreen();
        GetEngine().GetScenes().LoadScene(OldBootScene::kSceneName);
    }
    // A plain warm backdrop for the popups.
    void Backdrop() {
        Offscreen();
        // The popup tests load no scene, so the camera that one would bring is made by hand.
        auto& camera = Create("Main Camera");
        camera.SetTag("MainCamera");
        auto& c = camera.AddComponent<engine::Camera>();
        c.SetOrthographicSize(6.4f);
        c.SetBackgroundColor(engine::Color::FromBytes(253, 236, 206));
    }
};

TEST_F(RootPicturesTest, TheSplash) {
    Boot();
    Step(40);
    Check("splash");
}

TEST_F(RootPicturesTest, TheLoadingViewOverTheSplash) {
    Boot();
    Step(30);  // the splash is still on; its boot has not reached the game manager yet
    auto& gm = Root();
    // Called directly because the boot scene has not done it yet at this frame; ShowLoading then
    // puts the view over a splash that is still visible.
    gm.Initialize();
    gm.ShowLoading();
    Step(30);
    Check("loading");
}

TEST_F(RootPicturesTest, TheAppWidePopups) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> show;
        // Frames stepped between showing the popup and taking its picture. A longer animation
        // overrides this, or it would be caught halfway.
        int frames = 60;
    };
    const std::vector<Case> cases{
        {"settings", [](GameManager& gm) { gm.SettingPopup()->AnimateShow(); }},
        {"purchase_success",
         [](GameManager& gm) {
             GameItem reward;
             reward.SetHardCurrency(500);
             reward.AddSkinId("frame_gold");
             // Forget lets the returned task run on by itself; the frames stepped in the loop
             // below carry the animation forward.
             gm.PurchaseSuccessView()->ShowPurchaseSuccess(reward, {}).Forget();
         }},
        {"purchase_success_nine",
         [](GameManager& gm) {
             // Eight entries here and the skin added below make nine, which fills the view with
             // far more items than the two of the plain success case.
             GameItem reward(engine::Json{{"hard_currency", 500}, {"town_currency", 10}, {"solve_currency", 3}, {"eraser_currency", 2},
                                          {"freeze_currency", 1}, {"no_ads", true}, {"is_unlock_stories", true},
                                          {"is_own_existing_skins", true}});
             reward.AddSkinId("frame_gold");
             gm.PurchaseSuccessView()->ShowPurchaseSuccess(reward, {}).Forget();
         },
         300},  // once the coins and hammers have landed and the button has grown
        {"purchase_fail", [](GameManager& gm) { gm.PurchaseFailView()->AnimateShow(); }},
        {"cloud_conflict",
         [](GameManager& gm) {
             // Both sides get different levels and coins, so swapped values would be visible in
             // the picture.
             CloudSaveSnapshot local, cloud;
             local.Level = 12;
             local.HardCurrency = 340;
             cloud.Level = 31;
             cloud.HardCurrency = 1250;
             gm.CloudSyncConflictPopup()->AnimateShow(local, cloud);
         }},
    };
    for (const Case& c : cases) {
        // A new run per case keeps the previous popup out of the next picture. The backdrop has to
        // follow it, since the backend and camera belong to the run.
        Restart();
        Backdrop();
        auto& gm = Started();
        // Lets the freshly created views finish their first frames before one of them is shown.
        Step(2);
        c.show(gm);
        Step(c.frames);
        Check(c.name);
    }
}

TEST_F(RootPicturesTest, TheShopPopupWithABoughtBundle) {
    Backdrop();
    auto& gm = Started();
    // The store must be ready before the popup is built and shown, so that the picture shows the
    // shop with a working store.
    ASSERT_TRUE(StepUntil([&] { return gm.IAPManager()->IsInitialized(); }));
    // Set before Build, so the popup is made with the flag already on.
    gm.ShopManager()->SetNoAds(true, false);  // the no-ads bundles count as bought
    // The shop needs a canvas above it, and with no scene loaded this object is its only parent.
    auto& menu = engine::SceneObject::CreateUI("Menu");
    menu.AddComponent<engine::Canvas>();
    ShopPopup& shop = ShopPopup::Build(menu);
    Step(2);
    shop.AnimateShow();
    Step(60);
    Check("shop_popup");
}

}  // namespace
