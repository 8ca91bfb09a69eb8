// The layout keeps its pictures: every tree of the fixture (each shipped main level, generator trees of
// several sizes and sample trees, each with and without the space removal) is laid out and must put every
// slot where the fixture says and draw the same lines, each coordinate within a thousandth of a unit or, far
// from the origin, within a few dozen float steps: a sum taken in another order may move the last bits of a
// float, nothing more. The fixture holds the trees
// themselves, so regenerated levels or a changed generator do not move the reference.
//
// To write the fixture again from the present code (only when a change of picture is meant):
//   test_level_layout --gtest_also_run_disabled_tests --gtest_filter='*WriteFixture'
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/config/DataEditor.h"
#include "level/build/FamilyTree.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/generator/LevelOfSize.h"
#include "level/layout/FamilyTreeLayout.h"
#include "level/layout/SampleTree.h"
#include "level/ShippedConfigFixture.h"

using namespace kinloom;

namespace {

const std::filesystem::path kFixture = std::filesystem::path(__FILE__).parent_path() / "layout_positions.txt";

struct LayoutCase {
    std::string name;
    uint64_t seed = 0;
    bool compact = false;
    std::vector<TreeFamilyRecord> families;
};

// World units; far below any gap the drawing makes (the smallest is a line's thickness, 0.075).
constexpr float kTolerance = 1e-3f;
// Far from the origin a thousandth is only a few float steps, so there the last bits may move by this many.
constexpr float kFloatSteps = 32.0f;

// The room a coordinate has: a thousandth, or the last bits of a float of the wanted size if that is more.
float RoomAround(float wanted) {
    const float a = std::fabs(wanted);
    return std::max(kTolerance, kFloatSteps * (std::nextafter(a, INFINITY) - a));
}

bool Near(float got, float wanted) { return std::fabs(got - wanted) <= RoomAround(wanted); }

struct DrawnFamily {
    // The parents as drawn, the anchor first ("-" for none), and the lines in drawing order.
    std::string anchor, second;
    std::vector<TreeLineSegment> lines;
};

struct Drawn {
    // Slot id and position, in the layout's slot order.
    std::vector<std::pair<std::string, engine::Vec3>> slots;
    std::vector<DrawnFamily> families;
};

bool Near(engine::Vec3 got, engine::Vec3 wanted) { return Near(got.x, wanted.x) && Near(got.y, wanted.y) && Near(got.z, wanted.z); }

bool Near(const TreeLineSegment& got, const TreeLineSegment& wanted) {
    return Near(got.center, wanted.center) && Near(got.size.x, wanted.size.x) && Near(got.size.y, wanted.size.y);
}

std::string IdOrDash(const std::string& id) { return id.empty() ? "-" : id; }

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
float FromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

Drawn LayOut(const LayoutCase& c) {
    TreeLayoutSettings settings;
    settings.removeUselessSpaceInLines = c.compact;
    FamilyTreeLayout layout(c.families, settings);
    engine::Random random(c.seed);
    Drawn drawn;
    if (!layout.Run(random).ok) return drawn;
    for (const auto& id : layout.SlotIds()) drawn.slots.emplace_back(id, layout.SlotPosition(id));
    for (const auto& family : layout.Families())
        drawn.families.push_back({IdOrDash(layout.SlotId(family.fixSlot)), IdOrDash(layout.SlotId(family.dynamicSlot)), family.lines});
    return drawn;
}

// One case: "case NAME SEED COMPACT", one "family ID PARENT... | CHILD..." per family, then "slot ID X Y Z"
// per slot, then per family "drawn ANCHOR SECOND" and a "line X Y Z WIDTH HEIGHT" per line, then "end".
// Floats are written as the hexadecimal of their bits, so the reference is exact.
void Write(std::ostream& out, const LayoutCase& c, const Drawn& drawn) {
    out << "case " << c.name << ' ' << c.seed << ' ' << c.compact << '\n';
    for (const auto& f : c.families) {
        out << "family " << f.id;
        for (const auto& p : f.parents) out << ' ' << p;
        out << " |";
        for (const auto& child : f.children) out << ' ' << child;
        out << '\n';
    }
    for (const auto& [id, at] : drawn.slots) {
        out << "slot " << id << std::hex;
        for (float v : {at.x, at.y, at.z}) out << ' ' << Bits(v);
        out << std::dec << '\n';
    }
    for (const auto& family : drawn.families) {
        out << "drawn " << family.anchor << ' ' << family.second << '\n';
        for (const auto& line : family.lines) {
            out << "line" << std::hex;
            for (float v : {line.center.x, line.center.y, line.center.z, line.size.x, line.size.y}) out << ' ' << Bits(v);
            out << std::dec << '\n';
        }
    }
    out << "end\n";
}

struct Expected {
    LayoutCase input;
    Drawn drawn;
};

std::vector<Expected> Read(std::istream& in) {
    std::vector<Expected> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "case") {
            Expected e;
            words >> e.input.name >> e.input.seed >> e.input.compact;
            cases.push_back(std::move(e));
        } else if (kind == "family" && !cases.empty()) {
            TreeFamilyRecord f;
            words >> f.id;
            bool children = false;
            for (std::string id; words >> id;) {
                if (id == "|")
                    children = true;
                else
                    (children ? f.children : f.parents).push_back(id);
            }
            cases.back().input.families.push_back(std::move(f));
        } else if (kind == "slot" && !cases.empty()) {
            std::string id;
            uint32_t bits[3] = {};
            words >> id >> std::hex >> bits[0] >> bits[1] >> bits[2];
            cases.back().drawn.slots.emplace_back(id, engine::Vec3{FromBits(bits[0]), FromBits(bits[1]), FromBits(bits[2])});
        } else if (kind == "drawn" && !cases.empty()) {
            DrawnFamily family;
            words >> family.anchor >> family.second;
            cases.back().drawn.families.push_back(std::move(family));
        } else if (kind == "line" && !cases.empty() && !cases.back().drawn.families.empty()) {
            uint32_t bits[5] = {};
            words >> std::hex >> bits[0] >> bits[1] >> bits[2] >> bits[3] >> bits[4];
            cases.back().drawn.families.back().lines.push_back(
                {{FromBits(bits[0]), FromBits(bits[1]), FromBits(bits[2])}, {FromBits(bits[3]), FromBits(bits[4])}});
        }
    }
    return cases;
}

class LayoutPositionsTest : public leveltest::ShippedConfigTest {
protected:
    void SetUp() override {
        ShippedConfigTest::SetUp();
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        ShippedConfigTest::TearDown();
    }
};

// Every slot and line of `drawn` that stands further than the tolerance from `expected`, one text each; the
// layout's slot and family order must match too.
std::vector<std::string> Differences(const Expected& expected, const Drawn& drawn) {
    std::vector<std::string> out;
    const std::string which = expected.input.name + (expected.input.compact ? " (compact)" : "");
    auto at = [](engine::Vec3 v) { return std::to_string(v.x) + ", " + std::to_string(v.y); };
    if (drawn.slots.size() != expected.drawn.slots.size()) return {which + ": another number of slots"};
    for (size_t i = 0; i < drawn.slots.size(); ++i) {
        const auto& [id, got] = drawn.slots[i];
        const auto& [wantedId, wanted] = expected.drawn.slots[i];
        if (id != wantedId)
            out.push_back(which + ": slot " + id + " where " + wantedId + " was");
        else if (!Near(got, wanted))
            out.push_back(which + ": " + id + " at " + at(got) + " instead of " + at(wanted));
    }
    if (drawn.families.size() != expected.drawn.families.size()) return {which + ": another number of families"};
    for (size_t f = 0; f < drawn.families.size(); ++f) {
        const DrawnFamily& got = drawn.families[f];
        const DrawnFamily& wanted = expected.drawn.families[f];
        const std::string family = which + ", family " + expected.input.families[f].id;
        if (got.anchor != wanted.anchor || got.second != wanted.second)
            out.push_back(family + ": parents drawn as " + got.anchor + " " + got.second);
        if (got.lines.size() != wanted.lines.size()) {
            out.push_back(family + ": another number of lines");
            continue;
        }
        for (size_t l = 0; l < got.lines.size(); ++l)
            if (!Near(got.lines[l], wanted.lines[l]))
                out.push_back(family + ": line " + std::to_string(l) + " at " + at(got.lines[l].center) + " instead of " +
                              at(wanted.lines[l].center));
    }
    return out;
}

std::vector<Expected> ReadFixture() {
    std::ifstream in(kFixture);
    return in ? Read(in) : std::vector<Expected>{};
}

TEST_F(LayoutPositionsTest, EveryTreeOfTheFixtureIsLaidOutAsBefore) {
    const auto cases = ReadFixture();
    ASSERT_GE(cases.size(), 380u) << kFixture;
    for (const auto& expected : cases)
        for (const std::string& difference : Differences(expected, LayOut(expected.input))) ADD_FAILURE() << difference;
}

// The comparison itself: a slot or line moved by more than the tolerance is reported, one moved by less is
// not, far from the origin the room is counted in float steps, and a slot that changed its place in the
// order is never taken for another.
TEST_F(LayoutPositionsTest, TheComparisonTellsAMoveBeyondTheTolerance) {
    const auto cases = ReadFixture();
    ASSERT_FALSE(cases.empty()) << kFixture;
    const Expected& expected = *std::find_if(cases.begin(), cases.end(), [](const Expected& e) { return e.drawn.slots.size() > 2; });
    const Drawn drawn = LayOut(expected.input);
    ASSERT_TRUE(Differences(expected, drawn).empty());
    // At 8192 a float step is 2^-10, so a thousandth is about one step and 32 steps are 1/32 of a unit.
    constexpr float kFar = 8192.0f;
    constexpr float kStep = 1.0f / 1024.0f;
    struct Case {
        const char* what;
        float by;
        bool line;
        bool far;
        bool reported;
    };
    for (const Case& c : {Case{"slot, within", 0.9f * kTolerance, false, false, false}, Case{"slot, beyond", 1.5f * kTolerance, false, false, true},
                          Case{"line, within", 0.9f * kTolerance, true, false, false}, Case{"line, beyond", 1.5f * kTolerance, true, false, true},
                          Case{"far slot, 30 steps", 30 * kStep, false, true, false}, Case{"far slot, 34 steps", 34 * kStep, false, true, true},
                          Case{"far slot, 30 steps inwards", -30 * kStep, false, true, false},
                          Case{"far line, 34 steps", 34 * kStep, true, true, true}}) {
        Expected wanted = expected;
        Drawn moved = drawn;
        float& at = c.line ? moved.families.front().lines.back().center.x : moved.slots[1].second.x;
        if (c.far) {
            (c.line ? wanted.drawn.families.front().lines.back().center.x : wanted.drawn.slots[1].second.x) = kFar;
            at = kFar;
        }
        at += c.by;
        EXPECT_EQ(Differences(wanted, moved).size(), c.reported ? 1u : 0u) << c.what;
    }
    Drawn swapped = drawn;
    std::swap(swapped.slots[0].first, swapped.slots[1].first);
    EXPECT_FALSE(Differences(expected, swapped).empty());
}

// Writes the fixture from the present layout.
TEST_F(LayoutPositionsTest, DISABLED_WriteFixture) {
    std::vector<LayoutCase> cases;
    ASSERT_TRUE(DataEditor::Configs::GenerativeLevel);
    uint64_t seed = 1;
    for (const auto& record : DataEditor::Configs::GenerativeLevel->LevelList.Get()) {
        auto data = ParseLevelRecord(record->JsonData, record->GetId());
        ASSERT_TRUE(data) << record->GetId();
        for (bool compact : {false, true}) cases.push_back({record->GetId(), seed, compact, FamilyTree::FamiliesOf(*data)});
        ++seed;
    }
    DynamicLevelGenerator generator;
    engine::Random random(5);
    for (int size : {10, 25, 50, 100, 0})
        for (int i = 0; i < 3; ++i) {
            const LevelData level = size ? GenerateLevelOfAbout(generator, size, random) : GenerateLargestLevel(generator, random);
            const std::string name = "generated_" + (size ? std::to_string(size) : std::string("largest")) + "_" + std::to_string(i);
            for (bool compact : {false, true}) cases.push_back({name, seed, compact, FamilyTree::FamiliesOf(level)});
            ++seed;
        }
    // The trees the layout benchmarks time: eight per size, one stream per size.
    for (int size : {10, 25, 50, 75, 100, 125, 0}) {
        DynamicLevelGenerator sized;
        engine::Random trees(17u + static_cast<uint64_t>(size));
        for (int i = 0; i < 8; ++i) {
            const LevelData level = size ? GenerateLevelOfAbout(sized, size, trees) : GenerateLargestLevel(sized, trees);
            const std::string name = "bench_" + (size ? std::to_string(size) : std::string("largest")) + "_" + std::to_string(i);
            for (bool compact : {false, true}) cases.push_back({name, seed, compact, FamilyTree::FamiliesOf(level)});
            ++seed;
        }
    }
    for (int size : {10, 50, 200}) {
        for (bool compact : {false, true})
            cases.push_back({"sample_" + std::to_string(size), seed, compact, MakeSampleFamilies(size, 11)});
        ++seed;
    }
    std::ofstream out(kFixture);
    ASSERT_TRUE(out) << kFixture;
    for (const auto& c : cases) {
        const Drawn drawn = LayOut(c);
        ASSERT_FALSE(drawn.slots.empty()) << c.name << " was refused";
        Write(out, c, drawn);
    }
}

}  // namespace
