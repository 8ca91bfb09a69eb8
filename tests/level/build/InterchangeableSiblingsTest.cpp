#include <gtest/gtest.h>

#include <set>

#include "level/build/LevelBuildFixture.h"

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
};

TEST_F(InterchangeableSiblingsTest, UnmarriedSistersTakeEachOthersPlaces) {
    Level& level = Build(kSisters);
    EXPECT_EQ(Accepted(level, "F2"), (std::set<std::string>{"F2", "F3"}));
    EXPECT_EQ(Accepted(level, "F3"), (std::set<std::string>{"F2", "F3"}));
    // A married sister, the only brother, the parents and the next generation keep their own place.
    for (const char* id : {"F4", "M2", "M1", "F1", "M3", "F5"}) EXPECT_EQ(Accepted(level, id), std::set<std::string>{id}) << id;

    // Either sister may go first onto either place; the other then fits the place that is left.
    EXPECT_TRUE(SlotOf(level, "F2")->IsPersonPossible(*Card(level, "F3")));
    EXPECT_FALSE(SlotOf(level, "F4")->IsPersonPossible(*Card(level, "F2")));
}

}  // namespace
