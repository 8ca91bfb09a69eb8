/*
 * Checks the timing, input state and callbacks of the skin offer, story offer and graph unlock
 * popups by stepping a fixed number of frames and reading their parts in between. Each popup is
 * built on its own canvas, given its content where it has any, and then shown and hidden or
 * pressed. The step counts add up from the last AnimateShow, AnimateHide or AnimateClaim, so
 * changing one shifts every later check in that stretch. Frame counts are chosen just before or
 * after a phase ends, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "features/stories_skins_shop/StoryGraphUnlockPopup.h"
#include "features/stories_skins_shop/StoryOfferPopup.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

// The old generation's skin offer, story offer and graph-unlock popups on a canvas of their own, stepped
// frame by frame (60 a second).
class OldOfferPopupsTest : public testsupport::GameEngineFixture {
protected:
    engine::SceneObject& Canvas() {
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }
    static engine::Vec2 Pos(EnteringActionPopup& p) { return p._contentRectTransform->GetAnchoredPosition(); }
    static float Scale(EnteringActionPopup& p) { return p._contentRectTransform->GetLocalScale().x; }
    static float Alpha(EnteringActionPopup& p) { return p._canvasGroup->GetAlpha(); }
    static float ScaleOf(const engine::Ref<engine::ui::Button>& b) { return b->GetTransform().GetLocalScale().x; }
    static StoryLevel Story() {
        StoryLevel level;
        level._storyId = "story_2";
        level._title = "The Royal Wedding";
        level._iconSprite = "story_2";
        return level;
    }
};

TEST_F(OldOfferPopupsTest, EachPopupComesInFromBelowAndFadesOut) {
    struct Case {
        const char* name;
        // The lambdas below spell out their reference return type, since a deduced one would drop
        // the reference and try to return the popup by value.
        std::function<EnteringActionPopup&(engine::SceneObject&)> build;
        engine::Vec2 to;
        bool buttonEntrance;
    };
    const Case cases[] = {
        {"skin offer", [](engine::SceneObject& c) -> EnteringActionPopup& { return SkinOfferPopup::Build(c); }, {0, 20}, true},
        {"story offer", [](engine::SceneObject& c) -> EnteringActionPopup& { return StoryOfferPopup::Build(c); }, {0, 20}, true},
        {"graph unlock", [](engine::SceneObject& c) -> EnteringActionPopup& { return StoryGraphUnlockPopup::Build(c); }, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnteringActionPopup& popup = c.build(Canvas());
        Step(1);
        EXPECT_FLOAT_EQ(Alpha(popup), 0);
        popup.AnimateShow();
        // No step lies between AnimateShow and these checks, so the popup has to be put at its
        // starting place and scale at once, not on the next frame.
        EXPECT_EQ(Pos(popup), (engine::Vec2{0, -150}));
        EXPECT_FLOAT_EQ(Scale(popup), 0);
        // 42 frames are exactly 0.7 s, so one more makes sure the panel has arrived.
        Step(43);  // the panel's 0.7 s
        EXPECT_EQ(Pos(popup), c.to);
        EXPECT_FLOAT_EQ(Scale(popup), 1);
        EXPECT_FLOAT_EQ(Alpha(popup), 1);
        EXPECT_TRUE(popup._canvasGroup->GetBlocksRaycasts());
        EXPECT_TRUE(popup._canvasGroup->GetInteractable());
        // The buttons: the action button from 1.2 s, the close button 0.55 s after it, 0.4 s each.
        EXPECT_FLOAT_EQ(ScaleOf(popup._button), c.buttonEntrance ? 0 : 1);
        // 85 frames in all. The action button is about 0.22 s into its 0.4 s, so partly grown,
        // while the close button does not start until 1.2 + 0.55 = 1.75 s.
        Step(42);  // 1.42 s
        if (c.buttonEntrance) {
            EXPECT_GT(ScaleOf(popup._button), 0.3f);
            EXPECT_FLOAT_EQ(ScaleOf(popup._closeButton), 0);
        }
        // 133 frames in all, just past the close button's end at 2.15 s.
        Step(48);  // 2.22 s
        EXPECT_FLOAT_EQ(ScaleOf(popup._button), 1);
        EXPECT_FLOAT_EQ(ScaleOf(popup._closeButton), 1);

        popup.AnimateHide();
        EXPECT_FALSE(popup._canvasGroup->GetBlocksRaycasts()) << "input off at once";
        // 14 frames are 0.23 s, about halfway through the fade; the next 14 bring it to 0.47 s,
        // just past its end.
        Step(14);
        EXPECT_GT(Alpha(popup), 0);
        Step(14);  // 0.45 s
        EXPECT_FLOAT_EQ(Alpha(popup), 0);
    }
}

TEST_F(OldOfferPopupsTest, TheSkinOfferSparklesOnceInAndClaimsWithItsPictureSwelling) {
    auto& popup = SkinOfferPopup::Build(Canvas());
    SkinFrame skin;
    skin._id = "frame_star";
    skin._shopSprite = engine::Sprite::Emoji("⭐");
    popup.SetOfferSkin(&skin);
    Step(1);
    EXPECT_EQ(popup._itemImage->GetSprite(), skin._shopSprite);
    popup.AnimateShow();
    EXPECT_FALSE(popup._starParticleGO->IsActiveSelf());
    EXPECT_FLOAT_EQ(popup._claimedText->GetColor().a, 0);
    // 40 frames are 0.67 s, still inside the panel's 0.7 s; the four after them make 0.73 s, when
    // the sparkle must be on.
    Step(40);
    EXPECT_FALSE(popup._starParticleGO->IsActiveSelf()) << "not before the panel is in";
    Step(4);
    EXPECT_TRUE(popup._starParticleGO->IsActiveSelf());
    // Brings the total to 134 frames, past the end of the button entrance at 2.15 s. The buttons
    // are then at full size, so a scale of 0 later on can only come from the claim.
    Step(90);

    auto& picture = popup._itemImage->GetTransform();
    // The claim turns both buttons off before any frame passes, so a second press cannot land
    // during the animation. The claimed text starts at 1.25 times its size, still transparent, and
    // shrinks to 1 by the end.
    popup.AnimateClaim();
    EXPECT_FALSE(popup._button->IsInteractable());
    EXPECT_FALSE(popup._closeButton->IsInteractable());
    EXPECT_FLOAT_EQ(popup._claimedText->GetTransform().GetLocalScale().x, 1.25f);
    Step(12);  // 0.2 s: the claimed text starts fading in
    EXPECT_LT(popup._claimedText->GetColor().a, 0.01f);
    // 28 frames since the claim. The picture is at its full swell and the buttons are gone. The
    // text is 0.27 s into a fade that runs from 0.2 to 0.65 s, a little over half, so 0.4 leaves
    // room for easing.
    Step(16);  // 0.47 s
    EXPECT_FLOAT_EQ(picture.GetLocalScale().x, 1.25f);
    EXPECT_FLOAT_EQ(ScaleOf(popup._button), 0);
    EXPECT_FLOAT_EQ(ScaleOf(popup._closeButton), 0);
    EXPECT_GT(popup._claimedText->GetColor().a, 0.4f);
    // 46 frames since the claim. The pause ends at 0.75 s, so the picture has barely begun to
    // shrink and is still above 1.2.
    Step(18);  // 0.77 s: faded in by 0.65 s, then the 0.1 s pause
    EXPECT_FLOAT_EQ(popup._claimedText->GetColor().a, 1);
    EXPECT_GT(picture.GetLocalScale().x, 1.2f);
    Step(24);  // 1.17 s
    EXPECT_FLOAT_EQ(picture.GetLocalScale().x, 1);
    EXPECT_FLOAT_EQ(popup._claimedText->GetTransform().GetLocalScale().x, 1);

    popup.AnimateHide();
    EXPECT_FALSE(popup._starParticleGO->IsActiveSelf());
}

TEST_F(OldOfferPopupsTest, TheStoryOfferShowsTheStoryAndReportsItsButtons) {
    auto& popup = StoryOfferPopup::Build(Canvas());
    int actions = 0, closes = 0;
    popup.ActionCallback.Add(popup, [&] { ++actions; });
    popup.CloseCallback.Add(popup, [&] { ++closes; });
    Step(1);
    // Kept for comparison, because the story's icon may arrive some frames after SetOfferLevel;
    // the wait below ends once the sprite differs from this one.
    const engine::Sprite before = popup._iconImage->GetSprite();
    const StoryLevel story = Story();

    popup.SetOfferLevel(&story, false, "");
    EXPECT_EQ(popup._titleText->GetText(), "The Royal Wedding");
    EXPECT_FALSE(popup._adsIconGO->IsActiveSelf());
    // The title passed in takes the place of the story's own, and the second argument switches the
    // ads icon and is reported by IsUsingAd.
    popup.SetOfferLevel(&story, true, "Die Königshochzeit");
    EXPECT_EQ(popup._titleText->GetText(), "Die Königshochzeit");
    EXPECT_TRUE(popup._adsIconGO->IsActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return popup._iconImage->GetSprite() != before; }, 30)) << "the story's icon";
    ASSERT_TRUE(popup.OfferedLevel());
    EXPECT_EQ(popup.OfferedLevel()->StoryId(), "story_2");
    EXPECT_TRUE(popup.IsUsingAd());

    popup.AnimateShow();
    // 140 frames are 2.33 s, so both buttons have finished growing before they are pressed.
    Step(140);
    popup._button->Press();
    popup._closeButton->Press();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(closes, 1);
    // Longer than the 0.45 s a hide takes, so an alpha still at 1 shows that neither press started
    // one.
    Step(30);
    EXPECT_FLOAT_EQ(Alpha(popup), 1) << "its caller hides it";
}

TEST_F(OldOfferPopupsTest, TheGraphUnlockCloseHidesBeforeItCallsBack) {
    auto& popup = StoryGraphUnlockPopup::Build(Canvas());
    // Both starting values would fail the checks below, so a callback that never runs cannot pass
    // unnoticed.
    float alphaAtClose = -1;
    bool blockingAtClose = true;
    popup.CloseCallback.Add(popup, [&] {
        alphaAtClose = Alpha(popup);
        blockingAtClose = popup._canvasGroup->GetBlocksRaycasts();
    });
    Step(1);
    popup.AnimateShow();
    Step(60);
    popup._closeButton->Press();
    // Input is already off while alpha is still 1: the callback runs inside the press, after the
    // hide has started but before a frame has faded anything.
    EXPECT_FALSE(blockingAtClose) << "the hide has begun";
    EXPECT_FLOAT_EQ(alphaAtClose, 1);
    Step(28);
    EXPECT_FLOAT_EQ(Alpha(popup), 0);

    popup.AnimateShow();
    // 20 frames are 0.33 s, so the hide cuts into the running entrance and must take effect with
    // no further step.
    Step(20);
    popup.HideImmediate();
    EXPECT_FLOAT_EQ(Alpha(popup), 0);
    EXPECT_FALSE(popup._canvasGroup->GetBlocksRaycasts());
}

}  // namespace
