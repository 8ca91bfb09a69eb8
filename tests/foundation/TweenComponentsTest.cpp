/*
 * Drives the animated UI components frame by frame and checks positions, scales, alphas and active
 * flags at chosen times. Step(n) advances n frames of 1/60 s, so 12 frames are 0.2 s and 18 are
 * 0.3 s. Components are added, given their fields and then stepped, because start flags and
 * initial positions are read on the first frame and not in AddComponent. Several start, stop and
 * hide calls change the object at once, whereas the motion itself needs further steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/task/CancelToken.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/ui/AnchorFromToRepeater.h"
#include "foundation/ui/AnchorFromToYoyo.h"
#include "foundation/ui/AnchorJumper.h"
#include "foundation/ui/CanvasGroupFader.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "foundation/ui/FingerCursor.h"
#include "foundation/ui/IrisMasker.h"
#include "foundation/ui/LocalPosShaker.h"
#include "foundation/ui/ScaleTweener.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "foundation/ui/Twitcher.h"
#include "foundation/util/TransformExtension.h"
#include "support/GameEngineFixture.h"

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace kinloom;

class TweenComponentsTest : public testsupport::GameEngineFixture {
protected:
    // Counts the tweens of the whole manager, not of one component, so a leftover from an earlier
    // part of a test shows up here.
    int Running() { return engine::tween::TweenManager::Current().RunningCount(); }
    SceneObject& UI(std::string name, SceneObject* parent = nullptr) { return SceneObject::CreateUI(std::move(name), parent); }
};

TEST_F(TweenComponentsTest, StartingALoopTwiceLeavesOneAndStoppingLeavesNone) {
    // Lets one loop run the same checks on components of different types; start and stop find
    // their component again through the object.
    struct Looper {
        const char* name;
        std::function<void(SceneObject&)> add;  // adds the component, not started by itself
        std::function<void(SceneObject&)> start, stop;
    };
    auto rectOf = [](SceneObject& o) { return o.GetRectTransform(); };
    std::vector<Looper> loopers{
        {"ScaleTweener", [](SceneObject& o) { o.AddComponent<ScaleTweener>()._tweenOnAwake = false; },
         [](SceneObject& o) { o.GetComponent<ScaleTweener>()->StartTween(); },
         [](SceneObject& o) { o.GetComponent<ScaleTweener>()->StopTween(); }},
        {"Twitcher", [](SceneObject& o) { o.AddComponent<Twitcher>()._tweenOnAwake = false; },
         [](SceneObject& o) { o.GetComponent<Twitcher>()->StartTween(); },
         [](SceneObject& o) { o.GetComponent<Twitcher>()->StopTween(); }},
        {"AnchorFromToRepeater",
         [&](SceneObject& o) {
             auto& c = o.AddComponent<AnchorFromToRepeater>();
             c._tweenOnAwake = false;
             c._rectTransform = rectOf(o);
         },
         [](SceneObject& o) { o.GetComponent<AnchorFromToRepeater>()->StartTween(); },
         [](SceneObject& o) { o.GetComponent<AnchorFromToRepeater>()->StopTween(); }},
        {"AnchorFromToYoyo", [&](SceneObject& o) { o.AddComponent<AnchorFromToYoyo>()._rectTransform = rectOf(o); },
         [](SceneObject& o) { o.GetComponent<AnchorFromToYoyo>()->StartTween(); },
         [](SceneObject& o) { o.GetComponent<AnchorFromToYoyo>()->StopTween(); }},
        {"AnchorJumper",
         [&](SceneObject& o) {
             auto& c = o.AddComponent<AnchorJumper>();
             c._tweenOnAwake = false;
             c._rectTransform = rectOf(o);
         },
         [](SceneObject& o) { o.GetComponent<AnchorJumper>()->StartTween(); },
         [](SceneObject& o) { o.GetComponent<AnchorJumper>()->StopTween(); }},
        {"FadeInOutLooper",
         [](SceneObject& o) {
             auto& c = o.AddComponent<FadeInOutLooper>();
             c._isTweenOnStart = false;
             c._canvas = &o.AddComponent<engine::CanvasGroup>();
         },
         [](SceneObject& o) { o.GetComponent<FadeInOutLooper>()->StartTween(); },
         [](SceneObject& o) { o.GetComponent<FadeInOutLooper>()->StopTween(); }},
    };
    for (auto& l : loopers) {
        SceneObject& o = UI(l.name);
        l.add(o);
        Step();
        // The first frame has run, so a component that ignored its flag would already show here.
        // ASSERT leaves the test, as a loop already running would spoil the counts that follow.
        ASSERT_EQ(Running(), 0) << l.name;
        l.start(o);
        // The second start has to replace the first loop; with both running the count would be 2,
        // and a stop might end just one.
        l.start(o);
        Step(3);
        EXPECT_EQ(Running(), 1) << l.name;
        l.stop(o);
        Step();
        EXPECT_EQ(Running(), 0) << l.name;
        // Destroying the component ends its loop too.
        l.start(o);
        Step();
        engine::Destroy(o);
        Step(2);
        EXPECT_EQ(Running(), 0) << l.name;
    }
}

TEST_F(TweenComponentsTest, LoopsWithAStartFlagStartByThemselves) {
    // The start flag is left at its default here, so a running pulse shows that it is on unless
    // cleared.
    auto& pulse = Create("pulse").AddComponent<ScaleTweener>();
    Step(15);
    EXPECT_TRUE(pulse.IsTweening());
    EXPECT_GT(pulse.GetTransform().GetLocalScale().x, 1.01f);
    pulse.StopTween();
    Vec3 held = pulse.GetTransform().GetLocalScale();
    Step(5);
    EXPECT_EQ(pulse.GetTransform().GetLocalScale(), held);  // stays where it stopped
    EXPECT_FALSE(pulse.IsTweening());
}

TEST_F(TweenComponentsTest, RepeaterStopsWhereItIsAndRestartsFromItsStart) {
    SceneObject& arrow = UI("arrow");
    auto& rep = arrow.AddComponent<AnchorFromToRepeater>();
    rep._rectTransform = arrow.GetRectTransform();
    rep._fromPos = {0, 0};
    rep._toPos = {0, 100};
    Step(21);  // started at the first frame, 20 steps into a 0.7 s move
    EXPECT_TRUE(rep.IsMoving());
    float mid = arrow.GetRectTransform()->GetAnchoredPosition().y;
    // 20 of 42 frames is a little under half way; the wide bounds leave room for easing.
    EXPECT_GT(mid, 10);
    EXPECT_LT(mid, 90);
    rep.StopTween();
    Step(10);
    EXPECT_EQ(arrow.GetRectTransform()->GetAnchoredPosition().y, mid);
    EXPECT_FALSE(rep.IsMoving());
    rep.StartTween();
    // Checked without a step: StartTween itself puts the arrow back at the start.
    EXPECT_EQ(arrow.GetRectTransform()->GetAnchoredPosition(), Vec2(0, 0));
    // After the move and the pause it begins again at the start.
    Step(42);
    EXPECT_EQ(arrow.GetRectTransform()->GetAnchoredPosition(), Vec2(0, 100));
    // 30 frames cover a pause of 0.5 s, and two more let the move begin again. A value near 0
    // tells a restart from a slow move back down from 100.
    Step(30 + 2);
    EXPECT_LT(arrow.GetRectTransform()->GetAnchoredPosition().y, 10);
}

TEST_F(TweenComponentsTest, FadeLooperBlinksAndStopsTransparent) {
    SceneObject& warning = UI("warning");
    auto& group = warning.AddComponent<engine::CanvasGroup>();
    auto& looper = warning.AddComponent<FadeInOutLooper>();
    looper._canvas = &group;
    EXPECT_TRUE(looper.IsImagesEnabled());  // no images
    Step(16);
    EXPECT_TRUE(looper.IsTweening());
    EXPECT_LT(group.GetAlpha(), 0.6f);  // fading out
    Step(30);
    EXPECT_GT(group.GetAlpha(), 0.4f);  // and back in
    looper.StopTween();
    // Stopping sets the alpha to 0 at once, wherever the blink stood; the ten frames after it make
    // sure no tween still writes to the group.
    EXPECT_EQ(group.GetAlpha(), 0);
    EXPECT_FALSE(looper.IsTweening());
    Step(10);
    EXPECT_EQ(group.GetAlpha(), 0);

    auto& image = UI("icon", &warning).AddComponent<engine::ui::Image>();
    looper._alertImages = {&image};
    looper.SetImagesEnabled(false);
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_FALSE(looper.IsImagesEnabled());
}

TEST_F(TweenComponentsTest, StoppingAShakePutsTheTargetBackAtItsPivot) {
    SceneObject& card = Create("card");
    // Has to be set before the first frame, when the shaker takes the target's position as its
    // pivot.
    card.GetTransform().SetLocalPosition({3, 4, 0});
    auto& shaker = card.AddComponent<LocalPosShaker>();
    shaker._targetTransform = &card.GetTransform();
    shaker._isInitPivotOnAwake = true;
    Step();
    EXPECT_EQ(shaker._pivotPos, Vec3(3, 4, 0));
    shaker.AnimateShake();
    Step(5);
    EXPECT_NE(card.GetTransform().GetLocalPosition(), Vec3(3, 4, 0));
    shaker.StopShake();
    EXPECT_EQ(card.GetTransform().GetLocalPosition(), Vec3(3, 4, 0));
    // A shake left to run ends at the pivot too.
    shaker.SetPivotPos({5, 5, 0});
    shaker.AnimateShake(0.2f);
    Step(20);
    EXPECT_EQ(card.GetTransform().GetLocalPosition(), Vec3(5, 5, 0));
}

TEST_F(TweenComponentsTest, RibbonSlidesInFromItsHiddenPlaceAndReportsClicks) {
    SceneObject& top = UI("top");
    SceneObject& ribbon = UI("ribbon", &top);
    SceneObject& close = UI("close", &ribbon);
    auto& button = close.AddComponent<engine::ui::Button>();
    auto& comp = top.AddComponent<TopRibbonCloseButton>();
    comp._ribbonRectTransform = ribbon.GetRectTransform();
    comp._closeRectTransform = close.GetRectTransform();
    comp._closeButton = &button;
    int clicks = 0;
    comp.ClickedCallback.Add(comp, [&] { ++clicks; });
    // This becomes the shown place that the entrance returns to, so it is set before the first
    // frame. Hiding changes x and keeps y at 12.
    ribbon.GetRectTransform()->SetAnchoredPosition({40, 12});
    Step();
    comp.ImmediateHide();
    EXPECT_EQ(ribbon.GetRectTransform()->GetAnchoredPosition(), Vec2(-70, 12));
    comp.AnimateEntrance();
    EXPECT_EQ(close.GetTransform().GetLocalScale(), Vec3(1.3f, 1.3f, 1.3f));
    Step(12);  // 0.2 s: sliding, the icon just begun
    float x = ribbon.GetRectTransform()->GetAnchoredPosition().x;
    EXPECT_GT(x, -70);
    EXPECT_LT(close.GetTransform().GetLocalScale().x, 1.3f);
    Step(30);  // past 0.65 s: both done
    EXPECT_EQ(ribbon.GetRectTransform()->GetAnchoredPosition(), Vec2(40, 12));
    EXPECT_EQ(close.GetTransform().GetLocalScale(), Vec3(1, 1, 1));
    // Goes through the button, so it also proves that the component passes the button's click on
    // to ClickedCallback.
    button.Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TweenComponentsTest, FingerFadesByDefaultOrGivenDuration) {
    SceneObject& finger = UI("finger");
    auto& cursor = finger.AddComponent<FingerCursor>();
    auto& image = finger.AddComponent<engine::ui::Image>();
    image.SetColor({1, 0.5f, 0.25f, 1});
    cursor._image = &image;
    cursor.AnimateFade(0);
    Step(17);  // 0.283 s
    EXPECT_GT(image.GetColor().a, 0);
    Step(1);  // 0.3 s
    EXPECT_EQ(image.GetColor().a, 0);
    EXPECT_EQ(image.GetColor().g, 0.5f);  // only the alpha changes
    // An explicit 0 is a duration of its own and does not fall back to the default 0.3 s: one
    // frame is enough.
    cursor.AnimateFade(1, 0);
    Step();
    EXPECT_EQ(image.GetColor().a, 1);
    cursor.AnimateFade(0);
    Step(3);
    cursor.ImmediateFade(0.25f);  // stops the fade under way
    // 20 frames exceed the 18 of a default fade, so a fade still running would have taken the
    // alpha to 0.
    Step(20);
    EXPECT_EQ(image.GetColor(), engine::Color(1, 0.5f, 0.25f, 0.25f));
}

TEST_F(TweenComponentsTest, IrisShowsWithItsMaskOrKeepsTheActiveOne) {
    SceneObject& iris = UI("iris");
    auto& group = iris.AddComponent<engine::CanvasGroup>();
    auto& masker = iris.AddComponent<IrisMasker>();
    masker._canvasGroup = &group;
    SceneObject& circle = UI("circle", &iris);
    SceneObject& box = UI("box", &iris);
    masker._maskGOs = {&circle, &box};
    masker.ImmediateShow(&box);
    EXPECT_FALSE(circle.IsActiveSelf());
    EXPECT_TRUE(box.IsActiveSelf());
    EXPECT_EQ(group.GetAlpha(), 1);

    masker.AnimateShow();
    // The show begins from transparent, even though the group was fully opaque a moment ago.
    EXPECT_EQ(group.GetAlpha(), 0);
    EXPECT_TRUE(box.IsActiveSelf());  // no mask given: the active one stays
    Step(12);
    EXPECT_EQ(group.GetAlpha(), 1);
    masker.AnimateHide();
    Step(12);
    EXPECT_EQ(group.GetAlpha(), 0);
    masker.AnimateShow(&circle);
    EXPECT_TRUE(circle.IsActiveSelf());
    EXPECT_FALSE(box.IsActiveSelf());
    // Null turns every mask off here, while AnimateShow without a mask keeps the active one.
    masker.SetMaskActive(nullptr);
    EXPECT_FALSE(circle.IsActiveSelf() || box.IsActiveSelf());
    // The show started with the circle is now 3 frames in. Left alone it would reach 1 within the
    // next 12, so an alpha of 0 at the end proves that it was stopped.
    Step(3);
    masker.ImmediateHide();  // stops the show under way
    Step(12);
    EXPECT_EQ(group.GetAlpha(), 0);
}

TEST_F(TweenComponentsTest, GroupFaderShowsWaitsAndHides) {
    SceneObject& toast = UI("toast");
    auto& group = toast.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);
    auto& fader = toast.AddComponent<CanvasGroupFader>();
    fader._canvasGroup = &group;
    // The steps below allow 0.3 s to fade in, 0.5 s idle and 0.3 s to fade out: 18 + 30 + 18 = 66
    // frames.
    fader._showIdleDuration = 0.5f;
    fader.AnimateShowHide();
    Step(18);
    EXPECT_EQ(group.GetAlpha(), 1);
    Step(30);
    EXPECT_EQ(group.GetAlpha(), 1);  // still idle at 0.8 s
    Step(18);
    EXPECT_EQ(group.GetAlpha(), 0);
    // A hide interrupting a show fades from where the show stood.
    fader.AnimateShow();
    Step(9);
    float mid = group.GetAlpha();
    fader.AnimateHide();
    Step(1);
    // One frame in, the alpha is a little under mid: a hide that started from 1 or jumped to 0
    // would fail one of these two checks.
    EXPECT_LT(group.GetAlpha(), mid);
    EXPECT_GT(group.GetAlpha(), 0);
}

TEST_F(TweenComponentsTest, BottomBoundaryOfAStretchedPanel) {
    SceneObject& parent = UI("screen");
    parent.GetRectTransform()->SetSizeDelta({720, 1280});
    SceneObject& panel = UI("panel", &parent);
    auto* rt = panel.GetRectTransform();
    // With anchors at opposite corners of the parent, the size delta is added to the parent's
    // size: the panel starts 700 wide and 1280 high.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-20, 0});
    TransformExtension::AnimateBottomBoundary(*rt, 200, 0.25f);
    Step(16);
    // Raising the bottom edge by 200 takes 200 off the height and moves the centre up by half of
    // that, so the top stays put: 1280 - 200 = 1080.
    EXPECT_EQ(rt->GetSizeDelta(), Vec2(-20, -200));
    EXPECT_EQ(rt->GetAnchoredPosition(), Vec2(0, 100));
    engine::Rect r = rt->GetRect();
    EXPECT_FLOAT_EQ(r.height, 1080);  // bottom edge 200 above the lower anchor, top on the upper one
}
