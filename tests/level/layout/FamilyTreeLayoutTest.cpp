/*
 * Tests the family tree layout, from numbering generations and ordering families to measuring
 * widths, placing persons and drawing the connecting lines. Most tests call Run on a small tree
 * with known distances; others call the stages by hand to look at or change a value between them.
 * The stages go in a fixed order: generation indexes, the list by generation, execution order,
 * person edges, family edges, then drawing. The random generator decides which root partner stands
 * left, so tests either seed it or compare in ways that hold for both sides. Larger sample trees
 * are checked at the end for rows and overlaps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/layout/FamilyTreeLayout.h"
#include "level/layout/GenerationProcessor.h"
#include "level/layout/SampleTree.h"

using namespace kinloom;
using engine::Vec3;

namespace {

// Expected distances along x: P between two partners standing side by side, C between neighbouring
// unmarried children of one family.
constexpr float P = 2.3f, C = 3.6f;

// The layout draws the root couple's sides from the engine's generator.
class FamilyTreeLayoutTest : public ::testing::Test {
protected:
    // Seeding before each test makes its draws independent of which tests ran earlier. The engine
    // member is already constructed when SetUp runs, as gtest builds a new fixture object for each
    // test.
    void SetUp() override { engine::Engine::Current().SeedRandom(7); }
    engine::Engine engine_;
};

std::vector<std::string> Ids(const std::vector<const FamilyLinker*>& families) {
    std::vector<std::string> ids;
    for (auto* f : families) ids.push_back(f->id);
    return ids;
}

std::vector<std::string> SlotIds(const FamilyTreeLayout& layout, const std::vector<int>& slots) {
    std::vector<std::string> ids;
    for (int slot : slots) ids.push_back(layout.SlotId(slot));
    return ids;
}

// ExecutionOrder holds indexes into Families(), not ids; they are turned into ids here so that a
// failure prints readable names.
std::vector<std::string> Order(const FamilyTreeLayout& layout) {
    std::vector<std::string> ids;
    for (int c : layout.ExecutionOrder()) ids.push_back(layout.Families()[c].id);
    return ids;
}

// C is a child in family_2 and a parent in family_1, which puts family_1 one generation later
// although it is listed first. E has no parents in the tree and takes row 1 from the partner C.
TEST_F(FamilyTreeLayoutTest, GenerationsAreNumberedFromTheOldestEvenWhenAChildsFamilyComesFirst) {
    FamilyTreeLayout layout({{"family_1", {"C", "E"}, {"G"}}, {"family_2", {"A", "B"}, {"C"}}});
    layout.ManageGenerationIndexes();
    layout.ManageFamilyGenerationList();
    ASSERT_TRUE(layout.ManageExecutionOrder());
    for (auto [id, generation] : std::vector<std::pair<std::string, int>>{{"A", 0}, {"B", 0}, {"C", 1}, {"E", 1}, {"G", 2}})
        EXPECT_EQ(layout.GetPersonLinkerById(id)->generationIndex, generation) << id;
    EXPECT_EQ(layout.GetFamilyLinkerById("family_2")->familyGenerationIndex, 0);
    EXPECT_EQ(layout.GetFamilyLinkerById("family_1")->familyGenerationIndex, 1);
    // Persons fill three generations but families only two: G, in generation 2, is a parent in no
    // family.
    ASSERT_EQ(layout.FamiliesByGeneration().size(), 2u);
    EXPECT_EQ(layout.FamiliesByGeneration()[0].familyLinkers[0]->id, "family_2");
    EXPECT_EQ(Order(layout), (std::vector<std::string>{"family_2", "family_1"}));
}

// Counts in the opposite direction to ManageGenerationIndexes: the childless family is 0, the
// parents' family 1 and the grandparents' 2.
TEST_F(FamilyTreeLayoutTest, TheYoungestFirstNumberingCountsUpFromChildlessFamilies) {
    FamilyTreeLayout layout({{"grandparents", {"GA", "GB"}, {"P"}}, {"parents", {"P", "Q"}, {"C"}}, {"child", {"C", "D"}, {}}});
    layout.NumberGenerationsFromTheYoungest();
    EXPECT_EQ(layout.GetFamilyLinkerById("child")->familyGenerationIndex, 0);
    EXPECT_EQ(layout.GetFamilyLinkerById("parents")->familyGenerationIndex, 1);
    EXPECT_EQ(layout.GetFamilyLinkerById("grandparents")->familyGenerationIndex, 2);
}

TEST_F(FamilyTreeLayoutTest, DrawingOrderAppendsTheFirstFamilyThatSharesAPersonWithAPlacedOne) {
    // f3 shares only with f4, which is listed after it: f3 must wait until f4 is placed.
    FamilyTreeLayout layout({{"f1", {"A", "B"}, {"C", "D"}},
                             {"f2", {"A", "X"}, {"Y"}},
                             {"f3", {"Q"}, {"R"}},
                             {"f4", {"D", "Q"}, {"S"}},
                             {"f5", {"C", "W"}, {}}});
    layout.ManageGenerationIndexes();
    layout.ManageFamilyGenerationList();
    ASSERT_TRUE(layout.ManageExecutionOrder());
    // The search starts again from the top after a family is added. Once f4 has brought in Q, f3
    // is found before f5, although f5 has shared C with f1 since the beginning; a single pass
    // going on downwards would have put f5 ahead of f3.
    EXPECT_EQ(Order(layout), (std::vector<std::string>{"f1", "f2", "f4", "f3", "f5"}));
    EXPECT_EQ(layout.GetFamilyLinkerById("f2")->familyGenerationIndex, 0);
}

// The wider of couple and child row sets the width: two children need 3.6 against the couple's
// 2.3. A married only child stays under the couple's centre with its spouse 2.3 to the left, while
// on the right the couple's own half of 1.15 reaches furthest, so the total is 3.45.
TEST_F(FamilyTreeLayoutTest, WidthsOfTheSmallShapes) {
    struct Case {
        const char* name;
        std::vector<TreeFamilyRecord> families;
        float width, line, left, right;
    };
    const std::vector<Case> cases{
        {"childless", {{"f", {"A", "B"}, {}}}, P, 0, P / 2, P / 2},
        {"one unmarried child", {{"f", {"A", "B"}, {"C"}}}, P, 0, P / 2, P / 2},
        {"two unmarried children", {{"f", {"A", "B"}, {"C", "D"}}}, C, C, C / 2, C / 2},
        {"a married only child", {{"f", {"A", "B"}, {"C"}}, {"g", {"C", "S"}, {}}}, P + P / 2, 0, P, P / 2},
    };
    for (const auto& c : cases) {
        FamilyTreeLayout layout(c.families);
        ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok) << c.name;
        const auto& d = layout.GetFamilyLinkerById("f")->Distance;
        EXPECT_FLOAT_EQ(d.leftEdge2RightEdge, c.width) << c.name;
        EXPECT_FLOAT_EQ(d.childrenLine, c.line) << c.name;
        EXPECT_FLOAT_EQ(d.leftEdge2Center, c.left) << c.name;
        EXPECT_FLOAT_EQ(d.rightEdge2Center, c.right) << c.name;
    }
}

// The spouse's side is stored from both ends: C has S as its left neighbour and S has C as its
// right one. The A side takes the whole width P, and the B side stays 0 because there is no second
// partner.
TEST_F(FamilyTreeLayoutTest, AMarriedOnlyChildHasItsSpouseOnTheLeft) {
    FamilyTreeLayout layout({{"f", {"A", "B"}, {"C"}}, {"g", {"C", "S"}, {}}});
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    const auto& child = layout.GetPersonLinkerById("C")->spouseLevel;
    EXPECT_EQ(layout.SlotId(child.spouseAId), "S");
    EXPECT_FLOAT_EQ(child.ASideFamilyWidth, P);
    EXPECT_FLOAT_EQ(child.BSideFamilyWidth, 0);
    EXPECT_EQ(layout.SlotId(child.leftSideSpouseId), "S");
    EXPECT_EQ(layout.SlotId(layout.GetPersonLinkerById("S")->spouseLevel.rightSideSpouseId), "C");
    EXPECT_FLOAT_EQ(layout.SlotPosition("S").x, layout.SlotPosition("C").x - P);
}

// Partners are taken in the order in which their families are listed. Z, the third, is missing
// from spouseIds but present in spouseLevelIds, so code that needs everyone on A's row must read
// the latter.
TEST_F(FamilyTreeLayoutTest, SpousesAOrBAreTheFirstTwoPartnersAndAThirdOnlyJoinsTheRow) {
    FamilyTreeLayout layout({{"f1", {"A", "X"}, {"C1"}}, {"f2", {"A", "Y"}, {"C2"}}, {"f3", {"A", "Z"}, {}}});
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    const auto& a = layout.GetPersonLinkerById("A")->spouseLevel;
    EXPECT_EQ(layout.SlotId(a.spouseAId), "X");
    EXPECT_EQ(layout.SlotId(a.spouseBId), "Y");
    EXPECT_EQ(SlotIds(layout, a.spouseIds), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(SlotIds(layout, a.spouseLevelIds), (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(Order(layout), (std::vector<std::string>{"f1", "f2", "f3"}));
}

TEST_F(FamilyTreeLayoutTest, EitherRootPartnerCanStandLeftAndTheChildRowIsFourBelow) {
    std::set<bool> firstParentLeft;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        engine::Engine::Current().SeedRandom(seed);
        FamilyTreeLayout layout({{"f", {"A", "B"}, {"C", "D"}}});
        ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
        const Vec3 a = layout.SlotPosition("A"), b = layout.SlotPosition("B");
        const Vec3 c = layout.SlotPosition("C"), d = layout.SlotPosition("D");
        EXPECT_FLOAT_EQ(std::fabs(a.x - b.x), P);
        EXPECT_FLOAT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(c.y, a.y - 4.0f);
        // The difference is signed: C stands left of D as listed, whichever parent was drawn to
        // the left.
        EXPECT_FLOAT_EQ(d.x - c.x, C);
        // The children's row is centred under the couple.
        EXPECT_NEAR((c.x + d.x) / 2, (a.x + b.x) / 2, 1e-5f);
        firstParentLeft.insert(a.x < b.x);
    }
    // The set holds true and false at most, so a size of 2 means that both arrangements turned up
    // among the sixteen seeds.
    EXPECT_EQ(firstParentLeft.size(), 2u);
}

TEST_F(FamilyTreeLayoutTest, LinesOfACoupleWithTwoChildren) {
    FamilyTreeLayout layout({{"f", {"A", "B"}, {"C", "D"}}});
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    const auto& lines = layout.Families()[0].lines;
    // Two halves of the parent line, the line down, the children row, one short line per child.
    ASSERT_EQ(lines.size(), 6u);
    const Vec3 a = layout.SlotPosition("A"), b = layout.SlotPosition("B"), c = layout.SlotPosition("C");
    const float t = 0.075f, centre = (a.x + b.x) / 2;
    for (int half : {0, 1}) {
        // Half the partner gap less 0.5, plus one line thickness: 1.15 - 0.5 + 0.075 = 0.725.
        EXPECT_FLOAT_EQ(lines[half].size.x, P / 2 - 0.5f + t);
        EXPECT_FLOAT_EQ(lines[half].size.y, t);
    }
    EXPECT_FLOAT_EQ(lines[2].size.y, 3.0f);
    EXPECT_NEAR(lines[2].center.x, centre, 1e-5f);
    // The row spans the 3.6 between the outer children plus half a thickness beyond either end,
    // 3.675 in all.
    EXPECT_FLOAT_EQ(lines[3].size.x, C + t);
    EXPECT_FLOAT_EQ(lines[3].center.y, a.y - 3.0f);
    // The short line runs from 0.5 above the child up to the row line.
    EXPECT_FLOAT_EQ(lines[4].size.y, 0.5f);
    // The row line lies 3 below the parents and the children 4 below, so it is 1 above the child.
    // The short line covers 0.5 to 1 above the child, which puts its middle at 0.75.
    EXPECT_FLOAT_EQ(lines[4].center.y, c.y + 0.75f);
    const auto* childLine = layout.ChildLineToSlot(*layout.GetPersonLinkerById("C"));
    ASSERT_NE(childLine, nullptr);
    EXPECT_FLOAT_EQ(childLine->center.x, c.x);
}

// A position set before Run is kept for the root: A stays at (1, 2) and its child lands at (1, 2 -
// 4). With one parent there is no partner line and with one child no row line, so two lines are
// left where a couple with two children has six.
TEST_F(FamilyTreeLayoutTest, AnOnlyChildStandsBelowTheCentreWithoutARowLine) {
    FamilyTreeLayout layout({{"f", {"A"}, {"C"}}});
    layout.SetSlotPosition("A", {1, 2, 0});
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    EXPECT_EQ(layout.Families()[0].lines.size(), 2u);
    const Vec3 c = layout.SlotPosition("C");
    EXPECT_FLOAT_EQ(c.x, 1);
    EXPECT_FLOAT_EQ(c.y, -2);
}

TEST_F(FamilyTreeLayoutTest, ASecondParentAlreadyPlacedAsAChildBecomesTheAnchor) {
    // The in-law is listed first: the placed child must stay and the in-law goes beside it.
    FamilyTreeLayout layout({{"f", {"A", "B"}, {"C", "D"}}, {"g", {"S", "C"}, {"K"}}});
    layout.ManageGenerationIndexes();
    layout.ManageFamilyGenerationList();
    ASSERT_TRUE(layout.ManageExecutionOrder());
    layout.ManagePersonEdgeIds();
    layout.ManageFamilyEdges(engine::Engine::Current().GetRandom());
    // The families are generated one at a time so that C's position can be read before its own
    // family is handled. Run would do both and leave nothing to compare with.
    layout.GenerateFamily(0);
    const Vec3 placed = layout.SlotPosition("C");
    layout.GenerateFamily(1);
    EXPECT_EQ(layout.SlotPosition("C"), placed);
    // The anchor is the partner who already has a place, not the one listed first. Anchoring on S
    // would move C away from its sibling row and from the line already drawn down to it.
    EXPECT_EQ(layout.SlotId(layout.Families()[1].fixSlot), "C");
    EXPECT_EQ(layout.SlotId(layout.Families()[1].dynamicSlot), "S");
    EXPECT_FLOAT_EQ(std::fabs(layout.SlotPosition("S").x - placed.x), P);
    EXPECT_FLOAT_EQ(layout.SlotPosition("K").y, placed.y - 4.0f);
}

// The family is drawn three times in all, by Run and by the two calls after it. Lines that were
// added instead of replaced would make 18, and the family would be counted as generated more than
// once.
TEST_F(FamilyTreeLayoutTest, RedrawingAFamilyReplacesItsLines) {
    FamilyTreeLayout layout({{"f", {"A", "B"}, {"C", "D"}}});
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    layout.GenerateFamily(0);
    layout.DrawFamilies();
    EXPECT_EQ(layout.Families()[0].lines.size(), 6u);
    EXPECT_EQ(layout.GeneratedFamilies().size(), 1u);
}

// A refused tree must be left untouched: no lines, and C still where it was put beforehand. The
// reason has to appear both in the result and in the log, which LogCapture records while the
// console is silent.
TEST_F(FamilyTreeLayoutTest, TreesThatCannotBeLaidOutAreRefusedWithAReason) {
    engine::Log::SetConsoleEnabled(false);
    struct Case {
        const char* name;
        std::vector<TreeFamilyRecord> families;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"a family without a parent", {{"f1", {"A", "B"}, {"C"}}, {"f2", {}, {"D"}}}, "Family 'f2' has no parent"},
        // A is its own grandchild: nobody is left on the oldest row.
        {"no family of the oldest generation", {{"f1", {"A", "B"}, {"C"}}, {"f2", {"C"}, {"A"}}}, "oldest generation"},
        {"no family at all", {}, "no family"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        FamilyTreeLayout layout(c.families);
        layout.SetSlotPosition("C", {5, 5, 0});
        TreeLayoutResult result = layout.Run(engine::Engine::Current().GetRandom());
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
        EXPECT_TRUE(log.Contains(c.reason)) << c.name;
        // With no families there is no person C whose position could be compared.
        if (!c.families.empty()) {
            EXPECT_EQ(layout.SlotPosition("C"), Vec3(5, 5, 0)) << c.name;
        }
        for (const auto& connector : layout.Families()) EXPECT_TRUE(connector.lines.empty()) << c.name;
    }
    // The console switch is static and not part of the fixture, so it would stay off for later
    // tests if it were not turned back on.
    engine::Log::SetConsoleEnabled(true);
}

// One stray family stops the whole drawing: f1 could be laid out by itself, yet it gets no lines
// either. The result lists the families that were not reached by id, so the caller can tell which
// part is cut off.
TEST_F(FamilyTreeLayoutTest, AFamilyNotConnectedToTheFirstIsReportedAndNothingIsDrawn) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    FamilyTreeLayout layout({{"f1", {"A", "B"}, {"C"}}, {"island", {"X", "Y"}, {"Z"}}});
    layout.SetSlotPosition("Z", {9, 9, 0});
    TreeLayoutResult result = layout.Run(engine::Engine::Current().GetRandom());
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.unplacedFamilies, (std::vector<std::string>{"island"}));
    EXPECT_TRUE(log.Contains("'island'"));
    for (const auto& connector : layout.Families()) EXPECT_TRUE(connector.lines.empty());
    EXPECT_EQ(layout.SlotPosition("Z"), Vec3(9, 9, 0));
}

TEST_F(FamilyTreeLayoutTest, AMiddleChildWithoutANodeStandsNextToThePreviousOneAndIsLogged) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    // This constructor takes the node ids separately from the families, which makes it possible to
    // name C2 as a child without giving it a node.
    FamilyTreeLayout layout({"A", "B", "C1", "C3"}, {{"f", {"A", "B"}, {"C1", "C2", "C3"}}});
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(layout.GetPersonLinkerById("C2"), nullptr);
    // C2 has no person linker but still gets a slot position, one child gap right of C1 and on the
    // same row. The missing node counts as an error in the log, not as a reason to refuse the
    // tree.
    EXPECT_FLOAT_EQ(layout.SlotPosition("C2").x, layout.SlotPosition("C1").x + C);
    EXPECT_FLOAT_EQ(layout.SlotPosition("C2").y, layout.SlotPosition("C1").y);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No layout node for child 'C2'"), 1);
}

TEST_F(FamilyTreeLayoutTest, MatchingFamiliesAndSideFamilies) {
    FamilyTreeLayout layout({{"solo", {"A"}, {"K1"}}, {"couple", {"A", "B"}, {"K2"}}, {"other", {"B", "D"}, {}}});
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    // Asked for A alone, it returns the single-parent family and leaves out the couple, though A
    // is a parent there too. Asked for two persons, it returns the families in which either is a
    // parent, in listed order and not in the order of the question.
    EXPECT_EQ(Ids(layout.GetMatchingFamilies({"A"})), (std::vector<std::string>{"solo"}));
    EXPECT_EQ(Ids(layout.GetMatchingFamilies({"D", "A"})), (std::vector<std::string>{"solo", "couple", "other"}));
    const PersonLinker* a = layout.GetPersonLinkerById("A");
    EXPECT_EQ(a->GetFamily("B")->id, "couple");
    EXPECT_EQ(a->GetFamily(std::string{}), nullptr);
    // A single-parent family answers for both sides and comes first here.
    EXPECT_EQ(a->LeftFamily()->id, "solo");
    EXPECT_EQ(a->RightFamily()->id, "solo");
}

// Draws with the measured values, then replaces the children row's length, as if the measure had left slack.
void DrawWithChildrenLine(FamilyTreeLayout& layout, const std::string& family, float line) {
    layout.ManageGenerationIndexes();
    layout.ManageFamilyGenerationList();
    ASSERT_TRUE(layout.ManageExecutionOrder());
    layout.ManagePersonEdgeIds();
    layout.ManageFamilyEdges(engine::Engine::Current().GetRandom());
    // Must stand between measuring and drawing: ManageFamilyEdges sets the measured length, and
    // DrawFamilies places the children by whatever length it finds.
    layout.SetChildrenLine(*layout.GetFamilyLinkerById(family), line);
    layout.DrawFamilies();
}

// C and D are drawn 5 apart, and the removal takes out 5 - 2.3 = 2.7. The row ends at the partner
// gap of 2.3, which is narrower than the 3.6 that the normal measure gives two unmarried children.
TEST_F(FamilyTreeLayoutTest, SpaceRemovalPullsTwoSiblingsToTheSpouseGap) {
    engine::Log::SetConsoleEnabled(false);
    FamilyTreeLayout layout({{"f", {"A", "B"}, {"C", "D"}}});
    DrawWithChildrenLine(layout, "f", 5.0f);
    const PersonLinker* c = layout.GetPersonLinkerById("C");
    const PersonLinker* d = layout.GetPersonLinkerById("D");
    EXPECT_FLOAT_EQ(layout.GetSmallestDistance(c, d), 5.0f);
    layout.RemoveUselessSpaceInTreeLines(*layout.GetFamilyLinkerById("f"));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_NEAR(layout.GetFamilyLinkerById("f")->Distance.childrenLine, 2.3f, 1e-5f);
    EXPECT_NEAR(layout.GetSmallestDistance(c, d), P, 1e-5f);
}

TEST_F(FamilyTreeLayoutTest, SpaceRemovalMovesASpouselessMiddleChildWithoutShorteningTheRow) {
    engine::Log::SetConsoleEnabled(false);
    FamilyTreeLayout layout({{"f", {"A", "B"}, {"C", "M", "D"}}});
    DrawWithChildrenLine(layout, "f", 9.0f);
    // The measured middle child stands C right of the first; put it 4 units away.
    const Vec3 first = layout.SlotPosition("C");
    layout.SetSlotPosition("M", {first.x + 4, first.y, first.z});
    const FamilyLinker& f = *layout.GetFamilyLinkerById("f");
    // f is a reference to the linker that the removal changes, so the old length has to be kept in
    // a variable of its own.
    const float lineBefore = f.Distance.childrenLine;
    engine::LogCapture log;
    // Measured against the moved middle child, then the whole tree is drawn again by the connector's rule.
    layout.RemoveUselessSpaceInTreeLines(f);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains("->  L:C  4 R:M"));
    // M is pulled from 4 to 2.3 behind C, a move of 1.7, so its distance to D grows to 9 - 2.3 =
    // 6.7. The expected text is computed with the same float arithmetic, so that rounding prints
    // alike.
    EXPECT_TRUE(log.Contains("->  L:M  " + fmt::format("{}", 9.0f - (4 - 1.7f)) + " R:D"));
    // Only the last gap shortens the row: 6.7 - 2.3 = 4.4 is taken off 9, which leaves 4.6, two
    // partner gaps.
    EXPECT_NEAR(f.Distance.childrenLine, lineBefore - (9.0f - (4 - 1.7f) - P), 1e-4f);
    // The redraw puts the middle child one child gap behind the first again, so the 2.3 used while
    // measuring does not survive as M's final place.
    EXPECT_NEAR(layout.SlotPosition("M").x, layout.SlotPosition("C").x + C, 1e-4f);
}

TEST_F(FamilyTreeLayoutTest, ContourAndEdgeMeasures) {
    FamilyTreeLayout layout({{"f", {"A", "B"}, {"C", "D"}}});
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    const PersonLinker* c = layout.GetPersonLinkerById("C");
    const PersonLinker* d = layout.GetPersonLinkerById("D");
    EXPECT_FLOAT_EQ(layout.GetSmallestDistance(c, d), C);
    // The flag true asks for the right edge. An unmarried child is its own edge: the measure
    // follows partners on a row and does not cross to the sibling D.
    EXPECT_EQ(layout.GetEdgeId(c, true), c);
    EXPECT_EQ(layout.CalculateEdge(c, false), std::vector<const PersonLinker*>{c});
    EXPECT_FLOAT_EQ(layout.GetClosestEdgeDistance(c, d), C);
    EXPECT_FLOAT_EQ(layout.GetClosestEdgeDistance(c, nullptr), 0);
    // The root couple is one row: the edge of either partner is the outer one.
    const PersonLinker* a = layout.GetPersonLinkerById("A");
    const PersonLinker* b = layout.GetPersonLinkerById("B");
    // Which partner stands right depends on the random draw, so it is read from the positions.
    // Asking either of them must give the same person.
    const PersonLinker* rightmost = layout.SlotPosition("A").x > layout.SlotPosition("B").x ? a : b;
    EXPECT_EQ(layout.GetEdgeId(a, true), rightmost);
    EXPECT_EQ(layout.GetEdgeId(b, true), rightmost);
}

// Runs 30 trees: three sizes with five seeds each, with and without the removal of slack in the
// lines. Compaction moves whole branches closer together, so it must pass the same row and overlap
// checks as the plain layout.
TEST_F(FamilyTreeLayoutTest, SampleTreesStandOnTheirRowsWithoutOverlaps) {
    engine::Log::SetConsoleEnabled(false);
    for (bool compact : {false, true})
        for (int persons : {10, 20, 50})
            for (uint64_t seed = 1; seed <= 5; ++seed) {
                TreeLayoutSettings settings;
                settings.removeUselessSpaceInLines = compact;
                const auto families = MakeSampleFamilies(persons, seed);
                FamilyTreeLayout layout(families, settings);
                ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
                const std::string which = fmt::format("{} persons, seed {}, compact {}", persons, seed, compact);
                // The sample must yield exactly the number of persons asked for; otherwise the
                // overlap check below would cover a smaller or larger tree than the message says.
                ASSERT_EQ(layout.SlotIds().size(), static_cast<size_t>(persons)) << which;
                for (const auto& f : families) {
                    const float row = layout.SlotPosition(f.parents[0]).y;
                    for (const auto& p : f.parents) EXPECT_FLOAT_EQ(layout.SlotPosition(p).y, row) << which;
                    for (const auto& c : f.children) EXPECT_FLOAT_EQ(layout.SlotPosition(c).y, row - 4) << which;
                }
                const auto& ids = layout.SlotIds();
                for (size_t i = 0; i < ids.size(); ++i)
                    for (size_t j = i + 1; j < ids.size(); ++j) {
                        const Vec3 a = layout.SlotPosition(ids[i]), b = layout.SlotPosition(ids[j]);
                        // Two persons collide when they are on the same row and less than 1.23
                        // apart. Rows are 4 apart, so a height difference under 0.5 means the same
                        // row, and partners at 2.3 are well clear of the limit.
                        EXPECT_FALSE(std::fabs(a.y - b.y) < 0.5f && std::fabs(a.x - b.x) < 1.23f)
                            << which << ": " << ids[i] << " and " << ids[j];
                    }
            }
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
