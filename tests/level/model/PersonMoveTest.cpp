/*
 * Feeds single moves to the level's ApplyMove and checks all they leave behind: the returned
 * result, the card's slot and parent, the tray, the win mark and the PersonPut event. SetUp builds
 * a level through the fixture and hangs a listener on it that writes the emptied flag of every put
 * into told. The tests pick the stage by setting _activeSublevel themselves before they move a
 * card, because without an active stage a move is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/board/PersonSlot.h"
#include "level/model/LevelFixture.h"

using namespace kinloom;

namespace {

class PersonMoveTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        BuildLevel();
        level->PersonPut.Add(*level, [this](bool emptied) { told.push_back(emptied); });
    }
    std::vector<bool> told;
};

// Which moves the level takes, and what a taken one leaves: the card on its slot, out of the tray, the win
// marked only by the last card of the last stage (also when a power-up took it out of the tray already).
TEST_F(PersonMoveTest, TheLevelTakesOnlyTheMovesItsSlotsAccept) {
    // With judged set, a closed slot refuses M1; without it the same closed slot takes the card,
    // which is how a power-up places. closeSlotFirst and leftTrayFirst bring slot and tray into
    // the state a power-up's card meets.
    struct Case {
        const char* what;
        int stage;
        std::vector<std::string> placedBefore;
        std::string person, slot;
        bool judged, closeSlotFirst, leftTrayFirst;
        bool taken, emptied, willWin;
    };
    const std::vector<Case> cases = {
        {"a right drop", 1, {}, "M1", "M1", true, false, false, true, false, false},
        {"a drop on another card's slot", 1, {}, "M1", "F1", true, false, false, false, false, false},
        {"a drop on a slot already closed", 1, {}, "M1", "M1", true, true, false, false, false, false},
        {"a power-up's card on its closed slot", 1, {}, "M1", "M1", false, true, true, true, false, false},
        {"the last card of a stage with one after it", 1, {"M1", "F1"}, "M2", "M2", true, false, false, true, true, false},
        {"the last card of the last stage", 2, {"F2"}, "M3", "M3", true, false, false, true, true, true},
        {"the last card of the last stage, placed by a power-up", 2, {"F2"}, "M3", "M3", false, true, true, true, true, true},
        // An eraser takes its cards out of the tray before it places them: a card still in the tray keeps the
        // level losable.
        {"a power-up's card while another waits in the last tray", 2, {}, "F2", "F2", false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        BuildLevel();
        told.clear();
        // This level was built after SetUp ran, so it gets a listener of its own. One put must
        // leave exactly one entry in told, so a second listener on the same event would fail the
        // last check.
        level->PersonPut.Add(*level, [this](bool emptied) { told.push_back(emptied); });
        const Stage& stage = c.stage == 1 ? stage1 : stage2;
        level->_activeSublevel = stage.sublevel;
        // Place has to work without raising PersonPut: with M1 and F1 placed here and M2 moved
        // below, told is expected to hold the one entry for M2.
        for (const auto& id : c.placedBefore) Place(id);
        Person& person = *persons[c.person];
        PersonSlot& slot = *slots[c.slot];
        if (c.closeSlotFirst) slot.SetColliderEnabled(false);
        if (c.leftTrayFirst) stage.drawer->RemovePerson(person);

        const auto placed = level->ApplyMove({person, slot, c.judged});
        // An ASSERT, because the checks further down read through placed, which holds nothing
        // after a refusal.
        ASSERT_EQ(placed.has_value(), c.taken);
        EXPECT_EQ(level->WillWin, c.willWin);
        if (!c.taken) {
            EXPECT_FALSE(person.Slot());
            EXPECT_TRUE(stage.drawer->HasPerson(person));
            EXPECT_TRUE(told.empty()) << "a refused move is no put";
            continue;
        }
        EXPECT_EQ(placed->stageEmptied, c.emptied);
        EXPECT_EQ(person.Slot(), &slot);
        EXPECT_FALSE(stage.drawer->HasPerson(person));
        EXPECT_FALSE(slot.IsPuttable());
        EXPECT_EQ(&person.GetSceneObject().GetParent()->GetTransform(), &level->GetTransform());
        EXPECT_EQ(told, std::vector<bool>{c.emptied});
    }
}

// The first clue needs M1 and F1, the second M2 alone. Moving M1 completes nothing, F1 completes
// the first, and M2 brings up the second without repeating the first.
TEST_F(PersonMoveTest, ATakenMoveAnswersTheCluesItCompletesOnce) {
    stage1.sublevel->SetHints({Hint("{M1} is {F1}'s husband", {"M1", "F1"}), Hint("{M2} is a son", {"M2"})});
    level->_activeSublevel = stage1.sublevel;
    auto first = level->ApplyMove({*persons["M1"], *slots["M1"]});
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->completedHints.empty()) << "F1 is still open";
    auto second = level->ApplyMove({*persons["F1"], *slots["F1"]});
    ASSERT_TRUE(second);
    ASSERT_EQ(second->completedHints.size(), 1u);
    EXPECT_EQ(second->completedHints[0], stage1.sublevel->Hints()[0]);
    auto third = level->ApplyMove({*persons["M2"], *slots["M2"]});
    ASSERT_TRUE(third);
    ASSERT_EQ(third->completedHints.size(), 1u);
    EXPECT_EQ(third->completedHints[0], stage1.sublevel->Hints()[1]);
}

TEST_F(PersonMoveTest, WithoutAnActiveTrayNothingIsTaken) {
    level->_activeSublevel = nullptr;
    EXPECT_FALSE(level->ApplyMove({*persons["M1"], *slots["M1"]}));
    EXPECT_FALSE(persons["M1"]->Slot());
    EXPECT_TRUE(told.empty());
}

}  // namespace
