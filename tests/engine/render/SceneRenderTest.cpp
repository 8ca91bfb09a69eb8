/*
 * Builds small scenes, runs frames through the engine's render system, and checks what reached the
 * backend. The fixture's helpers make cameras, sprites and canvases. Step then runs the frame, and
 * the test reads the result from the backend's list of drawn quads or, in one test, from the
 * pixels of a saved PNG. Most tests choose their backend first, because its size fixes the scale
 * from world units to pixels. At 720x1280 with orthographic size 6.4, one unit is 100 pixels, and
 * many expected rects rest on that number.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <set>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Line.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/text/FontSet.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The smallest thing a canvas can draw: its rect filled with its colour.
class Fill : public Graphic {
public:
    // The rect transform is dereferenced unchecked, so a Fill must sit on an object that has one.
    // The tests get such objects from SceneObject::CreateUI.
    void OnDraw(DrawContext& ctx) override { ctx.FillRect(ctx.Place(*GetRectTransform()), GetColor()); }
};

// A sprite drawn into its rect.
class Picture : public Graphic {
public:
    Sprite sprite;
    void OnDraw(DrawContext& ctx) override { ctx.DrawSprite(sprite, ctx.Place(*GetRectTransform()), GetColor()); }
};

// `s` is RGBA32.
uint32_t Rgb(SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch, not by width times 4, because SDL may pad a row. There is no
    // bounds check, so x and y must lie inside the surface. Alpha is dropped: bytes 60, 60, 60,
    // 255 give 0x3C3C3C.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

// The helpers return references to components whose objects belong to the scene, so a test can go
// on changing them until the object is destroyed.
class SceneRender : public testsupport::EngineFixture {
protected:
    RenderSystem& Render() { return GetEngine().Module<RenderSystem>(); }
    // The pixel size stands in for the screen. Calling this again within a test replaces the
    // backend, and with it the screen size and the list of recorded quads.
    void UseNull(PixelSize size) { Render().SetBackend(MakeNullBackend(size)); }
    // Needed where a test reads real pixels through SaveScreenshot instead of recorded quads.
    void UseOffscreen(PixelSize size) { Render().SetBackend(MakeOffscreenBackend(size)); }

    // `ortho` is half the height of the view in world units, so 6.4 shows 12.8 units from top to
    // bottom. The default position puts the camera at z -10, looking at sprites that lie at z 0.
    Camera& MakeCamera(const std::string& name, float ortho, Vec3 position = {0, 0, -10}) {
        SceneObject& o = Create(name);
        o.GetTransform().SetPosition(position);
        Camera& cam = o.AddComponent<Camera>();
        cam.SetOrthographicSize(ortho);
        return cam;
    }
    // `size` is in world units. The default 2x2 covers 200x200 pixels at 100 pixels per unit, so
    // sprites made at the same point overlap fully and only their sorting decides which is on top.
    SpriteRenderer& MakeSprite(const std::string& name, const std::string& layer, int order, Color color, Vec2 at,
                               Vec2 size = {2, 2}) {
        SceneObject& o = Create(name);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Shape("shape/rect"));
        // Sliced mode is what makes SetSize count: the plain rect is stretched to the given size
        // instead of keeping the size of its sprite.
        r.SetDrawMode(SpriteDrawMode::Sliced);
        r.SetSize(size);
        r.SetColor(color);
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        return r;
    }
    // A camera canvas with one full-size child filled with `color`.
    Canvas& MakeCameraCanvas(Camera& cam, const std::string& layer, int order, Color color, Vec2 size) {
        SceneObject& root = SceneObject::CreateUI("Canvas");
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.SetRenderMode(Canvas::RenderMode::Camera);
        canvas.SetWorldCamera(&cam);
        canvas.SetSortingLayerName(layer);
        canvas.SetSortingOrder(order);
        SceneObject& panel = SceneObject::CreateUI("Panel", &root);
        // The size is in UI pixels, unlike MakeSprite, which takes world units. The panel is left
        // at its default anchors, which centre it on the canvas.
        panel.GetRectTransform()->SetSizeDelta(size);
        panel.AddComponent<Fill>().SetColor(color);
        return canvas;
    }
    // Returns one colour per recorded quad in drawing order, back to front. A sprite drawn as
    // several quads gives several entries, so a nine-slice adds nine. Records labelled "clear" are
    // skipped because they belong to no object.
    std::vector<Color> DrawnTints() {
        std::vector<Color> out;
        for (const DrawRecord& r : Render().Backend().Recorded())
            if (r.label != "clear") out.push_back(r.quad.tint);
        return out;
    }
};

// Each channel is either 0 or 255, so a colour survives the trip to the PNG unchanged and can be
// compared exactly.
const Color kRed = Color::FromBytes(255, 0, 0), kGreen = Color::FromBytes(0, 255, 0), kBlue = Color::FromBytes(0, 0, 255),
            kYellow = Color::FromBytes(255, 255, 0), kCyan = Color::FromBytes(0, 255, 255),
            kWhite = Color::White();

}  // namespace

TEST_F(SceneRender, SortingLayersThenOrderThenTreeOrder) {
    UseNull({720, 1280});
    MakeCamera("Main", 6.4f).GetSceneObject().SetTag("MainCamera");
    // Made front to back, so tree order alone would draw them the wrong way round.
    MakeSprite("f2", "Foreground2", 0, kYellow, {0, 0});
    MakeSprite("f1", "Foreground1", 0, kBlue, {0, 0});
    MakeSprite("tray-late", "Tray", 1, kCyan, {0, 0});
    MakeSprite("tray", "Tray", 0, kGreen, {0, 0});
    MakeSprite("default-b", "Default", 0, kWhite, {0, 0});
    MakeSprite("default-a", "Default", 0, kRed, {0, 0});  // same key: later in the tree is on top
    Step();
    // The list runs from back to front. The layer decides first (Default, Tray, Foreground1,
    // Foreground2), then the order within it (green 0 before cyan 1), then the place in the tree
    // (white was made before red).
    EXPECT_EQ(DrawnTints(), (std::vector<Color>{kWhite, kRed, kGreen, kCyan, kBlue, kYellow}));
}

TEST_F(SceneRender, CameraCanvasSortsAmongWorldRenderers) {
    UseNull({720, 1280});
    Camera& cam = MakeCamera("Main", 6.4f);
    MakeSprite("above", "Foreground2", 10, kYellow, {0, 0});
    MakeCameraCanvas(cam, "Foreground2", 5, kBlue, {100, 100});
    MakeSprite("below", "Foreground2", 0, kRed, {0, 0});
    MakeSprite("tray", "Tray", 50, kGreen, {0, 0});
    Step();
    // Green has order 50 and is still drawn first, because Tray lies below Foreground2 and the
    // layer outranks the order. Within Foreground2 the canvas, at order 5, falls between the
    // sprites at 0 and 10.
    EXPECT_EQ(DrawnTints(), (std::vector<Color>{kGreen, kRed, kBlue, kYellow}));
}

TEST_F(SceneRender, CamerasDrawTheLayersOfTheirCullingMasks) {
    UseNull({540, 960});
    Camera& world = MakeCamera("World", 5);
    // The mask holds one bit per object layer. Bit 0 takes in the board, which keeps the default
    // layer, and bit 8 takes in the house, which is moved to layer 8 below. These layers are
    // separate from the sorting layers.
    world.SetCullingMask(1u << 0);
    Camera& town = MakeCamera("Town", 5);
    town.SetCullingMask(1u << 8);
    town.SetDepth(-1);
    auto texture = Render().CreateRenderTexture({256, 256});
    town.SetTargetTexture(texture);
    MakeSprite("board", "Default", 0, kRed, {0, 0});
    MakeSprite("house", "Default", 0, kGreen, {0, 0}).GetSceneObject().SetLayer(8);
    Step();
    std::vector<Color> toTexture, toScreen;
    // Quads are split by render target: those carrying the texture's id came from the town camera,
    // the rest went to the screen. Each sprite must turn up in exactly one of the two lists.
    for (const DrawRecord& r : Render().Backend().Recorded())
        if (r.label != "clear") (r.target == texture->Id() ? toTexture : toScreen).push_back(r.quad.tint);
    EXPECT_EQ(toTexture, std::vector<Color>{kGreen});
    EXPECT_EQ(toScreen, std::vector<Color>{kRed});
    // The town camera (depth -1) draws first, so a UI image can show its texture in the same frame.
    EXPECT_EQ(Render().Backend().Recorded().at(0).target, texture->Id());
    EXPECT_EQ(Render().LastFrame().cameras, 2);
}

// A picture test swaps in an offscreen backend after a town window made its render texture; the texture frees
// its target on the backend it was made on, across more than one swap.
TEST_F(SceneRender, ARenderTextureOutlivesTheBackendsSwappedInAfterIt) {
    UseNull({540, 960});
    auto first = Render().CreateRenderTexture({64, 64});
    UseNull({720, 1280});
    auto second = Render().CreateRenderTexture({32, 32});
    // After these two swaps the first texture is three backends behind and the second two, so
    // neither was made on the current backend or on the one just before it.
    UseNull({800, 600});
    UseNull({800, 600});
    ASSERT_NE(first->Id(), 0u);
    // The textures are released while a different backend is current. The Step that follows shows
    // that the current one still runs a frame afterwards.
    first.reset();
    second.reset();
    Step();
    EXPECT_EQ(Render().ScreenSize().width, 800);
}

TEST_F(SceneRender, ScreenToWorldRoundTripsAtManySizes) {
    const PixelSize screens[] = {{540, 960}, {720, 1280}, {1080, 1920}, {800, 600}};
    const float orthos[] = {3.2f, 5, 6.4f, 12.5f};
    for (PixelSize screen : screens) {
        UseNull(screen);
        for (float ortho : orthos) {
            // The camera is placed off the origin, so a conversion that ignored the camera's
            // position would fail the corner and centre checks below.
            Camera& cam = MakeCamera("Cam", ortho, {1.5f, -2.25f, -10});
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << " ortho " << ortho);
            for (Vec3 p : {Vec3{0, 0, 10}, Vec3{13, 7, 10}, Vec3{float(screen.width), float(screen.height), 10}}) {
                Vec3 w = cam.ScreenToWorldPoint(p);
                Vec3 back = cam.WorldToScreenPoint(w);
                EXPECT_NEAR(back.x, p.x, 1e-3f);
                EXPECT_NEAR(back.y, p.y, 1e-3f);
                EXPECT_NEAR(back.z, p.z, 1e-4f);
            }
            // The bottom-left corner of the screen is the bottom-left of the view; the top is ortho above the centre.
            Vec3 bottomLeft = cam.ScreenToWorldPoint({0, 0, 0});
            // For example, at 720x1280 with ortho 6.4 the aspect is 0.5625, so the left edge is
            // 1.5 - 3.6 = -2.1 and the bottom edge is -2.25 - 6.4 = -8.65.
            EXPECT_NEAR(bottomLeft.x, 1.5f - ortho * cam.Aspect(), 1e-4f);
            EXPECT_NEAR(bottomLeft.y, -2.25f - ortho, 1e-4f);
            EXPECT_NEAR(cam.WorldToViewportPoint({1.5f, -2.25f + ortho, 0}).y, 1, 1e-5f);
            EXPECT_NEAR(cam.WorldToViewportPoint({1.5f, -2.25f, 0}).x, 0.5f, 1e-5f);
            // Removes the camera before the next round. The loops make 16 of them, all with the
            // same name, and they would otherwise pile up in the scene.
            DestroyImmediate(cam.GetSceneObject());
        }
    }
}

// With size 6.4 the view is 12.8 units high, and 1280 / 12.8 = 100 pixels per unit. UI pixels,
// world pixels and screen pixels then agree, which lets the checks below use round numbers.
TEST_F(SceneRender, OneUiPixelIsOneWorldPixelAtOrthographicSize64) {
    UseNull({720, 1280});
    Camera& cam = MakeCamera("Main", 6.4f);
    Canvas& canvas = MakeCameraCanvas(cam, "Default", 0, kBlue, {100, 50});
    Step();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    // 100 UI pixels: one world unit, that is 100 world pixels, and 100 screen pixels.
    RectTransform& panel = *canvas.GetSceneObject().FindChild("Panel")->GetRectTransform();
    Rect world = panel.GetWorldRect();
    EXPECT_NEAR(world.width, 1.0f, 1e-5f);
    EXPECT_NEAR(world.height, 0.5f, 1e-5f);
    EXPECT_NEAR(cam.PixelsPerUnit(), 100, 1e-4f);
    const Quad& q = Render().Backend().Recorded().back().quad;
    // The panel is centred on the 720x1280 screen: x = 360 - 50 = 310 and y = 640 - 25 = 615.
    EXPECT_EQ(q.dst, (Rect{310, 615, 100, 50}));
    // Screen points map onto the canvas's plane: the middle of the screen is the middle of the panel.
    Vec3 onCanvas;
    ASSERT_TRUE(canvas.ScreenToWorld({360, 640}, onCanvas));
    EXPECT_NEAR(onCanvas.x, world.Center().x, 1e-4f);
    EXPECT_NEAR(onCanvas.y, world.Center().y, 1e-4f);
    // On a 540x960 screen the same canvas is scaled by 0.75 and still covers 720x1280 UI pixels.
    UseNull({540, 960});
    Step();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.75f);
    EXPECT_EQ(canvas.GetSceneObject().GetRectTransform()->GetSize(), (Vec2{720, 1280}));
}

TEST_F(SceneRender, OverlayCanvasIsOnTopAndCanvasGroupsMultiplyAlpha) {
    UseNull({720, 1280});
    Camera& cam = MakeCamera("Main", 6.4f);
    MakeSprite("top sprite", "Foreground2", 1000, kRed, {0, 0});
    SceneObject& root = SceneObject::CreateUI("Overlay");
    // The render mode is left at its default, which makes this an overlay canvas, with no camera
    // assigned to it.
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    SceneObject& a = SceneObject::CreateUI("A", &root);
    a.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    a.AddComponent<Fill>().SetColor(kGreen);
    SceneObject& b = SceneObject::CreateUI("B", &a);
    auto& ignoring = b.AddComponent<CanvasGroup>();
    ignoring.SetAlpha(0.8f);
    // Cuts B off from the groups on A and the root, so its alpha stays 0.8. Without it the alpha
    // would be 0.5 * 0.5 * 0.8 = 0.2.
    ignoring.SetIgnoreParentGroups(true);
    b.AddComponent<Fill>().SetColor(kBlue);
    SceneObject& hidden = SceneObject::CreateUI("Hidden", &root);
    hidden.AddComponent<CanvasGroup>().SetAlpha(0);
    hidden.AddComponent<Fill>().SetColor(kYellow);
    (void)cam;
    Step();
    std::vector<Color> tints = DrawnTints();
    // Four objects could draw, but the one under the group with alpha 0 leaves no quad at all. The
    // sprite comes first even with order 1000 on Foreground2, because the overlay is drawn after
    // the world.
    ASSERT_EQ(tints.size(), 3u);
    EXPECT_EQ(tints[0], kRed);
    EXPECT_FLOAT_EQ(tints[1].a, 0.25f);
    EXPECT_FLOAT_EQ(tints[2].a, 0.8f);
    EXPECT_FLOAT_EQ(CanvasGroup::StateOf(a).alpha, 0.25f);
    // The overlay's world space is screen pixels: a 100x100 rect in the middle of the screen.
    EXPECT_EQ(Render().Backend().Recorded().back().quad.dst, (Rect{310, 590, 100, 100}));
}

TEST_F(SceneRender, StillFramesDrawEveryQuadOneToOneFromTheCache) {
    UseNull({540, 960});
    Camera& cam = MakeCamera("Main", 6.4f);
    cam.GetSceneObject().SetTag("MainCamera");
    for (int i = 0; i < 10; ++i) {
        SceneObject& o = Create("p" + std::to_string(i));
        // At 540x960 one unit is 75 pixels, so most of these x positions fall between pixels: for
        // i = 1, -1.55 * 75 = -116.25. The rounding check below therefore tests that quads are
        // snapped to whole pixels.
        o.GetTransform().SetPosition({-2.f + i * 0.45f, 0.3f * i, 0});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(i % 2 ? Sprite::Emoji("\U0001F469\u200D\U0001F373") : Sprite::Shape("shape/rounded?r=16"));
        r.SetColor(i % 3 ? kWhite : kCyan);
    }
    // The first frames fill the art cache. The counters and the record are then cleared, so the
    // next Step is measured alone and must rasterise nothing.
    Step(2);
    Render().Art().ResetStats();
    Render().Backend().ClearRecorded();
    Step();
    EXPECT_EQ(Render().Art().GetStats().rasterized, 0);
    EXPECT_EQ(Render().Art().GetStats().scaledStandIns, 0);
    for (const DrawRecord& r : Render().Backend().Recorded()) {
        if (r.label == "clear") continue;
        EXPECT_EQ(r.quad.angle, 0);
        PixelSize t = Render().Backend().TextureSize(r.quad.texture);
        // A quad as large as its texture is copied without scaling, which keeps it sharp. Any
        // difference here means that art of the wrong size was taken from the cache.
        EXPECT_EQ(r.quad.dst.width, float(t.width)) << r.label;
        EXPECT_EQ(r.quad.dst.height, float(t.height)) << r.label;
        EXPECT_EQ(r.quad.dst.x, std::round(r.quad.dst.x));
    }
    EXPECT_EQ(Camera::Main(), &cam);
}

TEST_F(SceneRender, SlicedTiledAndFlippedSprites) {
    UseNull({720, 1280});
    MakeCamera("Main", 6.4f);
    SceneObject& o = Create("frame");
    auto& sliced = o.AddComponent<SpriteRenderer>();
    Sprite framed = Sprite::Emoji("\U0001F7E6");
    framed.border = {30, 30, 30, 30};
    sliced.SetSprite(framed);
    sliced.SetDrawMode(SpriteDrawMode::Sliced);
    sliced.SetSize({4, 1});
    Step();
    // A border on all four sides cuts the sprite into four corners, four edges and a centre.
    EXPECT_EQ(DrawnTints().size(), 9u);
    // Corners keep their size: 30 sprite pixels at one screen pixel each.
    const Quad& corner = Render().Backend().Recorded().at(0).quad;
    EXPECT_EQ(corner.dst.width, 30);
    EXPECT_EQ(corner.dst.height, 30);

    Render().Backend().ClearRecorded();
    sliced.SetSprite(Sprite::Shape("shape/circle", {50, 50}));
    sliced.SetDrawMode(SpriteDrawMode::Tiled);
    sliced.SetSize({1.25f, 0.5f});  // 125 x 50 pixels: 2 whole tiles and a half
    o.GetTransform().SetLocalScale(Vec3{-1, 1, 1});
    Step();
    auto& rec = Render().Backend().Recorded();
    ASSERT_EQ(rec.size(), 3u);
    // The third tile is cut to half its width by its texture rect, not squeezed. 125 / 50 = 2.5
    // tiles makes three quads, the last with a uv width of 0.5.
    EXPECT_FLOAT_EQ(rec.back().quad.uv.width, 0.5f);
    EXPECT_TRUE(rec.back().quad.flipX);  // a negative scale mirrors
    // The bounds keep a positive width although the x scale is -1: mirroring flips the picture,
    // not the rect.
    EXPECT_EQ(sliced.GetBounds(), (Rect{-0.625f, -0.25f, 1.25f, 0.5f}));
}

TEST_F(SceneRender, OffscreenTestScenePngIsNotBlank) {
    UseOffscreen({720, 1280});
    Camera& cam = MakeCamera("Main", 6.4f);
    cam.GetSceneObject().SetTag("MainCamera");
    cam.SetBackgroundColor(Color::FromBytes(250, 240, 225));
    // Four layers overlapping at the centre, made front to back.
    MakeSprite("f2", "Foreground2", 0, kYellow, {0.6f, 0.6f}, {1.5f, 1.5f});
    MakeSprite("f1", "Foreground1", 0, kBlue, {0.2f, 0.2f}, {1.5f, 1.5f});
    MakeSprite("tray", "Tray", 0, kGreen, {-0.2f, -0.2f}, {1.5f, 1.5f});
    MakeSprite("default", "Default", 0, kRed, {-0.6f, -0.6f}, {1.5f, 1.5f});
    // A camera canvas on Foreground2 between two sprites of that layer.
    Canvas& canvas = MakeCameraCanvas(cam, "Foreground2", 5, kCyan, {120, 120});
    // -200 UI pixels are -2 world units here, which puts the cyan panel at x -2.6 to -1.4 and y
    // -0.6 to 0.6, partly over one sprite and partly under the other.
    canvas.GetSceneObject().FindChild("Panel")->GetRectTransform()->SetAnchoredPosition({-200, 0});
    MakeSprite("under canvas", "Foreground2", 0, kRed, {-2.3f, 0.3f}, {1, 1});
    MakeSprite("over canvas", "Foreground2", 9, kYellow, {-1.7f, -0.3f}, {0.6f, 0.6f});
    // Portraits of professions, a row of them.
    const char* professions[] = {"\U0001F469\u200D\U0001F373", "\U0001F468\u200D\U0001F692", "\U0001F469\u200D\u2695\uFE0F",
                                 "\U0001F468\u200D\U0001F3EB", "\U0001F469\u200D\U0001F33E", "\U0001F468\u200D\U0001F4BB"};
    for (int i = 0; i < 6; ++i) {
        SceneObject& p = Create(std::string("portrait") + std::to_string(i));
        // The row runs from x -2.8 to -2.8 + 5 * 1.12 = 2.8, inside the view, which reaches 3.6
        // units to either side.
        p.GetTransform().SetPosition({-2.8f + i * 1.12f, 3.5f, 0});
        // The three parts share the Default layer and are told apart by order: shadow 0, disc 1,
        // face 2. No shadow can therefore fall on a neighbour's disc.
        auto& shadow = Create("shadow", &p).AddComponent<SpriteRenderer>();
        shadow.SetSprite(Sprite::Shape("shape/shadow?r=50&blur=12", {120, 120}));
        shadow.GetTransform().SetLocalPosition({0.03f, -0.05f, 0});
        auto& disc = Create("disc", &p).AddComponent<SpriteRenderer>();
        disc.SetSprite(Sprite::Shape("shape/circle", {104, 104}));
        disc.SetSortingOrder(1);
        auto& face = Create("face", &p).AddComponent<SpriteRenderer>();
        Sprite sprite = Sprite::Emoji(professions[i]);
        sprite.size = {96, 96};
        face.SetSprite(sprite);
        face.SetSortingOrder(2);
    }
    // A solid and a dashed line.
    auto& line = Create("line").AddComponent<Line>();
    line.SetPoints({{-3, -3, 0}, {0, -2, 0}, {3, -3, 0}});
    line.SetWidth(0.08f);
    line.SetColor(Color::FromBytes(60, 60, 60));
    auto& dashed = Create("dashed").AddComponent<Line>();
    dashed.SetPoints({-3, -4, 0}, {3, -4, 0});
    dashed.SetWidth(0.05f);
    dashed.SetDashed(true);
    dashed.SetColor(kBlue);
    // Rich text in four languages, with the CJK face loaded; every glyph comes from the chain.
    ASSERT_TRUE(GetEngine().Module<FontSet>().LoadCjk(CjkLanguage::Japanese));
    const char* texts[] = {"<b>Grandma</b> is the <color=#C0392B>cook</color>",
                           "<b>奶奶</b>是<color=#C0392B>厨师</color>",
                           "<b>おばあちゃん</b>は<color=#C0392B>料理人</color>です",
                           "<b>할머니</b>는 <color=#C0392B>요리사</color>입니다"};
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = Create("text" + std::to_string(i));
        o.GetTransform().SetPosition({0, -4.6f - i * 0.52f, 0});
        auto& text = o.AddComponent<WorldText>();
        text.SetText(texts[i]);
        text.Style().size = 40;
        text.Style().color = Color::FromBytes(40, 40, 40);
        text.Style().align = TextAlign::Center;
        text.SetSortingLayerName("Foreground2");
        EXPECT_EQ(MissingGlyphs(GetEngine().Module<FontSet>(), texts[i], text.GetStyle()), U"") << texts[i];
    }
    Step(3);
    testsupport::TempDir dir;
    std::string path = (dir / "scene.png").string();
    // The environment variable names a path for the PNG. When it is set, the picture is written
    // there and is not removed at the end, so it can be looked at after the run.
    if (const char* keep = std::getenv("KINLOOM_KEEP_PNG")) path = keep;
    ASSERT_TRUE(Render().SaveScreenshot(path));
    SurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded);
    // A PNG may load in another pixel format, while Rgb reads four bytes per pixel in RGBA order,
    // so the surface is converted before it is sampled.
    SurfacePtr png = surface::ToRgba32(loaded.get());
    std::set<uint32_t> colours;
    for (int y = 0; y < png->h; y += 7)
        for (int x = 0; x < png->w; x += 7) colours.insert(Rgb(png.get(), x, y));
    EXPECT_GT(colours.size(), 50u);  // not blank, and more than flat fills: emoji and soft edges
    auto at = [&](Vec2 world) {
        Vec3 s = cam.WorldToScreenPoint({world.x, world.y, 0});
        // Screen points count y from the bottom and surface rows count from the top. A point at y
        // 0 therefore maps to the last row, h - 1.
        return Rgb(png.get(), int(s.x), png->h - 1 - int(s.y));
    };
    EXPECT_EQ(at({-0.3f, -0.3f}), 0x0000FFu);  // blue (Foreground1) over green (Tray) and red (Default)
    EXPECT_EQ(at({-0.7f, -0.7f}), 0x00FF00u);  // green over red
    EXPECT_EQ(at({-1.2f, -1.2f}), 0xFF0000u);
    EXPECT_EQ(at({0.75f, 0.75f}), 0xFFFF00u);  // yellow on top
    // This point is also the upper left corner of "over canvas", which spans x -2.0 to -1.4 and y
    // -0.6 to 0. The flip in `at` picks the row just above that sprite, so the check depends on
    // these exact positions.
    EXPECT_EQ(at({-2.0f, 0.0f}), 0x00FFFFu);  // the canvas over the order-0 sprite
    EXPECT_EQ(at({-1.6f, -0.2f}), 0xFFFF00u);  // and under the order-9 one
    EXPECT_EQ(at({0, -2.0f}), 0x3C3C3Cu);     // the line
    int dark = 0;  // text pixels across the rows of text
    // The rows start at 640 + 430 = 1070, below the dashed line at 640 + 400 = 1040 and above the
    // first text, centred at 640 + 460 = 1100. Only pixels of the exact text colour, 40 = 0x28 per
    // channel, are counted, so softened glyph edges are left out.
    for (int y = png->h / 2 + 430; y < png->h; ++y)
        for (int x = 0; x < png->w; ++x) dark += Rgb(png.get(), x, y) == 0x282828u;
    EXPECT_GT(dark, 2000);
    if (!std::getenv("KINLOOM_KEEP_PNG")) std::filesystem::remove(path);
}

// No frame is run here: DrawnBefore answers from the objects' sorting and tree order alone. The
// orders 5 and -5 are set against the layers to show that the layer wins.
TEST_F(SceneRender, DrawOrderOfObjectsForQueries) {
    SpriteRenderer& back = MakeSprite("back", "Tray", 5, kRed, {0, 0});
    SpriteRenderer& front = MakeSprite("front", "Foreground1", -5, kRed, {0, 0});
    SceneObject& bare = Create("bare");          // no renderer: Default, order 0
    SceneObject& child = Create("child", &bare);  // later in tree order
    EXPECT_TRUE(DrawnBefore(back.GetSceneObject(), front.GetSceneObject()));
    EXPECT_FALSE(DrawnBefore(front.GetSceneObject(), back.GetSceneObject()));
    EXPECT_TRUE(DrawnBefore(bare, back.GetSceneObject()));
    EXPECT_TRUE(DrawnBefore(bare, child));
    EXPECT_FALSE(DrawnBefore(child, bare));
}

TEST_F(SceneRender, SpriteMasksClipOrComposeWhatTheyCover) {
    UseNull({720, 1280});
    MakeCamera("Main", 6.4f);
    SceneObject& maskObject = Create("mask");
    auto& mask = maskObject.AddComponent<SpriteMask>();
    mask.SetSize({1, 1});
    // The range covers sorting keys from Default order 0 to Tray order 100. The Foreground1 sprite
    // lies beyond it, so it is drawn whole although it asks to be visible only inside a mask.
    mask.SetRange("Default", 0, "Tray", 100);
    SpriteRenderer& inside = MakeSprite("inside", "Default", 0, kRed, {0, 0});
    inside.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    MakeSprite("free", "Default", 1, kGreen, {0, 0});                      // no interaction: not clipped
    MakeSprite("out of range", "Foreground1", 0, kBlue, {0, 0}).SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Step();
    // This reference is read again after each later Step. Index 0 then means the red sprite in the
    // newest frame, so the checks rely on the list starting over with every frame.
    auto& rec = Render().Backend().Recorded();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].clip, (Rect{310, 590, 100, 100}));  // a rect mask is a clip rect
    EXPECT_FALSE(rec[1].clip.has_value());
    EXPECT_FALSE(rec[2].clip.has_value());

    // A circle mask composes its shape into the sprite's pixels: one texture, no clip.
    mask.SetSprite(Sprite::Shape("shape/circle"));
    Step();
    EXPECT_FALSE(rec.at(0).clip.has_value());
    EXPECT_NE(rec.at(0).quad.texture, 0u);
    // The quad keeps the sprite's full 200x200 rect, not the mask's 100x100, because the hidden
    // part is now transparent pixels in the composed texture.
    EXPECT_EQ(rec.at(0).quad.dst, (Rect{260, 540, 200, 200}));

    // Outside a rect mask: composed too (the rect is cut out of the sprite).
    mask.SetSprite({});
    inside.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    LogCapture log;
    Step();
    EXPECT_FALSE(rec.at(0).clip.has_value());
    EXPECT_NE(rec.at(0).quad.texture, 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}
