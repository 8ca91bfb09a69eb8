#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/config/DataEditor.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/model/Level.h"
#include "level/generator/PlayLevel.h"
#include "level/ShippedConfigFixture.h"

using namespace kinloom;

class ShippedLevelsTest : public leveltest::ShippedConfigTest {};

// Every main level is a level text the level source builds at level start, and a player who puts every card
// on its own slot wins it.
TEST_F(ShippedLevelsTest, EveryMainLevelBuildsAndIsWonCardByCard) {
    ASSERT_TRUE(DataEditor::Configs::GenerativeLevel);
    const auto levels = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    ASSERT_GE(levels.size(), 100u);
    engine::Engine::Current().SeedRandom(11);
    Create("LevelBuilder").AddComponent<LevelBuilder>();
    auto& manager = Create("Gameplay").AddComponent<LevelGeneratorManager>();
    manager.SetOverrideLevelList();
    size_t firstSize = 0, lastSize = 0, sublevelsBefore = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& record = *levels[i];
        const int number = static_cast<int>(i) + 1;
        ASSERT_EQ(record.LevelNumber, number);
        EXPECT_GT(record.LevelDuration, 0) << record.GetId();
        ASSERT_TRUE(manager.IsLevelOverride(number)) << record.GetId();

        auto data = ParseLevelRecord(record.JsonData, record.GetId());
        ASSERT_TRUE(data) << record.GetId();
        const auto problems = CheckGeneratedLevel(*data, true);
        EXPECT_TRUE(problems.empty()) << record.GetId() << ": " << problems.front();
        EXPECT_GE(data->sublevels.size(), sublevelsBefore) << record.GetId();
        sublevelsBefore = data->sublevels.size();
        (i == 0 ? firstSize : lastSize) = PersonCount(*data);

        ASSERT_TRUE(manager.GenerateLevel(number)) << record.GetId();
        Level* level = manager.generatedLevel->GetComponent<Level>();
        ASSERT_NE(level, nullptr) << record.GetId();
        testsupport::PlayToWin(*level, record.GetId());
    }
    EXPECT_GE(lastSize, firstSize * 5) << "the road grows";
}
