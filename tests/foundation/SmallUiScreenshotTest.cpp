/*
 * Draws a small tutorial scene into an off-screen picture and checks both the state of its
 * components and the colour of a few pixels. TutorialScene builds the view and hands its parts to
 * the components; the test then hides them, starts their entrances and steps until these are over.
 * The picture is saved as PNG, loaded again and sampled through Rgb. The backend has to be set
 * before the scene is drawn, since the screenshot is taken from it.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/FingerCursor.h"
#include "foundation/ui/IrisMasker.h"
#include "foundation/ui/TimerView.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "support/GameEngineFixture.h"
#include "support/TempDir.h"

using namespace engine;
using namespace engine::ui;
using namespace kinloom;

namespace {

// Expects four bytes per pixel with red first, which is why the picture is converted to RGBA32
// before use. Fractions must stay below 1, as 1 would land just past the last column or row. In a
// 540 x 960 picture (0.5, 0.47) is the pixel (270, 451). Rows are found by pitch, which may be
// larger than the width times four.
uint32_t Rgb(SDL_Surface* s, float fx, float fy) {  // fractions of the size, from the top-left
    int x = static_cast<int>(fx * s->w), y = static_cast<int>(fy * s->h);
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}
// Sum of the three channels, from 0 for black to 765 for white.
int Brightness(uint32_t rgb) { return int((rgb >> 16) & 255) + int((rgb >> 8) & 255) + int(rgb & 255); }

// A tutorial moment: the ribbon with its close button at the top, a race timer, and the iris with the finger
// pointing through its hole at a button.
struct TutorialScene {
    // These point into the scene and do not own anything; they are null until Build has run.
    SceneObject* root = nullptr;
    TopRibbonCloseButton* ribbon = nullptr;
    TimerView* timer = nullptr;
    FingerCursor* finger = nullptr;
    IrisMasker* iris = nullptr;
    SceneObject* hole = nullptr;

    // Parts are created from back to front: the iris comes after the ribbon and the button, so its
    // veil lies over them, and the finger comes last, above the veil. The lookups by name need the
    // finished view, so they follow the last End.
    void Build() {
        root = &SceneObject::CreateUI("Tutorial");
        root->AddComponent<Canvas>();
        ViewBuilder b(*root);
        b.Panel("Background", Color::FromBytes(236, 240, 246)).Stretch();
        b.Panel("Ribbon", Sprite::Shape("shape/rounded?r=28"), Color::FromBytes(214, 64, 84))
            .Anchor({0, 1}).Pivot({0, 1}).Pos({40, -40}).Size({520, 96})
            .Text("Title", "Town choice", 44).Stretch({.left = 24, .right = 110}).Color(Color::White())
            .Panel("Close", Sprite::Shape("shape/circle"), Color::White()).Anchor({1, 0.5f}).Pos({-52, 0}).Size({76, 76})
                .Text("X", "✕", 40).Stretch().Color(Color::FromBytes(214, 64, 84)).Align(TextAnchor::MiddleCenter)
            .End()
            .End();
        b.Panel("Timer", Sprite::Shape("shape/rounded?r=36"), Color::FromBytes(48, 56, 80))
            .Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -200}).Size({300, 84})
            .Text("Time", "", 44).Stretch().Color(Color::White()).Align(TextAnchor::MiddleCenter)
            .End();
        b.Button("Play", "Play").Anchor({0.5f, 0.5f}).Pos({0, -40}).Size({260, 110});
        b.Panel("Iris").Stretch().Group()
            .Image("CircleHole", Sprite::Shape("shape/ring?w=660", {1600, 1600}), Color(0.05f, 0.07f, 0.12f, 0.6f))
                .Pos({0, -40}).Size({1600, 1600}).RaycastTarget(false)
            .Image("WideHole", Sprite::Shape("shape/ring?w=500", {1600, 1600}), Color(0.05f, 0.07f, 0.12f, 0.6f))
                .Size({1600, 1600}).RaycastTarget(false).Active(false)
            .End();
        b.Image("Finger", Sprite::Emoji("👆")).Anchor({0.5f, 0.5f}).Pos({60, -200}).Size({130, 130});
        b.End();

        SceneObject& ribbonObject = *FindInView(*root, "Ribbon");
        ribbon = &root->AddComponent<TopRibbonCloseButton>();
        ribbon->_ribbonRectTransform = ribbonObject.GetRectTransform();
        ribbon->_closeRectTransform = FindInView(*root, "Close")->GetRectTransform();
        timer = &root->AddComponent<TimerView>();
        timer->_timerText = FindInView<Text>(*root, "Time");
        finger = &root->AddComponent<FingerCursor>();
        finger->_rectTransform = FindInView(*root, "Finger")->GetRectTransform();
        finger->_image = FindInView<Image>(*root, "Finger");
        iris = &root->AddComponent<IrisMasker>();
        iris->_canvasGroup = FindInView<CanvasGroup>(*root, "Iris");
        hole = FindInView(*root, "CircleHole");
        // The hole passed to AnimateShow is one of these masks; the test uses the circle, while
        // the wide one starts inactive.
        iris->_maskGOs = {hole, FindInView(*root, "WideHole")};
    }
};

}  // namespace

TEST(SmallUiScreenshot, RibbonTimerFingerAndIrisOffScreen) {
    testsupport::TempDir dir;
    testsupport::HeadlessEngine headless(&kinloom::PrepareEngine);
    auto& render = headless.GetEngine().Module<RenderSystem>();
    // Replaces the backend with one that really draws, at 540 x 960 pixels, so that there is a
    // picture to save.
    render.SetBackend(MakeOffscreenBackend({540, 960}));
    TutorialScene scene;
    scene.Build();
    headless.Step();
    // Each part is first put into its hidden state at once, so that the entrance that follows has
    // a way to go.
    scene.ribbon->ImmediateHide();
    scene.ribbon->AnimateEntrance();
    // 93784 seconds are one day of 86400 and 7384 more, which is 2 full hours; the remaining 184
    // seconds are not shown.
    scene.timer->SetTimerText(93784);  // 1d 2h
    scene.iris->ImmediateHide();
    scene.iris->AnimateShow(scene.hole);
    scene.finger->ImmediateFade(0);
    scene.finger->AnimateFade(1);
    // Enough frames for the animations to end; the exact alpha values of 1 below hold only once
    // they have.
    headless.Step(50);

    EXPECT_EQ(scene.timer->_timerText->GetText(), "1d 2h");
    EXPECT_EQ(scene.iris->_canvasGroup->GetAlpha(), 1);
    EXPECT_EQ(scene.finger->Image()->GetColor().a, 1);
    EXPECT_TRUE(MissingGlyphs(headless.GetEngine().Module<FontSet>(), "1d 2h ✕ Town choice").empty());

    const std::string path = (dir.Path() / "small_ui.png").string();
    ASSERT_TRUE(render.SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // Rgb reads raw bytes, so the layout must not depend on what the PNG loader chose.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    // The veil darkens the corners; through the hole the background above the button is as light as it is.
    EXPECT_LT(Brightness(Rgb(shot, 0.02f, 0.98f)), 450);
    // The canvas is 1280 units high, so this point is about 38 above its middle, while the
    // button's top edge is at -40 + 55 = 15. It therefore shows background, not button.
    EXPECT_GT(Brightness(Rgb(shot, 0.5f, 0.47f)), 700) << std::hex << Rgb(shot, 0.5f, 0.47f);
    // The ribbon's red shows through the veil at its place (landed at x 40 of 720).
    uint32_t ribbon = Rgb(shot, 0.15f, 0.035f);
    // Unveiled, red leads green by 214 - 64 = 150. Through the veil the lead shrinks to roughly
    // 57, so the test asks for more than 40.
    EXPECT_GT(int((ribbon >> 16) & 255), int((ribbon >> 8) & 255) + 40) << std::hex << ribbon;
    SDL_FreeSurface(shot);
    // Kept for a look when the test is run by hand with a folder to keep it in.
    if (const char* keep = std::getenv("KINLOOM_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / "small_ui.png",
                                   std::filesystem::copy_options::overwrite_existing);
}
