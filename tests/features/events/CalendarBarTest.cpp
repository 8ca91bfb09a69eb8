/*
 * Checks how a CalendarBar turns a value into a fill, when its nodes and gifts change, and how the
 * colours given to a person bar reach the graphics a PeopleBarColorSetter lists. Before each test
 * the fixture builds a fresh bar of three milestones under a canvas, and the tests read the result
 * back from the milestones' images. Tweens move with Step, at 60 steps a second, so the step
 * counts are chosen to land before or after a tween's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarBar.h"
#include "features/events/PeopleBarColorSetter.h"
#include "features/town/TownPersonBar.h"
#include "support/EngineFixture.h"

using namespace kinloom;
namespace ui = engine::ui;

namespace {

// The town screen's bar of three gifts: 1-3 from 0 by 0.1 a building, 4-6 from 0.3, 7-10 from 0.6.
class CalendarBarTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto& screen = engine::SceneObject::CreateUI("Screen");
        screen.AddComponent<engine::Canvas>();
        bar = &CalendarBar::BuildInto(engine::SceneObject::CreateUI("Bar", &screen),
                                      {{1, 3, 0, 0.1f}, {4, 6, 0.3f, 0.1f}, {7, 10, 0.6f, 0.1f}});
        Step(1);
    }
    // The pointer is dereferenced unchecked, so i must be 0 to 2 for this bar. The reference is to
    // the bar's own milestone, which lets a test change a range in place.
    CalendarBarMilestone& M(int i) { return *bar->GetBarMilestone(i); }
    bool Active(int i) { return M(i)._nodeImage->GetSprite() == M(i)._nodeActiveSprite; }
    bool GiftShown(int i) { return M(i)._giftImage->GetSceneObject().IsActiveSelf(); }

    CalendarBar* bar = nullptr;
};

TEST_F(CalendarBarTest, FillFollowsTheMilestoneWhoseRangeHoldsTheValue) {
    struct Case {
        int value;
        float fill;
    };
    // Inside a range the fill is the start fill plus one step for each value reached, the first
    // included: 4 gives 0.3 + 1 * 0.1 = 0.4 and 10 gives 0.6 + 4 * 0.1 = 1.0. Values under the
    // first range stay at 0, and 12 stays at the last range's end.
    const Case cases[] = {{-3, 0}, {0, 0}, {1, 0.1f}, {2, 0.2f}, {3, 0.3f}, {4, 0.4f}, {6, 0.6f},
                          {7, 0.7f}, {10, 1.0f}, {12, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(bar->GetFillPct(c.value), c.fill, 1e-5f) << c.value;
    // A bar whose first gift starts higher: below it the first start's fill.
    M(0)._startValue = 2;
    M(0)._startFillPct = 0.05f;
    EXPECT_NEAR(bar->GetFillPct(1), 0.05f, 1e-5f);
    EXPECT_EQ(bar->GetBarMilestone(3), nullptr);
    EXPECT_EQ(bar->GetBarMilestone(-1), nullptr);
    EXPECT_EQ(M(2)._nodeText->GetText(), "10") << "each node shows its target";
}

TEST_F(CalendarBarTest, ImmediateViewSetsFillNodesAndUnclaimedGifts) {
    // 5 is the second value of the range 4-6, so the fill is 0.3 + 2 * 0.1 = 0.5. The first
    // target, 3, is reached and the second, 6, is not.
    bar->UpdateViewImmediate(5, {true, false});
    EXPECT_NEAR(bar->GetCurrentFill(), 0.5f, 1e-5f);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    EXPECT_FALSE(GiftShown(0)) << "claimed";
    EXPECT_TRUE(GiftShown(1));
    EXPECT_TRUE(GiftShown(2)) << "a gift past the end of the list shows";

    // DOFill clamps, both ways.
    for (auto [end, expected] : {std::pair{1.7f, 1.f}, std::pair{-0.4f, 0.f}}) {
        auto t = bar->DOFill(end, 0.1f);
        Step(10);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FLOAT_EQ(bar->GetCurrentFill(), expected);
    }
}

TEST_F(CalendarBarTest, AnimatedFillTakesTwoTenthsThenSetsTheNodesAndAnImmediateUpdateStopsIt) {
    bar->UpdateViewImmediate(2, {});
    auto t = bar->AnimateBarTo(7);
    EXPECT_NEAR(t.Duration(), 0.2f, 1e-4f);
    // Six steps are 0.1 s, half of the tween. The value 7 is already past the second target, 6,
    // yet that node must still look inactive.
    Step(6);
    EXPECT_GT(bar->GetCurrentFill(), 0.2f);
    EXPECT_LT(bar->GetCurrentFill(), 0.7f);
    EXPECT_FALSE(Active(1)) << "the nodes wait for the fill";
    // Thirteen steps in all, one more than the 12 that 0.2 s takes.
    Step(7);
    EXPECT_NEAR(bar->GetCurrentFill(), 0.7f, 1e-5f);
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_FALSE(Active(2));

    auto again = bar->AnimateBarTo(10);
    Step(3);
    bar->UpdateViewImmediate(3, {});
    EXPECT_FALSE(again.IsActive());
    // Longer than the whole 0.2 s tween, so a tween that was still running would have carried the
    // fill on to 1.0.
    Step(20);
    EXPECT_NEAR(bar->GetCurrentFill(), 0.3f, 1e-5f) << "the stopped tween no longer moves the bar";
}

TEST_F(CalendarBarTest, ABarShorterThanTheRewardsIsLogged) {
    engine::LogCapture log;
    EXPECT_TRUE(bar->CheckMilestones(3));
    EXPECT_FALSE(bar->CheckMilestones(4));
    EXPECT_TRUE(log.Contains("3 milestones for 4 rewards"));
}

TEST_F(CalendarBarTest, ThePersonBarPaintsEveryColourListInTheEventsColours) {
    auto& root = engine::SceneObject::CreateUI("PersonBar");
    auto& personBar = root.AddComponent<TownPersonBar>();
    auto& setter = root.AddComponent<PeopleBarColorSetter>();
    auto image = [&](const std::string& name) {
        return engine::Ref<engine::Graphic>(&engine::SceneObject::CreateUI(name, &root).AddComponent<ui::Image>());
    };
    setter.primaryColors = {image("P1"), image("P2")};
    setter.secondaryColors = {image("S1")};
    setter.outlineColors = {image("O1")};
    setter.outlineShadow = {image("Shadow1"), image("Shadow2")};
    // The test makes no further call on the setter, so the colours must reach it through the
    // person bar it is attached to here.
    setter.Attach(personBar);
    const engine::Color primary{0.8f, 0.1f, 0.1f, 1}, secondary{0.95f, 0.8f, 0.3f, 1}, outline{0.4f, 0.05f, 0.05f, 1};
    personBar.SetColor(primary, secondary, outline);
    for (const auto& g : setter.primaryColors) EXPECT_EQ(g->GetColor(), primary);
    EXPECT_EQ(setter.secondaryColors[0]->GetColor(), secondary);
    EXPECT_EQ(setter.outlineColors[0]->GetColor(), outline);
    for (const auto& g : setter.outlineShadow) EXPECT_EQ(g->GetColor(), outline);
}

}  // namespace
