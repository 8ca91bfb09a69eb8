/*
 * Checks the easing curves as pure functions of time, through Evaluate. One test holds every
 * listed curve to shared rules at and near its ends and the in-out curves to symmetry about the
 * middle. The others compare single points with values worked out by hand and sample whole curves
 * to find how far they overshoot.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::tween {
namespace {

// Written out by hand, so a new curve is covered by the end-point checks only once it is added
// here.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,   Ease::OutExpo,    Ease::InOutExpo,    Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic,
};

TEST(Ease, EveryEaseRunsFromZeroToOneAndInOutIsSymmetric) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
        // Times before 0 and after 1 are clamped to the ends, even for curves that overshoot in
        // between.
        EXPECT_FLOAT_EQ(Evaluate(e, -0.5f), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1.5f), 1);
        // Near the ends the curve is continuous with them.
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0, 0.01);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1, 0.01);
    }
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutExpo,
                   Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic}) {
        SCOPED_TRACE(static_cast<int>(e));
        // Symmetry means the values at t and 1 - t add up to 1. For InOutQuad, 0.3 gives 0.18 and
        // 0.7 gives 0.82.
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1 - t), 1, 1e-5);
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5);
    }
}

TEST(Ease, KnownValues) {
    // InExpo halfway is 2 to the power -5, or 1/32. OutBounce first touches 1 at t = 1/2.75, and
    // InBounce is its mirror image, so it touches 0 at 1 - 1/2.75.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InExpo, 0.5f, 1.f / 32},
        {Ease::OutExpo, 0.5f, 1 - 1.f / 32},
        {Ease::OutBounce, 1 / 2.75f, 1},
        {Ease::InBounce, 1 - 1 / 2.75f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5);
    }
}

TEST(Ease, BackOvershootsByItsParameterAndTheDefaultIsOutQuad) {
    // Samples 1001 evenly spaced times, both ends included. Starting from 1 is harmless, as the
    // curve's own end value is 1.
    auto lowest = [](Ease e, float s) {
        float m = 1;
        for (int i = 0; i <= 1000; ++i) m = std::min(m, Evaluate(e, i / 1000.f, s));
        return m;
    };
    auto highest = [](Ease e, float s) {
        float m = 0;
        for (int i = 0; i <= 1000; ++i) m = std::max(m, Evaluate(e, i / 1000.f, s));
        return m;
    };
    // The classic 1.70158 dips about 10% below the start.
    EXPECT_NEAR(lowest(Ease::InBack, DefaultOvershoot), -0.1f, 0.002f);
    EXPECT_NEAR(highest(Ease::OutBack, DefaultOvershoot), 1.1f, 0.002f);
    EXPECT_GT(highest(Ease::OutBack, 2.5f), highest(Ease::OutBack, 1.2f));
    // With no overshoot the curve never passes its end, so the highest sample is the end itself.
    EXPECT_FLOAT_EQ(highest(Ease::OutBack, 0), 1);
    // A parameter of 0 flattens OutBack, but the elastic curves must still swing with it.
    EXPECT_LT(lowest(Ease::InElastic, 0), 0);  // elastic swings past both ends
    EXPECT_GT(highest(Ease::OutElastic, 0), 1);
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine::tween
