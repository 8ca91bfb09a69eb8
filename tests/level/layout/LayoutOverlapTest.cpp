#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/layout/FamilyTreeLayout.h"
#include "level/layout/SampleTree.h"

using namespace kinloom;
using engine::Vec3;

namespace {

constexpr float P = 2.3f;
// The inner size of a person slot: two slots of one row closer than this draw over each other.
constexpr float kSlotWidth = 1.23f;

std::vector<std::string> Overlaps(const FamilyTreeLayout& layout) {
    std::vector<std::string> found;
    const auto& ids = layout.SlotIds();
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j) {
            const Vec3 a = layout.SlotPosition(ids[i]), b = layout.SlotPosition(ids[j]);
            if (std::fabs(a.y - b.y) < 0.5f && std::fabs(a.x - b.x) < kSlotWidth)
                found.push_back(fmt::format("{} at {:.2f} and {} at {:.2f}", ids[i], a.x, ids[j], b.x));
        }
    return found;
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : "; ") + item;
    return text;
}

// The measured rules' picture, before any overlap is mended.
bool DrawByTheRules(FamilyTreeLayout& layout) {
    layout.ManageGenerationIndexes();
    layout.ManageFamilyGenerationList();
    if (!layout.ManageExecutionOrder()) return false;
    layout.ManagePersonEdgeIds();
    layout.ManageFamilyEdges(engine::Engine::Current().GetRandom());
    layout.DrawFamilies();
    return true;
}

class LayoutOverlapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Current().SeedRandom(1);
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }
    engine::Engine engine_;
};

// M2, a first child, is married twice. His heavier family (two children) stands on his left, the other on his
// right with an only child F5 whose husband M5 stands on her left, facing M6, the last child on the left.
const std::vector<TreeFamilyRecord> kMarriedTwice = {
    {"family_1", {"M1", "F1"}, {"M2", "M3", "F4"}},
    {"family_2", {"M2", "F2"}, {"F5"}},
    {"family_3", {"M2", "F3"}, {"F6", "M6"}},
    {"family_4", {"F4", "M4"}, {}},
    {"family_5", {"F5", "M5"}, {}},
};

TEST_F(LayoutOverlapTest, FacingFamiliesOfAPersonMarriedTwiceArePushedApartAndNothingElseMoves) {
    // The measured rules alone put M6 and M5 over each other.
    FamilyTreeLayout rules(kMarriedTwice);
    ASSERT_TRUE(DrawByTheRules(rules));
    ASSERT_LT(std::fabs(rules.SlotPosition("M5").x - rules.SlotPosition("M6").x), kSlotWidth);

    engine::Engine::Current().SeedRandom(1);
    FamilyTreeLayout layout(kMarriedTwice);
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    EXPECT_EQ(Join(Overlaps(layout)), "");
    EXPECT_NEAR(layout.SlotPosition("M5").x - layout.SlotPosition("M6").x, P, 1e-4f);
    // The left family moves away as a whole; every other slot keeps the place the rules gave it.
    const float shift = layout.SlotPosition("F3").x - rules.SlotPosition("F3").x;
    EXPECT_LT(shift, 0);
    for (const std::string id : {"F3", "F6", "M6"})
        EXPECT_NEAR(layout.SlotPosition(id).x - rules.SlotPosition(id).x, shift, 1e-4f) << id;
    for (const std::string id : {"M1", "F1", "M2", "M3", "F4", "M4", "F2", "F5", "M5"}) {
        EXPECT_FLOAT_EQ(layout.SlotPosition(id).x, rules.SlotPosition(id).x) << id;
        EXPECT_FLOAT_EQ(layout.SlotPosition(id).y, rules.SlotPosition(id).y) << id;
    }
    // The family's lines follow: a parent line still starts next to F3, and the children row spans F6 to M6.
    const auto& lines = layout.Families()[layout.FamilyIndex("family_3")].lines;
    auto hasLine = [&](float left, std::optional<float> right, float y) {
        for (const auto& line : lines)
            if (std::fabs(line.center.y - y) < 1e-4f && std::fabs(line.center.x - line.size.x / 2 - left) < 1e-4f &&
                (!right || std::fabs(line.center.x + line.size.x / 2 - *right) < 1e-4f))
                return true;
        return false;
    };
    const float t = 0.075f;
    const Vec3 f3 = layout.SlotPosition("F3");
    EXPECT_TRUE(hasLine(f3.x + 0.5f - t / 2, std::nullopt, f3.y));
    const Vec3 f6 = layout.SlotPosition("F6"), m6 = layout.SlotPosition("M6");
    EXPECT_TRUE(hasLine(f6.x - t / 2, m6.x + t / 2, f6.y + 1));
}

TEST_F(LayoutOverlapTest, ATreeWithoutOverlapsIsDrawnExactlyAsTheRulesMeasureIt) {
    const std::vector<TreeFamilyRecord> families = {{"family_1", {"M1", "F1"}, {"M2", "F2"}},
                                                    {"family_2", {"M2", "F3"}, {"F4", "M4"}}};
    FamilyTreeLayout rules(families);
    ASSERT_TRUE(DrawByTheRules(rules));
    ASSERT_EQ(rules.CountOverlappingSlots(), 0);
    engine::Engine::Current().SeedRandom(1);
    FamilyTreeLayout layout(families);
    ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
    for (const auto& id : layout.SlotIds()) {
        EXPECT_EQ(layout.SlotPosition(id).x, rules.SlotPosition(id).x) << id;
        EXPECT_EQ(layout.SlotPosition(id).y, rules.SlotPosition(id).y) << id;
    }
    for (const auto& c : layout.Families()) EXPECT_TRUE(c.childShifts.empty() && c.parentShifts.empty()) << c.id;
}

// Generated trees of many sizes and seeds, with and without the space removal: no two slots of one row
// overlap, and every family still stands on its rows.
TEST_F(LayoutOverlapTest, GeneratedTreesOfManySizesHaveNoOverlappingSlots) {
    for (bool compact : {false, true})
        for (int persons : {5, 12, 18, 30, 50, 80, 120, 160, 200})
            for (uint64_t seed = 1; seed <= 10; ++seed) {
                engine::Engine::Current().SeedRandom(seed);
                TreeLayoutSettings settings;
                settings.removeUselessSpaceInLines = compact;
                const auto families = MakeSampleFamilies(persons, seed);
                FamilyTreeLayout layout(families, settings);
                const std::string which = fmt::format("{} persons, seed {}, compact {}", persons, seed, compact);
                ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok) << which;
                EXPECT_EQ(Join(Overlaps(layout)), "") << which;
                EXPECT_EQ(layout.CountOverlappingSlots(), 0) << which;
                for (const auto& f : families) {
                    const float row = layout.SlotPosition(f.parents[0]).y;
                    for (const auto& p : f.parents) EXPECT_FLOAT_EQ(layout.SlotPosition(p).y, row) << which;
                    for (const auto& c : f.children) EXPECT_FLOAT_EQ(layout.SlotPosition(c).y, row - 4) << which;
                }
            }
}

}  // namespace

namespace {

// F3 marries F7 in a later part of the tree, and only then do F7's parents M3 and F9 come in: a family met
// through its child, and a second row on the oldest generation, where M3 has a second wife F12.
TEST_F(LayoutOverlapTest, AFamilyMetOnlyThroughItsChildStandsAboveItAndLeavesItWithItsCouple) {
    const std::vector<TreeFamilyRecord> families = {
        {"family_1", {"F1", "F2"}, {"F3"}},
        {"family_2", {"F4", "F3"}, {"F5", "F6"}},
        {"family_3", {"F7", "F3"}, {"F8"}},
        {"family_4", {"M3", "F9"}, {"M4", "M6", "F7"}},
        {"family_5", {"M3", "F12"}, {}},
    };
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::Engine::Current().SeedRandom(seed);
        FamilyTreeLayout layout(families);
        ASSERT_TRUE(layout.Run(engine::Engine::Current().GetRandom()).ok);
        EXPECT_EQ(Join(Overlaps(layout)), "") << seed;
        const Vec3 f3 = layout.SlotPosition("F3"), f7 = layout.SlotPosition("F7");
        // F7 stays beside F3 on their row and below her own parents.
        EXPECT_FLOAT_EQ(f7.y, f3.y) << seed;
        EXPECT_NEAR(std::fabs(f7.x - f3.x), P, 1e-3f) << seed;
        EXPECT_FLOAT_EQ(layout.SlotPosition("M3").y, f7.y + 4) << seed;
        EXPECT_FLOAT_EQ(layout.SlotPosition("F9").y, f7.y + 4) << seed;
        // The first couple stands a spouse gap apart, and M3's wives on either side of him.
        EXPECT_NEAR(std::fabs(layout.SlotPosition("F1").x - layout.SlotPosition("F2").x), P, 1e-3f) << seed;
        EXPECT_LT((layout.SlotPosition("F9").x - layout.SlotPosition("M3").x) *
                      (layout.SlotPosition("F12").x - layout.SlotPosition("M3").x), 0) << seed;
        // The children row of F7's family reaches her.
        bool reached = false;
        for (const auto& line : layout.Families()[layout.FamilyIndex("family_4")].lines)
            if (std::fabs(line.center.y - (f7.y + 1)) < 1e-4f && line.center.x - line.size.x / 2 <= f7.x + 1e-3f &&
                line.center.x + line.size.x / 2 >= f7.x - 1e-3f)
                reached = true;
        EXPECT_TRUE(reached) << seed;
    }
}

}  // namespace
