/*
 * Checks the home button's countdown, its tap and its egg animation on a canvas drawn off screen.
 * Two times run side by side: the manual game clock, which moves only when a test advances it and
 * decides what the countdown shows, and engine time, which passes with stepped frames and drives
 * the animation. The animation tests note a start time, run frames to chosen moments after it and
 * read scale and position there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/seasonal/TownCollectMenuButton.h"
#include "foundation/util/DateTimeExtension.h"
#include "support/EngineFixture.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// The hunt's home button on a 720x1280 canvas drawn off screen, over a manual game clock.
class TownCollectMenuButtonTest : public testsupport::EngineFixture {
protected:
    // The member clock already exists when this body runs, and SetUp builds the button later, so
    // the button meets the manual clock from its first read.
    TownCollectMenuButtonTest() { engine::Clock::SetGame(&clock); }
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::ui::Image>().SetColor(engine::Color::FromBytes(250, 236, 210));
        // Drawn three times its size, so the shot shows its parts.
        auto& holder = engine::SceneObject::CreateUI("Holder", &canvas);
        holder.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        holder.GetRectTransform()->SetLocalScale(3.f);
        auto& root = engine::SceneObject::CreateUI("TownCollectMenuButton", &holder);
        button = &TownCollectMenuButton::BuildInto(root);
        Step();
        // The target is read from the egg; the fly-in needs one away from the middle.
        target = button->eggFlyTarget->GetLocalPosition();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Clears the global pointer while the member clock still lives; left set, it would point
        // into a destroyed fixture.
        engine::Clock::SetGame(nullptr);
    }
    int64_t Now() const { return DateTimeExtension::ToEpoch(engine::DateTime::Now()); }
    double EngineTime() { return GetEngine().GetTime().TimeSeconds(); }
    // Runs frames until `seconds` of engine time passed since `from`.
    void RunTo(double from, double seconds) {
        // Stops at the first frame at or past the moment, so it can be up to a frame late, which
        // is why values on a moving curve are compared with a tolerance. Moments count from one
        // fixed start, so lateness does not add up over several calls.
        ASSERT_TRUE(StepUntil([&] { return EngineTime() - from >= seconds; }, 600));
    }
    engine::Transform& Container() { return button->addEggContainer->GetTransform(); }
    float ButtonScale() { return button->GetSceneObject().GetTransform().GetLocalScale().x; }

    engine::ManualClock clock{engine::DateTime(2024, 3, 26, 10, 0, 0, engine::DateTimeKind::Utc)};
    TownCollectMenuButton* button = nullptr;
    // Where the eggs land. The container rests at y 0, so y / target.y is the share of the flight
    // done.
    engine::Vec3 target{};
    testsupport::TempDir dir;
};

TEST_F(TownCollectMenuButtonTest, TheTimerCountsToTheEndAndIsEmptyOnceItPassed) {
    // The 5 spare seconds keep the remainder above 27 hours. The advance below is 27 h and 6 s,
    // one second past the end.
    button->SetUp(Now() + 86400 + 3 * 3600 + 5, true);
    EXPECT_EQ(button->timerText->GetText(), "1d 3h");
    EXPECT_TRUE(button->notificationBadge->IsActiveSelf());
    clock.Advance(engine::TimeSpan::FromSeconds(27 * 3600 + 6));
    // Advancing the clock changes no text by itself; frames must run for the timer to read it
    // again.
    Step(130);
    EXPECT_EQ(button->timerText->GetText(), "");
    EXPECT_TRUE(button->HasEnded());

    button->SetUp(Now() - 1, false);
    EXPECT_EQ(button->timerText->GetText(), "");
    EXPECT_FALSE(button->notificationBadge->IsActiveSelf());
    // A marker text: a single tick in the next 130 frames would overwrite it.
    button->timerText->SetText("untouched");
    Step(130);
    EXPECT_EQ(button->timerText->GetText(), "untouched") << "an ended timer never counts";
}

TEST_F(TownCollectMenuButtonTest, ATapRaisesTheCallbackOnlyWhenOneIsSet) {
    button->button->Press();  // nothing set: nothing happens
    int taps = 0;
    button->OnClickCallback = [&taps] { ++taps; };
    button->button->Press();
    EXPECT_EQ(taps, 1);
}

TEST_F(TownCollectMenuButtonTest, AddedEggsGrowFlyOntoTheEggAndPunchTheButton) {
    // The share below divides by target.y, and a target near 0 would make a landed egg look like
    // one that never left.
    ASSERT_GT(std::abs(target.y), 10.f);
    const double t0 = EngineTime();
    button->AddEggs(3).Forget();
    // No frame has run yet: the text, the visible container and the zero scale are set within the
    // call itself.
    EXPECT_EQ(button->addEggCount->GetText(), "+3");
    EXPECT_TRUE(button->addEggContainer->IsActiveSelf());
    EXPECT_FLOAT_EQ(Container().GetLocalScale().x, 0.f);

    // Growth takes 0.5 s, and 1 - (1 - 0.5)^3 = 0.875. A frame of 1/60 s late gives about 0.898,
    // still within 0.06.
    RunTo(t0, 0.25);  // out-cubic at half time: 0.875
    EXPECT_NEAR(Container().GetLocalScale().x, 0.875f, 0.06f);
    RunTo(t0, 0.65);  // grown, waiting 300 ms where it grew
    EXPECT_FLOAT_EQ(Container().GetLocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(Container().GetLocalPosition().y, 0.f);
    // Growth of 0.5 s and the wait of 0.3 s put the start of the flight at 0.8 s, so this is 0.17
    // s into it.
    RunTo(t0, 0.97);  // in-quad: a quarter of the way at half time, well short of the middle
    const float share = Container().GetLocalPosition().y / target.y;
    EXPECT_GT(share, 0.05f);
    EXPECT_LT(share, 0.5f);
    RunTo(t0, 1.16);  // landed, the pop waits 0.09 s
    EXPECT_NEAR(Container().GetLocalPosition().y, target.y, 0.01f);
    EXPECT_FLOAT_EQ(ButtonScale(), 1.f);
    RunTo(t0, 1.4);
    // A punch swings, so only a change from 1 is asked for here; the upper bound is 1 + 0.15 with
    // a little room.
    EXPECT_NE(ButtonScale(), 1.f) << "the punch of 0.15";
    EXPECT_LE(ButtonScale(), 1.16f);
    RunTo(t0, 1.85);
    EXPECT_FALSE(button->addEggContainer->IsActiveSelf());
    EXPECT_FLOAT_EQ(ButtonScale(), 1.f);
    EXPECT_FALSE(button->IsAnimating());
}

TEST_F(TownCollectMenuButtonTest, ASecondAddCancelsTheFirstAndStartsAgainFromZero) {
    const double t0 = EngineTime();
    button->AddEggs(3).Forget();
    // 0.9 s lies inside the first flight, so the second call has to stop a moving container and
    // not one at rest.
    RunTo(t0, 0.9);
    ASSERT_NE(Container().GetLocalPosition().y, 0.f) << "flying";
    const double t1 = EngineTime();
    button->AddEggs(5).Forget();
    EXPECT_EQ(button->addEggCount->GetText(), "+5");
    EXPECT_FLOAT_EQ(Container().GetLocalScale().x, 0.f);
    EXPECT_FLOAT_EQ(Container().GetLocalPosition().y, 0.f);
    RunTo(t1, 0.25);
    // This is about 1.15 s after the first call, when its flight would be landing; had it
    // survived, y would be near the target and not 0.
    EXPECT_NEAR(Container().GetLocalScale().x, 0.875f, 0.06f) << "the second run grows; the first one's flight is killed";
    EXPECT_FLOAT_EQ(Container().GetLocalPosition().y, 0.f);
    RunTo(t1, 1.85);
    EXPECT_FALSE(button->addEggContainer->IsActiveSelf());
    EXPECT_FALSE(button->IsAnimating());
}

TEST_F(TownCollectMenuButtonTest, DrawsWithItsBadgeAndTheAddedEggs) {
    button->SetUp(Now() + 5 * 86400 + 3600 + 5, true);
    const double t0 = EngineTime();
    button->AddEggs(3).Forget();
    // At 0.6 s the eggs are fully grown and still waiting, so a frame more or less does not change
    // the picture.
    RunTo(t0, 0.6);
    EXPECT_EQ(button->timerText->GetText(), "5d 1h");
    testsupport::ExpectShot(GetEngine(), dir, "egg_button_badge_plus3.png");
}

}  // namespace
