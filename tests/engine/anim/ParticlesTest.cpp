/*
 * Runs the Particles component inside a live engine, where frame steps drive emission, drawing and
 * the removal of finished objects. A null render backend records the draws, and the tests read
 * sizes, places and tints from those records. On a canvas a second component, CanvasParticles,
 * takes the drawing over from the camera pass and gives it back when it is disabled or destroyed.
 * Settings are written before Play, and a frame must run before there is a draw to look at.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

using ParticlesTest = testsupport::EngineFixture;

TEST_F(ParticlesTest, OneShotBurstIsGoneAfterItsLifetimeAndCanTakeItsObjectWithIt) {
    SceneObject& o = Create("confetti");
    auto& p = o.AddComponent<Particles>();
    p.Settings().count = 16;
    p.Settings().lifetime = 0.5f;
    p.Settings().gravity = 5;
    p.SetDestroyWhenDone(true);
    // The Ref turns false once the object is destroyed, which makes it the one thing here that may
    // still be asked after the last Step; o and p dangle by then.
    Ref<SceneObject> ref(o);
    p.Play();
    EXPECT_EQ(p.ParticleCount(), 16);
    // 29 frames are 0.483 s, just short of the 0.5 s lifetime, so all 16 are still there; the next
    // frame reaches it.
    Step(29);
    EXPECT_EQ(p.ParticleCount(), 16);
    EXPECT_GT(p.GetBounds().height, 0);
    Step();
    EXPECT_FALSE(ref);  // the last particle went at 0.5 s, and the object with it
}

TEST_F(ParticlesTest, LoopKeepsEmittingUntilStoppedAndPlayOnAwakeStartsIt) {
    SceneObject& o = Create("sparkles");
    // Kept inactive during the setup, so that waking, and the play that comes with it, waits until
    // the settings are in place.
    o.SetActive(false);
    auto& p = o.AddComponent<Particles>();
    p.Settings().loop = true;
    p.Settings().count = 6;
    p.Settings().duration = 0.5f;
    p.Settings().lifetime = 0.2f;
    p.SetPlayOnAwake(true);
    p.SetDestroyWhenDone(true);
    EXPECT_FALSE(p.IsEmitting());
    o.SetActive(true);
    EXPECT_TRUE(p.IsEmitting());
    // 120 frames are 2 s, which is four cycles of 0.5 s. Destroy-when-done leaves the object
    // alone, because a looping emitter is not done.
    Step(120);
    EXPECT_EQ(p.Simulation().EmittedCount(), 24);  // four cycles of six
    EXPECT_TRUE(p.IsAlive());
    p.Restart();
    EXPECT_EQ(p.ParticleCount(), 0);  // the old ones are gone, the new cycle starts empty
    EXPECT_TRUE(p.IsEmitting());
    // 15 frames are 0.25 s, half a cycle, so some of the six are out, and the 0.2 s lifetime keeps
    // the latest alive.
    Step(15);
    EXPECT_GT(p.ParticleCount(), 0);
    // Passing true also removes the living particles at once, where a plain Stop would let them
    // finish. The object itself goes in the next frame's update, so it can still be referred to
    // until the Step below.
    p.Stop(true);
    EXPECT_EQ(p.ParticleCount(), 0);
    Ref<SceneObject> ref(o);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(ParticlesTest, ParticlesAreDrawnAsSpritesWhereTheyAre) {
    auto& render = GetEngine().Module<RenderSystem>();
    render.SetBackend(MakeNullBackend({540, 960}));
    SceneObject& camObject = Create("Main");
    camObject.GetTransform().SetPosition({0, 0, -10});
    // An orthographic size of 5 is half the view's height, so 10 units fill the 960 pixels.
    camObject.AddComponent<Camera>().SetOrthographicSize(5);  // 96 pixels a unit
    SceneObject& o = Create("burst");
    o.GetTransform().SetPosition({1, 0, 0});
    auto& p = o.AddComponent<Particles>();
    p.Settings().count = 3;
    // Without speed the particles stay on the emitter, which lets the expected centre be worked
    // out from the object's position.
    p.Settings().speed = 0;
    p.Settings().startSize = p.Settings().endSize = 0.5f;
    p.Settings().startAlpha = 1;
    p.Settings().endAlpha = 0;
    p.Settings().lifetime = 1;
    p.Settings().color = Color(1, 0, 0, 1);
    p.Play();
    Step(29);
    // Drops the draws of the first 29 frames, so that what is read below belongs to frame 30, 0.5
    // s into a life of 1 s.
    render.Backend().ClearRecorded();
    Step();
    std::vector<DrawRecord> circles;
    for (const DrawRecord& d : render.Backend().Recorded())
        if (d.label == "shape/circle") circles.push_back(d);
    ASSERT_EQ(circles.size(), 3u);
    // 0.5 units * 96 pixels make 48. The screen's centre is (270, 480), and the object stands one
    // unit, 96 pixels, to the right of it.
    EXPECT_NEAR(circles[0].quad.dst.width, 48, 1);
    EXPECT_NEAR(circles[0].quad.dst.Center().x, 270 + 96, 1);
    EXPECT_NEAR(circles[0].quad.dst.Center().y, 480, 1);
    EXPECT_NEAR(circles[0].quad.tint.a, 0.5f, 0.02f);  // half-way through its life
    EXPECT_NEAR(circles[0].quad.tint.r, 1, 1e-4);
}

// A 720x1280 screen with a camera and an overlay canvas.
class ParticlesOnCanvasTest : public testsupport::EngineFixture {
protected:
    // Sets the screen up and returns the canvas to build under. The world camera matters even
    // though the canvas draws the particles: its pass runs too, so a particle drawn by both would
    // show up as a doubled count.
    SceneObject& OverlayCanvas() {
        GetEngine().Module<RenderSystem>().SetBackend(MakeNullBackend({720, 1280}));
        SceneObject& camObject = Create("Main");
        camObject.GetTransform().SetPosition({0, 0, -10});
        camObject.AddComponent<Camera>().SetOrthographicSize(5);
        SceneObject& canvas = SceneObject::CreateUI("Canvas");
        canvas.AddComponent<Canvas>();
        return canvas;
    }
};

TEST_F(ParticlesOnCanvasTest, OnAnOverlayCanvasTheCanvasDrawsThemOnceInItsPixelsAndFadesThemWithItsGroups) {
    auto& render = GetEngine().Module<RenderSystem>();
    SceneObject& canvas = OverlayCanvas();
    SceneObject& window = SceneObject::CreateUI("Window", &canvas);
    auto& group = window.AddComponent<CanvasGroup>();
    SceneObject& o = SceneObject::CreateUI("Burst", &window);
    o.GetRectTransform()->SetAnchoredPosition({100, -200});
    // Puts the emitter and its canvas draw on the object together and returns the emitter.
    Particles& p = ui::CanvasParticles::AddTo(o);
    p.Settings().count = 4;
    p.Settings().speed = 0;
    // Under a canvas, sizes are in canvas pixels, so 30 is a 30-pixel circle and not 30 world
    // units.
    p.Settings().startSize = p.Settings().endSize = 30;
    p.Settings().lifetime = 1;
    p.Settings().startAlpha = p.Settings().endAlpha = 1;
    p.Play();
    auto drawn = [&] {
        std::vector<DrawRecord> out;
        for (const DrawRecord& d : render.Backend().Recorded())
            if (d.label == "shape/circle") out.push_back(d);
        return out;
    };
    Step();
    auto circles = drawn();
    ASSERT_EQ(circles.size(), 4u) << "the camera pass leaves them to the canvas";
    EXPECT_NEAR(circles[0].quad.dst.width, 30, 1);
    EXPECT_NEAR(circles[0].quad.dst.Center().x, 360 + 100, 1);  // canvas pixels, y up from the centre
    EXPECT_NEAR(circles[0].quad.dst.Center().y, 640 + 200, 1);
    EXPECT_NEAR(circles[0].quad.tint.a, 1, 0.01f);
    // The group sits on the parent window, and its alpha multiplies the particle's own: 1 * 0.5.
    group.SetAlpha(0.5f);
    Step();
    circles = drawn();
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_NEAR(circles[0].quad.tint.a, 0.5f, 0.01f);
    // At zero the draws are left out altogether, not recorded with a transparent tint.
    group.SetAlpha(0);
    Step();
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ParticlesOnCanvasTest, TheCanvasDrawsItsEmitterOnlyWhileItsDrawIsOnAndAClonedBurstIsDrawnOnceByItsOwnCanvasDraw) {
    auto& render = GetEngine().Module<RenderSystem>();
    SceneObject& canvas = OverlayCanvas();
    SceneObject& o = SceneObject::CreateUI("Burst", &canvas);
    Particles& p = ui::CanvasParticles::AddTo(o);
    p.Settings().count = 3;
    p.Settings().speed = 0;
    p.Settings().startSize = p.Settings().endSize = 20;
    // Long enough that no particle dies during the test, so the counts change only with who draws
    // them.
    p.Settings().lifetime = 10;
    p.Play();
    auto circles = [&] {
        int n = 0;
        for (const DrawRecord& d : render.Backend().Recorded()) n += d.label == "shape/circle";
        return n;
    };
    Step();
    EXPECT_TRUE(p.IsDrawnByCanvas());
    EXPECT_EQ(circles(), 3);

    // The copy needs a canvas draw bound to its own emitter. One still tied to the original would
    // leave the copy to the camera pass, and IsDrawnByCanvas would be false for it.
    SceneObject* copy = Instantiate(o, &canvas);
    ASSERT_NE(copy, nullptr);
    Particles* cp = copy->GetComponent<Particles>();
    ASSERT_NE(cp, nullptr);
    ASSERT_NE(copy->GetComponent<ui::CanvasParticles>(), nullptr);
    cp->Play();
    Step();
    EXPECT_TRUE(cp->IsDrawnByCanvas());
    EXPECT_EQ(circles(), 6) << "each burst once, by its canvas";

    // Turned off or taken away, the canvas draw gives the emitter its own pass back.
    auto* draw = o.GetComponent<ui::CanvasParticles>();
    draw->SetEnabled(false);
    EXPECT_FALSE(p.IsDrawnByCanvas());
    draw->SetEnabled(true);
    EXPECT_TRUE(p.IsDrawnByCanvas());
    // Turning the whole object off and on has to claim the emitter again, just as re-enabling the
    // component does.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_TRUE(p.IsDrawnByCanvas());
    // Destroyed on the spot and not at the frame's end, so the emitter can be asked straight away;
    // draw must not be used after this.
    DestroyImmediate(*draw);
    EXPECT_FALSE(p.IsDrawnByCanvas());
    EXPECT_TRUE(cp->IsDrawnByCanvas());
}
