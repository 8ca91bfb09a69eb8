// The layout keeps its pictures: every tree of the fixture (each shipped main level, generator trees of
// several sizes and sample trees, each with and without the space removal) is laid out and must put every
// slot exactly where the fixture says, to the bit, and draw the same lines. The fixture holds the trees
// themselves, so regenerated levels or a changed generator do not move the reference.
//
// To write the fixture again from the present code (only when a change of picture is meant):
//   test_level_layout --gtest_also_run_disabled_tests --gtest_filter='*WriteFixture'
#include <gtest/gtest.h>

#include <bit>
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

struct Drawn {
    // Slot id and position, in the layout's slot order.
    std::vector<std::pair<std::string, engine::Vec3>> slots;
    // Every family's parents as drawn (the anchor first) and lines, folded into one number.
    uint64_t lines = 0;
};

uint64_t Fold(uint64_t hash, uint32_t value) {
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((value >> (8 * i)) & 0xffu)) * 1099511628211ull;
    return hash;
}

uint64_t Fold(uint64_t hash, const std::string& text) {
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return Fold(hash, 0u);
}

Drawn LayOut(const LayoutCase& c) {
    TreeLayoutSettings settings;
    settings.removeUselessSpaceInLines = c.compact;
    FamilyTreeLayout layout(c.families, settings);
    engine::Random random(c.seed);
    Drawn drawn;
    if (!layout.Run(random).ok) return drawn;
    for (const auto& id : layout.SlotIds()) drawn.slots.emplace_back(id, layout.SlotPosition(id));
    uint64_t hash = 14695981039346656037ull;
    for (const auto& connector : layout.Families()) {
        hash = Fold(Fold(hash, layout.SlotId(connector.fixSlot)), layout.SlotId(connector.dynamicSlot));
        for (const auto& line : connector.lines)
            for (float v : {line.center.x, line.center.y, line.center.z, line.size.x, line.size.y})
                hash = Fold(hash, std::bit_cast<uint32_t>(v));
        hash = Fold(hash, 0xffffffffu);
    }
    drawn.lines = hash;
    return drawn;
}

// One case: "case NAME SEED COMPACT LINES", one "family ID PARENT... | CHILD..." per family, then
// "slot ID X Y Z" per slot (floats as the hexadecimal of their bits), then "end".
void Write(std::ostream& out, const LayoutCase& c, const Drawn& drawn) {
    out << "case " << c.name << ' ' << c.seed << ' ' << c.compact << ' ' << std::hex << drawn.lines << std::dec << '\n';
    for (const auto& f : c.families) {
        out << "family " << f.id;
        for (const auto& p : f.parents) out << ' ' << p;
        out << " |";
        for (const auto& child : f.children) out << ' ' << child;
        out << '\n';
    }
    for (const auto& [id, at] : drawn.slots) {
        out << "slot " << id << std::hex;
        for (float v : {at.x, at.y, at.z}) out << ' ' << std::bit_cast<uint32_t>(v);
        out << std::dec << '\n';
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
            words >> e.input.name >> e.input.seed >> e.input.compact >> std::hex >> e.drawn.lines;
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
            cases.back().drawn.slots.emplace_back(
                id, engine::Vec3{std::bit_cast<float>(bits[0]), std::bit_cast<float>(bits[1]), std::bit_cast<float>(bits[2])});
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

TEST_F(LayoutPositionsTest, EveryTreeOfTheFixtureIsLaidOutAsBefore) {
    std::ifstream in(kFixture);
    ASSERT_TRUE(in) << kFixture;
    const auto cases = Read(in);
    ASSERT_GE(cases.size(), 240u);
    for (const auto& expected : cases) {
        const std::string& which = expected.input.name + (expected.input.compact ? " (compact)" : "");
        const Drawn drawn = LayOut(expected.input);
        ASSERT_EQ(drawn.slots.size(), expected.drawn.slots.size()) << which;
        for (size_t i = 0; i < drawn.slots.size(); ++i) {
            const auto& [id, at] = drawn.slots[i];
            const auto& [wantedId, wanted] = expected.drawn.slots[i];
            ASSERT_EQ(id, wantedId) << which;
            EXPECT_TRUE(at.x == wanted.x && at.y == wanted.y && at.z == wanted.z)
                << which << ": " << id << " at " << at.x << ", " << at.y << " instead of " << wanted.x << ", " << wanted.y;
        }
        EXPECT_EQ(drawn.lines, expected.drawn.lines) << which << ": the lines differ";
    }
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
