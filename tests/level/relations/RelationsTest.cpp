/*
 * Checks which relations ConnectionManager derives from a family tree and how LevelRelations reads
 * a kind out of a clue sentence. Most tests lay out families in a FamilySet, run Derive and
 * compare the "Kind>Other" texts of single persons. The order within such a list counts, because
 * it shows the order in which the passes add relations. Relations belong to a sublevel: a person
 * can have families in several, and what is derived in one does not look into another. Relations
 * and Count look at sublevel 0 unless told otherwise.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

#include "level/relations/FamilySet.h"
#include "level/relations/LevelRelations.h"

using namespace kinloom;
using testsupport::FamilySet;
using V = std::vector<std::string>;

TEST(Relations, FamilyScopeGivesSpousesParentsAndEverySiblingPair) {
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {"M2", "F2", "M3"});
    set.Family(0, {"M9", "F9"}, {});
    set.Derive();
    // Every direction is an entry of its own, so three children give 3 * 2 = 6 and not the three
    // pairs.
    EXPECT_EQ(set.Count(ConnectionType::Sibling), 6) << "three children: each towards the two others";
    EXPECT_EQ(set.Relations("F2"), (V{"Child>M1", "Child>F1", "Sibling>M2", "Sibling>M3"}));
    // Within one family a parent gets the spouse first and then the children in the order they
    // were added.
    EXPECT_EQ(set.Relations("M1"), (V{"Spouse>F1", "Parent>M2", "Parent>F2", "Parent>M3"}));
    EXPECT_EQ(set.Relations("M9"), (V{"Spouse>F9"})) << "a childless family only has its two spouses";
    EXPECT_EQ(set.Relations("F9"), (V{"Spouse>M9"}));
}

// The generation counts from the grandparents, who are 1; parents have no place in this table.
// What lies outside 1 to 7 takes the furthest kind, so 0 gives the same as 8 and not the nearest
// kind.
TEST(Relations, GenerationTableMapsOneToSevenAndClampsTheRest) {
    using CT = ConnectionType;
    struct Case {
        int generation;
        CT ancestor, descendant;
    } cases[] = {
        {1, CT::GrandParent, CT::GrandChild},
        {2, CT::GreatGrandParent, CT::GreatGrandChild},
        {4, CT::GreatGreatGreatGrandParent, CT::GreatGreatGreatGrandChild},
        {5, CT::GreatGreatGreatGreatGrandParent, CT::GreatGreatGreatGreatGrandChild},
        {6, CT::GreatGreatGreatGreatGreatGrandParent, CT::GreatGreatGreatGreatGreatGrandChild},
        {7, CT::GreatGreatGreatGreatGreatGreatGrandParent, CT::GreatGreatGreatGreatGreatGreatGrandChild},
        {8, CT::GreatGreatGreatGreatGreatGreatGrandParent, CT::GreatGreatGreatGreatGreatGreatGrandChild},
        {0, CT::GreatGreatGreatGreatGreatGreatGrandParent, CT::GreatGreatGreatGreatGreatGreatGrandChild},
        {-3, CT::GreatGreatGreatGreatGreatGreatGrandParent, CT::GreatGreatGreatGreatGreatGreatGrandChild},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConnectionManager::GetConnectionTypeByGeneration(c.generation, true), c.ancestor) << c.generation;
        EXPECT_EQ(ConnectionManager::GetConnectionTypeByGeneration(c.generation, false), c.descendant) << c.generation;
    }
}

TEST(Relations, AncestorsClimbEveryGenerationOfOneSublevel) {
    // A line of nine families, the child of each a parent of the next: M8 is grandparent (generation 1) of
    // the last child M10, M1 is generation 8.
    FamilySet set;
    for (int g = 1; g <= 9; ++g)
        set.Family(0, {"M" + std::to_string(g), "F" + std::to_string(g)}, {"M" + std::to_string(g + 1)});
    set.Derive();
    // Finds the kind of the relation between two persons, siblings left out, or an empty text if
    // there is none. The ">" in front of the id is needed: with it a search for M1 cannot hit a
    // longer id that merely contains it.
    auto relationTo = [&](const std::string& from, const std::string& to) {
        std::string found;
        for (const auto& r : set.Relations(from))
            if (r.ends_with(">" + to) && !r.starts_with("Sibling")) found = r.substr(0, r.find('>'));
        return found;
    };
    EXPECT_EQ(relationTo("F8", "M10"), "GrandParent");
    EXPECT_EQ(relationTo("M10", "F8"), "GrandChild");
    // M8 is generation 1 and every step up the line adds one, so M4 is generation 5: a grandparent
    // with four times "Great".
    EXPECT_EQ(relationTo("M4", "M10"), "GreatGreatGreatGreatGrandParent");
    EXPECT_EQ(relationTo("M3", "M10"), "GreatGreatGreatGreatGreatGrandParent");
    EXPECT_EQ(relationTo("M2", "M10"), "GreatGreatGreatGreatGreatGreatGrandParent") << "generation 7";
    // M1 is generation 8, one more than the table has, and shares the kind of generation 7.
    EXPECT_EQ(relationTo("M1", "M10"), "GreatGreatGreatGreatGreatGreatGrandParent") << "and anything further";
    EXPECT_EQ(relationTo("M10", "M1"), "GreatGreatGreatGreatGreatGreatGrandChild");
}

// M2 links both families, a child in sublevel 0 and a father in sublevel 1. M1 is F3's grandfather
// by blood, but his family is not part of F3's sublevel, so the climb stops at M2.
TEST(Relations, AncestorsOfAnotherSublevelAreNotRelated) {
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {"M2"});
    set.Family(1, {"M2", "F2"}, {"F3"});
    set.Derive();
    EXPECT_EQ(set.Count(ConnectionType::GrandParent, 1), 0);
    EXPECT_EQ(set.Relations("F3", 1), (V{"Child>M2", "Child>F2"}));
}

TEST(Relations, HalfSiblingsAndStepParentsAcrossAParentsTwoFamilies) {
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {"M2"});
    set.Family(0, {"M1", "F2"}, {"F3", "M4"});
    // F5 is married to M6 in two families, but M6's second family lives in another sublevel.
    set.Family(0, {"F5", "M6"}, {"M7"});
    set.Family(1, {"M6", "F8"}, {"F9"});
    set.Derive();
    // Derive runs the half-grade pass over all sublevels before any other pass. That puts these
    // entries in front of Child and Sibling; moving the pass would change the order of the list.
    EXPECT_EQ(set.Relations("M2"), (V{"HalfSibling>F3", "HalfSibling>M4", "Child>M1", "Child>F1"}))
        << "half-grade relations come first in the list";
    EXPECT_EQ(set.Relations("F3"), (V{"HalfSibling>M2", "Child>M1", "Child>F2", "Sibling>M4"}));
    // M1 joins the two families: F2, his wife in one, becomes step-parent of M2, his child from
    // the other. F1 gets the same relation to F3 and M4.
    EXPECT_EQ(set.Relations("F2"), (V{"StepParent>M2", "Spouse>M1", "Parent>F3", "Parent>M4"}));
    EXPECT_EQ(set.Relations("F1"), (V{"StepParent>F3", "StepParent>M4", "Spouse>M1", "Parent>M2"}));
    // M2 towards F3 and M4 makes two, and each of them back towards M2 makes four. F3 and M4 share
    // both parents and are full siblings.
    EXPECT_EQ(set.Count(ConnectionType::HalfSibling), 4);
    // F9 has the same father M6, but as a child in sublevel 1 she is no half-sibling of M7 here.
    EXPECT_EQ(set.Relations("M7"), (V{"Child>F5", "Child>M6"})) << "the other family is not in this sublevel";
    EXPECT_EQ(set.Count(ConnectionType::StepParent, 1), 0) << "F5 is not in sublevel 1";
}

TEST(Relations, AuntsUnclesAndNiblingsOnlyWhenBothAreInTheSublevel) {
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {"M2", "F2"});
    set.Family(0, {"M2", "F3"}, {"M3"});
    set.Family(1, {"F2", "M4"}, {"F4"});  // F2's own children are in sublevel 1, her parents are not
    set.Derive();
    // Grandparents and the parent's sibling come after the family's own relations, because the
    // second-grade pass runs after the family scope.
    EXPECT_EQ(set.Relations("M3"), (V{"Child>M2", "Child>F3", "GrandChild>M1", "GrandChild>F1", "Nibling>F2"}));
    // F2's husband M4 and daughter F4 are missing here, since that family lies in sublevel 1 and
    // has a list of its own.
    EXPECT_EQ(set.Relations("F2"), (V{"Child>M1", "Child>F1", "Sibling>M2", "ParentSibling>M3"}));
    EXPECT_EQ(set.Count(ConnectionType::Nibling, 1), 0) << "M2 is not in sublevel 1";
}

TEST(Relations, InLawsNeedTheSpouseInTheSameSublevel) {
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {"M2"});
    set.Family(0, {"M2", "F2"}, {});
    set.Family(0, {"F1", "M5"}, {});  // F1's second marriage: her spouse M5 is no child of anyone here
    set.Family(0, {"M7", "F7"}, {"F8"});
    set.Family(1, {"F8", "M9"}, {});  // F8 marries in another sublevel
    set.Derive();
    // F2's way to her in-laws leads through her husband M2, who is the child of M1 and F1 in the
    // same sublevel. The entries follow the order of his parents.
    EXPECT_EQ(set.Relations("F2"), (V{"Spouse>M2", "ChildInLaw>M1", "ChildInLaw>F1"}));
    EXPECT_EQ(set.Relations("M1"), (V{"Spouse>F1", "Parent>M2", "ParentInLaw>F2"}));
    // M1 and F1 are each a parent-in-law of F2. F1's marriage to M5 adds none, because neither of
    // the two is a child in any family here.
    EXPECT_EQ(set.Count(ConnectionType::ParentInLaw), 2);
    EXPECT_EQ(set.Relations("M7"), (V{"Spouse>F7", "Parent>F8"})) << "F8's husband is in sublevel 1 only";
}

TEST(Relations, AnOnlyChildGivesEachParentATagOnlySelfRelation) {
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {"M2"});
    set.Family(0, {"M3", "F3"}, {"M4", "F4"});
    set.Derive();
    // The pass that counts children runs last, so its entry stands at the end of the list. It has
    // to be read directly, as the Relations helper leaves out entries of kind None.
    const auto& last = set.P("M1")->GetConnectionsToSublevel(set.Sublevel(0)).back();
    EXPECT_EQ(last.connectionType, ConnectionType::None);
    EXPECT_EQ(last.otherId, "M1");
    EXPECT_EQ(last.connectionTags.hasChild, HasChildType::HasOneChild);
    // M1 and F1 carry one such entry each for their only child M2; M3 and F3 have two children and
    // get none.
    EXPECT_EQ(set.Count(ConnectionType::None), 2) << "two children record nothing";
}

// Derive is left out, so M1 has no list for the sublevel. The call still returns an empty list
// that can be used, and logs one error. The helpers in FamilySet ask HasConnectionsInSublevel
// first and so keep the log free of it.
TEST(Relations, AskingForASublevelWithoutRelationsIsLoggedNotFatal) {
    FamilySet set;
    set.Family(0, {"M1", "F1"}, {});
    engine::LogCapture log;
    EXPECT_TRUE(set.P("M1")->GetConnectionsToSublevel(set.Sublevel(0)).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "M1 has no relations in subLevel_0"), 1);
}

// A clue is judged by the kind its sentence names; a sentence whose words name no kind, or two, is read by the
// relation the level's own tree holds between its two persons.
TEST(Relations, AClueSentenceNamesItsKindByItsWord) {
    using CT = ConnectionType;
    struct Case {
        const char* sentence;
        uint32_t kinds;
    } cases[] = {
        {"{M2} is {F1}'s son", LevelRelations::KindBit(CT::Child)},
        {"{F1} is the wife of {M1}", LevelRelations::KindBit(CT::Spouse)},
        {"{F3} is {M1}'s Great-Grandmother", LevelRelations::KindBit(CT::GreatGrandParent)},
        {"{M4} is {F2}'s half-brother", LevelRelations::KindBit(CT::HalfSibling)},
        {"{M5} is {F1}'s son-in-law", LevelRelations::KindBit(CT::ChildInLaw)},
        {"{M1} and {M2} are cousins", 0},
        {"{M1} is the father of {F2}'s son", 0},
    };
    // The longer words contain shorter ones: "son-in-law" has "son" in it, "half-brother" has
    // "brother", and each must give its own kind alone. Capital letters make no difference.
    // "Father" and "son" in one sentence name two kinds, so the result is 0 just as for no kind.
    for (const Case& c : cases) EXPECT_EQ(LevelRelations::StatedKinds(c.sentence), c.kinds) << c.sentence;

    // "takes after" names no kind, so the tree has to decide.
    const auto level = LevelData::FromJson(R"({"sublevels": [{"id": "s0",
        "families": [{"id": "f1", "parents": ["M1", "F1"], "children": ["M2"]}],
        "clues": [{"clue": "{M2} takes after {M1}", "complete": "[ M2, M1 ]"}]}]})");
    const LevelRelations relations(*level);
    ASSERT_EQ(relations.Clues(0).size(), 1u);
    // The kind is read from the first person towards the second: M2 is the child of M1, so the bit
    // is Child and not Parent.
    EXPECT_EQ(relations.Clues(0)[0].kinds, LevelRelations::KindBit(CT::Child));
}
