/*
 * Builds small UI trees in code, runs frames on them and checks the outcome through what the
 * engine exposes: rectangles, draw records, screen pixels, raycast hits and log lines. Geometry
 * tests use a null backend, whose recorded draws Drawn() searches, while masking and radial
 * filling are judged from pixels that Screenshot() writes to a PNG and loads again. Where a test
 * picks its own backend, it does so before creating the canvas. Layout and drawing results are
 * read only after Step(), and lookups by name or path connect the builder's objects to the checks.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/ui/TestWindow.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Fixture whose helpers all work on the engine's one RenderSystem, so a test that wants pixels
// installs the off-screen backend first and one that wants draw records uses Canvas1280().
class Widgets : public testsupport::EngineFixture {
protected:
    RenderSystem& Render() { return GetEngine().Module<RenderSystem>(); }
    // An overlay canvas on a 1280-high screen, so canvas units are pixels.
    SceneObject& Canvas1280() {
        Render().SetBackend(MakeNullBackend({720, 1280}));
        SceneObject& root = SceneObject::CreateUI("Canvas");
        root.AddComponent<Canvas>();
        return root;
    }
    // The screen as the off-screen backend drew it (RGBA32), written as `name` and read back.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Screenshot(const std::string& name) {
        // The empty result for a failed save or load. Callers assert on the pointer before reading
        // pixels, and a null unique_ptr never calls its deleter.
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> none(nullptr, SDL_FreeSurface);
        if (!Render().SaveScreenshot(name)) return none;
        SDL_Surface* loaded = IMG_Load(name.c_str());
        if (!loaded) return none;
        // RGBA32 fixes the byte order as R, G, B, A on either endianness, which Red() relies on.
        // The conversion makes a new surface, so the loaded one is freed separately.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return {s, SDL_FreeSurface};
    }
    // Pitch is the row length in bytes and may include padding, so y steps by pitch and not by
    // width * 4. No bounds check: x and y must lie on the surface.
    static uint8_t Red(SDL_Surface* s, int x, int y) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4]; }
    // The first recorded draw whose label matches the object's name, or null if there is none. It
    // points at the recorded entry itself, so look it up again after another Step().
    const DrawRecord* Drawn(std::string_view label) {
        for (auto& r : Render().Backend().Recorded())
            if (r.label == label) return &r;
        return nullptr;
    }
};

}  // namespace

TEST_F(Widgets, FilledImagesDrawTheirShareFromTheOrigin) {
    SceneObject& canvas = Canvas1280();
    ViewBuilder(canvas)
        .Image("Bar", Sprite::Shape("shape/rounded?r=8")).Size({200, 40}).Do([](SceneObject& o) {
            // The bar is 200 x 40, so keeping the sprite's aspect is switched off and the fill is
            // measured along the full 200 units: 0.25 * 200 = 50.
            o.GetComponent<Image>()->SetType(Image::Type::Filled).SetFillAmount(0.25f).SetPreserveAspect(false);
        })
        .Image("Level", Color::White()).Size({40, 200}).Do([](SceneObject& o) {
            o.GetComponent<Image>()->SetType(Image::Type::Filled).SetFillMethod(Image::FillMethod::Vertical).SetFillAmount(0.5f);
        })
        .Image("Clock", Sprite::Shape("shape/circle")).Size({80, 80}).Do([](SceneObject& o) {
            o.GetComponent<Image>()->SetType(Image::Type::Filled).SetFillMethod(Image::FillMethod::Radial).SetFillAmount(0.3f);
        });
    Step();
    const DrawRecord* bar = Drawn("Bar");
    ASSERT_TRUE(bar);
    // Centred on a 720 x 1280 screen: x 260..460, the left quarter is 260..310.
    EXPECT_EQ(bar->quad.dst, (Rect{260, 620, 50, 40}));
    // The texture rectangle is cut by the same quarter as the quad, so the sprite is cropped and
    // not squeezed into 50 pixels.
    EXPECT_EQ(bar->quad.uv, (Rect{0, 0, 0.25f, 1}));
    const DrawRecord* level = Drawn("Level");
    ASSERT_TRUE(level);
    // The full image spans y 540..740, so half of its 200 leaves 640..740.
    EXPECT_EQ(level->quad.dst, (Rect{340, 640, 40, 100}));  // the lower half (y down on the target)
    ASSERT_TRUE(Drawn("Clock"));
    // A radial fill keeps the whole 80 x 80 quad. Its share does not show in dst, which is why the
    // radial test further down reads pixels.
    EXPECT_EQ(Drawn("Clock")->quad.dst, (Rect{320, 600, 80, 80}));
}

// Raycasts at the centre of a row outside the viewport, then at the same x inside it, so the two
// probes differ only in height.
TEST_F(Widgets, RowsScrolledOutOfTheMaskedViewportAreNotHit) {
    SceneObject& window = uitest::BuildTestWindow();
    Step();
    auto& events = GetEngine().Module<EventSystem>();
    auto* row = FindInView(window, "Row9");  // below the viewport's bottom edge at the start
    auto c = row->GetRectTransform()->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre of the row.
    Vec2 p{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    // Compares ancestry, so a hit on the row's label or icon would fail as well. Hits on other
    // objects are allowed, and so is an empty list.
    for (auto& hit : events.RaycastAll(p)) EXPECT_FALSE(hit.object->GetTransform().IsChildOf(row->GetTransform()));
    auto* viewport = FindInView(window, "Viewport");
    auto v = viewport->GetRectTransform()->GetWorldCorners();
    // Corners 0 and 1 are the ends of one vertical side, so their average y is the middle of the
    // viewport.
    Vec2 inside{p.x, (v[0].y + v[1].y) / 2};
    auto hits = events.RaycastAll(inside);
    // Must stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().object->GetTransform().IsChildOf(FindInView(window, "Content")->GetTransform()));
}

// Fitting on both axes should make the rectangle follow the text's preferred size, also when the
// words change after the first layout.
TEST_F(Widgets, AFittedTextGrowsWithItsWords) {
    SceneObject& canvas = Canvas1280();
    ViewBuilder(canvas).Text("Name", "Ann", 40).Fit(true, true);
    auto& text = *FindInView<Text>(canvas, "Name");
    Step();
    float shortWidth = text.GetRectTransform()->GetSize().x;
    EXPECT_GT(shortWidth, 20);
    EXPECT_FLOAT_EQ(shortWidth, text.GetPreferredWidth());
    text.SetText("Annabel Lee of the kingdom by the sea");
    // The new size is read only after another Step(), which is where the layout catches up with
    // the changed words.
    Step();
    // 37 characters against 3 is about twelve times as many, so a factor of 5 leaves room for
    // narrow letters yet fails if the rectangle keeps its old width or the line wraps short.
    EXPECT_GT(text.GetRectTransform()->GetSize().x, 5 * shortWidth);
    EXPECT_NEAR(text.GetRectTransform()->GetSize().y, text.GetPreferredHeight(), 0.5f);
}

// With no safe area set the anchors span the whole screen. Setting one later must move them at the
// next Step().
TEST_F(Widgets, SafeAreaAnchorsFollowTheScreensSafeRect) {
    SceneObject& canvas = Canvas1280();
    SceneObject& safe = SceneObject::CreateUI("Safe", &canvas);
    safe.AddComponent<SafeArea>();
    Step();
    EXPECT_EQ(safe.GetRectTransform()->GetAnchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(safe.GetRectTransform()->GetAnchorMax(), (Vec2{1, 1}));
    SafeArea::SetScreenSafeArea(GetEngine(), {0, 64, 720, 1152});  // a notch at the top, a bar at the bottom
    Step();
    // Anchors are fractions of the screen: 64 / 1280 = 0.05 and (64 + 1152) / 1280 = 0.95. The
    // full width keeps x at 0 and 1.
    EXPECT_EQ(safe.GetRectTransform()->GetAnchorMin(), (Vec2{0, 0.05f}));
    EXPECT_EQ(safe.GetRectTransform()->GetAnchorMax(), (Vec2{1, 0.95f}));
    EXPECT_EQ(safe.GetRectTransform()->GetSize(), (Vec2{720, 1152}));
}

// Needs real pixels, because a mask's cut is checked by what ends up on screen. The red child
// fills the 400 x 400 panel, so red marks where it shows.
TEST_F(Widgets, AnImageUnderACircleMaskIsCutToTheCircle) {
    Render().SetBackend(MakeOffscreenBackend({720, 1280}));
    SceneObject& canvas = SceneObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>();
    ViewBuilder(canvas)
        .Panel("Portrait", Sprite::Shape("shape/circle")).Size({400, 400}).Do([](SceneObject& o) {
            // The circle still clips but is not drawn itself, so the red that is measured comes
            // from Face alone.
            o.AddComponent<Mask>().SetShowMaskGraphic(false);
        })
        .Image("Face", Sprite::Shape("shape/rect"), Color{1, 0, 0, 1}).Stretch()
        .End();
    Step();
    auto shot = Screenshot("ui_circle_mask.png");
    ASSERT_TRUE(shot);
    EXPECT_GT(Red(shot.get(), 360, 640), 200);  // the centre
    // The circle has radius 200 around (360, 640). This point is 190 off on both axes, about 269
    // away, while the next one is 190 straight up and so just inside.
    EXPECT_LT(Red(shot.get(), 170, 450), 30);   // inside the rect, outside the circle
    EXPECT_GT(Red(shot.get(), 360, 450), 200);  // the top of the circle
}

// One probe in each quarter of a square shows both the size and the direction of the sweep.
TEST_F(Widgets, ARadialFillShowsItsShareClockwiseFromTheTop) {
    Render().SetBackend(MakeOffscreenBackend({720, 1280}));
    SceneObject& canvas = SceneObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>();
    ViewBuilder(canvas).Image("Timer", Sprite::Shape("shape/rect"), Color{1, 0, 0, 1}).Size({400, 400}).Do([](SceneObject& o) {
        o.GetComponent<Image>()->SetType(Image::Type::Filled).SetFillMethod(Image::FillMethod::Radial).SetFillAmount(0.25f);
    });
    Step();
    auto shot = Screenshot("ui_radial_fill.png");
    ASSERT_TRUE(shot);
    // The rect spans 160..560 x 440..840 on the target: only its top-right quarter is filled.
    EXPECT_GT(Red(shot.get(), 500, 500), 200);
    // Top-left, bottom-right and bottom-left in turn. A counter-clockwise sweep would light the
    // first, and one running past a quarter would light the second.
    EXPECT_LT(Red(shot.get(), 220, 500), 30);
    EXPECT_LT(Red(shot.get(), 500, 780), 30);
    EXPECT_LT(Red(shot.get(), 220, 780), 30);
}

// References inside the window must be redirected to the copy's own objects, while handlers added
// at run time stay with the original.
TEST_F(Widgets, AClonedWindowPointsIntoItselfAndCopiesNoHandlers) {
    LogCapture log;
    SceneObject& window = uitest::BuildTestWindow(3);
    int clicks = 0;
    auto& ok = *FindInView<Button>(window, "Ok");
    // Added before cloning, so a copied handler would raise the same counter when the copy's
    // button is pressed.
    ok.onClick.Add(ok, [&] { ++clicks; });
    SceneObject* copy = Instantiate(window);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto& slider = *FindInView<Slider>(*copy, "Volume");
    // The expected object is looked up under the copy, so a slider still pointing at the
    // original's handle fails.
    EXPECT_EQ(slider.GetHandleRect(), FindInView(*copy, "Handle")->GetRectTransform());
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.6f);
    auto& list = *FindInView<ScrollView>(*copy, "List");
    EXPECT_EQ(list.GetContent(), FindInView(*copy, "Content")->GetRectTransform());
    auto& toggle = *FindInView<Toggle>(*copy, "Sound");
    EXPECT_EQ(toggle.GetCheckGraphic(), FindInView<Image>(*copy, "Check"));
    // Row names count from 0 and their texts from 1, so Row2 reads number 3.
    EXPECT_EQ(FindInView<Text>(*copy, "Row2/Label")->GetText(), "Relative number 3");
    FindInView<Button>(*copy, "Ok")->Press();
    EXPECT_EQ(clicks, 0);
}

// Runs the same checks on an overlay canvas and on one drawn by a camera: a local point must
// survive the trip to the screen and back, and land on the same pixel either way.
TEST_F(Widgets, ScreenPointsMapThroughOverlayAndCameraCanvases) {
    SceneObject& camObject = Create("Camera");
    camObject.SetTag("MainCamera");
    // Away from the origin, so the camera canvas gives the right pixels only if the camera's
    // position is taken into account.
    camObject.GetTransform().SetPosition({3, 0, -10});
    auto& camera = camObject.AddComponent<Camera>();
    camera.SetOrthographicSize(4.8f);
    SceneObject& overlay = SceneObject::CreateUI("Overlay");
    overlay.AddComponent<Canvas>();
    SceneObject& onCamera = SceneObject::CreateUI("OnCamera");
    auto& canvas = onCamera.AddComponent<Canvas>();
    canvas.SetRenderMode(Canvas::RenderMode::Camera);
    canvas.SetWorldCamera(&camera);
    for (SceneObject* root : {&overlay, &onCamera}) {
        // Names the canvas in a failure message, since both share these lines.
        SCOPED_TRACE(root->GetName());
        ViewBuilder(*root).Image("Spot", Color::White()).Size({100, 60}).Pos({50, -100});
        Step();
        auto& rt = *FindInView(*root, "Spot")->GetRectTransform();
        Vec2 screen, local;
        ASSERT_TRUE(LocalToScreenPoint(rt, {10, 20}, screen));
        ASSERT_TRUE(ScreenPointToLocal(rt, screen, local));
        EXPECT_NEAR(local.x, 10, 0.01f);
        EXPECT_NEAR(local.y, 20, 0.01f);
        EXPECT_TRUE(RectContainsScreenPoint(rt, screen));
        // The spot is 50 units right of the screen centre: 50 * 0.75 pixels on this 540 x 960 screen.
        ASSERT_TRUE(LocalToScreenPoint(rt, {}, screen));
        EXPECT_NEAR(screen.x, 270 + 37.5f, 0.01f);
        // Near a screen corner, while the spot covers x 270..345.
        EXPECT_FALSE(RectContainsScreenPoint(rt, {5, 5}));
    }
}

// Wrong calls should leave a warning and carry on, not stop the builder or the frame.
TEST_F(Widgets, MisuseIsLoggedAndSurvived) {
    LogCapture log;
    SceneObject& plain = Create("Plain");  // no RectTransform
    plain.AddComponent<VerticalLayoutGroup>();
    ViewBuilder b(plain);
    // Size() and Stretch() each lack a RectTransform to act on, giving two warnings. Text() opens
    // no container, so both End() calls find nothing to close and give two more.
    b.Size({10, 10}).Stretch().Text("Child", "still made").End().End();
    EXPECT_NE(FindInView(plain, "Child"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no RectTransform"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "End() with no container open"), 2);
    // Runs the layout group on an object without a RectTransform, which has to get through whole
    // frames.
    Step(2);
    auto& slider = FindInView(plain, "Child")->AddComponent<Slider>();
    slider.SetRange(1, 0);  // reversed: taken the right way round
    slider.SetValue(std::nanf(""));
    // NaN compares unequal to everything, so this also shows that it was not stored.
    EXPECT_EQ(slider.GetValue(), 0);
    EXPECT_EQ(slider.GetMaxValue(), 1);
}

// Fields are bound as the builder makes their objects; a wrong type or path, here or in a later lookup, is an
// error line naming the view and the path, and the caller gets an empty result.
TEST_F(Widgets, BindingAndLookupsNameTheViewAndPathOfAMiss) {
    SceneObject& canvas = Canvas1280();
    SceneObject& view = SceneObject::CreateUI("Popup", &canvas);
    Ref<RectTransform> panel;
    Ref<Text> title, buttonLabel;
    Ref<Button> wrong, missingChild;
    std::vector<Ref<Image>> icons;
    // Starts before the builder runs, because failed binds are logged while the view is being
    // built.
    LogCapture log;
    ViewBuilder(view)
        .Panel("Card").Bind(panel)
            .Text("Title", "Hi").Bind(title).Bind(wrong)
            .Image("Icon0", Color::White()).Bind(icons)
            .Image("Icon1", Color::White()).Bind(icons)
            .Button("Ok", "OK").Bind(buttonLabel, "Label").Bind(missingChild, "Nope")
        .End();
    // Bind() without a path takes the component from the object just made, with a path from a
    // child of it. Binding to a vector appends, so icons keep build order.
    EXPECT_EQ(panel.Get(), FindInView(view, "Card")->GetRectTransform());
    EXPECT_EQ(title->GetText(), "Hi");
    EXPECT_EQ(buttonLabel->GetText(), "OK");
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[1].Get(), FindInView<Image>(view, "Card/Icon1"));

    EXPECT_FALSE(wrong);
    EXPECT_FALSE(missingChild);
    // One error for Title, which has no Button, and one for the child Nope. The two lookups below
    // bring the count to 4.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(FindInView(view, "Card/Tilte"), nullptr);
    EXPECT_EQ(FindInView<Slider>(view, "Card/Title"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "view Popup"), 4);
    for (const char* path : {"\"Card/Title\"", "\"Card/Ok/Nope\"", "\"Card/Tilte\""})
        EXPECT_TRUE(log.Contains(path)) << path;
    // A missing component and a missing object are worded differently, so the log tells a wrong
    // type from a wrong path.
    EXPECT_TRUE(log.Contains("no engine::ui::Slider at"));
    EXPECT_TRUE(log.Contains("no object at \"Card/Tilte\""));
}

// The checked child lookup takes the path from the root as it stands (a same-named object deeper down is not
// it), and a miss of the object or of its component is one error line naming the view and the path.
TEST_F(Widgets, CheckedChildLookupFollowsTheExactPathAndLogsAMiss) {
    SceneObject& canvas = Canvas1280();
    SceneObject& view = SceneObject::CreateUI("Popup", &canvas);
    ViewBuilder(view)
        .Panel("Card")
            .Text("Title", "Hi")
            .Panel("Inner").Text("Label", "Deep").End()
        .End()
        .Button("Ok", "OK");
    struct Case {
        const char* path;
        const char* text;  // the label found, or null for a miss
        // Part of the error line expected on a miss; read only when text is null.
        const char* logged;
    };
    const Case cases[] = {
        {"Card/Title", "Hi", nullptr},
        {"Ok/Label", "OK", nullptr},
        {"Card/Inner/Label", "Deep", nullptr},
        {"Label", nullptr, "no object at \"Label\""},  // only below a child, not a child itself
        {"Card/Tilte", nullptr, "no object at \"Card/Tilte\""},
        {"Card", nullptr, "no engine::ui::Text at \"Card\""},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so the counts start from zero and one path's error cannot
        // satisfy the next.
        LogCapture log;
        Text* text = FindChildChecked<Text>(view, c.path);
        if (c.text) {
            ASSERT_NE(text, nullptr) << c.path;
            EXPECT_EQ(text->GetText(), c.text) << c.path;
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.path;
        } else {
            EXPECT_EQ(text, nullptr) << c.path;
            EXPECT_EQ(log.Count(LogLevel::Error, "view Popup"), 1) << c.path;
            EXPECT_TRUE(log.Contains(c.logged)) << c.path;
        }
    }
}
