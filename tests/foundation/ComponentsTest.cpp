/*
 * Exercises small scene components one at a time: each test builds the objects it needs, sets the
 * component's fields directly, steps the engine and reads the result. Several of them depend on
 * time, and their waits assume 60 frames a second, often stopping one frame before and after the
 * expected moment. The camera and canvas tests instead compare computed positions with values that
 * can be worked out by hand. Some tests also cover missing references and destroyed objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/ui/AnimEventReceiver.h"
#include "foundation/ui/AnimationExtensions.h"
#include "foundation/ui/CameraShapeConfigurator.h"
#include "foundation/ui/FlexLayoutElement.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/PlayOnceParticle.h"
#include "foundation/ui/Rotator.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "support/GameEngineFixture.h"

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using namespace kinloom;

class ComponentsTest : public testsupport::GameEngineFixture {};

TEST_F(ComponentsTest, OneShotAudioRefusesPlaysDuringItsCoolDown) {
    SceneObject& o = Create("sfx");
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetClip("click");
    auto& player = o.AddComponent<OneShotAudioPlayer>();
    player._audioSource = &source;
    player._delayPerOneShot = 0.1f;
    auto& audio = GetEngine().Module<engine::Audio>();

    EXPECT_TRUE(player.PlayOneShot());  // a new player accepts its first play at once
    // The cool-down belongs to the player and not to the clip, so another clip is refused too.
    EXPECT_FALSE(player.PlayOneShot("pop"));
    Step(5);
    EXPECT_FALSE(player.PlayOneShot());
    Step(1);  // six frames make the 0.1 s
    EXPECT_TRUE(player.PlayOneShot("pop"));
    // Refused plays must not reach the audio module. The first entry is the source's own clip,
    // used when no name is given.
    ASSERT_EQ(audio.Played().size(), 2u);
    EXPECT_EQ(audio.Played()[0].id, "click");
    EXPECT_EQ(audio.Played()[1].id, "pop");

    // A long pause banks no extra plays.
    Step(120);
    EXPECT_TRUE(player.PlayOneShot());
    // After two idle seconds one play is accepted and the next refused, and the cool-down starts
    // again at its full 0.1 s.
    EXPECT_FALSE(player.PlayOneShot());
    EXPECT_NEAR(player.RemainingCoolDown(), 0.1, 1e-6);
}

TEST_F(ComponentsTest, PlayAnimationWaitsForTheClipsLength) {
    SceneObject& o = Create("anim");
    auto& animator = o.AddComponent<engine::Animator>();
    // The last key sets the clip's length: 0.45 s, or 27 frames.
    animator.AddClip(engine::AnimationClip("show").Scale("", {{0, Vec3{0, 0, 1}}, {0.45f, Vec3{1, 1, 1}}}));
    auto looping = engine::AnimationClip("spin", true);
    looping.Rotation("", {{0, Vec3{}}, {0.1f, Vec3{0, 0, 90}}});
    animator.AddClip(looping);

    auto done = AnimationExtensions::PlayAnimation(&animator, "show");
    EXPECT_EQ(animator.CurrentClip(), "show");
    Step(26);  // 433 ms
    EXPECT_FALSE(done.IsDone());
    Step(1);  // 450 ms
    EXPECT_TRUE(done.IsCompletedSuccessfully());

    // A looping clip is waited for one length.
    auto spin = AnimationExtensions::PlayAnimation(&animator, "spin");
    // Six frames are the clip's 0.1 s. The wait ends there although the animation itself plays on.
    Step(6);
    EXPECT_TRUE(spin.IsCompletedSuccessfully());
    EXPECT_TRUE(animator.IsPlaying());

    // No animator or no such clip: done at once, nothing played.
    EXPECT_TRUE(AnimationExtensions::PlayAnimation(nullptr, "show").IsCompletedSuccessfully());
    EXPECT_TRUE(AnimationExtensions::PlayAnimation(&animator, "missing").IsCompletedSuccessfully());
    // The request for a missing clip must not disturb the one that is playing.
    EXPECT_EQ(animator.CurrentClip(), "spin");
}

TEST_F(ComponentsTest, PlayAnimationEndsWithItsAnimator) {
    SceneObject& o = Create("anim");
    auto& animator = o.AddComponent<engine::Animator>();
    animator.AddClip(engine::AnimationClip("show").SetLength(1));
    auto done = AnimationExtensions::PlayAnimation(&animator, "show");
    engine::Destroy(o);
    Step(2);
    EXPECT_TRUE(done.IsDone());
    // Done without success: code waiting on the clip is released when the animator goes, but can
    // tell that the clip did not finish.
    EXPECT_FALSE(done.IsCompletedSuccessfully());
}

TEST_F(ComponentsTest, CameraAspectBlendsBetweenItsSetUps) {
    SceneObject& camObject = Create("cam");
    auto& cam = camObject.AddComponent<engine::Camera>();
    auto& conf = Create("conf").AddComponent<CamAspectConfigurator>();
    conf._camera = &cam;
    conf._tallConfig = CamAspectConfigurator::Config("tall", 0.5f, {0, 10, -20}, {30, 0, 0}, 40);
    conf._wideConfig = CamAspectConfigurator::Config("wide", 0.75f, {0, 20, -40}, {50, 10, 0}, 60);

    struct Case { float aspect; Vec3 position; Vec3 angles; float fov; };
    // The blend factor is (aspect - 0.5) / (0.75 - 0.5). For 0.625 it is 0.5, which gives a height
    // of 15, angles of 40 and 5 and a field of view of 50. Shapes outside the range take the
    // nearer set-up unchanged.
    for (const auto& c : {Case{0.3f, {0, 10, -20}, {30, 0, 0}, 40}, Case{0.5f, {0, 10, -20}, {30, 0, 0}, 40},
                          Case{0.625f, {0, 15, -30}, {40, 5, 0}, 50}, Case{0.75f, {0, 20, -40}, {50, 10, 0}, 60},
                          Case{2.0f, {0, 20, -40}, {50, 10, 0}, 60}}) {
        conf.Configure(c.aspect);
        Vec3 p = cam.GetTransform().GetPosition(), e = cam.GetTransform().GetEulerAngles();
        EXPECT_NEAR(p.y, c.position.y, 1e-4) << c.aspect;
        EXPECT_NEAR(p.z, c.position.z, 1e-4) << c.aspect;
        EXPECT_NEAR(e.x, c.angles.x, 1e-4) << c.aspect;
        EXPECT_NEAR(e.y, c.angles.y, 1e-4) << c.aspect;
        EXPECT_NEAR(cam.GetFieldOfView(), c.fov, 1e-4) << c.aspect;
    }
    auto blended = conf.GetConfig(0.625f);
    // A blend is neither set-up, so it carries no name and no aspect ratio of its own.
    EXPECT_EQ(blended.Name(), "");
    EXPECT_EQ(blended.AspectRatio(), 0);
    // The field of view follows pct unclamped; position and angles do not.
    auto over = CamAspectConfigurator::Config::Lerp(conf._tallConfig, conf._wideConfig, 2);
    // With a factor of 2 this is 40 + 20 * 2 = 80, while the position stops at the wide set-up.
    EXPECT_EQ(over.FOV(), 80);
    EXPECT_EQ(over.Position(), Vec3(0, 20, -40));

    // At start, for the screen's own shape (the null screen is 540 x 960: t = 0.25).
    auto& onStart = Create("conf2").AddComponent<CamAspectConfigurator>();
    onStart._camera = &cam;
    onStart._tallConfig = conf._tallConfig;
    onStart._wideConfig = conf._wideConfig;
    onStart._configOnAwake = true;
    Step();
    // The screen's shape is 540 / 960 = 0.5625, so the factor is 0.0625 / 0.25 = 0.25 and the view
    // 40 + 20 * 0.25 = 45.
    EXPECT_NEAR(cam.GetFieldOfView(), 45, 1e-3);
}

TEST_F(ComponentsTest, FlexLayoutElementFollowsItsFirstChild) {
    SceneObject& cell = SceneObject::CreateUI("cell");
    auto& layout = cell.AddComponent<engine::ui::LayoutElement>();
    auto& flex = cell.AddComponent<FlexLayoutElement>();
    flex.ignoreIfChildEmpty = true;
    SceneObject& content = SceneObject::CreateUI("content", &cell);
    content.GetRectTransform()->SetSizeDelta({120, 80});
    SceneObject& item = SceneObject::CreateUI("item", &content);
    // A child with no active children of its own counts as empty, so the cell leaves the layout.
    item.SetActive(false);
    Step();
    // The size is copied even while the cell is ignored, so it is right as soon as the cell
    // returns.
    EXPECT_EQ(layout.GetMinWidth(), 120);
    EXPECT_EQ(layout.GetMinHeight(), 80);
    EXPECT_TRUE(layout.GetIgnoreLayout());
    item.SetActive(true);
    Step();
    EXPECT_FALSE(layout.GetIgnoreLayout());
    // The size is followed while running, including when it shrinks.
    content.GetRectTransform()->SetSizeDelta({60, 30});
    Step();
    EXPECT_EQ(layout.GetMinWidth(), 60);
    EXPECT_EQ(layout.GetMinHeight(), 30);
    flex.ignoreIfChildEmpty = false;
    EXPECT_FALSE(flex.ChildEmpty(*content.GetRectTransform()));
}

TEST_F(ComponentsTest, PlayOnceParticleRemovesItsObjectAfterTheEffect) {
    SceneObject& o = Create("burst");
    auto& particles = o.AddComponent<engine::Particles>();
    particles.Settings().duration = 1;
    o.AddComponent<PlayOnceParticle>()._particleSystem = &particles;
    // The object is going to be destroyed during the test. This reference then compares equal to
    // null, where a plain C++ reference would dangle.
    engine::Ref<SceneObject> ref = o;
    Step();  // starts here
    Step(61);
    EXPECT_TRUE(ref.IsUsable());  // 1.017 s after the start
    Step(1);
    EXPECT_EQ(ref, nullptr);  // 1.033 s
}

TEST_F(ComponentsTest, AnimationEventsReachTheReceiver) {
    SceneObject& o = Create("boot");
    auto& animator = o.AddComponent<engine::Animator>();
    // The event falls on frame 3 and the clip ends at frame 12, so ten frames contain the event
    // once.
    animator.AddClip(engine::AnimationClip("intro").Event(0.05f, "LogoShown").SetLength(0.2f));
    auto& receiver = o.AddComponent<AnimEventReceiver>();
    std::vector<std::string> got;
    receiver.EventCallback.Add(receiver, [&](const std::string& name) { got.push_back(name); });
    animator.Play("intro");
    Step(10);
    EXPECT_EQ(got, std::vector<std::string>{"LogoShown"});
}

TEST_F(ComponentsTest, RotatorTurnsByItsRateUnlessPaused) {
    auto& rot = Create("r").AddComponent<Rotator>();
    // The rate is in degrees per second: 60 frames make one second and a turn of 60 degrees. The
    // ten paused frames must add nothing.
    rot.SetRotateVec({0, 0, 60});
    Step(60);
    EXPECT_NEAR(rot.GetTransform().GetLocalEulerAngles().z, 60, 0.01);
    rot.SetPaused(true);
    Step(10);
    EXPECT_NEAR(rot.GetTransform().GetLocalEulerAngles().z, 60, 0.01);
}

TEST_F(ComponentsTest, WorldPositionsOnTheCanvas) {
    SceneObject& camObject = Create("cam");
    camObject.SetTag("MainCamera");
    auto& cam = camObject.AddComponent<engine::Camera>();
    // An orthographic size is half the visible height, so 6.4 world units span half of the
    // 1280-high canvas: 640, or 100 canvas units to one world unit. Canvas positions count from
    // the centre.
    cam.SetOrthographicSize(6.4f);
    SceneObject& canvas = SceneObject::CreateUI("canvas");
    canvas.GetRectTransform()->SetSizeDelta({720, 1280});
    auto& t = SceneObject::Create("transformer").AddComponent<WorldToViewportTransformer>();
    t._mainCamera = &cam;
    t._canvasRectTransform = canvas.GetRectTransform();
    EXPECT_EQ(t.GetViewportPos({0, 0, 0}), Vec2(0, 0));
    Vec2 top = t.GetViewportPos({0, 6.4f, 0});
    EXPECT_NEAR(top.y, 640, 1e-3);
    // Through a picture of the camera shown at half size, left of the canvas centre.
    SceneObject& picture = SceneObject::CreateUI("picture", &canvas);
    picture.GetRectTransform()->SetSizeDelta({360, 640});
    picture.GetRectTransform()->SetAnchoredPosition({-100, 0});
    t.renderTexture = picture.GetRectTransform();
    // The picture is half the canvas size, so the top edge lands at 640 / 2 = 320, and its offset
    // of -100 shifts x.
    Vec2 town = t.GetTownPos({0, 6.4f, 0});
    EXPECT_NEAR(town.x, -100, 1e-3);
    EXPECT_NEAR(town.y, 320, 1e-3);
    // Without a camera and a canvas the result is the zero vector, not a failure.
    EXPECT_EQ(SceneObject::Create("unset").AddComponent<WorldToViewportTransformer>().GetViewportPos({1, 2, 3}), Vec2());
}
