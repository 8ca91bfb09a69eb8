/*
 * Follows the two gift views of the town screen, the claim panel and the town completion view,
 * through show, tap, open, button and hide. The fixture puts both on one canvas with the bar the
 * gift box flies from, and counts the requests they raise instead of answering them, so each test
 * calls the opening animation itself. Most checks sit just before or just after a stage of an
 * animation, so the waits add up: changing one moves all the later checks of that test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/audio/Audio.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarBar.h"
#include "features/events/CalendarClaimRewardView.h"
#include "features/events/CalendarTownCompleteView.h"
#include "features/events/CalendarTutorialPopup.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "support/EngineFixture.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// A gift with this item goes the skin way: it is labelled "CNY Frame" and offers use and later,
// where other gifts offer a single claim button.
const SimpleGameItem kSkin{GameItemType::Skin, "frame_cny"};

// The town screen's stand-in: a canvas of 720×1280 with a gift icon on a bar near its top, where the box
// flies from.
class CalendarGiftPanelsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        CurrencyAtlases::AddTo(GetEngine().GetAssets());
        auto& screen = engine::SceneObject::CreateUI("TownScreen");
        screen.AddComponent<engine::Canvas>();
        screen.GetRectTransform()->SetSizeDelta({720, 1280});
        auto& barObject = engine::SceneObject::CreateUI("Bar", &screen);
        barObject.GetRectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        barObject.GetRectTransform()->SetAnchoredPosition({0, -120});
        bar = &CalendarBar::BuildInto(barObject, {{1, 3, 0, 0.1f}, {4, 6, 0.3f, 0.1f}, {7, 10, 0.6f, 0.1f}});
        // The icon of the third milestone, where the tests let the box start. The bar's scene owns
        // it.
        barGift = bar->GetBarMilestone(2)->GiftImage()->GetSceneObject().GetRectTransform();
        panel = &CalendarClaimRewardView::BuildInto(engine::SceneObject::CreateUI("GiftPanel", &screen));
        complete = &CalendarTownCompleteView::BuildInto(engine::SceneObject::CreateUI("CompleteView", &screen));
        // Each request is noted and left unanswered, so the panel stays closed until the test
        // calls AnimateOpen.
        panel->RequestOpenCallback.Add(*panel, [this](int index, const std::vector<SimpleGameItem>& items) {
            requests.push_back(index);
            requested = items;
        });
        panel->LaterCallback.Add(*panel, [this](const std::vector<SimpleGameItem>&) { ++laters; });
        complete->RequestOpenCallback.Add(*complete, [this](Town*) { ++townRequests; });
        Step(1);
    }
    // 60 steps make a second. Rounding keeps a float product just under a whole number from losing
    // a step: 0.95 s is 57 steps.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60))); }
    static float ScaleX(const engine::Ref<engine::ui::Button>& b) { return b->GetTransform().GetLocalScale().x; }
    // True only if the whole list is on, and also for an empty list. A false result says that at
    // least one object is off, not that all of them are.
    static bool Shown(const std::vector<engine::Ref<engine::SceneObject>>& list) {
        for (const auto& o : list)
            if (!o->IsActiveSelf()) return false;
        return true;
    }
    // Counts from the start of the engine's list of played sounds, not from the latest call.
    int Played(const std::string& id) {
        int n = 0;
        for (const auto& p : GetEngine().Module<engine::Audio>().Played()) n += p.id == id;
        return n;
    }
    static int ShownItems(CalendarGiftPanel& p) {
        int n = 0;
        for (const auto& v : p.rewardItems) n += v->GetSceneObject().IsActiveSelf();
        return n;
    }

    CalendarBar* bar = nullptr;
    engine::RectTransform* barGift = nullptr;
    CalendarClaimRewardView* panel = nullptr;
    CalendarTownCompleteView* complete = nullptr;
    std::vector<int> requests;
    std::vector<SimpleGameItem> requested;
    int laters = 0;
    int townRequests = 0;
    testsupport::TempDir dir;
};

TEST_F(CalendarGiftPanelsTest, TheThirdGiftDressesTheSpecialWayAndTheBoxFliesInFromTheBar) {
    // The panel is shown three times with no hide between, so each show must also undo the
    // decorations of the one before.
    for (int index : {0, 1, 2}) {
        panel->AnimateShow(index, {SimpleGameItem::Coins(50)}, barGift);
        EXPECT_EQ(Shown(panel->_specialDecorations), index == 2) << index;
        EXPECT_EQ(Shown(panel->_simpleDecorations), index != 2) << index;
    }
    auto show = panel->AnimateShow(1, {SimpleGameItem::Coins(50)}, barGift);
    // 1.8 s in all. The box is in the panel by 0.8 s, and the last second brings in the
    // instruction text.
    EXPECT_NEAR(show.Duration(), 0.3f + 0.5f + 1, 1e-4f);
    Step(1);
    // The copy leaves from the bar's gift while the panel fades in.
    engine::SceneObject* copy = nullptr;
    // The panel gives no handle to the copy, so it is looked up beside the dummy box, as an active
    // object with the dummy's name inside its own.
    for (engine::Transform* child : panel->_dummyRewardBox->GetTransform().GetParent()->Children())
        if (child->GetSceneObject().IsActiveSelf() && child->GetSceneObject().GetName().find("DummyRewardBox") != std::string::npos)
            copy = &child->GetSceneObject();
    ASSERT_NE(copy, nullptr) << "a copy of the dummy box is flying";
    // One step has already moved the copy a little, hence the tolerance of 2 units.
    EXPECT_NEAR(copy->GetTransform().GetPosition().x, barGift->GetPosition().x, 2);
    EXPECT_NEAR(copy->GetTransform().GetPosition().y, barGift->GetPosition().y, 2);
    EXPECT_FALSE(panel->_rewardBoxRect->GetSceneObject().IsActiveSelf());
    panel->_button->Press();
    EXPECT_TRUE(requests.empty()) << "no input while the box flies";
    Seconds(0.8f);
    EXPECT_TRUE(panel->_rewardBoxRect->GetSceneObject().IsActiveSelf()) << "the flight ended in the panel's box";
    EXPECT_TRUE(panel->_rewardBoxAnimator->IsEnabled());
    Seconds(1.1f);
    EXPECT_FALSE(show.IsActive());
    EXPECT_FLOAT_EQ(panel->_instructionText->GetColor().a, 1);
}

TEST_F(CalendarGiftPanelsTest, OneTapWhileUnopenedAsksToOpenAndTheButtonsFollowTheGiftsKind) {
    struct Case {
        const char* name;
        std::vector<SimpleGameItem> items;
        bool skin;
    };
    const Case cases[] = {{"skin", {kSkin, SimpleGameItem::Coins(20)}, true}, {"coins", {SimpleGameItem::Coins(80)}, false}};
    // Both gifts go through the same panel, so the second round also checks that a new show brings
    // back the unopened state and the closed buttons.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        panel->AnimateShow(0, c.items, barGift);
        Seconds(2);
        panel->_button->Press();
        panel->_button->Press();
        // The request is raised by the first tap and the panel waits for an answer; a second
        // request could open the same gift twice.
        ASSERT_EQ(requests, std::vector<int>{0}) << "a second tap before the box opens asks nothing more";
        EXPECT_EQ(requested.size(), c.items.size());
        auto open = panel->AnimateOpen();
        EXPECT_EQ(panel->CurrentState(), CalendarGiftPanel::State::Opened);
        panel->_button->Press();
        EXPECT_EQ(requests.size(), 1u) << "after opening a tap asks nothing";
        Step(1);
        EXPECT_TRUE(panel->_rewardBoxAnimator->GetBool(CalendarGiftPanel::AnimParamIsOpen));
        // With the step above this makes 52 steps, or 0.87 s, just short of the burst at 0.9 s.
        // Six more steps bring it to 0.97 s.
        Seconds(0.85f);
        EXPECT_FALSE(panel->_explosion->IsAlive()) << "the burst waits 0.9 s";
        Seconds(0.1f);
        EXPECT_TRUE(panel->_explosion->IsAlive());
        // 0.9 s, the items in 0.4 s, 0.3 s: the first button grows from 1.6 s to 2.0 s.
        Seconds(1.05f);
        // 121 steps, about 2.02 s, have passed since the opening began, so the first button has
        // just reached full size.
        if (c.skin) {
            EXPECT_NEAR(ScaleX(panel->_useButton), 1, 1e-3f);
            EXPECT_FLOAT_EQ(ScaleX(panel->_laterButton), 0) << "later waits 0.8 s more";
            EXPECT_FLOAT_EQ(ScaleX(panel->_claimButton), 0);
            EXPECT_EQ(panel->_rewardLabel->GetText(), "CNY Frame");
            // The later button waits until 2.8 s and is full at 3.2 s. These 72 steps lead to
            // about 3.22 s.
            Seconds(1.2f);
            EXPECT_NEAR(ScaleX(panel->_laterButton), 1, 1e-3f);
        } else {
            EXPECT_NEAR(ScaleX(panel->_claimButton), 1, 1e-3f);
            EXPECT_FLOAT_EQ(ScaleX(panel->_useButton), 0);
            EXPECT_FLOAT_EQ(ScaleX(panel->_laterButton), 0);
        }
        EXPECT_FALSE(open.IsActive());
        // Later (or claim) hides the panel, then hands the items back.
        const int before = laters;
        (c.skin ? panel->_laterButton : panel->_claimButton)->Press();
        EXPECT_EQ(laters, before) << "the callback waits for the hide";
        Seconds(0.35f);
        EXPECT_EQ(laters, before + 1);
        EXPECT_FLOAT_EQ(panel->_canvasGroup->GetAlpha(), 0);
        EXPECT_TRUE(panel->GetSceneObject().IsActiveSelf()) << "the panel stays active";
    }
}

TEST_F(CalendarGiftPanelsTest, ItemViewsShowWhatFitsAndSkipWhatCannotBeShown) {
    engine::LogCapture log;
    const size_t views = panel->rewardItems.size();
    ASSERT_EQ(views, 4u);
    // The item of type None is logged and passed over, and the one after it still gets a view, so
    // two of the three show.
    panel->SetSimpleGameItem({SimpleGameItem::Coins(5), {GameItemType::None, 3}, SimpleGameItem::Hammers(2)});
    EXPECT_EQ(ShownItems(*panel), 2);
    EXPECT_TRUE(log.Contains("cannot be shown"));
    std::vector<SimpleGameItem> many(6, SimpleGameItem::Coins(1));
    complete->SetSimpleGameItem(many);
    EXPECT_EQ(ShownItems(*complete), 4) << "items beyond the views are not shown";
    // The four views from the call before stay as they were; an empty list does not clear them.
    complete->SetSimpleGameItem({});
    EXPECT_EQ(ShownItems(*complete), 4) << "no items changes nothing";

    // A look with one of its two decorations missing is left as it is.
    complete->SetReward(false);
    const bool specialBefore = Shown(complete->_specialDecorations);
    auto kept = complete->_simpleDecorations;
    // Changing the look needs both lists. With one empty, SetReward must leave the other alone,
    // since switching half of the look would mix the two. The copy in kept puts the list back for
    // the last check.
    complete->_simpleDecorations.clear();
    complete->SetReward(true);
    EXPECT_EQ(Shown(complete->_specialDecorations), specialBefore);
    complete->_simpleDecorations = kept;
    complete->SetReward(true);
    EXPECT_TRUE(Shown(complete->_specialDecorations));
    EXPECT_FALSE(Shown(complete->_simpleDecorations));
}

TEST_F(CalendarGiftPanelsTest, TheCompletionViewComesInTakesInputOnlyOnceTheBarGrewAndOpensOnce) {
    // No town is passed, which is enough here because the request handler counts calls and does
    // not look at the town.
    auto show = complete->AnimateShow(nullptr, {kSkin, SimpleGameItem::Coins(300)});
    // Ribbon 0.45 s + 0.15 s + 0.35 s beside the badge's 0.6 s, 0.5 s, the bar 0.6 s, then the text 1 s.
    EXPECT_NEAR(show.Duration(), 0.45f + 0.15f + 0.6f + 0.5f + 0.6f + 1, 1e-4f);
    const engine::Vec2 badgeHome{0, -110};
    // The badge is placed 50 units above its home before the first step, and slides down from
    // there.
    EXPECT_EQ(complete->_badgeRect->GetAnchoredPosition(), (engine::Vec2{0, -60}));
    Step(1);
    EXPECT_FLOAT_EQ(complete->_canvasGroup->GetAlpha(), 1);
    EXPECT_EQ(Played("fanfare"), 1);
    // 28 steps are about 0.47 s, just past the ribbon's first 0.45 s, where it is stretched to
    // about 1.2 by 1.3 before it settles back to 1.
    Seconds(0.45f);
    const engine::Vec3 up = complete->_ribbonRect->GetLocalScale();
    EXPECT_NEAR(up.x, 1.2f, 0.02f);
    EXPECT_NEAR(up.y, 1.3f, 0.02f);
    // 73 steps are about 1.22 s. The badge starts at 0.6 s and takes 0.6 s, so it has just
    // arrived.
    Seconds(0.75f);
    EXPECT_NEAR(complete->_badgeRect->GetAnchoredPosition().y, badgeHome.y, 0.5f);
    EXPECT_NEAR(complete->_badgeRect->GetLocalScale().x, 1, 1e-3f);
    EXPECT_NEAR(complete->_ribbonRect->GetLocalScale().x, 1, 1e-3f);
    // Pressed at about 1.22 s and again at about 2.12 s. The bar is not fully grown until 2.3 s,
    // so neither press may count.
    complete->_button->Press();
    Seconds(0.9f);
    complete->_button->Press();
    EXPECT_EQ(townRequests, 0) << "no input until the bar has grown";
    // Leads to about 2.37 s, just after the bar has grown but well before the text is done at 3.3
    // s: input does not wait for the text.
    Seconds(0.25f);
    EXPECT_NEAR(complete->_rewardBarRect->GetLocalScale().y, 1, 1e-3f);
    complete->_button->Press();
    complete->_button->Press();
    EXPECT_EQ(townRequests, 1) << "a second tap raises nothing";

    auto open = complete->AnimateOpenRewardBox();
    // 0.9 s, the box out in 0.3 s beside the items in 0.6 s, 0.3 s, use 0.4 s, 0.8 s, later 0.4 s.
    EXPECT_NEAR(open.Duration(), 0.9f + 0.6f + 0.3f + 0.4f + 0.8f + 0.4f, 1e-4f);
    // 1.25 s after the opening began. The box starts to shrink at 0.9 s and is gone at 1.2 s,
    // while the items go on growing until 1.5 s.
    Seconds(0.95f + 0.3f);
    EXPECT_NEAR(complete->_rewardBoxRect->GetLocalScale().x, 0, 1e-3f);
    Seconds(0.3f);
    EXPECT_NEAR(complete->_rewardGroupRect->GetLocalScale().x, 1, 1e-3f);
    // Leads to 2.25 s. The use button is full at 2.2 s, and the later button does not begin before
    // 3.0 s.
    Seconds(0.7f);
    EXPECT_NEAR(ScaleX(complete->_useButton), 1, 1e-3f);
    EXPECT_FLOAT_EQ(ScaleX(complete->_laterButton), 0);
    Seconds(1.2f);
    EXPECT_NEAR(ScaleX(complete->_laterButton), 1, 1e-3f);
    auto hide = complete->AnimateHide();
    EXPECT_NEAR(hide.Duration(), 0.25f, 1e-4f);
    Step(1);
    // Input is cut off on the first frame of the hide, not at its end, so a late tap cannot reach
    // a button that is fading out.
    EXPECT_FALSE(complete->_canvasGroup->GetInteractable());
}

TEST_F(CalendarGiftPanelsTest, OffScreenPictures) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    // The first two gifts are claimed and hidden, which leaves the third on the bar as the start
    // of the flight.
    bar->UpdateViewImmediate(10, {true, true, false});
    panel->AnimateShow(2, {kSkin, SimpleGameItem::Coins(150), SimpleGameItem::Hammers(5)}, barGift);
    Seconds(2);
    panel->AnimateOpen();
    Seconds(3.5f);
    testsupport::ExpectShot(GetEngine(), dir, "CalendarGiftPanelsTest_skin_gift_open.png");
    // Takes the panel away at once, so that it does not show in the picture of the completion
    // view.
    panel->ImmediateHide();
    complete->AnimateShow(nullptr, {kSkin, SimpleGameItem::Coins(300)});
    // Longer than the 3.3 s of the show, as the 3.6 s below is longer than the 3.4 s of the
    // opening, so the picture holds a settled view.
    Seconds(3.5f);
    complete->AnimateOpenRewardBox();
    Seconds(3.6f);
    testsupport::ExpectShot(GetEngine(), dir, "CalendarGiftPanelsTest_town_complete.png");
}

}  // namespace
