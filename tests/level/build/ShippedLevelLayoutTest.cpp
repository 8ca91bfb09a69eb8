#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Log.h"
#include "engine/Random.h"
#include "level/board/PersonSlot.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/ShippedConfigFixture.h"

using namespace kinloom;

namespace {

constexpr float kSlotWidth = 1.23f;

class ShippedLevelLayoutTest : public leveltest::ShippedConfigTest {};

// Slots of one row that stand closer than a slot's width, as the scene shows them.
std::string OverlappingSlots(const Level& level) {
    std::map<long, std::vector<std::pair<float, std::string>>> rows;
    for (const auto& ref : level.PersonSlots())
        if (const PersonSlot* slot = ref.Get()) {
            const engine::Vec3 at = slot->GetTransform().GetPosition();
            rows[std::lround(at.y)].emplace_back(at.x, slot->GetSceneObject().GetName());
        }
    std::string found;
    for (auto& [y, row] : rows) {
        std::sort(row.begin(), row.end());
        for (size_t i = 1; i < row.size(); ++i)
            if (row[i].first - row[i - 1].first < kSlotWidth) found += row[i - 1].second + "/" + row[i].second + " ";
    }
    return found;
}

// Every main level, built by the level source with and without the space removal: no card slot stands over
// another, each level is named by its number, and no two levels share a clue translation id.
TEST_F(ShippedLevelLayoutTest, MainLevelsHaveNoOverlappingSlotsAndTheirOwnTranslationIds) {
    ASSERT_TRUE(DataEditor::Configs::GenerativeLevel);
    const auto levels = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    ASSERT_GE(levels.size(), 100u);
    engine::Engine::Current().SeedRandom(3);
    auto& builder = Create("LevelBuilder").AddComponent<LevelBuilder>();
    auto& manager = Create("Gameplay").AddComponent<LevelGeneratorManager>();
    manager.SetOverrideLevelList();
    engine::Log::SetConsoleEnabled(false);
    for (bool compact : {false, true}) {
        builder.removeUselessSpaceInLines = compact;
        std::map<std::string, std::string> owners;
        for (const auto& record : levels) {
            const std::string which = fmt::format("{} (compact {})", record->GetId(), compact);
            ASSERT_TRUE(manager.GenerateLevel(record->LevelNumber)) << which;
            const Level* level = manager.generatedLevel->GetComponent<Level>();
            ASSERT_NE(level, nullptr) << which;
            EXPECT_EQ(level->GetSceneObject().GetName(), fmt::format("Easy{:02}", record->LevelNumber)) << which;
            EXPECT_EQ(OverlappingSlots(*level), "") << which;
            for (const auto& sublevel : level->Sublevels())
                for (const auto& hint : sublevel->Hints()) {
                    const std::string id = hint->L10NId().value_or("");
                    ASSERT_FALSE(id.empty()) << which;
                    // A clue made from a template shares its template's key with every level that uses it.
                    if (id.starts_with("clue.")) continue;
                    auto [it, added] = owners.emplace(id, record->GetId());
                    EXPECT_TRUE(added) << id << " of " << which << " is also used by " << it->second;
                }
        }
    }
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
