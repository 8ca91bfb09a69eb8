#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "gameplay/CorrectEffect.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

class CorrectEffectTest : public testsupport::GameEngineFixture {};

TEST_F(CorrectEffectTest, GrowsFadesAndRemovesItself) {
    engine::SceneObject& o = Create("Effect");
    auto& effect = o.AddComponent<CorrectEffect>();
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    effect._spriteRenderer = &r;
    engine::Ref<engine::SceneObject> ref = &o;

    auto t = effect.AnimateEffect();
    EXPECT_NEAR(t.Duration(), 0.4f, 1e-5f);
    Step(12);  // halfway: a sine-in scale lags behind the linear fade
    EXPECT_LT(o.GetTransform().GetLocalScale().x, 1.5f);
    EXPECT_NEAR(r.GetColor().a, 0.5f, 0.05f);
    Step(11);
    EXPECT_NEAR(o.GetTransform().GetLocalScale().x, 2, 0.1f);
    EXPECT_NEAR(r.GetColor().a, 0, 0.05f);
    Step();  // the end: the object goes in this frame's destroy phase
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(ref);
}

}  // namespace
