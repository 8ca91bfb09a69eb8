/*
 * Checks when a hint counts as achieved, which depends on its answer persons having slots, and
 * that its plain fields keep what is set. The check and the stored achieved flag are separate.
 */
#include <gtest/gtest.h>

#include "level/BoardFixture.h"
#include "level/model/HintData.h"

using namespace kinloom;

namespace {

class HintDataTest : public leveltest::BoardFixture {};

TEST_F(HintDataTest, AchievedWhenEveryAnswerPersonSitsOnASlot) {
    Person& m1 = MakePerson("M1");
    Person& f1 = MakePerson("F1");
    Person& m2 = MakePerson("M2");
    PersonSlot& slot = MakeSlot("M1");
    HintData hint("{M1} is {F1}'s son, {M2} his brother", {&m2, &m1, &f1});
    EXPECT_EQ(hint.Text(), "{M1} is {F1}'s son, {M2} his brother");
    EXPECT_FALSE(hint.L10NId().has_value());
    EXPECT_FALSE(hint.CheckAchieved());
    ASSERT_EQ(hint.GetUnslottedPersons().size(), 3u);

    m1.SetSlot(&slot);
    // The persons still without a slot come back in the order given to the hint: m2, m1, f1
    // without m1 leaves m2, f1.
    auto left = hint.GetUnslottedPersons();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], &m2);
    EXPECT_EQ(left[1], &f1);

    // All three persons share one slot here, so the check asks whether a person has a slot, not
    // which one.
    m2._slot = &slot;
    f1.SetSlot(&slot);
    EXPECT_TRUE(hint.CheckAchieved());
    EXPECT_FALSE(hint.IsAchieved());  // marking is the level's business
    EXPECT_TRUE(hint.GetUnslottedPersons().empty());
}

TEST_F(HintDataTest, NoAnswerPersonsCountsAsAchievedAtOnce) {
    HintData hint("{M9} is nobody", {});
    // With no person left to wait for, the condition holds from the start.
    EXPECT_TRUE(hint.CheckAchieved());
    EXPECT_TRUE(hint.GetUnslottedPersons().empty());
}

TEST_F(HintDataTest, FieldsStartEmptyAndTakeTheirSetters) {
    HintData hint;
    EXPECT_EQ(hint.FormattedText(), "");
    EXPECT_FALSE(hint.IsAchieved());
    hint.SetL10NId("clue_12");
    hint.SetFormattedHint("<b>Ann</b> is Bob's mother");
    hint.SetIsAchieved(true);
    EXPECT_EQ(*hint.L10NId(), "clue_12");
    EXPECT_EQ(hint.FormattedText(), "<b>Ann</b> is Bob's mother");
    EXPECT_TRUE(hint.IsAchieved());
}

}  // namespace
