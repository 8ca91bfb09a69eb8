/*
 * Feeds scripted pointer and wheel input through the engine and checks which objects are hit,
 * which events they get and how buttons, toggles, sliders and scroll lists respond. A test
 * schedules input at frame numbers counted from Next(), calls Step so that the frames run, then
 * reads the widgets. The screen is 540 by 960 pixels with y up, and a canvas unit is 0.75 pixel,
 * so a drag of 240 pixels is worth 320 units of scrolling. The tests either share the window from
 * TestWindow.h or build a small canvas of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/ui/TestWindow.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The screen point at the centre of an object (overlay canvases: world space is screen pixels), or at a
// fraction of its width.
Vec2 At(SceneObject& o, float fx = 0.5f, float fy = 0.5f) {
    // Corners 0 and 2 are the lower left and the upper right. They are only up to date once a Step
    // has laid the object out.
    auto c = o.GetRectTransform()->GetWorldCorners();
    return {math::Lerp(c[0].x, c[2].x, fx), math::Lerp(c[0].y, c[2].y, fy)};
}

class UiEvents : public testsupport::EngineFixture {
protected:
    Input& In() { return GetEngine().Module<Input>(); }
    InputScript& Script() { return In().Script(); }
    // The number stays the same until the next Step, so several scripted events can be placed
    // relative to it.
    int64_t Next() { return In().NextFrame(); }
    EventSystem& Events() { return GetEngine().Module<EventSystem>(); }

    // Builds the window on first use, which also runs a frame. A test should therefore reach for
    // the window before it reads Next(): the order in which call arguments are evaluated is not
    // fixed, and a number read first would be a frame behind.
    SceneObject& Window() {
        if (!window_) {
            window_ = &uitest::BuildTestWindow();
            Step();  // laid out and placed on the screen
        }
        return *window_;
    }
    // The name must exist in the window, as the result is dereferenced directly.
    SceneObject& Find(std::string_view name) { return *FindInView(Window(), name); }

    // Null until Window() builds it. It has to be cleared after a Restart, or Window() would hand
    // back the object from before.
    SceneObject* window_ = nullptr;
};

// Records the events a handler gets.
class Recorder : public Component,
                 public IPointerEnter, public IPointerExit, public IPointerDown, public IPointerUp, public IPointerClick,
                 public IBeginDrag, public IDrag, public IEndDrag {
public:
    std::string log;
    void OnPointerEnter(const PointerEvent&) override { log += "enter "; }
    void OnPointerExit(const PointerEvent&) override { log += "exit "; }
    void OnPointerDown(const PointerEvent&) override { log += "down "; }
    void OnPointerUp(const PointerEvent&) override { log += "up "; }
    void OnPointerClick(const PointerEvent&) override { log += "click "; }
    void OnBeginDrag(const PointerEvent&) override { log += "begin "; }
    void OnDrag(const PointerEvent&) override {
        // Runs of drag events are written once, so the expected text does not depend on how many
        // frames a drag takes.
        if (!log.ends_with("drag ")) log += "drag ";
    }
    void OnEndDrag(const PointerEvent&) override { log += "end "; }
};

}  // namespace

TEST_F(UiEvents, AClickCallsTheButtonOnce) {
    int clicks = 0;
    auto& ok = *Find("Ok").GetComponent<Button>();
    ok.onClick.Add(ok, [&] { ++clicks; });
    Script().Tap(Next(), At(Find("Ok")));
    Step(5);
    // The pointer stays where it was released, and the extra frames show that no second click
    // follows.
    EXPECT_EQ(clicks, 1);
    // Down on the button and up somewhere else is no click.
    Script().Press(Next(), At(Find("Ok"))).Release(Next() + 1, At(Find("Title")));
    Step(5);
    EXPECT_EQ(clicks, 1);
    // A quick click on a slow frame: the window's move, press and release all arrive before one sampling.
    In().Push(InputEvent::Move(At(Find("Ok"))));
    In().Push(InputEvent::Down(At(Find("Ok"))));
    In().Push(InputEvent::Up(At(Find("Ok"))));
    // All three events wait for the same sampling, yet they must still count as one complete
    // click.
    Step(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, CanvasGroupsDecideWhetherAButtonIsHitAndWhetherItClicks) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& window)> arrange;
        int clicks;
        bool overUI;
    };
    // The window's other parts are children of Background, so a panel added to it last lies above
    // the buttons. Group takes the alpha, whether it is interactable and whether it blocks
    // raycasts.
    const std::vector<Case> cases{
        {"nothing in the way", [](SceneObject&) {}, 1, true},
        {"under a panel whose group blocks raycasts",
         [](SceneObject& w) {
             // The panel is fully transparent, but a clear colour does not stop it from taking the
             // hit.
             ViewBuilder(*FindInView(w, "Background")).Panel("Curtain", Color::Clear()).Stretch().Group(1, true, true);
         },
         0, true},
        {"in a group that blocks no raycasts",
         [](SceneObject& w) { ViewBuilder(*FindInView(w, "Buttons")).Group(1, true, false); }, 0, true},
        {"in a group that is not interactable",
         [](SceneObject& w) { ViewBuilder(*FindInView(w, "Buttons")).Group(1, false, true); }, 0, true},
        {"under a panel whose group lets raycasts through",
         [](SceneObject& w) {
             // The same transparent panel, except that its group opts out of raycasts, so the
             // button below is hit and clicks.
             ViewBuilder(*FindInView(w, "Background")).Panel("Veil", Color::Clear()).Stretch().Group(1, true, false);
         },
         1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        window_ = nullptr;
        SceneObject& w = Window();
        c.arrange(w);
        // Runs a frame with the new group or panel in place before the tap is aimed.
        Step();
        int clicks = 0;
        auto& ok = *Find("Ok").GetComponent<Button>();
        ok.onClick.Add(ok, [&] { ++clicks; });
        Script().Tap(Next(), At(Find("Ok")));
        Step();
        EXPECT_EQ(Events().IsPointerOverUI(), c.overUI);  // the background is under everything
        Step(4);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiEvents, PointerOverUIFollowsBlocksRaycastsWhileWorldQueriesIgnoreTheUI) {
    SceneObject& cam = Create("Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    // Half the view height is 4.8 world units for 480 pixels, so one unit is 100 pixels and the
    // card covers the middle 100 by 100.
    cam.AddComponent<Camera>().SetOrthographicSize(4.8f);
    SceneObject& card = Create("Card");
    card.AddComponent<BoxCollider2D>().SetSize({1, 1});

    SceneObject& canvas = SceneObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>();
    ViewBuilder(canvas).Image("Blocker", Color::Black()).Size({200, 200}).Group();
    SceneObject& blocker = *FindInView(canvas, "Blocker");
    Step();

    const Vec2 centre{270, 480};  // the screen centre is world (0, 0), under the blocker
    const Vec2 aside{40, 40};
    // The mouse rests in a corner while finger 0 touches the centre, so the two pointers must give
    // different answers in the same frame.
    Script().Move(Next(), aside).Press(Next(), centre, 0);
    Step();
    EXPECT_FALSE(Events().IsPointerOverUI(-1));
    EXPECT_TRUE(Events().IsPointerOverUI(0));
    Script().Move(Next(), centre);
    Step();
    EXPECT_TRUE(Events().IsPointerOverUI());
    ASSERT_EQ(Events().RaycastAll(centre).size(), 1u);
    EXPECT_EQ(Events().RaycastAll(centre)[0].object.Get(), &blocker);

    // The finger is never lifted, so this also shows that a pointer already down stops counting as
    // over the UI.
    blocker.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Step();
    EXPECT_FALSE(Events().IsPointerOverUI());
    EXPECT_FALSE(Events().IsPointerOverUI(0));
    EXPECT_TRUE(Events().RaycastAll(centre).empty());

    // The world query under the UI finds the collider either way.
    for (bool blocks : {false, true}) {
        blocker.GetComponent<CanvasGroup>()->SetBlocksRaycasts(blocks);
        Step();
        // The camera sits at z -10, so a depth of 10 gives the point on the plane z = 0, where the
        // card is.
        Vec3 world = Camera::Main()->ScreenToWorldPoint({centre.x, centre.y, 10});
        std::array<RaycastHit2D, 4> hits;
        // The return value is the number of hits written to the array, which has room for four.
        ASSERT_EQ(GetEngine().Module<Physics2D>().OverlapPoint(world.xy(), hits), 1);
        EXPECT_EQ(hits[0].GetSceneObject(), &card);
    }
}

TEST_F(UiEvents, AnImageScaledToNothingIsHitNowhere) {
    SceneObject& canvas = SceneObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>();
    ViewBuilder(canvas).Image("Heart", Color::Black()).Size({80, 80});
    SceneObject& heart = *FindInView(canvas, "Heart");
    Step();
    const Vec2 onIt{270, 480}, farAway{40, 40};  // the screen's centre, a corner
    ASSERT_EQ(Events().RaycastAll(onIt).size(), 1u);
    // A scale of zero has no inverse, so a screen point cannot be mapped back into the image. The
    // cases are both axes flat, one axis flat, and a scale so small that dividing by it gives huge
    // numbers.
    for (Vec3 scale : {Vec3{0, 0, 1}, Vec3{0, 1, 1}, Vec3{1e-8f, 1e-8f, 1}}) {
        heart.GetTransform().SetLocalScale(scale);
        heart.GetTransform().SetLocalEulerAngles({0, 0, 7});  // as a heart left broken by its shake
        // No Step has run since the scale changed, so the raycast must read the transform as it is
        // now.
        EXPECT_TRUE(Events().RaycastAll(onIt).empty()) << scale.x;
        // The far corner is checked too, because a broken mapping could just as well report a hit
        // everywhere.
        EXPECT_TRUE(Events().RaycastAll(farAway).empty()) << scale.x;
    }
    heart.GetTransform().SetLocalScale(Vec3{0.5f, 0.5f, 1});
    // At half scale the 80-unit image still covers the screen's centre, so a normal small scale
    // stays clickable.
    EXPECT_EQ(Events().RaycastAll(onIt).size(), 1u);
    EXPECT_TRUE(Events().RaycastAll(farAway).empty());
}

TEST_F(UiEvents, HandlersHearEnterDownUpClickExitAndTheDragEvents) {
    SceneObject& canvas = SceneObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>();
    ViewBuilder(canvas).Image("Pad", Color::White()).Size({300, 300});
    SceneObject& pad = *FindInView(canvas, "Pad");
    auto& rec = pad.AddComponent<Recorder>();
    Step();
    const Vec2 centre{270, 480};
    // The tap takes two frames, press and release, so the move away comes at frame 3, after both.
    Script().Move(Next(), centre).Tap(Next() + 1, centre).Move(Next() + 3, {10, 10});
    Step(5);
    EXPECT_EQ(rec.log, "enter down up click exit ");

    rec.log.clear();
    Script().Drag(Next(), centre, centre + Vec2{60, 0}, 4);
    Step(7);
    // The pad takes both the press and the drag, and the pointer is still over it at the end, so a
    // click is sent between up and end.
    EXPECT_EQ(rec.log, "enter down begin drag up click end ");
}

TEST_F(UiEvents, ADragScrollsTheListAndInertiaCarriesItOnUpToTheClampedEnd) {
    auto& list = *Find("List").GetComponent<ScrollView>();
    // A clamped list has no elastic give at its ends, which lets the checks below demand that it
    // never passes them.
    list.SetMovementType(MovementType::Clamped);
    RectTransform& content = *list.GetContent();
    float start = content.GetAnchoredPosition().y;
    int clicks = 0;
    auto& ok = *Find("Ok").GetComponent<Button>();
    ok.onClick.Add(ok, [&] { ++clicks; });

    // Up by 240 screen pixels (320 canvas units at this size) over eight frames.
    Vec2 from = At(Find("Row3"));
    Script().Drag(Next(), from, from + Vec2{0, 240}, 8);
    Step(9);
    float dragged = content.GetAnchoredPosition().y - start;
    EXPECT_GT(dragged, 250);
    // The pointer covers 320 units. The content may lag by up to 70 of them but must not run
    // ahead.
    EXPECT_LE(dragged, 320);
    Step();  // released
    // Read in the frame of the release, so any further movement comes from inertia alone.
    float released = content.GetAnchoredPosition().y;
    EXPECT_GT(list.GetVelocity().y, 0);
    Step(10);
    EXPECT_GT(content.GetAnchoredPosition().y, released);  // still going

    // Fast flings run it to the end, where it stops, never past it.
    float end = content.GetSize().y - list.GetViewport()->GetSize().y;
    float highest = 0;
    for (int fling = 0; fling < 4; ++fling) {
        // Starting a fifth of the way up leaves room for the 360-pixel fling to stay inside the
        // viewport.
        Vec2 row = At(Find("Viewport"), 0.5f, 0.2f);
        Script().Drag(Next(), row, row + Vec2{0, 360}, 3);
        for (int i = 0; i < 90; ++i) {
            Step();
            // Taken after every frame, so that an overshoot which is corrected a frame later would
            // still be caught.
            highest = std::max(highest, content.GetAnchoredPosition().y);
        }
    }
    EXPECT_NEAR(highest, end, 0.01f);
    EXPECT_NEAR(content.GetAnchoredPosition().y, end, 0.01f);
    EXPECT_EQ(list.GetVelocity(), (Vec2{}));
    // The normalized position is 1 at the top of the list and 0 at its end.
    EXPECT_NEAR(list.GetVerticalNormalizedPosition(), 0, 1e-4);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEvents, SliderFollowsThePointerAndToggleGroupsKeepOneOn) {
    auto& slider = *Find("Volume").GetComponent<Slider>();
    std::vector<float> values;
    slider.onValueChanged.Add(slider, [&](float v) { values.push_back(v); });
    // Moves the slider away from 0.25 first, so the tap below is a real change, and checks that
    // this call stays silent.
    slider.SetValueWithoutNotify(0.1f);
    EXPECT_TRUE(values.empty());
    // The track runs between 20-unit insets of the 320-unit slider: a quarter of the way along it.
    SceneObject& area = Find("Volume/Handle Slide Area");
    Script().Tap(Next(), At(area, 0.25f));
    Step(3);
    // Press and release together report the change once.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(slider.GetValue(), 0.25f, 0.01f);
    EXPECT_NEAR(Find("Handle").GetRectTransform()->GetAnchorMin().x, 0.25f, 0.01f);
    slider.SetInteractable(false);
    Script().Tap(Next(), At(area, 0.9f));
    // A slider that is not interactable must ignore the tap, although the pointer still reaches
    // it.
    Step(3);
    EXPECT_NEAR(slider.GetValue(), 0.25f, 0.01f);

    auto& sound = *Find("Sound").GetComponent<Toggle>();
    EXPECT_TRUE(sound.IsOn());
    Script().Tap(Next(), At(Find("Sound")));
    Step(3);
    EXPECT_FALSE(sound.IsOn());
    // The tick is hidden by disabling its graphic.
    EXPECT_FALSE(sound.GetCheckGraphic()->IsEnabled());

    ViewBuilder(Find("Background")).Toggle("Music", "Music");
    auto& music = *Find("Music").GetComponent<Toggle>();
    auto& group = Find("Background").AddComponent<ToggleGroup>();
    sound.SetGroup(&group);
    music.SetGroup(&group);
    sound.SetIsOn(true);
    // Turning one member on turns the other off.
    music.SetIsOn(true);
    EXPECT_FALSE(sound.IsOn());
    music.SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(music.IsOn());
}

TEST_F(UiEvents, AButtonShowsPressedAndDisabledByTintAndScale) {
    auto& ok = *Find("Ok").GetComponent<Button>();
    auto& image = *Find("Ok").GetComponent<Image>();
    const ColorBlock& colors = ok.GetColors();
    Vec2 at = At(Find("Ok"));
    // The press has no release yet, so the button stays pressed until the test lets go.
    Script().Press(Next(), at);
    Step(12);  // past the fade
    EXPECT_EQ(ok.GetState(), Selectable::State::Pressed);
    EXPECT_EQ(image.GetTint(), colors.pressed);
    EXPECT_FLOAT_EQ(Find("Ok").GetTransform().GetLocalScale().x, 0.95f);
    Color own = image.GetColor();
    // The pointer also has to leave, one frame after the release, so that it no longer rests on
    // the button when Normal is expected.
    Script().Release(Next(), at).Move(Next() + 1, {5, 5});
    Step(12);
    EXPECT_EQ(ok.GetState(), Selectable::State::Normal);
    EXPECT_EQ(image.GetTint(), colors.normal);
    EXPECT_FLOAT_EQ(Find("Ok").GetTransform().GetLocalScale().x, 1);
    EXPECT_EQ(image.GetColor(), own);  // the tint never touched the image's own colour
    // The button's own setting is untouched; a group on its parent is enough to disable it.
    ViewBuilder(Find("Buttons")).Group(1, false, true);
    Step(12);
    EXPECT_EQ(ok.GetState(), Selectable::State::Disabled);
    EXPECT_EQ(image.GetTint(), colors.disabled);
}

// A view that hides a button by its scale (an entrance, a popup's wait) keeps that scale; a press scales from
// whatever the scale was just before it and gives that back.
TEST_F(UiEvents, AButtonKeepsTheScaleItsViewGaveItAndPressesScaleFromThere) {
    auto& ok = *Find("Ok").GetComponent<Button>();
    Transform& t = Find("Ok").GetTransform();
    Vec2 at = At(Find("Ok"));
    t.SetLocalScale({0, 0, 0});
    ViewBuilder(Find("Buttons")).Group(1, false, true);  // a canvas group above turns it off
    // From here the button is disabled by its group and by itself, enabled again and pointed at,
    // each a chance for a state change to write a scale over the zero.
    Step(12);
    ok.SetInteractable(false);
    ok.SetInteractable(true);
    Find("Buttons").GetComponent<CanvasGroup>()->SetInteractable(true);
    Script().Move(Next(), at);
    Step(12);
    EXPECT_EQ(t.GetLocalScale(), (Vec3{0, 0, 0})) << "no state change brings a hidden button back";

    t.SetLocalScale({0.5f, 0.5f, 1});
    Script().Press(Next(), at);
    Step(12);
    EXPECT_EQ(ok.GetState(), Selectable::State::Pressed);
    // The press multiplies the view's scale: 0.5 * 0.95 = 0.475, not 0.95.
    EXPECT_FLOAT_EQ(t.GetLocalScale().x, 0.5f * 0.95f);
    Script().Release(Next(), at);
    Step(12);
    // Compared exactly, so the old scale has to be remembered rather than worked back from the
    // pressed one.
    EXPECT_EQ(t.GetLocalScale(), (Vec3{0.5f, 0.5f, 1})) << "the release gives back the scale from before the press";

    Script().Press(Next(), at);
    // Three frames, against the 12 used elsewhere to let the fade finish, so the view changes the
    // scale early in the press.
    Step(3);
    t.SetLocalScale({0, 0, 0});  // hidden while held: the view's scale wins over the fade back
    Script().Release(Next(), at);
    Step(12);
    EXPECT_EQ(t.GetLocalScale(), (Vec3{0, 0, 0}));

    t.SetLocalScale({1, 1, 1});
    Script().Press(Next(), at);
    Step(12);
    ASSERT_FLOAT_EQ(t.GetLocalScale().x, 0.95f);
    Find("Ok").SetActive(false);  // closed while held
    Find("Ok").SetActive(true);
    // No Step comes in between, so the scale must be restored by the switching off and on itself.
    EXPECT_EQ(t.GetLocalScale(), (Vec3{1, 1, 1})) << "it opens again at its own scale, not the pressed one";
    // The release arrives after the press was dropped, and it must not change the scale again.
    Script().Release(Next(), at);
    Step(12);
    EXPECT_EQ(t.GetLocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(UiEvents, AnElasticListPulledPastItsStartSpringsBack) {
    auto& list = *Find("List").GetComponent<ScrollView>();
    ASSERT_EQ(list.GetMovementType(), MovementType::Elastic);
    RectTransform& content = *list.GetContent();
    float start = content.GetAnchoredPosition().y;
    Vec2 from = At(Find("Row1"));
    Script().Press(Next(), from);
    // Next() does not change inside the loop, so the moves fall on six successive frames, 40
    // pixels further down each time.
    for (int i = 1; i <= 6; ++i) Script().Move(Next() + i, from - Vec2{0, 40.f * i});
    Step(7);
    float pulled = start - content.GetAnchoredPosition().y;
    EXPECT_GT(pulled, 20);
    // The pointer went 240 pixels, or 320 canvas units, so the content has to stay at least 40
    // units behind it.
    EXPECT_LT(pulled, 240 / 0.75f - 40);  // less than the pointer went: the band gives
    Script().Release(Next(), from - Vec2{0, 240});
    // One second is enough for the spring to settle at the start.
    Step(60);
    EXPECT_NEAR(content.GetAnchoredPosition().y, start, 0.01f);
    EXPECT_NEAR(list.GetVerticalNormalizedPosition(), 1, 1e-4);
}

TEST_F(UiEvents, ADragStartedOnAButtonInTheListScrollsAndDoesNotClick) {
    ViewBuilder(Find("Row3")).Button("Call", "Call").Width(140);
    // Lays out the new button, so that At finds its real place.
    Step();
    int clicks = 0;
    auto& call = *Find("Call").GetComponent<Button>();
    call.onClick.Add(call, [&] { ++clicks; });
    RectTransform& content = *Find("Content").GetRectTransform();
    float start = content.GetAnchoredPosition().y;
    Vec2 from = At(Find("Call"));
    Script().Drag(Next(), from, from + Vec2{0, 120}, 6);
    Step(10);
    EXPECT_EQ(clicks, 0);
    // The drag is worth 160 units. The list follows it even though the press landed on a button
    // that handles clicks itself.
    EXPECT_GT(content.GetAnchoredPosition().y - start, 100);
    EXPECT_NE(call.GetState(), Selectable::State::Pressed);  // let go when the list took the drag
    // The button has moved with its row, so its position is read again. This tap shows that the
    // abandoned press left it usable.
    Script().Tap(Next(), At(Find("Call")));
    Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, TheMouseWheelScrollsTheListUnderItUpToItsEnds) {
    auto& list = *Find("List").GetComponent<ScrollView>();
    RectTransform& content = *list.GetContent();
    float start = content.GetAnchoredPosition().y;
    // The move comes a frame before the wheel, so the pointer is already over the list when it
    // turns.
    Script().Move(Next(), At(Find("Row2"))).Scroll(Next() + 1, {0, -2});  // towards the user: further down
    Step(3);
    EXPECT_FLOAT_EQ(content.GetAnchoredPosition().y - start, 2 * list.GetScrollSensitivity());
    // Ten notches up against two down would go well past the top. The list is still elastic here,
    // yet the wheel must stop at the edge.
    Script().Scroll(Next(), {0, 10});
    Step(20);
    EXPECT_NEAR(content.GetAnchoredPosition().y, start, 0.01f);  // not past the top, and no bounce
    // Over something else the wheel does nothing to the list.
    Script().Move(Next(), At(Find("Title"))).Scroll(Next() + 1, {0, -2});
    Step(3);
    EXPECT_NEAR(content.GetAnchoredPosition().y, start, 0.01f);
}

TEST_F(UiEvents, AHorizontalListFollowsADragSideways) {
    SceneObject& canvas = SceneObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>();
    ViewBuilder b(canvas);
    b.ScrollList("Strip").Size({600, 200});
    // Taken while the list is still open, when the builder's container is the content that the
    // tiles go into.
    SceneObject& content = b.Container();
    // The list comes with a vertical layout, which has to go before the horizontal one takes over
    // the same children.
    content.RemoveComponent<VerticalLayoutGroup>();
    for (int i = 0; i < 10; ++i) b.Image("Tile" + std::to_string(i), Color::White()).Width(150);
    b.End();
    // Anchored to the left edge at full height, with the pivot on that edge, the content grows to
    // the right and position 0 is its start.
    content.GetRectTransform()->SetAnchors({0, 0}, {0, 1});
    content.GetRectTransform()->SetPivot({0, 0.5f});
    content.AddComponent<HorizontalLayoutGroup>().SetSpacing(10).SetControlChildSize(true, true).SetChildForceExpand(false, true);
    // The fitter now sets the width instead of the height, giving ten tiles of 150 and nine gaps
    // of 10, or 1590.
    content.GetComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize)
        .SetVerticalFit(ContentSizeFitter::FitMode::Unconstrained);
    auto& strip = *FindInView<ScrollView>(canvas, "Strip");
    strip.SetHorizontal(true).SetVertical(false).SetMovementType(MovementType::Clamped);
    Step(2);
    ASSERT_FLOAT_EQ(content.GetRectTransform()->GetSize().x, 10 * 150 + 9 * 10);
    EXPECT_NEAR(strip.GetHorizontalNormalizedPosition(), 0, 1e-4);

    Vec2 from = At(*FindInView(canvas, "Tile1"));
    Script().Drag(Next(), from, from - Vec2{150, 40}, 5);  // the vertical part is ignored
    Step(7);
    Vec2 moved = content.GetRectTransform()->GetAnchoredPosition();
    EXPECT_LT(moved.x, -150);  // 150 screen pixels are 200 canvas units
    EXPECT_EQ(moved.y, 0);
    EXPECT_GT(strip.GetHorizontalNormalizedPosition(), 0.1f);
    strip.SetHorizontalNormalizedPosition(1);
    // At 1 the right ends meet: the content has moved left by 1590 - 600 = 990, at once and
    // without a Step.
    EXPECT_NEAR(content.GetRectTransform()->GetAnchoredPosition().x, -(1590 - 600), 0.01f);
}
