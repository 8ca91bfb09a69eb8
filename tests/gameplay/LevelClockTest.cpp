/*
 * Checks the level clock in two halves: Countdowner, which counts the time and raises callbacks,
 * and CountdownTimer, which shows whole seconds and a danger look. The tests drive them
 * separately, by stepped frames or a direct Tick, and no test joins the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/ScaleTweener.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/Countdowner.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

class LevelClockTest : public testsupport::GameEngineFixture {};

TEST_F(LevelClockTest, AFreezeHoldsTheLevelTimeAndRaisesOnlyItsOwnCallback) {
    auto& clock = Create("Clock").AddComponent<Countdowner>();
    std::vector<float> times, freezes;
    clock.TimeLeftChangedCallback.Add(clock, [&](float t) { times.push_back(t); });
    clock.FreezeTimeLeftChanged.Add(clock, [&](float t) { freezes.push_back(t); });
    clock.SetTimeLeft(30);
    Step(60);
    EXPECT_NEAR(clock.TimeLeft(), 29, 0.02f);

    clock.SetFreezeTimeLeft(3);
    // Emptied after the freeze is set, so that the lists hold just what the stepped frames raise.
    times.clear();
    freezes.clear();
    Step(180);
    EXPECT_TRUE(times.empty()) << "the level time holds while frozen";
    // Three seconds are 180 frames; one callback fewer is allowed for rounding at the end of the
    // freeze.
    EXPECT_GE(freezes.size(), 179u);
    EXPECT_NEAR(clock.TimeLeft(), 29, 0.02f);
    // The extra frame uses up what rounding may have left of the freeze, so that a full second
    // then comes off the level time, from 29 to 28.
    Step(61);
    EXPECT_LE(clock.FreezeTimeLeft(), 0);
    EXPECT_NEAR(clock.TimeLeft(), 28, 0.04f) << "then it falls again";
    EXPECT_FALSE(times.empty());

    clock.SetIsPaused(true);
    Step(60);
    EXPECT_NEAR(clock.TimeLeft(), 28, 0.04f);
}

TEST_F(LevelClockTest, TheTimeIsNotClampedAndRoundsUpToWholeSeconds) {
    auto& clock = Create("Clock").AddComponent<Countdowner>();
    float raised = 99;
    clock.TimeLeftChangedCallback.Add(clock, [&](float t) { raised = t; });
    clock.SetTimeLeft(1);
    EXPECT_FLOAT_EQ(clock.AddTimeLeft(-2), -1);
    EXPECT_FLOAT_EQ(raised, -1);
    clock.Tick(0.5f);
    EXPECT_FLOAT_EQ(clock.TimeLeft(), -1.5f) << "runs on below zero";

    struct Case {
        float time;
        int whole;
    };
    // Rounding goes up towards positive infinity, so -2.5 becomes -2 and -0.5 becomes 0. A time
    // too large for an int stops at the largest int, since a plain cast would be undefined.
    for (Case c : {Case{2.1f, 3}, Case{-0.5f, 0}, Case{3, 3}, Case{0, 0}, Case{-2.5f, -2}, Case{1e12f, 2147483647}})
        EXPECT_EQ(Countdowner::GetIntTimeLeft(c.time), c.whole) << c.time;
}

TEST_F(LevelClockTest, TheClockTextAndItsDangerLook) {
    auto& canvas = engine::SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::ui::ViewBuilder b(canvas);
    b.Text("Clock", "", 40);
    auto& timer = b.Last().AddComponent<CountdownTimer>();
    b.Bind(timer._timeText);
    auto& pulse = b.Last().AddComponent<ScaleTweener>();
    // Keeps the pulse still until the danger look starts it, so that IsTweening below can be put
    // down to SetDangerViewActive.
    pulse._tweenOnAwake = false;
    timer._scaleTweener = &pulse;
    Step();

    struct Case {
        int seconds;
        const char* shown;
    };
    // A negative time shows a dash. Otherwise minutes are not padded and seconds take two digits:
    // 75 is 1 minute and 15 seconds, "1:15".
    for (Case c : {Case{-1, "-"}, Case{0, "0:00"}, Case{75, "1:15"}, Case{600, "10:00"}}) {
        timer.SetTime(c.seconds);
        EXPECT_EQ(timer._timeText->GetText(), c.shown);
    }

    // Switched on twice, yet one switch off must end it: the look is a state, not a count.
    timer.SetDangerViewActive(true);
    timer.SetDangerViewActive(true);
    EXPECT_EQ(timer._timeText->GetColor(), timer._dangerTextColor);
    EXPECT_TRUE(pulse.IsTweening());
    Step(20);
    EXPECT_NE(pulse.GetSceneObject().GetTransform().GetLocalScale().x, 1);
    timer.SetDangerViewActive(false);
    EXPECT_EQ(timer._timeText->GetColor(), timer._safeTextColor);
    EXPECT_FALSE(pulse.IsTweening());
    // The pulse was stopped in mid-swing, so the scale has to be put back to 1.
    EXPECT_FLOAT_EQ(pulse.GetSceneObject().GetTransform().GetLocalScale().x, 1);
}

}  // namespace
