/*
 * Checks how a town's background fades and cross-fades, and how its lock bar shows text and hides.
 * Layer wires up a background from a canvas group and two images, a test starts a tween on it, and
 * Step moves time on at 60 frames a second before the alpha is read again. The lock bar test runs
 * no frames, because its setters take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/TownBackground.h"
#include "features/town/TownLockBar.h"
#include "game/GameFixture.h"

using namespace kinloom;
using engine::Sprite;

namespace {

class TownBackgroundTest : public GameTest {
protected:
    // Binds the members that the tests read back: the canvas group whose alpha the fades drive,
    // and two images stretched over the layer. The sprites start empty, so a test that compares
    // pictures sets them first.
    TownBackground& Layer(const char* name) {
        auto& o = engine::SceneObject::CreateUI(name);
        auto& layer = o.AddComponent<TownBackground>();
        engine::ui::ViewBuilder b(o);
        b.Group().Bind(layer._canvasGroup);
        b.Image("Background", Sprite{}).Stretch().Bind(layer._backgroundImage);
        b.Image("Ray", Sprite{}).Stretch().Bind(layer._rayImage);
        return layer;
    }
    static float Alpha(const TownBackground& layer) { return layer._canvasGroup->GetAlpha(); }
};

TEST_F(TownBackgroundTest, AFadeStartedDuringAnotherReplacesItAndTheFirstNeverFinishes) {
    TownBackground& layer = Layer("Shown");
    bool firstFinished = false;
    engine::tween::Tween first = layer.AnimateFade(0).OnComplete(layer, [&] { firstFinished = true; });
    EXPECT_NEAR(first.Duration(), 0.3f, 1e-4f);
    // Six frames are 0.1 s, a third of the default 0.3 s, so a linear fade from 1 to 0 stands near
    // 0.67.
    Step(6);
    const float midway = Alpha(layer);
    EXPECT_GT(midway, 0.4f);
    EXPECT_LT(midway, 0.8f);
    engine::tween::Tween second = layer.AnimateFade(1, 0.5f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_NEAR(second.Duration(), 0.5f, 1e-4f);
    Step(15);  // halfway, linear from where the first stopped
    // With midway at 0.67 this expects about 0.83; a fade that restarted from 0 would stand near
    // 0.5.
    EXPECT_NEAR(Alpha(layer), midway + (1 - midway) / 2, 0.03f);
    Step(20);
    EXPECT_FLOAT_EQ(Alpha(layer), 1);
    // 41 frames have run, well past the 18 the first fade needed, so its callback was dropped and
    // is not merely late.
    EXPECT_FALSE(firstFinished);
}

TEST_F(TownBackgroundTest, TheCrossFadeHandsTheShownPicturesToTheTransitionLayerAndFadesBothLinearly) {
    TownBackground& shown = Layer("Shown");
    TownBackground& transition = Layer("Transition");
    const Sprite oldSky = Sprite::Shape("shape/gradient?from=#BFE0F5&to=#FFFFFF");
    const Sprite oldRay = Sprite::Shape("shape/circle");
    const Sprite newSky = Sprite::Shape("shape/gradient?from=#F5D0BF&to=#FFFFFF");
    const Sprite newRay = Sprite::Shape("shape/ring?w=8");
    shown.SetBackgroundTexture(oldSky);
    shown.SetRayTexture(oldRay);
    shown.SetAlpha(1);
    transition.SetAlpha(0);

    // The old pictures have to reach the transition layer before the new ones replace them. The
    // swap and both starting alphas are checked before a single frame runs.
    engine::tween::Tween fade = shown.CrossFade(transition, newSky, newRay, 0.6f);
    EXPECT_EQ(transition._backgroundImage->GetSprite(), oldSky);
    EXPECT_EQ(transition._rayImage->GetSprite(), oldRay);
    EXPECT_FLOAT_EQ(Alpha(transition), 1);
    EXPECT_EQ(shown._backgroundImage->GetSprite(), newSky);
    EXPECT_EQ(shown._rayImage->GetSprite(), newRay);
    EXPECT_FLOAT_EQ(Alpha(shown), 0);
    EXPECT_NEAR(fade.Duration(), 0.6f, 1e-4f);
    Step(9);  // a quarter
    EXPECT_NEAR(Alpha(shown), 0.25f, 0.02f);
    EXPECT_NEAR(Alpha(transition), 0.75f, 0.02f);
    Step(27);
    EXPECT_FLOAT_EQ(Alpha(shown), 1);
    EXPECT_FLOAT_EQ(Alpha(transition), 0);
}

TEST_F(TownBackgroundTest, TheLockBarShowsWhyATownIsLocked) {
    auto& o = engine::SceneObject::CreateUI("LockBar");
    auto& bar = o.AddComponent<TownLockBar>();
    engine::ui::ViewBuilder(o).Text("Desc", "").Stretch().Bind(bar._descText);
    bar.SetDescText("Complete the previous town");
    EXPECT_EQ(bar._descText->GetText(), "Complete the previous town");
    bar.SetBarActive(false);
    EXPECT_FALSE(o.IsActiveSelf());
    bar.SetBarActive(true);
    EXPECT_TRUE(o.IsActiveSelf());
}

}  // namespace
