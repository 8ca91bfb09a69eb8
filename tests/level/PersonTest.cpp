/*
 * Builds single Person cards through the board fixture and checks what their calls do to
 * renderers, collider, transform and skin sprites. Each test makes its own cards with MakePerson,
 * makes a change, and then reads the card's private parts directly. Timed behaviour is driven in
 * two ways: Complete() jumps a tween to its end, while Step and FramesUntilDone let frames pass,
 * which is how states midway are seen. Skins given as a SkinFrame are checked straight after the
 * call, whereas those given as a SimpleFrameSkin return a task that needs frames to finish.
 */
#include <gtest/gtest.h>

#include "app/AtlasAddressableRef.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "gameplay/CorrectEffect.h"
#include "level/board/PersonSlot.h"
#include "level/BoardFixture.h"
#include "support/FrameSkinAtlas.h"

using namespace kinloom;
using engine::Color;
using engine::SpriteRenderer;

namespace {

class PersonTest : public leveltest::BoardFixture {};

// Border and collider are opposites: a card that can be picked up has its collider on and its
// border off. Both calls are made so that a card stuck in either state fails one half.
TEST_F(PersonTest, DrawableTogglesFrameAndCollider) {
    Person& p = MakePerson("M1");
    p.SetAsDrawable(true);
    EXPECT_FALSE(p._borderRenderer->IsEnabled());
    EXPECT_TRUE(p._collider->IsEnabled());
    p.SetAsDrawable(false);
    EXPECT_TRUE(p._borderRenderer->IsEnabled());
    EXPECT_FALSE(p._collider->IsEnabled());
}

// No frame is stepped between the toggle and the query, so physics has to see the collider change
// at once.
TEST_F(PersonTest, RaycastFindsTheCardOnlyWhilePickable) {
    Person& p = MakePerson("F1", {2, 1, 0});
    p.SetAsDrawable(true);
    auto hit = engine::Physics2D::Current().TopmostAt({2, 1});
    EXPECT_EQ(Person::GetFromRaycast(hit), &p);
    p.SetAsDrawable(false);
    EXPECT_FALSE(engine::Physics2D::Current().TopmostAt({2, 1}));
}

TEST_F(PersonTest, SortingLayerIsAppliedOncePerLayer) {
    Person& p = MakePerson("M1");
    EXPECT_EQ(p.CurrentSortingLayer(), engine::SortingLayers::IndexOf("Default"));  // the template's first call
    p.SetSortingLayer("Foreground2");
    EXPECT_EQ(p._nameText->GetSortingLayerName(), "Foreground2");
    EXPECT_EQ(p._wrongOverlayRenderers[0]->GetSortingLayerName(), "Foreground2");
    // The mask has its own layer range, apart from the renderers' layers. If it stayed behind, the
    // portrait would no longer be clipped on the new layer.
    EXPECT_TRUE(p._portraitMask->Covers(engine::SortingLayers::IndexOf("Foreground2"), 1));

    // A renderer moved by someone else stays where it is when the applied layer is asked for again.
    p._backgroundRenderer->SetSortingLayerName("Tray");
    p.SetSortingLayer("Foreground2");
    EXPECT_EQ(p._backgroundRenderer->GetSortingLayerName(), "Tray");
    // A layer other than the applied one is written to the renderers again, which also brings back
    // the background that was moved to "Tray".
    p.SetSortingLayer("Foreground1");
    EXPECT_EQ(p._backgroundRenderer->GetSortingLayerName(), "Foreground1");
    EXPECT_EQ(p.CurrentSortingLayer(), engine::SortingLayers::IndexOf("Foreground1"));
}

// The names differ while the ids match, so comparing names would fail the first check. "M10"
// begins with "M1", so comparing only a prefix would fail the second.
TEST_F(PersonTest, SameByIdOnly) {
    Person& a = MakePerson("M1");
    Person& b = MakePerson("M1");
    b.SetName("Other");
    Person& c = MakePerson("M10");
    EXPECT_TRUE(a.IsSame(b));
    EXPECT_FALSE(a.IsSame(c));
}

TEST_F(PersonTest, InactiveCompletedAtOnceSwitchesTheObjectOffAndEnabledBringsItBack) {
    Person& p = MakePerson("M1");
    auto t = p.AnimateToSublevelItemState(SublevelItemState::Inactive, 0.4f);
    EXPECT_EQ(p.GetSublevelItemState(), SublevelItemState::Inactive);
    EXPECT_TRUE(p.GetSceneObject().IsActiveSelf());  // only after the fade
    // Completing early must still run the end step that switches the object off, not merely set
    // the final alpha.
    t.Complete();
    EXPECT_FALSE(p.GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(p._portraitRenderer->GetColor().a, 0);

    // The way back starts from the worst case, an inactive object whose portrait is at alpha 0, so
    // both have to be restored.
    auto back = p.AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, 0.4f);
    back.Complete();
    EXPECT_TRUE(p.GetSceneObject().IsActiveSelf());
    for (SpriteRenderer* r : {p._borderRenderer.Get(), p._backgroundRenderer.Get(), p._portraitRenderer.Get(),
                              p._nameBoxRenderer.Get()})
        EXPECT_FLOAT_EQ(r->GetColor().a, 1) << r->GetName();
    EXPECT_FLOAT_EQ(p._nameText->GetColor().a, 1);
}

TEST_F(PersonTest, DisabledShowsTheDimmedPortraitWithoutFrameOrName) {
    Person& p = MakePerson("F2");
    p.GetSceneObject().SetActive(false);
    auto t = p.AnimateToSublevelItemState(SublevelItemState::ActiveDisabled, 0.4f);
    Step();  // the activation comes first, the fade takes its time
    EXPECT_TRUE(p.GetSceneObject().IsActiveSelf());
    // One frame into a 0.4 s fade the portrait must still be above its target of 0.3; a fade that
    // jumped to its end would fail here.
    EXPECT_GT(p._portraitRenderer->GetColor().a, 0.3f);
    FramesUntilDone(t);
    EXPECT_FLOAT_EQ(p._borderRenderer->GetColor().a, 0);
    EXPECT_FLOAT_EQ(p._backgroundRenderer->GetColor().a, 0.3f);
    EXPECT_FLOAT_EQ(p._portraitRenderer->GetColor().a, 0.3f);
    EXPECT_FLOAT_EQ(p._nameBoxRenderer->GetColor().a, 0);
    EXPECT_FLOAT_EQ(p._nameText->GetColor().a, 0);
}

TEST_F(PersonTest, RequestingTheSameStateFadesAgain) {
    Person& p = MakePerson("M1");
    p.AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, 0.4f).Complete();
    // The alpha is changed behind the card's back while its state stays ActiveEnabled. A request
    // that returned early on an equal state would leave the portrait at 0.5.
    p._portraitRenderer->SetColor(p._portraitRenderer->GetColor().WithAlpha(0.5f));
    auto t = p.AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, 0.4f);
    EXPECT_TRUE(t.IsActive());
    t.Complete();
    EXPECT_FLOAT_EQ(p._portraitRenderer->GetColor().a, 1);
}

TEST_F(PersonTest, AnimationsLastTheirTimesAndEndAtScaleOne) {
    struct Case {
        const char* name;
        // A pointer to a member function lets one loop run all four animations, which share this
        // signature without parameters.
        engine::tween::Tween (Person::*animate)();
        float seconds;
    };
    const Case cases[] = {
        {"correct", &Person::AnimateCorrect, 0.35f},
        {"wrong", &Person::AnimateWrong, 0.5f},
        {"finish", &Person::AnimateFinish, 0.36f},
        {"twitch", &Person::AnimateTwitch, 0.2f},
    };
    for (const Case& c : cases) {
        Person& p = MakePerson("M1", {1, 2, 0});
        auto t = (p.*c.animate)();
        EXPECT_NEAR(t.Duration(), c.seconds, 1e-4f) << c.name;
        int frames = FramesUntilDone(t);
        // Frames are counted at 60 per second: 0.35 s gives 21, and 0.36 s gives 21.6, so 21 or 22
        // both pass. The tolerance is one frame plus a little room for float error.
        EXPECT_NEAR(frames, c.seconds * 60, 1.01f) << c.name;
        EXPECT_FLOAT_EQ(p.GetTransform().GetLocalScale().x, 1) << c.name;
        // The card starts at (1, 2) rather than the origin, so an animation that ended at zero
        // instead of its starting place would be noticed.
        EXPECT_NEAR(p.GetTransform().GetPosition().x, 1, 1e-5f) << c.name;
        EXPECT_NEAR(p.GetTransform().GetPosition().y, 2, 1e-5f) << c.name;
    }
}

TEST_F(PersonTest, CorrectPulseReachesItsScaleAndEffectRunsAlongside) {
    Person& p = MakePerson("M1", {3, 0, 0});
    // The prefab is built in code, so the link from the effect to its renderer has to be set by
    // hand here.
    p._correctEffectTemplate = engine::Prefab{"Effect", [](engine::SceneObject& root) {
                                                  auto& e = root.AddComponent<CorrectEffect>();
                                                  auto& r = root.AddComponent<SpriteRenderer>();
                                                  r.SetSprite(engine::Sprite::Shape("shape/ring?w=8"));
                                                  e._spriteRenderer = &r;
                                              }};
    auto t = p.AnimateCorrect();
    auto* effect = GetWorld().FindFirstObjectOfType<CorrectEffect>();
    ASSERT_NE(effect, nullptr);
    // The Ref turns false once the effect is destroyed, so it can be tested at the end, when the
    // raw pointer must no longer be used.
    engine::Ref<CorrectEffect> effectRef = effect;
    EXPECT_FLOAT_EQ(effect->GetTransform().GetPosition().x, 3);
    // The peak is sampled once a frame and may miss the exact top of the pulse, hence the
    // tolerance of 0.01 around 1.15.
    float peak = 0;
    while (t.IsActive()) {
        Step();
        peak = std::max(peak, p.GetTransform().GetLocalScale().x);
    }
    EXPECT_NEAR(peak, 1.15f, 0.01f);
    Step(2);
    EXPECT_FALSE(effectRef);  // the effect removed itself after its 0.4 s
}

TEST_F(PersonTest, WrongShowsOverlaysOnlyWhileShaking) {
    Person& p = MakePerson("M1");
    EXPECT_FALSE(p._wrongOverlayRenderers[0]->IsEnabled());
    auto t = p.AnimateWrong();
    // Three frames are about 0.05 s of the 0.5 s shake, well before its end.
    Step(3);
    EXPECT_TRUE(p._wrongOverlayRenderers[0]->IsEnabled());
    t.Complete();
    EXPECT_FALSE(p._wrongOverlayRenderers[0]->IsEnabled());
}

TEST_F(PersonTest, OldSkinSetsFrameNameBoxAndColours) {
    Person& p = MakePerson("M1");
    SkinFrame skin;
    skin._frameSprite = engine::Sprite::Shape("shape/outline?r=10&w=3");
    skin._frameScale = 1.1f;
    skin._nameBoxSprite = engine::Sprite::Shape("shape/rect");
    skin._nameBoxColor = Color{0.2f, 0.3f, 0.4f, 0.5f};
    skin._nameTextColor = Color{1, 0, 0, 1};
    p.ApplySkin(skin);
    EXPECT_EQ(p._borderRenderer->GetSprite(), skin._frameSprite);
    EXPECT_FLOAT_EQ(p._borderRenderer->GetTransform().GetLocalScale().y, 1.1f);
    EXPECT_EQ(p._nameBoxRenderer->GetSprite(), skin._nameBoxSprite);
    EXPECT_EQ(p._nameBoxRenderer->GetColor(), skin._nameBoxColor);
    EXPECT_EQ(p._nameText->GetColor(), skin._nameTextColor);
    EXPECT_EQ(p._nameText->GetStyle().color, Color::White()) << "the text is drawn in the skin's colour, not tinted ink";
}

class PersonSkinTest : public PersonTest {
protected:
    // Called by the tests that need a working atlas instead of from SetUp, because the last test
    // registers a "frame_skins" loader of its own that yields null.
    static void AddAtlas() { testsupport::AddFrameSkinAtlas(); }
};

TEST_F(PersonSkinTest, NewSkinLoadsBothSpritesThenApplies) {
    AddAtlas();
    Person& p = MakePerson("F1");
    // Black is set first so that the white expected below can only come from the skin, which
    // resets the tint.
    p.SetNameBoxColor(Color{0, 0, 0, 1});
    auto task = p.ApplySkin(SimpleFrameSkin{"gold", 1.2f, "plate", "#336699"});
    // Loading takes frames, so the task is still open right after the call and the sprites may be
    // read only once it is done.
    EXPECT_FALSE(task.IsDone());
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 10));
    EXPECT_EQ(p._borderRenderer->GetSprite().key, "shape/outline?r=30&w=10");
    EXPECT_FLOAT_EQ(p._borderRenderer->GetTransform().GetLocalScale().x, 1.2f);
    EXPECT_EQ(p._nameBoxRenderer->GetSprite().key, "shape/rounded?r=8");
    EXPECT_EQ(p._nameBoxRenderer->GetColor(), Color::White());
    EXPECT_EQ(p._nameText->GetColor(), Color::FromBytes(0x33, 0x66, 0x99));
}

// Neither bad value makes the task hang: an unknown frame key ends in an empty sprite, and a
// colour that can't be parsed leaves the green set beforehand.
TEST_F(PersonSkinTest, BadColourKeepsTheNameColourAndMissingKeyLeavesNoSprite) {
    AddAtlas();
    Person& p = MakePerson("F1");
    p.SetNameTextColor(Color{0, 1, 0, 1});
    auto task = p.ApplySkin(SimpleFrameSkin{"nothing", 1, "plate", "not a colour"});
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 10));
    EXPECT_TRUE(p._borderRenderer->GetSprite().Empty());
    EXPECT_EQ(p._nameText->GetColor(), (Color{0, 1, 0, 1}));
}

TEST_F(PersonSkinTest, AtlasThatCannotLoadFailsAndAppliesNothing) {
    engine::Assets::Current().Add<SpriteAtlas>("frame_skins", [] { return std::shared_ptr<SpriteAtlas>(); });
    Person& p = MakePerson("F1");
    engine::Sprite before = p._borderRenderer->GetSprite();
    engine::LogCapture log;
    auto task = p.ApplySkin(SimpleFrameSkin{"gold", 2, "plate", "#FFFFFF"});
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 10));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(p._borderRenderer->GetSprite(), before);
    // The skin asks for scale 2, so a scale still at 1 shows that the failure came before any part
    // was applied.
    EXPECT_FLOAT_EQ(p._borderRenderer->GetTransform().GetLocalScale().x, 1);
}

}  // namespace
