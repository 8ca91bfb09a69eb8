/*
 * Checks the list of daily-challenge levels from two sides: the shipped list must name levels that
 * exist, and a made-up list shows which entries parsing drops.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "features/challenges/DailyChallengeLevelList.h"
#include "support/FileText.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

class DailyChallengeLevelListTest : public testsupport::GameEngineFixture {};

TEST_F(DailyChallengeLevelListTest, EveryShippedEntryNamesAShippedLevelRecordWithItsAsset) {
    engine::Json config =
        engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    std::set<std::string> records;
    for (const auto& level : config["models"]["Levels"]) records.insert(level["id"].get<std::string>());
    const auto& levels = DailyChallengeLevelList::Shipped().Levels;
    // An empty list would pass the loop below without a single check, so the test stops here.
    ASSERT_FALSE(levels.empty()) << "every date needs a level";
    for (const std::string& key : levels) {
        EXPECT_TRUE(records.count(key)) << key << " has no level record";
        EXPECT_TRUE(engine::Assets::Current().Contains(key)) << key << " has no level asset";
    }
}

TEST_F(DailyChallengeLevelListTest, EntriesThatAreNoLevelKeysAreLeftOutWithALog) {
    engine::LogCapture log;
    // Three entries go, with one error each: the number 4, the empty string and story_1, which is
    // a string but no level key. The other two keep their order.
    auto list = DailyChallengeLevelList::Parse(R"({"Levels":["level_3", 4, "", "story_1", "level_12"]})", "test");
    EXPECT_EQ(list.Levels, (std::vector<std::string>{"level_3", "level_12"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    // An array in place of the object gives an empty list.
    EXPECT_TRUE(DailyChallengeLevelList::Parse("[]", "test").Levels.empty());
}

}  // namespace
