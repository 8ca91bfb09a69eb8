/*
 * Runs the three screen covers, a plain fade, a delayed overlay and a two-sided loading screen,
 * through showing, hiding and being interrupted. Each is built under a canvas or from its prefab,
 * its task is started, and the test steps frames while it reads alpha, position, input blocking
 * and the task's state. The expected frame counts assume 60 frames to a second, so 0.1 s is 6
 * frames. The last test renders real pictures and compares single pixels.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/PopupShots.h"
#include "foundation/assets/FillObject.h"
#include "foundation/ui/transitions/BasicScreenTransition.h"
#include "foundation/ui/transitions/GameLoadingTransition.h"
#include "foundation/ui/transitions/RegularTransition.h"
#include "foundation/ui/transitions/TransitionViews.h"
#include "support/GameEngineFixture.h"

using namespace engine;
using namespace kinloom;
using popuptest::Pixel;

namespace {

// Gives each cover a root with its own canvas and a way to count the frames a task takes.
class TransitionsTest : public testsupport::GameEngineFixture {
protected:
    SceneObject& Root(const char* name) {
        auto& root = SceneObject::CreateUI(name);
        root.AddComponent<Canvas>();
        return root;
    }
    // Frames until the task ends (at most `max`).
    int FramesUntilDone(const Task<>& task, int max = 600) {
        int frames = 0;
        // The limit ends the wait for a task that would not finish, so a failure shows as a large
        // count and not as a hang. A task that is already done gives 0.
        while (!task.IsDone() && frames < max) {
            Step();
            ++frames;
        }
        return frames;
    }
};

// The hide must take over the alpha the show had reached. Starting from full cover would make the
// screen flash.
TEST_F(TransitionsTest, BasicHideInterruptingAShowFadesFromWhereItStood) {
    auto& cover = TransitionViews::BuildBasicScreenTransition(Root("Cover"));
    auto* image = cover._image.Get();
    EXPECT_FALSE(cover.IsShow());
    EXPECT_EQ(image->GetColor().a, 0);

    cover.AnimateShow();
    EXPECT_TRUE(cover.IsShow());
    EXPECT_TRUE(image->GetRaycastTarget());
    Step(6);  // 0.1 s of 0.25
    // The value is linear in time: 0.1 s of 0.25 s gives 0.4.
    const float stood = image->GetColor().a;
    EXPECT_NEAR(stood, 0.4f, 0.01f);

    auto hide = cover.AnimateHide();
    EXPECT_FALSE(cover.IsShow());
    EXPECT_FALSE(image->GetRaycastTarget());
    // One frame of a 0.25 s fade from 0.4 takes off about 0.03, which lies inside the two bounds.
    // A jump to 1 or straight to 0 would fall outside them. The duration stays the full 0.25 s
    // although the hide starts below full alpha.
    Step();
    EXPECT_LT(image->GetColor().a, stood);
    EXPECT_GT(image->GetColor().a, stood - 0.1f);
    EXPECT_NEAR(hide.Duration(), 0.25f, 1e-4f);
    // With the frame above this makes 16, one more than the 15 that 0.25 s needs.
    Step(15);
    EXPECT_FALSE(hide.IsActive());
    EXPECT_EQ(image->GetColor().a, 0);
    // Alpha is 0 by now, so it is set to 1 on both sides to compare the colour alone.
    EXPECT_EQ(image->GetColor().WithAlpha(1), Color::FromBytes(30, 34, 51));  // the colour stays

    // A show counts as finished only after its pause.
    EXPECT_NEAR(cover.AnimateShow().Duration(), 0.5f, 1e-4f);
}

// The delay counts towards the task: 0.5 s and 0.3 s make 0.8 s, or 48 frames, with two more
// allowed for starting and ending. Afterwards the overlay must neither block input nor count as
// active.
TEST_F(TransitionsTest, RegularFadesRunInGameTimeAndStandStillAtTimeScaleZero) {
    auto& overlay = TransitionViews::BuildRegularTransition(Root("Overlay"));
    overlay.fadeDelay = 0.5f;
    overlay.fadeTime = 0.3f;
    auto* group = overlay.canvasGroup.Get();
    EXPECT_FALSE(overlay.IsActive());

    overlay.ImmediateShow();
    EXPECT_TRUE(overlay.IsActive());
    auto hide = overlay.AnimateHide();
    const int frames = FramesUntilDone(hide);
    EXPECT_GE(frames, 48);  // 0.8 s
    EXPECT_LE(frames, 50);
    EXPECT_EQ(group->GetAlpha(), 0);
    EXPECT_FALSE(group->GetBlocksRaycasts());
    EXPECT_FALSE(overlay.IsActive());

    // The show starts from the hidden state left above; the hide needs the overlay put back first.
    for (bool showing : {true, false}) {
        if (!showing) overlay.ImmediateShow();
        auto task = showing ? overlay.AnimateShow() : overlay.AnimateHide();
        Step(3);
        GetTime().SetTimeScale(0);
        const float alpha = group->GetAlpha();
        // At 60 frames a second these are 5 s, far more than the whole fade, so a task that ran on
        // unscaled time would be done by the check.
        Step(300);
        EXPECT_FALSE(task.IsDone()) << showing;
        EXPECT_EQ(group->GetAlpha(), alpha) << showing;
        // The scale goes back to 1 so that the same task can finish. It resumes where it stood and
        // still fits in 50 frames.
        GetTime().SetTimeScale(1);
        EXPECT_LE(FramesUntilDone(task), 50) << showing;
        EXPECT_EQ(group->GetAlpha(), showing ? 1 : 0);
    }
}

// Builds the loading screen for each test and lets one frame pass before the test touches it.
class LoadingScreenTest : public TransitionsTest {
protected:
    void SetUp() override {
        screen = &TransitionViews::BuildGameLoadingTransition(Root("Loading"));
        Step();
    }
    int PeopleShown() const {
        int n = 0;
        // An active icon adds 1 and an inactive one 0.
        for (auto& p : screen->people) n += p->IsActiveSelf();
        return n;
    }
    float BarWidth() const { return screen->fillObject->fillObject->GetSize().x; }

    GameLoadingTransition* screen = nullptr;
};

// The number of icons is the value times six, rounded down: 0.99 gives 5.94 and so 5. The bar is
// 480 wide at full value and does not shrink below 8 percent, so 0 still shows 38.4. A value of
// 1.5 is held at 1. Starting with the largest value also checks that icons are turned off again
// when progress falls.
TEST_F(LoadingScreenTest, BarAndPeopleFollowTheProgress) {
    struct Case {
        float value;
        int people;
        float bar;
    } cases[] = {{1.5f, 6, 480}, {0, 0, 480 * 0.08f}, {0.5f, 3, 240}, {0.99f, 5, 475.2f}};
    for (const auto& c : cases) {
        screen->SetLoadingBar(c.value);
        EXPECT_EQ(PeopleShown(), c.people) << c.value;
        EXPECT_NEAR(BarWidth(), c.bar, 0.01f) << c.value;
    }
    // The icons that show are the first of the shuffled row.
    screen->SetLoadingBar(0.5f);
    for (size_t i = 0; i < screen->people.size(); ++i) EXPECT_EQ(screen->people[i]->IsActiveSelf(), i < 3);
}

// An immediate show puts the halves together with no progress shown. The hide then moves each half
// out by one full width, 720, and the show brings them back to 0.
TEST_F(LoadingScreenTest, ShowsClosedAtOnceAndSlidesOutAndIn) {
    screen->ImmediateShow();
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(screen->leftSide->GetAnchoredPosition(), Vec2(0, 0));
    EXPECT_FALSE(screen->loadingArea->IsActiveSelf());
    EXPECT_EQ(PeopleShown(), 0);
    // The size of the parent is measured over frames, so it is read only after some have passed.
    Step(2);
    EXPECT_EQ(screen->ParentSize(), Vec2(720, 1280));
    EXPECT_EQ(screen->leftSide->GetSize(), Vec2(720, 1280));

    // The loading area is turned on first so that the next check can see the hide turn it off at
    // once.
    screen->SetLoading(true);
    auto hide = screen->AnimateHide();
    EXPECT_FALSE(screen->loadingArea->IsActiveSelf());
    Step();
    EXPECT_FALSE(screen->canvasGroup->GetBlocksRaycasts());
    EXPECT_EQ(FramesUntilDone(hide), 41);  // 0.2 s + 0.5 s, less the frame above
    EXPECT_EQ(screen->leftSide->GetAnchoredPosition().x, -720);
    EXPECT_EQ(screen->rightSide->GetAnchoredPosition().x, 720);
    EXPECT_FALSE(screen->IsActive());

    auto show = screen->AnimateShow();
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(PeopleShown(), 6);
    // The two parts make 0.43 s, which is 25.8 frames, and the task ends on the 26th.
    EXPECT_EQ(FramesUntilDone(show), 26);  // 0.35 s + 0.08 s
    EXPECT_EQ(screen->leftSide->GetAnchoredPosition().x, 0);
    EXPECT_EQ(screen->rightSide->GetAnchoredPosition().x, 0);
}

// The halves take their size from their parent, which may have none yet. Measuring therefore
// waits, but the wait must neither be doubled by a second call nor hold a show for good.
TEST_F(TransitionsTest, SizingWaitsForTheParentOnceAndNeverForEver) {
    auto& root = SceneObject::CreateUI("Holder");
    // A size of zero is what keeps the first SetSize waiting.
    root.GetRectTransform()->SetSizeDelta({0, 0});
    auto& left = SceneObject::CreateUI("Left", &root);
    auto& right = SceneObject::CreateUI("Right", &root);
    auto& screen = root.AddComponent<GameLoadingTransition>();
    screen.leftSide = left.GetRectTransform();
    screen.rightSide = right.GetRectTransform();
    screen.leftMin = screen.leftMax = {0.5f, 0.5f};
    screen.rightMin = screen.rightMax = {0.5f, 0.5f};

    auto first = screen.SetSize();
    Step(2);
    EXPECT_FALSE(first.IsDone());
    // A second call, and a show, go on with the size measured so far.
    EXPECT_TRUE(screen.SetSize().IsDone());
    auto show = screen.AnimateShow();
    EXPECT_EQ(left.GetRectTransform()->GetAnchoredPosition(), Vec2(0, 0));
    // Once the parent has a size the waiting call ends and passes that size on to both halves.
    root.GetRectTransform()->SetSizeDelta({300, 500});
    Step(2);
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(screen.ParentSize(), Vec2(300, 500));
    EXPECT_EQ(right.GetRectTransform()->GetSize(), Vec2(300, 500));

    // A parent that never gets a size holds the show only for a while; then the halves cover the screen,
    // under a canvas or without one.
    for (bool canvas : {true, false}) {
        // The component sits on a root that has a size by now, while its half sits under an empty
        // holder. The show still waits, so what counts is the parent of the half and not the
        // object of the component.
        auto& other = root.AddComponent<GameLoadingTransition>();
        auto& flat = SceneObject::CreateUI("Flat");
        auto& holder = canvas ? SceneObject::CreateUI("Flat", &Root("Screen")) : flat;
        // With both anchors at one point the holder does not stretch with its parent, so a size
        // delta of zero means no size under the canvas as well.
        holder.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        holder.GetRectTransform()->SetSizeDelta({0, 0});
        auto& half = SceneObject::CreateUI("Half", &holder);
        other.leftSide = half.GetRectTransform();
        Step();
        // The capture has to exist before the show starts, since it collects the message about the
        // missing size.
        LogCapture log;
        auto stuck = other.AnimateShow();
        EXPECT_LE(FramesUntilDone(stuck), 160) << canvas;
        EXPECT_TRUE(stuck.IsDone()) << canvas;
        EXPECT_TRUE(log.Contains("has no size")) << canvas;
        const PixelSize px = GetEngine().Module<RenderSystem>().ScreenSize();
        // The fallback has a fixed height of 1280 and the width that gives the screen's
        // proportions. A screen of 540 by 960 pixels gives 540 * 1280 / 960 = 720.
        const Vec2 screen{px.width * 1280.f / px.height, 1280};
        EXPECT_EQ(other.ParentSize(), screen) << canvas;
        EXPECT_EQ(half.GetRectTransform()->GetSize(), screen) << canvas;
    }
}

// A cover that started visible would hide the screen as soon as its prefab was instantiated.
TEST_F(TransitionsTest, EachLookIsAPrefabThatStartsHidden) {
    for (const char* key : {TransitionViews::BasicScreenTransitionKey, TransitionViews::RegularTransitionKey,
                            TransitionViews::GameLoadingTransitionKey}) {
        const Prefab* prefab = GetEngine().GetRegistry().FindPrefab(key);
        ASSERT_NE(prefab, nullptr) << key;
        SceneObject* root = Instantiate(*prefab);
        ASSERT_NE(root, nullptr) << key;
        Step();
        // The basic cover is looked for first because it reports its state through IsShow; the
        // other looks are asked through the common Transition type and IsActive.
        if (auto* basic = root->GetComponent<BasicScreenTransition>()) EXPECT_FALSE(basic->IsShow());
        else if (auto* t = root->GetComponent<Transition>()) EXPECT_FALSE(t->IsActive()) << key;
        else ADD_FAILURE() << key << " has no transition";
    }
}

TEST_F(TransitionsTest, OffScreenPicturesOfTheLoadingScreenAndTheOverlays) {
    testsupport::TempDir dir;
    // Pixels can only be read back from a backend that draws, so the offscreen one is set before
    // the views are built.
    GetEngine().Module<RenderSystem>().SetBackend(MakeOffscreenBackend({540, 960}));
    auto& backdrop = Root("Backdrop");
    // The backdrop has more green than red and the halves more red than green, so comparing the
    // two channels tells which of them a pixel shows.
    ui::ViewBuilder(backdrop).Image("Sky", Color::FromBytes(120, 200, 160)).Stretch();
    auto& loading = TransitionViews::BuildGameLoadingTransition(Root("Loading"));
    Step();
    loading.ImmediateShow();
    loading.SetLoadingBar(0.5f);
    loading.SetLoading(true);
    loading.SetNoInternet(true);
    Step(3);
    auto closed = popuptest::Shot(GetEngine(), dir, "loading_closed.png");
    ASSERT_TRUE(closed);
    // Warm halves on both sides of the middle; the backdrop is covered.
    auto left = Pixel(closed.get(), 40, 900), right = Pixel(closed.get(), 500, 900);
    EXPECT_GT(left.r, left.g + 40);
    EXPECT_GT(right.r, right.g + 40);

    loading.AnimateHide().Forget();
    // Of these 0.5 s the first 0.2 s pass before the slide, which leaves 0.3 s of its 0.5 s.
    Step(30);  // halfway out
    auto sliding = popuptest::Shot(GetEngine(), dir, "loading_sliding.png");
    ASSERT_TRUE(sliding);
    auto middle = Pixel(sliding.get(), 270, 940);
    EXPECT_GT(middle.g, middle.r) << "the backdrop shows between the halves";
    // Together with the 30 frames above this passes the 42 the hide takes, so the loading screen
    // is out of the next picture.
    Step(20);

    auto& overlay = TransitionViews::BuildRegularTransition(Root("Overlay"));
    overlay.AnimateShow().Forget();
    auto& cover = TransitionViews::BuildBasicScreenTransition(Root("Cover"));
    // A fade of one second is half done after the 30 frames below.
    cover._showDuration = 1;
    cover.AnimateShow();
    Step(30);
    auto overlays = popuptest::Shot(GetEngine(), dir, "overlay_and_cover.png");
    ASSERT_TRUE(overlays);
    auto dimmed = Pixel(overlays.get(), 20, 20);
    EXPECT_LT(dimmed.g, 150);  // the green backdrop under the dim and the half-faded cover
    EXPECT_GT(dimmed.g, 20);
}

}  // namespace
