#include <gtest/gtest.h>

#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/generator/LevelGeneratorManager.h"
#include "sdk/liveops/ConfigService.h"
#include "support/EngineFixture.h"

using namespace kinloom;

class ShippedLevelsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        DataEditor::Reset();
        DataEditor::Init();
        sdk::liveops::ConfigService::Instance().Start();
    }
    void TearDown() override {
        DataEditor::Reset();
        EngineFixture::TearDown();
    }
};

// Every main level is a level text the level source builds at level start, sound enough to be played.
TEST_F(ShippedLevelsTest, TheMainLevelsAreSoundLevelTextsThatGrow) {
    ASSERT_TRUE(DataEditor::Configs::GenerativeLevel);
    const auto levels = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    ASSERT_GE(levels.size(), 100u);
    auto& manager = engine::SceneObject::Create("Gameplay").AddComponent<LevelGeneratorManager>();
    manager.SetOverrideLevelList();
    size_t firstSize = 0, lastSize = 0, sublevelsBefore = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& record = *levels[i];
        const int number = static_cast<int>(i) + 1;
        ASSERT_EQ(record.LevelNumber, number);
        EXPECT_FALSE(record.DynamicLevel.Get()) << record.GetId();
        EXPECT_TRUE(manager.IsLevelOverride(number)) << record.GetId();
        EXPECT_GT(record.LevelDuration, 0) << record.GetId();
        auto level = ParseLevelRecord(record.JsonData, record.GetId());
        ASSERT_TRUE(level) << record.GetId();
        EXPECT_TRUE(level->personData.empty()) << record.GetId();
        const auto problems = CheckGeneratedLevel(*level, true);
        EXPECT_TRUE(problems.empty()) << record.GetId() << ": " << problems.front();
        EXPECT_GE(level->sublevels.size(), sublevelsBefore) << record.GetId();
        sublevelsBefore = level->sublevels.size();
        (i == 0 ? firstSize : lastSize) = kinloom::PersonCount(*level);
    }
    EXPECT_GE(lastSize, firstSize * 5) << "the road grows";
}
