/*
 * Checks the geometry and the fading of the two kinds of line on the board. Family lines are sized
 * directly, while a relation line is laid out by ConnectSlot from two slots and the cards on them.
 * The line sits at the midpoint, turned along the slots, so its arrows, sprite and label are
 * measured in local x from that midpoint. What stands at each end decides the gap there, and the
 * two ends are worked out separately.
 */
#include <gtest/gtest.h>

#include "engine/render/Line.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "level/BoardFixture.h"

using namespace kinloom;

namespace {

class LinesTest : public leveltest::BoardFixture {};

TEST_F(LinesTest, FamilyLineRecolourKeepsItsOpacity) {
    FamilyLine& line = MakeFamilyLine();
    // The dimmed state leaves an alpha of 0.3. The red set next has alpha 1, which must be
    // ignored, or recolouring would undo the dimming.
    line.AnimateToSublevelItemState(SublevelItemState::ActiveDisabled, 0.4f).Complete();
    line.SetColorRGB(engine::Color{1, 0, 0, 1});
    EXPECT_EQ(line._spriteRenderer->GetColor(), (engine::Color{1, 0, 0, 0.3f}));
}

TEST_F(LinesTest, FamilyLineSizeChangesOneSideAtATime) {
    FamilyLine& line = MakeFamilyLine();
    line.SetSize({2, 0.075f});
    // Each setter must leave the other side alone: {2, 0.075} becomes {3, 0.075} and then {3,
    // 0.1}.
    line.SetWidth(3);
    EXPECT_EQ(line._spriteRenderer->GetSize(), (engine::Vec2{3, 0.075f}));
    line.SetHeight(0.1f);
    EXPECT_EQ(line._spriteRenderer->GetSize(), (engine::Vec2{3, 0.1f}));
    EXPECT_NEAR(line.GetBounds().Size().x, 3, 1e-5f);
}

TEST_F(LinesTest, FamilyLineStates) {
    FamilyLine& line = MakeFamilyLine();
    auto t = line.AnimateToSublevelItemState(SublevelItemState::Inactive, 0.4f);
    // At 60 frames a second, 0.4 s is 24 frames. The object is switched off by the end of the
    // fade.
    EXPECT_EQ(FramesUntilDone(t), 24);
    EXPECT_FALSE(line.GetSceneObject().IsActiveSelf());
    // The object is inactive at this point, so the animation has to switch it on again as well as
    // bring the alpha back to 1.
    line.AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, 0.4f).Complete();
    EXPECT_TRUE(line.GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(line._spriteRenderer->GetColor().a, 1);
}

// Slot outer width 1.3 and card width 1.3 in the templates; portrait 0.98.

class RelationLineTest : public LinesTest {
protected:
    // Local x runs along the line from its midpoint, so the same checks work whichever way the
    // line is turned; the first slot's side is negative.
    float ArrowX(const engine::Ref<engine::Line>& arrow) { return arrow->GetTransform().GetLocalPosition().x; }
    engine::Vec3 SpriteAt() { return line_->_spriteRenderer->GetTransform().GetLocalPosition(); }
    float SpriteWidth() { return line_->_spriteRenderer->GetSize().x; }
    // Places two slots, with enabled cards M1 and F1 on them if asked, and joins them. The cards
    // are only passed to ConnectSlot and are not seated on the slots with SetSlot.
    void Connect(engine::Vec3 a, engine::Vec3 b, bool withPersons) {
        slot1_ = &MakeSlot("A", a);
        slot2_ = &MakeSlot("B", b);
        line_ = &MakeRelationLine();
        line_->_slot1 = slot1_;
        line_->_slot2 = slot2_;
        Person* p1 = withPersons ? &MakePerson("M1", a) : nullptr;
        Person* p2 = withPersons ? &MakePerson("F1", b) : nullptr;
        line_->ConnectSlot(*slot1_, p1, *slot2_, p2);
    }
    PersonSlot* slot1_ = nullptr;
    PersonSlot* slot2_ = nullptr;
    RelationLine* line_ = nullptr;
};

TEST_F(RelationLineTest, SideBySideEmptySlots) {
    Connect({-2, 1, 0}, {2, 1, 0}, false);
    EXPECT_NEAR(line_->GetTransform().GetPosition().x, 0, 1e-5f);
    EXPECT_NEAR(line_->GetTransform().GetPosition().y, 1, 1e-5f);
    EXPECT_NEAR(line_->GetTransform().GetEulerAngles().z, 0, 1e-4f);
    // Arrow tips at the slot edges (half 2 - 0.65), the line pulled back 0.28 more behind each arrow.
    EXPECT_NEAR(ArrowX(line_->_arrow1), -1.35f, 1e-5f);
    EXPECT_NEAR(ArrowX(line_->_arrow2), 1.35f, 1e-5f);
    EXPECT_NEAR(SpriteAt().x, 0, 1e-5f);
    // Half the distance is 2, so each side keeps 2 - 0.65 - 0.28 = 1.07 and the sprite is 2.14
    // wide.
    EXPECT_NEAR(SpriteWidth(), 2 * (2 - 0.65f - 0.28f), 1e-5f);
    EXPECT_TRUE(line_->HasSlot(*slot1_));
    EXPECT_TRUE(line_->HasSlot(*slot2_));
    EXPECT_FALSE(line_->HasSlot(MakeSlot("C")));
}

TEST_F(RelationLineTest, OneAboveTheOtherWithCardsTurnsNinetyDegrees) {
    Connect({0, -1, 0}, {0, 2, 0}, true);
    EXPECT_NEAR(line_->GetTransform().GetEulerAngles().z, 90, 1e-3f);
    // The slots are 3 apart, at y -1 and 2, so the midpoint is 0.5 and half the distance 1.5. With
    // a gap of 0.69 the arrows stand at -0.81 and 0.81 and the sprite is 1.06 wide.
    EXPECT_NEAR(line_->GetTransform().GetPosition().y, 0.5f, 1e-5f);
    // Enabled cards: half their width plus the extra 0.04.
    float gap = 0.65f + 0.04f;
    EXPECT_NEAR(ArrowX(line_->_arrow1), -(1.5f - gap), 1e-5f);
    EXPECT_NEAR(ArrowX(line_->_arrow2), 1.5f - gap, 1e-5f);
    EXPECT_NEAR(SpriteWidth(), 2 * (1.5f - gap - 0.28f), 1e-5f);
    // In world space the second arrow sits above the first.
    EXPECT_GT(line_->_arrow2->GetTransform().GetPosition().y, line_->_arrow1->GetTransform().GetPosition().y);
    // The arrows are offset along local x only, so after the quarter turn they must have no
    // sideways offset in world space.
    EXPECT_NEAR(line_->_arrow2->GetTransform().GetPosition().x, 0, 1e-5f);
}

TEST_F(RelationLineTest, WithoutArrowsTheLineRunsToTheEdgesWithoutExtraGap) {
    slot1_ = &MakeSlot("A", {-3, 0, 0});
    slot2_ = &MakeSlot("B", {1, 0, 0});
    line_ = &MakeRelationLine();
    line_->_isArrow1Enabled = false;
    line_->_isArrow2Enabled = false;
    Person& p1 = MakePerson("M1", {-3, 0, 0});
    line_->ConnectSlot(*slot1_, &p1, *slot2_, nullptr);
    EXPECT_FALSE(line_->_arrow1->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(line_->_arrow2->GetSceneObject().IsActiveSelf());
    // Slots at -3 and 1 put the midpoint at -1 and half the distance at 2, so the ends are -1.35
    // and 1.35. The enabled card on the left does not add its 0.04, and the 0.28 behind an arrow
    // is not taken off either, which gives a width of 2.7.
    float left = -(2 - 0.65f), right = 2 - 0.65f;
    EXPECT_NEAR(SpriteWidth(), right - left, 1e-5f);
    EXPECT_NEAR(line_->_labelText->GetTransform().GetLocalPosition().x, (left + right) / 2, 1e-5f);
}

TEST_F(RelationLineTest, DimmedCardLeavesOnlyItsPortraitGap) {
    slot1_ = &MakeSlot("A", {-2, 0, 0});
    slot2_ = &MakeSlot("B", {2, 0, 0});
    line_ = &MakeRelationLine();
    Person& p1 = MakePerson("M1", {-2, 0, 0});
    // The card is dimmed before connecting, because its state at that moment decides the gap.
    p1.AnimateToSublevelItemState(SublevelItemState::ActiveDisabled, 0).Complete();
    line_->ConnectSlot(*slot1_, &p1, *slot2_, nullptr);
    EXPECT_NEAR(ArrowX(line_->_arrow1), -(2 - 0.49f), 1e-5f);
    EXPECT_NEAR(ArrowX(line_->_arrow2), 2 - 0.65f, 1e-5f);
    // The left end uses half the portrait, 0.98 / 2 = 0.49, and the right one half the slot, 0.65.
    // That gives -1.23 and 1.07, so the sprite's centre moves to -0.08 and no longer sits on the
    // midpoint.
    float left = -(2 - 0.49f - 0.28f), right = 2 - 0.65f - 0.28f;
    EXPECT_NEAR(SpriteAt().x, (left + right) / 2, 1e-5f);
    EXPECT_NEAR(line_->_labelText->GetTransform().GetLocalPosition().y, 0.2f, 1e-6f);
}

TEST_F(RelationLineTest, StatesFadeSpriteLabelAndArrowsTogether) {
    Connect({-2, 0, 0}, {2, 0, 0}, false);
    line_->SetLabelText("mother");
    EXPECT_EQ(line_->_labelText->GetText(), "mother");
    auto t = line_->AnimateToSublevelItemState(SublevelItemState::ActiveDisabled, 0.4f);
    // Completing the tween jumps to its end values, so the four alphas can be compared without
    // stepping frames.
    t.Complete();
    EXPECT_FLOAT_EQ(line_->_spriteRenderer->GetColor().a, 0.3f);
    EXPECT_FLOAT_EQ(line_->_labelText->GetColor().a, 0.3f);
    EXPECT_FLOAT_EQ(line_->_arrow1->GetColor().a, 0.3f);
    EXPECT_FLOAT_EQ(line_->_arrow2->GetColor().a, 0.3f);
    line_->AnimateToSublevelItemState(SublevelItemState::Inactive, 0.4f).Complete();
    EXPECT_FALSE(line_->GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(line_->_arrow2->GetColor().a, 0);
}

}  // namespace
