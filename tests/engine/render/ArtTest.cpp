#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/render/ArtCache.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteDraw.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

uint32_t PixelAt(SDL_Surface* s, int x, int y) {
    SurfacePtr rgba = surface::ToRgba32(s);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

TEST(ShapeSpec, ParsesKeysAndRefusesBadOnes) {
    struct Case {
        const char* key;
        bool ok;
        ShapeSpec::Kind kind;
        float radius;
    };
    const Case cases[] = {
        {"shape/rect", true, ShapeSpec::Kind::Rect, 0},
        {"shape/rounded?r=24", true, ShapeSpec::Kind::Rounded, 24},
        {"shape/outline?r=12&w=3", true, ShapeSpec::Kind::Outline, 12},
        {"shape/gradient?from=#FF0000&to=#0000FF80&dir=h", true, ShapeSpec::Kind::Gradient, 0},
        {"shape/shadow?r=8&blur=10&a=0.5", true, ShapeSpec::Kind::Shadow, 8},
        {"shape/dashed?r=12&w=3&dash=8&gap=4", true, ShapeSpec::Kind::Dashed, 12},
        {"shape/dashed?dash=0", false, {}, 0},
        {"shape/rounded?r=-1", false, {}, 0},
        {"shape/rounded?r=abc", false, {}, 0},
        {"shape/rounded?q=1", false, {}, 0},
        {"shape/gradient?from=#GG0000", false, {}, 0},
        {"shape/hexagon", false, {}, 0},
        {"emoji/x", false, {}, 0},
    };
    for (const Case& c : cases) {
        auto shape = ShapeSpec::Parse(c.key);
        EXPECT_EQ(shape.has_value(), c.ok) << c.key;
        if (shape && c.ok) {
            EXPECT_EQ(shape->kind, c.kind) << c.key;
            EXPECT_EQ(shape->radius, c.radius) << c.key;
        }
    }
    auto g = ShapeSpec::Parse("shape/gradient?from=#FF0000&to=#0000FF80&dir=h");
    EXPECT_TRUE(g->horizontal);
    EXPECT_FLOAT_EQ(g->to.a, 128 / 255.f);
}

TEST(ShapeSpec, GradientsRunAlongTheirAxisOverEveryPixel) {
    for (const char* key : {"shape/gradient?from=#FF0000&to=#0000FF80&dir=h", "shape/gradient?from=#FF0000&to=#0000FF80&dir=v",
                            "shape/gradient?from=#FF0000&to=#0000FF80&dir=h&r=2", "shape/gradient?from=#FF0000&to=#0000FF80&dir=v&r=2"}) {
        auto shape = ShapeSpec::Parse(key);
        ASSERT_TRUE(shape) << key;
        const int w = 7, h = 5;
        auto s = shape->Rasterize(w, h, 1);
        ASSERT_TRUE(s) << key;
        // Square corners cover the edge pixels too (the row-at-a-time fill); rounded ones are checked inside.
        const int in = shape->radius == 0 ? 0 : 1;
        for (int y = in; y < h - in; ++y)
            for (int x = in; x < w - in; ++x) {
                float t = shape->horizontal ? (x + 0.5f) / w : (y + 0.5f) / h;
                Color c = Color::Lerp(shape->from, shape->to, t);
                uint32_t want = (uint32_t{surface::ToByte(c.r)} << 24) | (uint32_t{surface::ToByte(c.g)} << 16) |
                                (uint32_t{surface::ToByte(c.b)} << 8) | surface::ToByte(c.a);
                EXPECT_EQ(PixelAt(s.get(), x, y), want) << key << " at " << x << "," << y;
            }
    }
}

TEST(ShapeSpec, RoundedCornersAreCutAndRingsAreHollow) {
    auto rounded = ShapeSpec::Parse("shape/rounded?r=10")->Rasterize(40, 20, 1);
    EXPECT_EQ(PixelAt(rounded.get(), 0, 0) & 0xFF, 0u);      // corner outside the arc
    EXPECT_EQ(PixelAt(rounded.get(), 20, 10) & 0xFF, 255u);  // middle
    EXPECT_EQ(PixelAt(rounded.get(), 20, 0) & 0xFF, 255u);   // top edge, between the corners
    auto ring = ShapeSpec::Parse("shape/ring?w=4")->Rasterize(40, 40, 1);
    EXPECT_EQ(PixelAt(ring.get(), 20, 20) & 0xFF, 0u);
    EXPECT_EQ(PixelAt(ring.get(), 20, 1) & 0xFF, 255u);
    auto triangle = ShapeSpec::Parse("shape/triangle")->Rasterize(40, 40, 1);
    EXPECT_EQ(PixelAt(triangle.get(), 20, 38) & 0xFF, 255u);  // the base is full
    EXPECT_EQ(PixelAt(triangle.get(), 2, 2) & 0xFF, 0u);      // beside the apex is empty
    EXPECT_EQ(PixelAt(triangle.get(), 20, 4) & 0xFF, 255u);   // below the apex, inside
    // Lengths follow the scale: at scale 2 the same key cuts a corner twice as deep.
    auto scaled = ShapeSpec::Parse("shape/rounded?r=5")->Rasterize(40, 20, 2);
    EXPECT_EQ(PixelAt(scaled.get(), 1, 1) & 0xFF, 0u);
}

// Shapes are tinted as they are made (their repeated rows copied already tinted): every kind, in both of its
// fill paths, must come out byte for byte as the untinted shape tinted afterwards.
TEST(ShapeSpec, ATintBakedInWhileRasterisingEqualsTintingAfterwards) {
    const Color tints[] = {Color{0.5f, 0.8f, 0.25f, 0.6f}, Color{1, 1, 1, 0.3f}, Color::White()};
    for (const char* key : {"shape/rect?color=#3366CC", "shape/rounded?r=6", "shape/circle", "shape/ring?w=3",
                            "shape/dashed?r=4&w=2&dash=6&gap=3", "shape/shadow?r=4&blur=5",
                            "shape/gradient?from=#FF0000&to=#0000FF80&dir=v", "shape/gradient?from=#FF0000&to=#00FF00&dir=h",
                            "shape/gradient?from=#FF0000&to=#0000FF80&dir=h&r=3", "shape/triangle"}) {
        auto shape = ShapeSpec::Parse(key);
        ASSERT_TRUE(shape) << key;
        for (Color tint : tints) {
            auto after = shape->Rasterize(23, 17, 1.5f);
            surface::Tint(after.get(), tint);
            auto baked = shape->Rasterize(23, 17, 1.5f, tint);
            ASSERT_TRUE(after && baked) << key;
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 23; ++x)
                    ASSERT_EQ(PixelAt(baked.get(), x, y), PixelAt(after.get(), x, y))
                        << key << " tinted " << tint.r << "," << tint.a << " at " << x << "," << y;
        }
    }
}

// Scaling reads an RGBA32 source in place and converts any other first: the pixels must not depend on which.
TEST(Surfaces, ScalingGivesTheSamePixelsFromEverySourceFormat) {
    auto art = ShapeSpec::Parse("shape/gradient?from=#FF000080&to=#00FFFF&dir=h&r=5")->Rasterize(37, 29, 1);
    SurfacePtr argb(SDL_ConvertSurfaceFormat(art.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(argb);
    for (auto [w, h] : {std::pair{12, 9}, std::pair{37, 29}, std::pair{80, 50}, std::pair{5, 60}}) {
        auto fromRgba = surface::Scale(art.get(), w, h);
        auto fromArgb = surface::Scale(argb.get(), w, h);
        ASSERT_TRUE(fromRgba && fromArgb);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(PixelAt(fromRgba.get(), x, y), PixelAt(fromArgb.get(), x, y)) << w << "x" << h << " at " << x << "," << y;
    }
}

TEST(ShapeSpec, DashedOutlinesBreakEvenlyAllRound) {
    auto dashed = ShapeSpec::Parse("shape/dashed?r=10&w=4&dash=10&gap=6")->Rasterize(100, 60, 1);
    EXPECT_EQ(PixelAt(dashed.get(), 50, 30) & 0xFF, 0u);    // hollow
    EXPECT_EQ(PixelAt(dashed.get(), 50, 1) & 0xFF, 255u);   // a dash centred on the top's middle
    int breaks = 0;
    for (int x = 1; x < 100; ++x) {
        const uint32_t a = PixelAt(dashed.get(), x, 1) & 0xFF, before = PixelAt(dashed.get(), x - 1, 1) & 0xFF;
        breaks += (a > 127) != (before > 127);
        // Whole dashes round the loop: the two halves mirror each other.
        EXPECT_NEAR(int(a), int(PixelAt(dashed.get(), 99 - x, 1) & 0xFF), 2) << x;
    }
    EXPECT_GE(breaks, 8);
    // The sides break too, past the rounded corners.
    int sideBreaks = 0;
    for (int y = 13; y < 47; ++y)
        sideBreaks += ((PixelAt(dashed.get(), 1, y) & 0xFF) > 127) != ((PixelAt(dashed.get(), 1, y - 1) & 0xFF) > 127);
    EXPECT_GE(sideBreaks, 2);
}

TEST(RenderBackend, NullRecordsDrawsWithSizesAndClips) {
    auto backend = MakeNullBackend({540, 960});
    EXPECT_EQ(backend->OutputSize(), (PixelSize{540, 960}));
    SurfacePtr s = surface::Make(30, 20);
    TextureId t = backend->CreateTexture(s.get());
    EXPECT_EQ(backend->TextureSize(t), (PixelSize{30, 20}));
    TextureId target = backend->CreateRenderTarget({64, 32});
    backend->SetTarget(target);
    backend->SetClip(Rect{0, 0, 10, 10});
    backend->SetLabel("a");
    backend->Draw({t, {0, 0, 1, 1}, {5, 6, 30, 20}});
    backend->SetTarget(0);
    backend->FillRect({0, 0, 540, 960}, Color::Black());
    ASSERT_EQ(backend->Recorded().size(), 2u);
    const DrawRecord& first = backend->Recorded()[0];
    EXPECT_EQ(first.target, target);
    EXPECT_EQ(first.clip, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(first.quad.dst, (Rect{5, 6, 30, 20}));
    EXPECT_EQ(first.label, "a");
    EXPECT_FALSE(backend->Recorded()[1].clip.has_value());  // a new target resets the clip
    EXPECT_EQ(backend->Recorded()[1].quad.blend, BlendMode::None);  // opaque fills need no blending
}

TEST(RenderBackend, OffscreenDrawsClipsRenderTargetsAndWritesPng) {
    auto backend = MakeOffscreenBackend({64, 48});
    ASSERT_TRUE(backend);
    backend->Clear(Color::FromBytes(0, 0, 255));
    backend->SetClip(Rect{0, 0, 32, 48});
    backend->FillRect({0, 0, 64, 10}, Color::FromBytes(255, 0, 0));  // cut at x = 32
    backend->SetClip(std::nullopt);
    // A render target filled green, then drawn onto the screen.
    TextureId target = backend->CreateRenderTarget({8, 8});
    backend->SetTarget(target);
    backend->Clear(Color::FromBytes(0, 255, 0));
    backend->SetTarget(0);
    backend->Draw({target, {0, 0, 1, 1}, {40, 30, 8, 8}});
    testsupport::TempDir dir;
    std::string path = (dir / "offscreen.png").string();
    ASSERT_TRUE(backend->SavePng(path));
    SurfacePtr png(IMG_Load(path.c_str()));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 64);
    EXPECT_EQ(PixelAt(png.get(), 5, 5), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(png.get(), 40, 5), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(png.get(), 44, 34), 0x00FF00FFu);
    std::filesystem::remove(path);
}

TEST(ArtCache, StillArtIsBakedOnceAndDrawnOneToOne) {
    auto backend = MakeNullBackend({200, 200});
    ArtCache art(*backend);
    Sprite rounded = Sprite::Shape("shape/rounded?r=12");
    for (int frame = 0; frame < 3; ++frame) {
        art.BeginFrame();
        backend->ClearRecorded();
        DrawSprite(art, {&rounded, {10.3f, 20.6f, 50, 40}, 0, 1, Color::FromBytes(255, 0, 0)});
    }
    EXPECT_EQ(art.GetStats().rasterized, 1);
    EXPECT_EQ(art.GetStats().hits, 2);
    const Quad& q = backend->Recorded().at(0).quad;
    EXPECT_EQ(q.dst, (Rect{10, 21, 50, 40}));                             // whole pixels
    EXPECT_EQ(backend->TextureSize(q.texture), (PixelSize{50, 40}));     // 1:1
    EXPECT_EQ(q.tint, Color::White());                                    // the tint is baked
}

// A box many screens large is drawn in pieces of a small bake: wherever it lies on the target (a corner in view,
// only an edge, only its middle), the pixels must be those of the whole box baked and drawn 1:1, and the bake
// stays small.
TEST(ArtCache, ABoxFarLargerThanTheTargetDrawsAsTheWholeBakeWouldInPieces) {
    struct Case {
        const char* where;
        Rect dst;
        float scale = 1.5f;
    };
    const Color tint{0.8f, 0.6f, 0.9f, 0.7f};
    testsupport::TempDir dir;
    auto shot = [&](RenderBackend& backend, const char* name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(backend.SavePng(path));
        return SurfacePtr(IMG_Load(path.c_str()));
    };
    for (const char* key : {"shape/rounded?r=40", "shape/rect?color=#336699", "shape/rounded?r=23&color=#FF880080"}) {
        auto shape = ShapeSpec::Parse(key);
        ASSERT_TRUE(shape);
        Sprite sprite = Sprite::Shape(key);
        for (const Case& c : {Case{"the top-left corner", {-20, -30, 900, 700}}, Case{"the bottom-right corner", {-760, -610, 900, 700}},
                              Case{"the left edge only", {-10, -300, 900, 700}}, Case{"the middle only", {-400, -300, 900, 700}},
                              Case{"a rim just inside", {-899 + 160, -699 + 120, 900, 700}},
                              // A zoom between steps: the corner radius falls between pixels, the box is odd-sized.
                              Case{"zoomed, the top-right corner", {-790, -5, 931, 717}, 1.37f},
                              Case{"zoomed, the bottom-left corner", {-3, -600, 931, 717}, 1.713f}}) {
            auto pieces = MakeOffscreenBackend({160, 120});
            auto whole = MakeOffscreenBackend({160, 120});
            ASSERT_TRUE(pieces && whole);
            for (RenderBackend* b : {pieces.get(), whole.get()}) b->Clear(Color::FromBytes(20, 200, 40));
            ArtCache art(*pieces);
            DrawSprite(art, {&sprite, c.dst, 0, c.scale, tint});
            const int w = static_cast<int>(c.dst.width), h = static_cast<int>(c.dst.height);
            EXPECT_LT(art.Bytes(), size_t(w) * h * 4 / 4) << key << ", " << c.where << ": a small bake";
            auto bake = shape->Rasterize(w, h, c.scale, tint);
            TextureId id = whole->CreateTexture(bake.get());
            whole->Draw({id, {0, 0, 1, 1}, c.dst});
            auto a = shot(*pieces, "pieces.png"), b = shot(*whole, "whole.png");
            ASSERT_TRUE(a && b);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x)
                    ASSERT_EQ(PixelAt(a.get(), x, y), PixelAt(b.get(), x, y)) << key << ", " << c.where << " at " << x << "," << y;
        }
    }
}

TEST(ArtCache, AnimatingSizeDrawsAStandInUntilTheSizeHolds) {
    auto backend = MakeNullBackend({200, 200});
    ArtCache art(*backend);
    Sprite circle = Sprite::Shape("shape/circle");
    art.BeginFrame();
    DrawSprite(art, {&circle, {0, 0, 40, 40}});
    for (int size = 41; size < 50; ++size) {  // a tween: a new size every frame
        art.BeginFrame();
        DrawSprite(art, {&circle, {0, 0, float(size), float(size)}});
    }
    EXPECT_EQ(art.GetStats().rasterized, 1);
    EXPECT_EQ(art.GetStats().scaledStandIns, 9);
    art.BeginFrame();
    DrawSprite(art, {&circle, {0, 0, 49, 49}});  // the same size again: exact now
    EXPECT_EQ(art.GetStats().rasterized, 2);
    // A fade: a darker tint than a baked one is a colour-modulated stand-in.
    art.BeginFrame();
    backend->ClearRecorded();
    DrawSprite(art, {&circle, {0, 0, 49, 49}, 0, 1, Color(1, 1, 1, 0.5f)});
    EXPECT_EQ(art.GetStats().rasterized, 2);
    EXPECT_NEAR(backend->Recorded().at(0).quad.tint.a, 0.5f, 0.01f);
}

// A fade-in brightens the tint every frame, so no baked tint can be darkened to it: after the first two steps
// the untinted art stands in, and the tint that holds is baked exactly.
TEST(ArtCache, AFadeInIsNotBakedAnewEveryFrame) {
    auto backend = MakeNullBackend({200, 200});
    ArtCache art(*backend);
    Sprite rounded = Sprite::Shape("shape/rounded?r=12");
    for (int step = 1; step <= 10; ++step) {
        art.BeginFrame();
        backend->ClearRecorded();
        DrawSprite(art, {&rounded, {0, 0, 60, 40}, 0, 1, Color(1, 0.5f, 0.5f, step / 10.f)});
        EXPECT_NEAR(backend->Recorded().at(0).quad.tint.a, step == 1 ? 1.f : step / 10.f, 0.01f) << "step " << step;
    }
    EXPECT_EQ(art.GetStats().rasterized, 2) << "the first step's tint, then the untinted art";
    art.BeginFrame();
    backend->ClearRecorded();
    DrawSprite(art, {&rounded, {0, 0, 60, 40}, 0, 1, Color(1, 0.5f, 0.5f, 1)});
    EXPECT_EQ(art.GetStats().rasterized, 3);
    EXPECT_EQ(backend->Recorded().at(0).quad.tint, Color::White()) << "the tint that holds is baked";
}

TEST(ArtCache, UnknownKeyDrawsAPlaceholderAndLogsOnce) {
    auto backend = MakeOffscreenBackend({32, 32});
    ArtCache art(*backend);
    LogCapture log;
    Sprite missing = Sprite::Shape("portrait/nobody");
    for (int i = 0; i < 3; ++i) {
        art.BeginFrame();
        DrawSprite(art, {&missing, {0, 0, 32, 32}});
    }
    EXPECT_EQ(log.Count("portrait/nobody"), 1);
    testsupport::TempDir dir;
    std::string path = (dir / "placeholder.png").string();
    ASSERT_TRUE(backend->SavePng(path));
    SurfacePtr png(IMG_Load(path.c_str()));
    EXPECT_EQ(PixelAt(png.get(), 0, 0), 0xFF00FFFFu);  // magenta
    std::filesystem::remove(path);
}

TEST(ArtCache, EmojiSequencesShapeIntoOneGlyph) {
    auto backend = MakeNullBackend({200, 200});
    ArtCache art(*backend);
    if (EmojiFont::FindPath().empty()) GTEST_SKIP() << "no emoji font";
    SDL_Surface* cook = art.EmojiBase("\U0001F469\u200D\U0001F373");
    SDL_Surface* woman = art.EmojiBase("\U0001F469");
    ASSERT_TRUE(cook && woman);
    // One glyph on a square, not two side by side; and not the plain woman.
    EXPECT_EQ(cook->w, cook->h);
    EXPECT_EQ(cook->w, woman->w);
    SurfacePtr a = surface::ToRgba32(cook), b = surface::ToRgba32(woman);
    EXPECT_NE(0, std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h));
    Rect bounds = surface::OpaqueBounds(a.get());
    EXPECT_GT(bounds.width, 80);
    // Scaled once into the cache at the drawn size.
    ArtTexture t = art.Get(Sprite::Emoji("\U0001F468\u200D\U0001F692"), {48, 48}, 1, Color::White());
    EXPECT_EQ(t.size, (PixelSize{48, 48}));
    LogCapture log;
    EXPECT_EQ(art.EmojiBase("\U0010FFFD"), nullptr);
    EXPECT_EQ(log.Count("no emoji glyph"), 1);
}

TEST(ArtCache, TexturesUndrawnForAWhileAreDropped) {
    auto backend = MakeNullBackend({100, 100});
    ArtCache art(*backend);
    Sprite kept = Sprite::Shape("shape/circle"), dropped = Sprite::Shape("shape/ring?w=2");
    art.Get(dropped, {20, 20}, 1, Color::White());
    for (uint64_t i = 0; i <= ArtCache::kIdleFrames + 32; ++i) {
        art.BeginFrame();
        art.Get(kept, {20, 20}, 1, Color::White());
    }
    EXPECT_EQ(art.Entries(), 1u);
    EXPECT_EQ(backend->TextureBytes(), 20u * 20 * 4);
}

TEST(RenderBackend, WindowOpensWhereThereIsVideo) {
    // The test environment's dummy video driver gives a window with a software renderer.
    auto backend = MakeWindowBackend("test", {64, 48});
    if (!backend) GTEST_SKIP() << "no video here";
    EXPECT_EQ(backend->OutputSize(), (PixelSize{64, 48}));
    backend->Clear(Color::Black());
    backend->FillRect({0, 0, 10, 10}, Color::White());
    backend->Present();
    EXPECT_EQ(backend->DrawCount(), 1);
}
