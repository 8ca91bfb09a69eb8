/*
 * Runs LevelValidator on small levels written directly as data: a sound one must give an empty
 * list, and a faulty one must give a list that contains the expected problem. The last test covers
 * the two readers that pull person ids out of an answer list and out of a clue text. Problems are
 * matched by a fragment of their wording, so rewording a message in the validator means changing
 * the table here.
 */
#include <gtest/gtest.h>

#include "level/build/LevelValidator.h"

using namespace kinloom;

namespace {

// Leaves the person data empty; the cases differ in their sublevels alone.
LevelData Level(std::vector<SublevelData> sublevels) { return LevelData{{}, std::move(sublevels)}; }

TEST(LevelValidator, AGoodLevelHasNoProblem) {
    // The second sublevel takes M2 over from the first, which ties the two families together, and
    // brings F3 and M3 as new persons.
    LevelData level = Level({{"s1", {{"f1", {"M1", "F1"}, {"M2", "F2"}}}, {{"M2", "{M2} is {M1}'s son", "[ M2, M1 ]", "", {}}}},
                             {"s2", {{"f2", {"M2", "F3"}, {"M3"}}}, {}}});
    EXPECT_TRUE(LevelValidator::Validate(level).empty());
}

TEST(LevelValidator, EachFaultIsNamed) {
    struct Case {
        const char* name;
        LevelData level;
        const char* problem;
    };
    // Some cases need two parts to go wrong. For two generations, f1 puts M2 below M1 while f2
    // puts M1 below M2. For the unsatisfiable clues, each could be read alone, but F1 and M1 are a
    // couple in f1, so M1 cannot also be F1's son.
    const std::vector<Case> cases{
        {"no sublevel", Level({}), "no sublevel"},
        {"a family without a parent", Level({{"s1", {{"f1", {"M1"}, {"M2"}}, {"f2", {}, {"M2"}}}, {}}}), "Family 'f2' has no parent"},
        {"three parents", Level({{"s1", {{"f1", {"M1", "F1", "F2"}, {}}}, {}}}), "more than two parents"},
        {"a family id twice", Level({{"s1", {{"f1", {"M1"}, {"M2"}}, {"f1", {"M2"}, {"M3"}}}, {}}}), "Family id 'f1' is used twice"},
        {"an island", Level({{"s1", {{"f1", {"M1"}, {"M2"}}, {"f2", {"M7"}, {"M8"}}}, {}}}), "Family 'f2' shares no person"},
        {"two generations for one person", Level({{"s1", {{"f1", {"M1", "F1"}, {"M2"}}, {"f2", {"M2"}, {"M1"}}}, {}}}),
         "would stand in two generations"},
        {"a child who is its own parent", Level({{"s1", {{"f1", {"M1"}, {"M1"}}}, {}}}), "named twice in family 'f1'"},
        {"an empty tray", Level({{"s1", {{"f1", {"M1"}, {"M2"}}}, {}}, {"s2", {{"f2", {"M2"}, {"M1"}}}, {}}}),
         "Sublevel 's2' brings no new person"},
        {"a clue without answers", Level({{"s1", {{"f1", {"M1"}, {"M2"}}}, {{"M2", "{M2} is here", "M2", "", {}}}}}),
         "has no answer persons"},
        {"a clue naming a stranger", Level({{"s1", {{"f1", {"M1"}, {"M2"}}}, {{"M2", "{M9} is {M2}'s son", "[ M2 ]", "", {}}}}}),
         "names 'M9', who is not in the level"},
        {"clues no placement satisfies",
         Level({{"s1", {{"f1", {"M1", "F1"}, {"M2"}}},
                 {{"F1", "{F1} is {M1}'s wife", "[ F1, M1 ]", "", {}}, {"M1", "{M1} is {F1}'s son", "[ M1, F1 ]", "", {}}}}}),
         "No placement of the cards of sublevel 's1' satisfies every clue; '{M1} is {F1}'s son' cannot hold"},
        {"an answer naming a stranger", Level({{"s1", {{"f1", {"M1"}, {"M2"}}}, {{"M2", "{M2}", "[ M2, F9 ]", "", {}}}}}),
         "names 'F9'"},
    };
    for (const auto& c : cases) {
        const auto problems = LevelValidator::Validate(c.level);
        // ASSERT and not EXPECT, because the message below reads problems[0].
        ASSERT_FALSE(problems.empty()) << c.name;
        bool found = false;
        // Looks through the whole list, since one level can break several rules. The empty tray
        // case also has M1 as both parent and child of M2, so the wanted problem need not come
        // first.
        for (const auto& p : problems) found |= p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.name << ": " << problems[0];
    }
}

TEST(LevelValidator, ReadsAnswersAndPlaceholders) {
    // Spaces around the brackets and the ids are dropped.
    EXPECT_EQ(LevelValidator::AnswerIds(" [ M1,F2 , M3 ] "), (std::vector<std::string>{"M1", "F2", "M3"}));
    // Without the brackets the text does not count as an answer list, even though it names
    // persons.
    EXPECT_TRUE(LevelValidator::AnswerIds("M1, F2").empty());
    EXPECT_TRUE(LevelValidator::AnswerIds("[ ]").empty());
    // Placeholders come back in reading order with repeats kept, so M1 appears twice.
    EXPECT_EQ(LevelValidator::PlaceholderIds("{M1} is { F2 }'s {M1}"), (std::vector<std::string>{"M1", "F2", "M1"}));
}

}  // namespace
