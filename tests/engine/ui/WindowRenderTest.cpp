/*
 * Renders the same test window at two screen sizes and checks that its layout agrees and its
 * pixels look right. Render() runs a separate engine for each size and fills a Shot with the
 * picture and three rectangles scaled back to canvas units. The test then compares the rectangles
 * with each other and samples both pictures at fractions of their size, so one set of probes fits
 * both.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <set>

#include "engine/render/RenderSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "engine/ui/TestWindow.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Owns its surface and frees it once, so it is passed by reference; a copy would free the same
// pixels again. Freeing null is harmless, which covers a render that failed early.
struct Shot {
    SDL_Surface* pixels = nullptr;
    Rect title, okButton, row0;  // canvas units
    ~Shot() { SDL_FreeSurface(pixels); }
};

Rect CanvasRect(SceneObject& o) {
    auto c = o.GetRectTransform()->GetWorldCorners();
    return Rect::MinMax(c[0].xy(), c[2].xy());
}

// Renders the test window off-screen at `size`, writes the PNG and reads it back.
void Render(PixelSize size, Shot& shot) {
    testsupport::HeadlessEngine headless;
    auto& render = headless.GetEngine().Module<RenderSystem>();
    render.SetBackend(MakeOffscreenBackend(size));
    SceneObject& window = uitest::BuildTestWindow();
    headless.Step(2);
    // The size is part of the name, so the second picture does not overwrite the first.
    std::string path = "ui_window_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    ASSERT_TRUE(render.SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    shot.pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // In canvas units (divide out the screen scale), so both sizes compare.
    float scale = size.height / 1280.f;
    auto units = [&](const char* name) {
        Rect r = CanvasRect(*FindInView(window, name));
        return Rect{r.x / scale, r.y / scale, r.width / scale, r.height / scale};
    };
    shot.title = units("Title");
    shot.okButton = units("Ok");
    shot.row0 = units("Row0");
    auto* label = FindInView<Text>(window, "Row0/Label");
    EXPECT_TRUE(MissingGlyphs(headless.GetEngine().Module<FontSet>(), label->GetText(), label->GetStyle()).empty());
}

uint32_t Rgb(SDL_Surface* s, float fx, float fy) {  // fractions of the size, from the top-left
    int x = static_cast<int>(fx * s->w), y = static_cast<int>(fy * s->h);
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    // Packed as 0xRRGGBB with alpha dropped, to compare with plain hex colours.
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

// One canvas unit of slack absorbs rounding at either scale.
void ExpectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1);
    EXPECT_NEAR(a.y, b.y, 1);
    EXPECT_NEAR(a.width, b.width, 1);
    EXPECT_NEAR(a.height, b.height, 1);
}

}  // namespace

TEST(WindowRender, TheSameLayoutAtTwoScreenSizes) {
    Shot small, large;
    Render({540, 960}, small);
    Render({1080, 1920}, large);
    // A failed ASSERT_ inside Render() only leaves Render(), so the surfaces are checked again
    // before use.
    ASSERT_TRUE(small.pixels && large.pixels);
    ExpectNear(small.title, large.title);
    ExpectNear(small.okButton, large.okButton);
    ExpectNear(small.row0, large.row0);
    for (SDL_Surface* s : {small.pixels, large.pixels}) {
        EXPECT_EQ(Rgb(s, 0.05f, 0.02f), 0x405CA0u) << "header colour at the top";
        EXPECT_EQ(Rgb(s, 0.01f, 0.5f), 0xECF0F6u) << "background at the left edge";
        // Something besides flat colour: the rows and their icons.
        std::set<uint32_t> colours;
        // Walks down one column at 13% of the width in about 50 samples. Flat areas would add only
        // a colour or two to the set.
        for (float y = 0.2f; y < 0.7f; y += 0.01f) colours.insert(Rgb(s, 0.13f, y));
        EXPECT_GT(colours.size(), 5u);
    }
}
