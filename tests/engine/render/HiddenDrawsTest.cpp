#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <map>
#include <string>

#include "engine/render/ArtCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Surface.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr PixelSize kScreen{40, 30};

// A texture of one colour, with one see-through texel when `hole`.
TextureId Texture(RenderBackend& backend, uint8_t red, bool hole) {
    SurfacePtr s = surface::Make(8, 8);
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (int i = 0; i < 64; ++i) p[i * 4] = red, p[i * 4 + 1] = 90, p[i * 4 + 2] = 40, p[i * 4 + 3] = 255;
    if (hole) p[3] = 0;
    return backend.CreateTexture(s.get());
}

Quad Fill(Rect dst, Color c, BlendMode blend = BlendMode::Alpha) {
    Quad q;
    q.dst = dst;
    q.tint = c;
    q.blend = blend;
    return q;
}

Quad Textured(TextureId t, Rect dst) {
    Quad q;
    q.texture = t;
    q.dst = dst;
    return q;
}

const Color kBlue = Color::FromBytes(30, 60, 200), kGreen = Color::FromBytes(40, 180, 60);

// What comes before the cover: a clear and a few draws the cover may or may not hide.
void Under(RenderBackend& b) {
    b.Clear(Color::FromBytes(250, 240, 224));
    b.Draw(Fill({5, 5, 10, 10}, kBlue));
    b.SetClip(Rect{0, 0, 20, 30});
    b.Draw(Fill({0, 0, 40, 30}, kGreen.WithAlpha(0.5f)));
    b.SetClip(std::nullopt);
}

struct Case {
    const char* name;
    std::function<void(RenderBackend&)> cover;
    int hidden;  // of the three draws before and in the cover
};

class HiddenDrawsTest : public ::testing::TestWithParam<Case> {};

// The same frame, held and not: the same pixels, and only draws under whole opaque covers are left out.
TEST_P(HiddenDrawsTest, LeavesOutOnlyWhatIsCoveredAndKeepsThePicture) {
    testsupport::TempDir dir;
    auto frame = [&](bool hold, const std::string& name) {
        auto backend = MakeOffscreenBackend(kScreen);
        EXPECT_TRUE(backend);
        if (!backend) return std::pair{testsupport::PngImage{}, 0};
        backend->SetSkipHidden(hold);
        Under(*backend);
        GetParam().cover(*backend);
        backend->Draw(Fill({30, 20, 4, 4}, Color::White()));
        backend->SetSkipHidden(false);
        backend->Present();
        const auto path = (dir / name).string();
        EXPECT_TRUE(backend->SavePng(path));
        return std::pair{testsupport::PngImage::Load(path), backend->HiddenCount()};
    };
    const auto [held, hidden] = frame(true, "held.png");
    const auto [plain, none] = frame(false, "plain.png");
    ASSERT_FALSE(held.Empty());
    EXPECT_EQ(none, 0);
    EXPECT_EQ(hidden, GetParam().hidden);
    for (int y = 0; y < kScreen.height; ++y)
        for (int x = 0; x < kScreen.width; ++x)
            ASSERT_EQ(held.Pixel(x, y), plain.Pixel(x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Covers, HiddenDrawsTest,
    ::testing::Values(
        Case{"OpaqueFillOverTheScreen", [](RenderBackend& b) { b.Draw(Fill({0, 0, 40, 30}, kBlue)); }, 2},
        Case{"ALargerOne", [](RenderBackend& b) { b.Draw(Fill({-10, -5, 60, 40}, kBlue)); }, 2},
        Case{"TwoHalves",
             [](RenderBackend& b) {
                 b.Draw(Fill({0, 0, 20, 30}, kBlue));
                 b.Draw(Fill({20, 0, 20, 30}, kGreen));
             },
             2},
        Case{"AClear", [](RenderBackend& b) { b.Clear(kBlue); }, 2},
        Case{"AnOpaqueTexture", [](RenderBackend& b) { b.Draw(Textured(Texture(b, 200, false), {0, 0, 40, 30})); }, 2},
        // Draws under a cover that misses something stay.
        Case{"OneHalf", [](RenderBackend& b) { b.Draw(Fill({0, 0, 20, 30}, kBlue)); }, 0},
        Case{"AGapOfOnePixel",
             [](RenderBackend& b) {
                 b.Draw(Fill({0, 0, 20, 30}, kBlue));
                 b.Draw(Fill({21, 0, 19, 30}, kGreen));
             },
             0},
        Case{"ARectOffWholePixels", [](RenderBackend& b) { b.Draw(Fill({0.4f, 0, 39.6f, 30}, kBlue)); }, 0},
        Case{"Translucent", [](RenderBackend& b) { b.Draw(Fill({0, 0, 40, 30}, kBlue.WithAlpha(0.9f))); }, 0},
        Case{"Additive", [](RenderBackend& b) { b.Draw(Fill({0, 0, 40, 30}, kBlue, BlendMode::Additive)); }, 0},
        Case{"Rotated",
             [](RenderBackend& b) {
                 Quad q = Fill({-20, -20, 80, 70}, kBlue);
                 q.angle = 10;
                 b.Draw(q);
             },
             0},
        Case{"ClippedToHalf",
             [](RenderBackend& b) {
                 b.SetClip(Rect{0, 0, 20, 30});
                 b.Draw(Fill({0, 0, 40, 30}, kBlue));
                 b.SetClip(std::nullopt);
             },
             0},
        Case{"ATextureWithOneClearTexel",
             [](RenderBackend& b) { b.Draw(Textured(Texture(b, 200, true), {0, 0, 40, 30})); }, 0},
        // A render target drawn into after the screen showed it: the screen's draws went out first.
        Case{"ATargetChangedAfterItShowed",
             [](RenderBackend& b) {
                 const TextureId target = b.CreateRenderTarget({8, 8});
                 b.SetTarget(target);
                 b.Clear(kGreen);
                 b.SetTarget(0);
                 b.Draw(Textured(target, {0, 0, 20, 30}));
                 b.SetTarget(target);
                 b.Clear(kBlue);
                 b.SetTarget(0);
                 b.Draw(Fill({0, 0, 40, 30}, kBlue));
             },
             0},
        // A texture ended while its draw is held: the draw went out before.
        Case{"ATextureEndedWhileHeld",
             [](RenderBackend& b) {
                 const TextureId t = Texture(b, 120, true);
                 b.Draw(Textured(t, {0, 0, 40, 30}));
                 b.DestroyTexture(t);
             },
             0},
        // Held clears go out under their own clip, not the one current when the flush comes.
        Case{"ATextureEndedUnderAClip",
             [](RenderBackend& b) {
                 b.SetClip(Rect{0, 0, 10, 10});
                 const TextureId t = Texture(b, 120, true);
                 b.Draw(Textured(t, {0, 0, 10, 10}));
                 b.DestroyTexture(t);
                 b.SetClip(std::nullopt);
             },
             0},
        Case{"AClearInsideAClip",
             [](RenderBackend& b) {
                 b.SetClip(Rect{0, 0, 20, 30});
                 b.Clear(kBlue);
                 b.SetClip(std::nullopt);
             },
             0}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture read back while draws are held shows them.
TEST(HiddenDraws, AScreenshotTakenWhileHoldingShowsTheHeldDraws) {
    auto backend = MakeOffscreenBackend(kScreen);
    ASSERT_TRUE(backend);
    backend->SetSkipHidden(true);
    backend->Clear(kBlue);
    backend->Draw(Fill({0, 0, 10, 10}, kGreen));
    testsupport::TempDir dir;
    const auto path = (dir / "held.png").string();
    ASSERT_TRUE(backend->SavePng(path));
    const auto png = testsupport::PngImage::Load(path);
    ASSERT_FALSE(png.Empty());
    EXPECT_EQ(png.Pixel(20, 20), 0x1E3CC8u);  // kBlue
    EXPECT_EQ(png.Pixel(5, 5), 0x28B43Cu);    // kGreen
}

// Frames after the first hold their draws in the room the first one made.
TEST(HiddenDraws, HeldDrawsKeepTheirRoomFromFrameToFrame) {
    auto backend = MakeOffscreenBackend(kScreen);
    ASSERT_TRUE(backend);
    backend->SetSkipHidden(true);
    auto frame = [&] {
        backend->Clear(kBlue);
        for (int i = 0; i < 50; ++i) backend->Draw(Fill({float(i % 30), 2, 4, 4}, kGreen.WithAlpha(0.5f)));
        backend->Flush();
    };
    frame();
    const size_t room = backend->HeldCapacity();
    EXPECT_GE(room, 51u);
    frame();
    frame();
    EXPECT_EQ(backend->HeldCapacity(), room);
}

// A texture's opacity is the maker's word when given; else no alpha in the format, or every texel looked at.
TEST(HiddenDraws, ATexturesOpacityComesFromItsMakerItsFormatOrItsPixels) {
    auto backend = MakeOffscreenBackend(kScreen);
    ASSERT_TRUE(backend);
    auto rgba = [](bool hole) {
        SurfacePtr s = surface::Make(4, 4);
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 200, 90, 40, 255));
        if (hole) static_cast<uint8_t*>(s->pixels)[3] = 0;
        return s;
    };
    auto rgb = [](bool colourKey) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGB(s->format, 200, 90, 40));
        if (colourKey) SDL_SetColorKey(s.get(), SDL_TRUE, SDL_MapRGB(s->format, 200, 90, 40));
        return s;
    };
    // In the screen's own format (as text comes), uploaded without a copy.
    auto argb = [](bool hole, bool colourKey) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 200, 90, 40, 255));
        if (hole) static_cast<uint32_t*>(s->pixels)[5] = 0x00C85A28;
        if (colourKey) SDL_SetColorKey(s.get(), SDL_TRUE, SDL_MapRGBA(s->format, 200, 90, 40, 255));
        return s;
    };
    // Palette colours carry alpha of their own, though the format has no alpha mask.
    auto palette = [](uint8_t alpha) {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 8, SDL_PIXELFORMAT_INDEX8));
        const SDL_Color colour{200, 90, 40, alpha};
        SDL_SetPaletteColors(s->format->palette, &colour, 0, 1);
        SDL_FillRect(s.get(), nullptr, 0);
        return s;
    };
    struct Case {
        const char* name;
        SurfacePtr surface;
        Opacity said;
        bool opaque;
    };
    Case cases[] = {
        {"every texel opaque", rgba(false), Opacity::Unknown, true},
        {"one clear texel", rgba(true), Opacity::Unknown, false},
        {"a format without alpha", rgb(false), Opacity::Unknown, true},
        {"a colour key", rgb(true), Opacity::Unknown, false},
        {"the screen's format, every texel opaque", argb(false, false), Opacity::Unknown, true},
        {"the screen's format, one clear texel", argb(true, false), Opacity::Unknown, false},
        {"the screen's format with a colour key", argb(false, true), Opacity::Unknown, false},
        {"a palette of opaque colours", palette(255), Opacity::Unknown, true},
        {"a palette with a see-through colour", palette(100), Opacity::Unknown, false},
        {"said opaque: the pixels are not read", rgba(true), Opacity::Opaque, true},
        {"said translucent", rgba(false), Opacity::Translucent, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.surface);
        const TextureId t = backend->CreateTexture(c.surface.get(), c.said);
        ASSERT_NE(t, 0u);
        EXPECT_EQ(backend->TextureIsOpaque(t), c.opaque);
    }

    // The art cache says so for shapes it knows opaque, at any tint that keeps them so.
    ArtCache art(*backend);
    auto opaque = [&](const char* key, Color tint) {
        const ArtTexture t = art.Get(Sprite::Shape(key, {30, 20}), {30, 20}, 1, tint);
        return t && backend->TextureIsOpaque(t.id);
    };
    EXPECT_TRUE(opaque("shape/gradient?from=#FDF1DC&to=#F4C7A1", Color::White()));
    // Before the opaque one: that would stand in for this tint, modulated.
    EXPECT_FALSE(opaque("shape/rect", kBlue.WithAlpha(0.5f)));
    EXPECT_TRUE(opaque("shape/rect", kBlue));
    EXPECT_FALSE(opaque("shape/rounded?r=6", Color::White()));
}

// Sets `held` to hold draws and cache the still part, `plain` to draw everything; an 8x8 drawn-into texture on each.
std::pair<TextureId, TextureId> StillAndPlain(RenderBackend& held, RenderBackend& plain) {
    held.SetSkipHidden(true);
    held.SetCacheStill(true);
    return {held.CreateRenderTarget({8, 8}), plain.CreateRenderTarget({8, 8})};
}

// Ends frame `f` as the render pass does: what moves on top (placed by the frame's number), then out.
void EndFrame(RenderBackend& b, int f) {
    b.Draw(Fill({float(f * 4), 12, 5, 5}, Color::FromBytes(250, 250, 250).WithAlpha(0.8f)));
    b.SetSkipHidden(false);
    b.Present();
}

// The two screens, read back, are the same pixel for pixel.
void ExpectSameScreen(RenderBackend& held, RenderBackend& plain, const testsupport::TempDir& dir) {
    const auto a = (dir / "held.png").string(), b = (dir / "plain.png").string();
    ASSERT_TRUE(held.SavePng(a) && plain.SavePng(b));
    const auto pa = testsupport::PngImage::Load(a), pb = testsupport::PngImage::Load(b);
    ASSERT_FALSE(pa.Empty());
    for (int y = 0; y < kScreen.height; ++y)
        for (int x = 0; x < kScreen.width; ++x) ASSERT_EQ(pa.Pixel(x, y), pb.Pixel(x, y)) << "at " << x << "," << y;
}

// The still picture: frames whose bottom draws repeat show them from one texture, and the picture is the same
// as drawn plainly, through a changed draw under the moving one and a drawn-into texture among them.
TEST(HiddenDraws, ARepeatedBottomIsShownFromTheStillPictureWithTheSamePixels) {
    auto held = MakeOffscreenBackend(kScreen);
    auto plain = MakeOffscreenBackend(kScreen);
    ASSERT_TRUE(held && plain);
    const auto [heldTarget, plainTarget] = StillAndPlain(*held, *plain);
    struct Frame {
        bool slotFilled;  // one of the still draws changes
        bool target;      // a texture drawn into every frame sits among them
        int still;        // draws shown from the picture
    };
    const Frame frames[] = {{false, false, 0}, {false, false, 6}, {false, false, 6}, {true, false, 3},
                            {true, false, 6},  {true, true, 3},   {true, true, 3}};
    testsupport::TempDir dir;
    for (int f = 0; f < int(std::size(frames)); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        auto draw = [&](RenderBackend& b, TextureId target) {
            b.ResetStats();
            b.SetTarget(target);
            b.Clear(Color::FromBytes(uint8_t(40 * f), 200, 90));
            b.SetTarget(0);
            b.Clear(Color::White());
            b.Draw(Fill({0, 0, 40, 30}, kBlue));
            b.Draw(Fill({2, 2, 20, 10}, kGreen.WithAlpha(0.5f)));
            b.SetClip(Rect{0, 0, 30, 20});
            b.Draw(Fill({10, 5, 30, 20}, Color::FromBytes(200, 40, 40).WithAlpha(0.4f)));
            b.SetClip(std::nullopt);
            if (frames[f].target) b.Draw(Textured(target, {20, 16, 8, 8}));
            b.Draw(Fill({4, 20, 6, 6}, frames[f].slotFilled ? Color::FromBytes(250, 200, 30) : kGreen.WithAlpha(0.3f)));
            b.Draw(Fill({12, 20, 6, 6}, kGreen.WithAlpha(0.7f)));
            b.Draw(Fill({24, 4, 6, 6}, Color::Black().WithAlpha(0.2f)));
            EndFrame(b, f);
        };
        draw(*held, heldTarget);
        draw(*plain, plainTarget);
        held->SetSkipHidden(true);
        EXPECT_EQ(held->StillCount(), frames[f].still);
        ASSERT_NO_FATAL_FAILURE(ExpectSameScreen(*held, *plain, dir));
    }

    // A texture in the picture destroyed: a later draw naming it draws nothing, as plainly drawn.
    auto withTexture = [&](RenderBackend& b, TextureId t) {
        b.Clear(Color::White());
        b.Draw(Fill({0, 0, 40, 30}, kBlue));
        b.Draw(Fill({2, 2, 20, 10}, kGreen.WithAlpha(0.5f)));
        b.Draw(Textured(t, {6, 6, 4, 4}));
        b.Draw(Fill({24, 4, 6, 6}, Color::Black().WithAlpha(0.2f)));
        b.SetSkipHidden(false);
        b.Present();
        b.SetSkipHidden(true);
    };
    SurfacePtr red = surface::Make(4, 4);
    SDL_FillRect(red.get(), nullptr, SDL_MapRGBA(red->format, 250, 20, 20, 255));
    const TextureId heldRed = held->CreateTexture(red.get()), plainRed = plain->CreateTexture(red.get());
    for (int f = 0; f < 3; ++f) withTexture(*held, heldRed), withTexture(*plain, plainRed);
    held->DestroyTexture(heldRed);
    plain->DestroyTexture(plainRed);
    withTexture(*held, heldRed);
    withTexture(*plain, plainRed);
    const auto a = (dir / "held.png").string(), b = (dir / "plain.png").string();
    ASSERT_TRUE(held->SavePng(a) && plain->SavePng(b));
    const auto pa = testsupport::PngImage::Load(a), pb = testsupport::PngImage::Load(b);
    EXPECT_EQ(pa.Pixel(7, 7), pb.Pixel(7, 7));

    held->SetCacheStill(false);
    EXPECT_EQ(held->TextureBytes(), size_t{8 * 8 * 4}) << "turned off, the picture is freed";
}

// Opaque under everything, with a few translucent draws on it: a board's still bottom; `shade` tells two apart.
void StillBottom(RenderBackend& b, uint8_t shade) {
    b.Clear(Color::White());
    b.Draw(Fill({0, 0, 40, 30}, Color::FromBytes(shade, 60, 200)));
    b.Draw(Fill({2, 2, 20, 10}, kGreen.WithAlpha(0.5f)));
    b.Draw(Fill({12, 20, 6, 6}, kGreen.WithAlpha(0.7f)));
    b.Draw(Fill({24, 4, 6, 6}, Color::Black().WithAlpha(0.2f)));
}

// Records what reaches it and can refuse to make render targets, as a machine out of texture memory would.
class RefusingBackend final : public RenderBackend {
public:
    PixelSize size = kScreen;
    bool refuse = true;
    int targetsAsked = 0;
    int drawn = 0;

    std::string_view Name() const override { return "refusing"; }
    PixelSize OutputSize() const override { return size; }
    TextureId CreateTexture(SDL_Surface*, Opacity) override { return 0; }
    TextureId CreateRenderTarget(PixelSize s) override {
        ++targetsAsked;
        if (refuse) return 0;
        sizes_[next_] = s;
        return next_++;
    }
    PixelSize TextureSize(TextureId id) const override {
        auto it = sizes_.find(id);
        return it == sizes_.end() ? PixelSize{} : it->second;
    }
    size_t TextureBytes() const override { return 0; }
    bool TextureIsTarget(TextureId id) const override { return sizes_.count(id) > 0; }

protected:
    void DoSetTarget(TextureId) override {}
    void DoSetClip(const std::optional<Rect>&) override {}
    void DoClear(Color) override {}
    void DoDraw(const Quad&) override { ++drawn; }
    void DoDestroyTexture(TextureId id) override { sizes_.erase(id); }

private:
    std::map<TextureId, PixelSize> sizes_;
    TextureId next_ = 1;
};

// The picture lives while frames show it: a frame now and then that does not (a card crossing the board) keeps
// it, and so does a frame that flushes twice around a target's drawing; once no frame has shown it for the idle
// limit (another screen came up) it is freed, and a still screen after that gets one of its own.
TEST(HiddenDraws, TheStillPictureIsFreedOnceFramesHaveStoppedShowingIt) {
    auto held = MakeOffscreenBackend(kScreen);
    auto plain = MakeOffscreenBackend(kScreen);
    ASSERT_TRUE(held && plain);
    const auto [heldTarget, plainTarget] = StillAndPlain(*held, *plain);
    const size_t targetBytes = held->TextureBytes(), pictureBytes = size_t{kScreen.width} * kScreen.height * 4;
    constexpr int kIdle = RenderBackend::kStillIdleFrames;
    struct Run {
        const char* what;
        int frames;
        bool changing;       // the bottom differs from frame to frame: nothing repeats
        bool targetBetween;  // a texture is drawn into after the bottom, then shown on top
        bool pictureAfter;
    };
    const Run runs[] = {
        {"a still board", 3, false, false, true},
        {"one frame that shows none of it", 1, true, false, true},
        {"the board again, around a target's drawing", 2, false, true, true},
        {"another screen, one frame short of the limit", kIdle - 1, true, false, true},
        {"the limit", 1, true, true, false},
        {"a still screen again", 2, false, false, true},
    };
    testsupport::TempDir dir;
    int f = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        for (int i = 0; i < run.frames; ++i, ++f) {
            const uint8_t shade = run.changing ? uint8_t(100 + f) : 30;
            auto draw = [&](RenderBackend& b, TextureId target) {
                StillBottom(b, shade);
                if (run.targetBetween) {
                    b.SetTarget(target);
                    b.Clear(Color::FromBytes(uint8_t(30 * f), 200, 90));
                    b.SetTarget(0);
                    b.Draw(Textured(target, {20, 16, 8, 8}));
                }
                EndFrame(b, f % 8);
            };
            draw(*held, heldTarget);
            draw(*plain, plainTarget);
            held->SetSkipHidden(true);
        }
        EXPECT_EQ(held->TextureBytes(), targetBytes + (run.pictureAfter ? pictureBytes : 0));
        ASSERT_NO_FATAL_FAILURE(ExpectSameScreen(*held, *plain, dir));
    }
}

// A picture whose texture cannot be made is asked for once (its maker logs the failure), and frames are drawn
// whole, until the screen's size changes or the picture is switched off and on.
TEST(HiddenDraws, AStillPictureThatCannotBeMadeIsNotAskedForAgainUntilSomethingChanges) {
    RefusingBackend backend;
    backend.SetSkipHidden(true);
    backend.SetCacheStill(true);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            StillBottom(backend, 30);
            backend.SetSkipHidden(false);
            backend.Present();
            backend.SetSkipHidden(true);
        }
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        int asked;  // render targets asked for so far
        bool still;  // the last frame showed the picture
    };
    const Step steps[] = {
        {"refused", [] {}, 1, false},
        {"refused, the machine has room again but nothing told", [&] { backend.refuse = false; }, 1, false},
        {"the screen changed size",
         [&] {
             backend.refuse = true;
             backend.size = {40, 20};
         },
         2, false},
        {"switched off and on",
         [&] {
             backend.refuse = false;
             backend.SetCacheStill(false);
             backend.SetCacheStill(true);
         },
         3, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        frames(6);
        EXPECT_EQ(backend.targetsAsked, s.asked);
        backend.ResetStats();
        backend.drawn = 0;
        frames(1);
        EXPECT_EQ(backend.StillCount() > 0, s.still);
        // Drawn whole: the four draws, or the picture and nothing under it.
        EXPECT_EQ(backend.drawn, s.still ? 1 : 4);
    }
}

}  // namespace
