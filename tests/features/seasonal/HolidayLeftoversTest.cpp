/*
 * Tests two small holiday pieces on an engine that moves only when a test steps it: an offer
 * button with a countdown, and a figure that switches on one animation. The button tests keep two
 * times apart, the manual game clock that the countdown is measured against and the engine steps
 * that let timers and tweens run. A test therefore moves the clock first and then steps, so that
 * the button notices the change.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/seasonal/MothersDayButton.h"
#include "features/seasonal/OlympicPeopleAnimatorManager.h"
#include "foundation/util/DateTimeExtension.h"
#include "support/EngineFixture.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// A Mother's Day button on a 720x1280 canvas drawn off screen, over a manual game clock.
class MothersDayButtonTest : public testsupport::EngineFixture {
protected:
    // The button reads the game clock, so the manual one is in place before SetUp builds anything.
    MothersDayButtonTest() { engine::Clock::SetGame(&clock); }
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // A lobby-like backdrop behind the small button.
        engine::ui::ViewBuilder(*canvas)
            .Image("Backdrop", engine::Color::FromBytes(200, 228, 242)).Stretch()
            .Image("Tree", engine::Sprite::Emoji("\U0001F333")).Anchor({0.5f, 0.25f}).Size({240, 240});
        engine::ui::ViewBuilder b(*canvas);
        b.Panel("MothersDay").Anchor({0.5f, 0.5f}).Size({180, 200});
        button = &MothersDayButton::BuildInto(b.Last());
        b.End();
        Step();
    }
    void TearDown() override {
        // The engine goes down while the manual clock is still set. The clock is a member of this
        // fixture, so the global pointer is cleared before the fixture is destroyed.
        EngineFixture::TearDown();
        engine::Clock::SetGame(nullptr);
    }
    // Follows the manual clock and not the machine's time, so an end time of Now() + 90 is exactly
    // 90 seconds away.
    int64_t Now() const { return DateTimeExtension::ToEpoch(engine::DateTime::Now()); }
    std::string Timer() const { return button->timerText->GetText(); }
    float Scale() const { return button->GetSceneObject().GetTransform().GetLocalScale().x; }
    // Lets a few whole seconds of engine time pass while the game clock moves by `seconds`.
    void Wait(double seconds) {
        // The clock jumps in one go and the steps follow, so that the once-a-second countdown has
        // a chance to run. After SetUp with 90 seconds, Wait(30) leaves 60 and the text reads "1m
        // 0s".
        clock.Advance(engine::TimeSpan::FromSeconds(seconds));
        Step(130);
    }

    engine::ManualClock clock{engine::DateTime(2024, 5, 12, 9, 0, 0, engine::DateTimeKind::Utc)};
    engine::SceneObject* canvas = nullptr;
    MothersDayButton* button = nullptr;
    testsupport::TempDir dir;
};

TEST_F(MothersDayButtonTest, TheTimerCountsDownOnceASecondAndEmptiesForGoodAtTheEnd) {
    struct Case {
        const char* name;
        int64_t endFromNow;
        std::string first;
    };
    // One button goes through all the cases, so the last one also shows that SetUp starts an ended
    // button again. In that case 90 - 30 - 61 is -1, just past the end. Going back 600 seconds
    // then leaves 599 to run, yet the text has to stay empty.
    for (const Case& c : {Case{"ended an hour ago", -3600, ""}, Case{"ends now", 0, ""}, Case{"ends in 90 s", 90, "1m 30s"}}) {
        button->SetUp(Now() + c.endFromNow);
        EXPECT_EQ(Timer(), c.first) << c.name;
        // An empty first text doubles as the expectation that the button has ended.
        EXPECT_EQ(button->HasEnded(), c.first.empty()) << c.name;
        if (!button->HasEnded()) {
            Wait(30);
            EXPECT_EQ(Timer(), "1m 0s") << c.name;
            Wait(61);
            EXPECT_TRUE(button->HasEnded()) << c.name;
        } else {
            // Something else writing the text: an ended button leaves it alone.
            button->timerText->SetText("stale");
            Wait(30);
            EXPECT_EQ(Timer(), "stale") << c.name << ": an ended button never counts";
            // Clears the test's own text, so the shared checks below would catch the button
            // writing something new.
            button->timerText->SetText("");
        }
        EXPECT_EQ(Timer(), "") << c.name;
        // Going back in time does not bring an ended offer back.
        clock.Advance(engine::TimeSpan::FromSeconds(-600));
        Step(130);
        EXPECT_EQ(Timer(), "") << c.name;
    }
}

TEST_F(MothersDayButtonTest, ShowsWithAnOvershootHidesToInactiveAndATapRaisesTheCallback) {
    button->ImmediateHide();
    EXPECT_FALSE(button->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.f);
    EXPECT_FALSE(button->_button->GetInteractable());

    engine::tween::Tween show = button->AnimateShow();
    EXPECT_TRUE(button->IsShown());
    EXPECT_TRUE(button->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(show.Duration(), 0.3f);
    Step(10);
    ASSERT_TRUE(show.IsActive());
    // The expected scale comes from the tween's own elapsed time, so the check does not depend on
    // the step length. On the usual out-back curve with overshoot 3, the half-way value is 1 - 4 *
    // 0.125 + 3 * 0.25 = 1.25.
    EXPECT_NEAR(Scale(), engine::tween::Evaluate(engine::tween::Ease::OutBack, show.Elapsed() / 0.3f, 3), 1e-3);
    EXPECT_GT(Scale(), 1.f) << "an overshoot of 3 passes the full size half-way";
    ASSERT_TRUE(StepUntil([&] { return !show.IsActive(); }, 60));
    EXPECT_FLOAT_EQ(Scale(), 1.f);

    int taps = 0;
    button->_button->Press();  // no callback set yet: nothing happens
    button->ActionCallback = [&] { ++taps; };
    button->_button->Press();
    EXPECT_EQ(taps, 1);

    // The logical state changes at once and the object follows later: IsShown and the tap are off
    // from the first moment, while the object is deactivated when the tween ends.
    engine::tween::Tween hide = button->AnimateHide();
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(button->_button->GetInteractable());
    button->_button->Press();
    EXPECT_EQ(taps, 1) << "a hiding button takes no tap";
    Step(5);
    EXPECT_TRUE(button->GetSceneObject().IsActiveSelf()) << "it stays on screen while it shrinks";
    ASSERT_TRUE(StepUntil([&] { return !hide.IsActive(); }, 60));
    EXPECT_FALSE(button->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(button->IsShown());
    EXPECT_FLOAT_EQ(Scale(), 0.f);
}

TEST_F(MothersDayButtonTest, DrawsTheButtonWithItsTimer) {
    // 26 hours are one day and two hours. The manual clock stands still during the step, so the
    // text in the picture is fixed.
    button->SetUp(Now() + 26 * 3600);
    Step();
    EXPECT_EQ(Timer(), "1d 2h");
    testsupport::ExpectShot(GetEngine(), dir, "mothers_day_button.png");
}

class FigureAnimationTest : public testsupport::EngineFixture {};

TEST_F(FigureAnimationTest, TheChosenAnimationAloneIsSwitchedOnWhenTheFigureStarts) {
    using A = OlympicPeopleAnimatorManager::Animations;
    const char* const all[] = {"PlayIdle", "PlayPushUp", "PlayDance", "PlayTalk"};
    struct Case {
        A animation;
        const char* parameter;
    };
    // The value 7 lies outside the named animations and has no parameter, so the figure is
    // expected to start with everything off.
    for (const Case& c : {Case{A::idle, "PlayIdle"}, Case{A::pushup, "PlayPushUp"}, Case{A::dance, "PlayDance"},
                          Case{A::talk, "PlayTalk"}, Case{static_cast<A>(7), nullptr}}) {
        auto& figure = Create("Figure");
        auto& animator = figure.AddComponent<engine::Animator>();
        // The choice is set before the first step, because the component acts on it when the
        // figure starts.
        figure.AddComponent<OlympicPeopleAnimatorManager>().selectedAnimation = c.animation;
        for (const char* p : all) EXPECT_FALSE(animator.GetBool(p)) << p << " before the figure starts";
        Step();
        for (const char* p : all)
            EXPECT_EQ(animator.GetBool(p), c.parameter && std::string(p) == c.parameter)
                << p << " for " << (c.parameter ? c.parameter : "an unknown animation");
        // Destroyed and stepped so that the next case begins with a new figure and animator.
        engine::Destroy(figure);
        Step();
    }
}

}  // namespace
