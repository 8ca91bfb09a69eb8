/*
 * Checks the challenge star bar, in its fill width and its label, and the text form of a best
 * time. The fixture wires a bar by hand with bounds of 5 and 15, so a star count fills the bar by
 * its distance from 5 over a range of 10, and a full bar is 396 wide.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "features/challenges/ChallengeItem.h"
#include "features/challenges/ChallengeStarBar.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

class ChallengeStarBarTest : public testsupport::GameEngineFixture {
protected:
    ChallengeStarBarTest() {
        auto& root = engine::SceneObject::CreateUI("Bar");
        bar = &root.AddComponent<ChallengeStarBar>();
        auto& fill = engine::SceneObject::CreateUI("Fill", &root);
        fill.GetRectTransform()->SetSizeDelta({0, 40});
        bar->_barRectTransform = fill.GetRectTransform();
        auto& label = engine::SceneObject::CreateUI("Count", &root);
        bar->_starText = &label.AddComponent<engine::ui::Text>();
        bar->SetBounds(5, 15);
    }
    float Width() { return bar->_barRectTransform->GetSizeDelta().x; }
    std::string Label() { return bar->_starText->GetText(); }
    ChallengeStarBar* bar = nullptr;
};

// Past the upper bound the count stops at it: the stars beyond wait for the milestone's gift.
TEST_F(ChallengeStarBarTest, ShowsTheCountAgainstTheUpperBoundAndFillsWithinTheMilestone) {
    struct Case {
        float value;
        float width;
        const char* label;
    };
    // 7 stars fill (7 - 5) / 10 = 0.2 of the width. Below the lower bound the fill stops at 0 but
    // the label still gives the true count; above the upper bound both stop.
    for (const Case& c : {Case{7, 396 * 0.2f, "7/15"}, Case{5, 0, "5/15"}, Case{2, 0, "2/15"}, Case{20, 396, "15/15"}}) {
        bar->UpdateBarImmediate(c.value);
        EXPECT_FLOAT_EQ(Width(), c.width) << c.value;
        EXPECT_EQ(Label(), c.label);
    }
    // No milestones: an empty range is full, never a division by zero.
    bar->SetBounds(0, 0);
    EXPECT_EQ(bar->GetBarPct(0), 1);
}

TEST_F(ChallengeStarBarTest, AFillMovesAtTwoBarsASecondAndANewOneStopsTheRunningOne) {
    bar->UpdateBarImmediate(5);
    bar->AnimateBar(15);
    Step(15);  // a full bar takes 0.5 s: halfway
    // The tolerance is about one frame of movement: 396 * 2 / 60 = 13.2.
    EXPECT_NEAR(Width(), 198, 14);
    bar->AnimateBar(8, 1.f);
    const float from = Width();
    // One second and a frame over. The first fill would have reached 396 by now, so the width of
    // (8 - 5) / 10 shows that it no longer runs.
    Step(61);
    EXPECT_FLOAT_EQ(Width(), 396 * 0.3f) << "the second fill from where the first stood, to its own end";
    EXPECT_GT(from, 396 * 0.3f);
    EXPECT_EQ(Label(), "8/15");
}

TEST(ChallengeItemTime, BestTimesReadAsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(ChallengeItem::FormatTime(65), "1:05");
    EXPECT_EQ(ChallengeItem::FormatTime(0), "0:00");
    EXPECT_EQ(ChallengeItem::FormatTime(600), "10:00");
    // A negative time stands for no best time.
    EXPECT_EQ(ChallengeItem::FormatTime(-1), "-");
}

}  // namespace
