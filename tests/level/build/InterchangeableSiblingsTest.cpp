#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "level/build/LevelBuildFixture.h"
#include "level/tray/PersonDrawer.h"

using namespace kinloom;

namespace {

// F2 and F3 are unmarried sisters: nothing tells their places apart. F4 is their married sister, M2 their only
// brother.
const char* kSisters = R"({
  "sublevels": [
    {"id": "subLevel_0",
     "families": [{"id": "family_1", "parents": ["M1", "F1"], "children": ["F2", "F3", "F4", "M2"]}],
     "clues": [{"id": "F1", "clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]"},
               {"id": "F2", "clue": "{F2} is {F1}'s daughter", "complete": "[ F2, F1 ]"},
               {"id": "F3", "clue": "{F3} is {M1}'s daughter", "complete": "[ F3, M1 ]"},
               {"id": "F4", "clue": "{F4} is {F2}'s sister", "complete": "[ F4, F2 ]"},
               {"id": "M2", "clue": "{M2} is {F3}'s brother", "complete": "[ M2, F3 ]"}]},
    {"id": "subLevel_1",
     "families": [{"id": "family_2", "parents": ["F4", "M3"], "children": ["F5"]}],
     "clues": [{"id": "M3", "clue": "{M3} is {F4}'s husband", "complete": "[ M3, F4 ]"},
               {"id": "F5", "clue": "{F5} is {M3}'s daughter", "complete": "[ F5, M3 ]"}]}]})";

class InterchangeableSiblingsTest : public buildtest::LevelBuildFixture {
protected:
    std::set<std::string> Accepted(Level& level, const std::string& slotId) {
        std::set<std::string> ids;
        for (auto& person : SlotOf(level, slotId)->PossiblePersons()) ids.insert(person->ID());
        return ids;
    }
    void Put(Level& level, Person& card, PersonSlot& slot) {
        ASSERT_TRUE(slot.IsPersonPossible(card)) << card.ID() << " on " << slot.GetSceneObject().GetName();
        slot.SetIsPuttable(false);
        card.SetSlot(&slot);
        level.ActiveSublevel()->GetPersonDrawer()->RemovePerson(card);
        level.HandlePersonPut(card, true);
    }
};

// Nothing in the first stage tells the sisters apart, so any of them may take the place that marries later;
// the later clues then mean the sister the player put there. The brother may stand in for an unmarried
// sister, but not for the one who marries: later clues speak of a wife.
TEST_F(InterchangeableSiblingsTest, SiblingsTakeEachOthersPlacesAndLaterCluesFollowThePlayersChoice) {
    Level& level = Build(kSisters);
    EXPECT_EQ(Accepted(level, "F2"), (std::set<std::string>{"F2", "F3", "F4", "M2"}));
    EXPECT_EQ(Accepted(level, "F4"), (std::set<std::string>{"F2", "F3", "F4"}));
    EXPECT_EQ(Accepted(level, "M1"), (std::set<std::string>{"M1", "F1"}));
    EXPECT_EQ(Accepted(level, "M3"), std::set<std::string>{"M3"}) << "a later stage's slot keeps its own card";

    Person& f2 = *Card(level, "F2");
    Put(level, f2, *SlotOf(level, "F4"));
    for (const char* id : {"M1", "F1", "F3", "F4", "M2"}) {
        PersonSlot* slot = nullptr;
        for (auto& s : level.PersonSlots())
            if (!slot && s->IsPuttable() && s->IsPersonPossible(*Card(level, id))) slot = s.Get();
        ASSERT_NE(slot, nullptr) << id;
        Put(level, *Card(level, id), *slot);
    }
    level.ProceedLevel();

    // The card on F4's place is F4 now: the husband's clue names her and she is shown in the second stage.
    EXPECT_EQ(f2.ID(), "F4");
    Sublevel& second = *level.ActiveSublevel();
    const auto& husbandsClue = second.Hints()[0]->AnswerPersons();
    EXPECT_NE(std::find(husbandsClue.begin(), husbandsClue.end(), &f2), husbandsClue.end());
    EXPECT_NE(std::find(f2.ActiveEnabledSublevels().begin(), f2.ActiveEnabledSublevels().end(), &second),
              f2.ActiveEnabledSublevels().end());
    EXPECT_EQ(Accepted(level, "M3"), std::set<std::string>{"M3"});
}

}  // namespace
