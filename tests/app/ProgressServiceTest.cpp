/*
 * Checks how a level number is stored, migrated, announced and synchronised, and which record,
 * offers and rewards it leads to. The number lives in the preference PrefKey_LevelLinear and in
 * the cloud section under the same key; setting it sends a LevelIncreasedSignal over the bus,
 * where the fixture collects it. The level configuration is static and shared by the service
 * objects, so tests set it without rebuilding progress. Small configurations built by Config and
 * Economy drive the table tests, while the last three tests run against the shipped data, the
 * final one side by side with GameProgressManager.
 */
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "app/ProgressService.h"
#include "app/signals/LevelIncreasedSignal.h"
#include "engine/Assets.h"
#include "engine/MessageBus.h"
#include "engine/Prefab.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/config/ModelReference.h"
#include "game/GameFixture.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/modes/CoupleLevel.h"
#include "level/model/Level.h"
#include "support/FileText.h"

using namespace kinloom;
using engine::LogCapture;
using Node = ProgressNodeType;

namespace {

// Gives the preferences of the current run. Tests that must know what was saved build a second
// engine::Prefs on the same file, which reads it from disk.
engine::Prefs& Prefs() { return engine::Prefs::Current(); }

SimpleProgressLevelData Record(const std::string& key, Node node = Node::Normal) {
    SimpleProgressLevelData d;
    d.NodeType = node;
    d.LevelKey = key;
    return d;
}

// f first-time records "f1".., c repeat records "c0"..; the challenge schedule from 10 every 5 levels.
GameLevelConfig Config(int f, int c) {
    // Config(5, 8) gives f1 to f5 and c0 to c7: a first-time key carries its level number, a
    // repeat key its index in the list. The challenge levels are then 10, 15, 20 and so on.
    GameLevelConfig config;
    for (int i = 1; i <= f; ++i) config.LevelDatas.FtueLevels.push_back(Record("f" + std::to_string(i)));
    for (int i = 0; i < c; ++i) config.LevelDatas.Levels.push_back(Record("c" + std::to_string(i)));
    config.ChallengeStartLevelNumber = 10;
    config.ChallengeRepeatLevelInterval = 5;
    return config;
}

// Level coins, an override of level 7 and the hammer list of a configuration of its own.
std::string Economy(int levelCoins, const std::string& hammers) {
    // The hammers text is spliced into the General object as it stands, so it brings its own
    // leading comma; an empty text leaves the field out. Level 7 is overridden with five coins and
    // one hint.
    return R"({"models": {
        "SimpleGameItem": [{"id": "c5", "Type": 1, "Count": 5}, {"id": "hint1", "Type": 3, "Count": 1}],
        "LevelRewardOverride": [{"id": "o7", "Level": 7, "SpecialReward": true, "Rewards": ["c5", "hint1"]}],
        "General": [{"id": "general", "StaticLevelCoinReward": )" +
           std::to_string(levelCoins) + R"(, "HardLevelCoinReward": 25, "LevelRewardOverrides": ["o7"])" + hammers +
           "}]}}";
}

}  // namespace

class ProgressServiceTest : public GameTest {
protected:
    ProgressServiceTest()
        : announced(engine::MessageBus::Current().Subscribe<LevelIncreasedSignal>(
              [this](const LevelIncreasedSignal& s) { levels.push_back(s.Level); })) {}

    ProgressService progress{engine::MessageBus::Current()};
    // Holds the numbers published by whichever service uses the current bus, so a second service
    // built in a test is recorded too. Tests clear it after their set-up to drop what that
    // announced.
    std::vector<int> levels;
    engine::Subscription announced;
};

TEST_F(ProgressServiceTest, TheStartMigratesAFirstStartAndReadsTheStoredNumber) {
    struct Case {
        const char* name;
        std::optional<int> legacy, stored;
        int level;
        std::vector<int> announced;
    };
    // A missing number is migrated from the earlier key, or starts at 1, then saved and announced.
    // A stored one wins over the earlier key, 12 over 3, and is read without an announcement, even
    // when it has to be raised to 1.
    const Case cases[] = {
        {"first start", {}, {}, 1, {1}},
        {"an earlier version's level", 17, {}, 17, {17}},
        {"an earlier version's level 1", 1, {}, 1, {1}},
        {"an earlier version's level 0", 0, {}, 1, {1}},
        {"a stored number", 3, 12, 12, {}},
        {"a stored 0 is raised to 1", {}, 0, 1, {}},
        {"a stored negative number is raised to 1", {}, -4, 1, {}},
    };
    for (const Case& c : cases) {
        Prefs().DeleteAll();
        if (c.legacy) Prefs().SetInt("PrefKey_LevelEasy", *c.legacy);
        if (c.stored) Prefs().SetInt("PrefKey_LevelLinear", *c.stored);
        levels.clear();
        ProgressService fresh(engine::MessageBus::Current());
        LogCapture log;
        fresh.Initialize();
        EXPECT_EQ(fresh.LevelNumber(), c.level) << c.name;
        EXPECT_EQ(fresh.SessionStartLevelNumber(), c.level) << c.name;
        EXPECT_EQ(fresh.LastHomeNodeSeen(), c.level) << c.name;
        EXPECT_EQ(levels, c.announced) << c.name;
        // The log line belongs to a stored number below 1; an earlier version's 0 becomes 1
        // without it.
        EXPECT_EQ(log.Contains("below 1"), c.stored && *c.stored < 1) << c.name;
        if (!c.stored) {
            EXPECT_EQ(engine::Prefs(Prefs().File()).GetInt("PrefKey_LevelLinear"), c.level) << c.name << ": saved";
        }
        // -99 is used by no case, so it shows that the earlier key was not created where it was
        // absent.
        EXPECT_EQ(Prefs().GetInt("PrefKey_LevelEasy", -99), c.legacy.value_or(-99)) << c.name << ": never written";
    }
}

TEST_F(ProgressServiceTest, EverySetAnnouncesTheNumberWhetherItWentUpOrNot) {
    progress.Initialize();
    levels.clear();
    progress.SetLevelNumber(5, false);
    progress.SetLevelNumber(5, true);
    progress.SetLevelNumber(2, true);
    progress.SetLevelNumberCheat(9);
    EXPECT_EQ(levels, (std::vector<int>{5, 5, 2, 9}));
    EXPECT_EQ(engine::Prefs(Prefs().File()).GetInt("PrefKey_LevelLinear"), 9);
    EXPECT_EQ(progress.GetCompleteLevelCount(), 8);
    EXPECT_EQ(progress.SessionStartLevelNumber(), 1) << "the number this run started with";
    EXPECT_EQ(progress.ProgressionMode(), ProgressionMode::Normal);
}

TEST_F(ProgressServiceTest, ALevelNumberPlaysItsFirstTimeOrRepeatRecord) {
    struct Case {
        int ftue, repeat;
        std::vector<std::pair<int, const char*>> levels;
    };
    // With 5 first-time and 8 repeat records, level 13 takes index (13 - 5 - 1) % 8 = 7 and level
    // 14 wraps to index 0. Without repeat records there is nothing to cycle through, so level 4
    // after 3 first-time records has none; nor has a number below 1.
    const Case cases[] = {
        {5, 8, {{1, "f1"}, {5, "f5"}, {6, "c0"}, {13, "c7"}, {14, "c0"}, {0, "none"}, {-3, "none"}}},
        {2, 1, {{2, "f2"}, {3, "c0"}, {4, "c0"}, {500, "c0"}}},
        {3, 0, {{3, "f3"}, {4, "none"}}},
        {0, 0, {{1, "none"}}},
    };
    for (const Case& c : cases) {
        ProgressService::SetGameLevelConfig(Config(c.ftue, c.repeat));
        for (auto [n, key] : c.levels) {
            const SimpleProgressLevelData* record = progress.GetProgressLevelData(n);
            // A null record is written as "none", a key no generated record has, so hits and
            // misses share one table.
            EXPECT_EQ(record ? record->LevelKey : "none", key) << c.ftue << "+" << c.repeat << " records, level " << n;
        }
    }
}

TEST_F(ProgressServiceTest, TheChallengeStoryAndSkinSchedules) {
    GameLevelConfig config = Config(5, 8);
    config.StoryStartLevelNumber = 4;
    config.StoryRepeatLevelInterval = 3;
    config.SkinStartLevelNumber = 0;  // off
    config.SkinRepeatLevelInterval = 5;
    ProgressService::SetGameLevelConfig(config);
    for (int n : {10, 15, 20}) EXPECT_TRUE(progress.IsOfferChallengeLevel(n)) << n;
    for (int n : {5, 9, 11, 16}) EXPECT_FALSE(progress.IsOfferChallengeLevel(n)) << n;
    // A challenge counts once the player is past its level: 10 still gives 0, 11 gives 1, and the
    // one at 15 is added at 16.
    for (auto [n, count] : {std::pair{10, 0}, {11, 1}, {15, 1}, {16, 2}, {1, 0}}) EXPECT_EQ(progress.GetUnlockedChallengeCount(n), count) << n;
    // Challenges are numbered from 1, so number 3 is 10 + 2 * 5 = 20; a 0 is treated as the first
    // instead of giving 5.
    EXPECT_EQ(progress.GetChallengeUnlockLevelNumber(1), 10);
    EXPECT_EQ(progress.GetChallengeUnlockLevelNumber(3), 20);
    EXPECT_EQ(progress.GetChallengeUnlockLevelNumber(0), 10);
    EXPECT_TRUE(progress.IsOfferStoryLevel(7));
    EXPECT_FALSE(progress.IsOfferStoryLevel(8));
    // Level 5 is 0 + 1 * 5 and would fit the pattern if a start of 0 counted.
    EXPECT_FALSE(progress.IsOfferExclusiveSkin(5)) << "a start below 1 switches the schedule off";

    config.ChallengeRepeatLevelInterval = 0;
    ProgressService::SetGameLevelConfig(config);
    EXPECT_EQ(progress.GetUnlockedChallengeCount(40), 0) << "an interval below 1 switches it off";
    EXPECT_FALSE(progress.IsOfferChallengeLevel(10));
}

TEST_F(ProgressServiceTest, ALevelPaysItsOverrideOrItsCoinsAndAlwaysItsHammers) {
    GameLevelConfig config = Config(0, 3);
    config.LevelDatas.Levels[2].NodeType = Node::Hard;  // levels 3, 6, 9, ...
    ProgressService::SetGameLevelConfig(config);
    using Items = std::vector<SimpleGameItem>;
    struct Case {
        const char* name;
        int levelCoins;
        std::string hammers;
        int level;
        Items rewards;
        bool special;
    };
    // The hammer list is indexed by level and its last entry goes on for later levels: 4 for level
    // 1, 6 for level 3 and still 6 for level 8. A hard level pays the 25 coins of its own field
    // instead of the 10. With 0 level coins the coin item is left out, whereas hammers are listed
    // even at 0. An override replaces both, so level 7 pays no hammers.
    const Case cases[] = {
        {"a normal level", 10, R"(, "LevelHammerRewards": [4, 5, 6])", 1, {SimpleGameItem::Coins(10), SimpleGameItem::Hammers(4)}, false},
        {"a hard level", 10, R"(, "LevelHammerRewards": [4, 5, 6])", 3, {SimpleGameItem::Coins(25), SimpleGameItem::Hammers(6)}, false},
        {"past the hammer list", 10, R"(, "LevelHammerRewards": [4, 5, 6])", 8, {SimpleGameItem::Coins(10), SimpleGameItem::Hammers(6)}, false},
        {"the override, without hammers", 10, R"(, "LevelHammerRewards": [4, 5, 6])", 7,
         {SimpleGameItem::Coins(5), {GameItemType::Hint, 1}}, true},
        {"no level coins: only hammers, even 0", 0, R"(, "LevelHammerRewards": [0])", 2, {SimpleGameItem::Hammers(0)}, false},
        {"no hammer list pays 0 hammers", 10, "", 2, {SimpleGameItem::Coins(10), SimpleGameItem::Hammers(0)}, false},
        {"an empty hammer list pays 0 hammers", 10, R"(, "LevelHammerRewards": [])", 2, {SimpleGameItem::Coins(10), SimpleGameItem::Hammers(0)}, false},
    };
    for (const Case& c : cases) {
        StartWith(Economy(c.levelCoins, c.hammers));
        // Starts as the opposite of what is expected, so a call that leaves it untouched fails.
        bool special = !c.special;
        EXPECT_EQ(progress.GetRewards(c.level, special), c.rewards) << c.name;
        EXPECT_EQ(special, c.special) << c.name;
    }
}

TEST_F(ProgressServiceTest, TheCloudSectionCarriesTheLevelNumber) {
    progress.Initialize();
    progress.SetLevelNumber(30, true);
    EXPECT_EQ(progress.CloudSaveKey(), "cloud_progress");
    EXPECT_EQ(engine::json::Dump(progress.GetCloudSaveData()), R"({"PrefKey_LevelLinear":30})");

    ProgressService other(engine::MessageBus::Current());
    levels.clear();
    other.ProcessCloudSave(progress.GetCloudSaveData());
    EXPECT_EQ(other.LevelNumber(), 30);
    EXPECT_EQ(levels, std::vector<int>{30});

    struct Case {
        const char* section;
        int level;
        const char* log;
    };
    // A section without a whole number under the key leaves the level at 30 and announces nothing.
    // A number that can be read replaces it even when lower, 30 becoming 12, and 0 is raised to 1.
    const Case cases[] = {
        {R"({"other": 3})", 30, nullptr},
        {R"({"PrefKey_LevelLinear": "twelve"})", 30, "not a number"},
        {R"({"PrefKey_LevelLinear": 1.5})", 30, "not a number"},
        {R"({"PrefKey_LevelLinear": 0})", 1, "below 1"},
        {R"({"PrefKey_LevelLinear": 12})", 12, nullptr},
    };
    for (const Case& c : cases) {
        progress.SetLevelNumber(30, true);
        // Cleared after the reset to 30, because that set is announced as well.
        levels.clear();
        LogCapture log;
        progress.ProcessCloudSave(engine::Json::parse(c.section));
        EXPECT_EQ(progress.LevelNumber(), c.level) << c.section;
        EXPECT_EQ(engine::Prefs(Prefs().File()).GetInt("PrefKey_LevelLinear"), c.level) << c.section << ": saved";
        EXPECT_EQ(levels.size(), c.level == 30 ? 0u : 1u) << c.section;
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << c.section;
        }
    }
}

TEST_F(ProgressServiceTest, AMissingOrBrokenConfigurationGivesNoRecordsAndLeavesTheLevelNumber) {
    testsupport::TempDir resources;
    engine::Resources::SetDirForTests(resources.Path());
    std::filesystem::create_directories(resources / "Config");
    struct Case {
        const char* name;
        std::optional<std::string> text;
        const char* log;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "is missing"},
        {"not JSON", "{\"LevelDatas\": [", "does not parse"},
        {"not an object", "[1, 2]", "does not parse"},
    };
    for (const Case& c : cases) {
        // Takes away the previous case's file; for the first case there is none, which remove
        // accepts.
        std::filesystem::remove(resources / "Config/game_level_config");
        if (c.text) testsupport::WriteFile(resources / "Config/game_level_config", *c.text);
        LogCapture log;
        headless_.Restart();  // the configuration is read once per run
        Prefs().SetInt("PrefKey_LevelLinear", 8);
        ProgressService fresh(engine::MessageBus::Current());
        fresh.Initialize();
        EXPECT_EQ(fresh.GetProgressLevelData(1), nullptr) << c.name;
        // The count of exactly one error shows that a failed read is not tried and reported again
        // at each use.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Config/game_level_config"), 1) << c.name << ": logged once, with its name";
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
        EXPECT_EQ(fresh.LevelNumber(), 8) << c.name;
        EXPECT_EQ(Prefs().GetInt("PrefKey_LevelLinear"), 8) << c.name;
    }
    engine::Resources::SetDirForTests({});
}

TEST_F(ProgressServiceTest, EveryShippedLevelKeyLoadsAnAssetThatBuildsItsLevel) {
    StartShipped();
    const std::vector<std::string> keys = ProgressService::gameLevelConfig().LevelKeys();
    // The loop below would pass without checking anything if the list were empty.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        auto asset = engine::Assets::Current().Load<LevelAsset>(key);
        ASSERT_NE(asset, nullptr) << key;
        // A couple record's asset builds a couple level, with no time limit of its own.
        const bool couple = !config::Resolve<config::Levels>(key);
        // Couple levels have no row in the Levels table, which is how couple is decided; for the
        // others the asset has to repeat the duration of their row.
        if (couple) EXPECT_FALSE(asset->isLevel) << key;
        else EXPECT_EQ(asset->levelDuration, config::Resolve<config::Levels>(key)->LevelDuration) << key;
        engine::SceneObject* built = engine::Instantiate(asset->prefab);
        ASSERT_NE(built, nullptr) << key;
        if (couple) EXPECT_NE(built->GetComponentInChildren<CoupleLevel>(), nullptr) << key;
        else if (Level* level = built->GetComponentInChildren<Level>(); level) {
            // A hard node's timer reads the built level's own duration.
            EXPECT_EQ(level->LevelDuration(), asset->levelDuration) << key;
        } else {
            ADD_FAILURE() << key << " built no level";
        }
        // Removed at once, with one step in between, so the levels do not pile up in the scene
        // while the loop goes through the keys.
        engine::DestroyImmediate(*built);
        Step();
    }
}

TEST_F(ProgressServiceTest, TheShippedConfigurationPlaysTheNormalTableOfTheGameConfiguration) {
    const GameLevelConfig& config = ProgressService::gameLevelConfig();
    auto text = engine::Resources::LoadText("Config/game_config.json");
    ASSERT_TRUE(text);
    const engine::Json document = engine::Json::parse(*text);
    const engine::Json& normal = document["progression"]["tables"]["Normal"];
    // One list comes from the raw JSON and the other from the parsed configuration, both with the
    // first-time part first, so a single comparison covers content and order.
    std::vector<std::string> expected, shipped;
    for (const char* list : {"ftue", "levels"})
        for (const auto& e : normal[list]) expected.push_back(e["levelKey"].get<std::string>());
    for (const auto* list : {&config.LevelDatas.FtueLevels, &config.LevelDatas.Levels})
        for (const auto& r : *list) {
            shipped.push_back(r.LevelKey);
            EXPECT_TRUE(r.NodeType == Node::Normal || r.NodeType == Node::Hard || r.NodeType == Node::Match) << r.LevelKey;
        }
    // Couple levels come only in the repeating part, the tutorial one first; the first-time part stays main levels.
    std::vector<std::string> couples;
    for (const auto& r : config.LevelDatas.Levels)
        if (r.NodeType == Node::Match) couples.push_back(r.LevelKey);
    for (const auto& r : config.LevelDatas.FtueLevels) EXPECT_NE(r.NodeType, Node::Match) << r.LevelKey;
    ASSERT_GE(couples.size(), 2u);
    EXPECT_EQ(couples.front(), "CoupleTutorialLevel");
    EXPECT_EQ(shipped, expected);
    // The joined lists would still match if a record moved across the border between the two
    // parts; the size of the first part fixes that border.
    EXPECT_EQ(config.LevelDatas.FtueLevels.size(), normal["ftue"].size());
    ASSERT_NE(progress.GetProgressLevelData(1), nullptr);
    EXPECT_EQ(progress.GetProgressLevelData(1)->LevelKey, "level_1");
    // The repeat list cycles back to its start after the last level.
    int total = static_cast<int>(expected.size());
    EXPECT_EQ(progress.GetProgressLevelData(total + 1)->LevelKey, config.LevelDatas.Levels.front().LevelKey);
    EXPECT_TRUE(config.LevelDatas.Levels.front().CanZoomPan);
    EXPECT_EQ(config.LevelDatas.Levels.front().SlottedPersonRange.MaxValue(), 2);

    // Every record names a level of the shipped configuration; a hard one has a time limit.
    StartShipped();
    int hard = 0;
    for (const auto* list : {&config.LevelDatas.FtueLevels, &config.LevelDatas.Levels})
        for (const auto& r : *list) {
            // A couple level has no row to resolve and no duration, so loading its asset is the
            // whole check.
            if (r.NodeType == Node::Match) {
                EXPECT_NE(engine::Assets::Current().Load<LevelAsset>(r.LevelKey), nullptr) << r.LevelKey;
                continue;
            }
            auto level = config::Resolve<config::Levels>(r.LevelKey);
            ASSERT_NE(level, nullptr) << r.LevelKey;
            if (r.NodeType != Node::Hard) continue;
            ++hard;
            EXPECT_GT(level->LevelDuration, 0) << r.LevelKey;
        }
    // Without a hard record the duration check above would not have run at all.
    EXPECT_GT(hard, 0);
}

// A player who switches generations keeps the level: both read and write the same preferences and cloud section,
// and a level number plays the same record and offers under both.
TEST_F(ProgressServiceTest, BothGenerationsReadTheSameProgress) {
    struct Case {
        const char* name;
        std::optional<int> legacy, stored;
        int level;
    };
    const Case cases[] = {
        {"first start", {}, {}, 1},
        {"an earlier version's level", 17, {}, 17},
        {"a stored number", 3, 23, 23},
        {"a stored 0", {}, 0, 1},
    };
    // Both orders are run because the service that starts first does the migration and saves the
    // number, and the other then has to read that one.
    for (const Case& c : cases)
        for (bool oldFirst : {true, false}) {
            Prefs().DeleteAll();
            if (c.legacy) Prefs().SetInt("PrefKey_LevelEasy", *c.legacy);
            if (c.stored) Prefs().SetInt("PrefKey_LevelLinear", *c.stored);
            GameProgressManager old;
            ProgressService fresh(engine::MessageBus::Current());
            if (oldFirst) old.Initialize();
            fresh.Initialize();
            if (!oldFirst) old.Initialize();
            EXPECT_EQ(old.LevelNumber(), c.level) << c.name << (oldFirst ? ", old first" : ", new first");
            EXPECT_EQ(fresh.LevelNumber(), c.level) << c.name << (oldFirst ? ", old first" : ", new first");
        }

    GameProgressManager old;
    old.Initialize();
    old.SetLevelNumber(41, true);
    // Each service takes in the section the other one wrote, 41 in one direction and 44 in the
    // other, which needs the same key and format on both sides.
    EXPECT_EQ(progress.CloudSaveKey(), old.CloudSaveKey());
    progress.ProcessCloudSave(old.GetCloudSaveData());
    EXPECT_EQ(progress.LevelNumber(), 41);
    progress.SetLevelNumber(44, true);
    old.ProcessCloudSave(progress.GetCloudSaveData());
    EXPECT_EQ(old.LevelNumber(), 44);

    StartShipped();
    old.LoadSettingsFromConfiguration();
    // ProgressService reports Normal as its mode, so the older manager is put into that mode for
    // the comparison.
    old.SetProgressionMode(ProgressionMode::Normal);
    for (int n = 1; n <= 250; ++n) {
        const SimpleProgressLevelData* record = progress.GetProgressLevelData(n);
        ProgressLevelData* entry = old.GetProgressLevelData(n);
        // Both pointers are used in the lines below, so a missing record ends the test here.
        ASSERT_TRUE(record && entry) << n;
        EXPECT_EQ(record->LevelKey, entry->LevelKey()) << n;
        EXPECT_EQ(record->NodeType, entry->NodeType()) << n;
        EXPECT_EQ(record->CanZoomPan, entry->CanZoomPan()) << n;
        EXPECT_EQ(progress.IsOfferChallengeLevel(n), old.IsOfferChallengeLevel(n)) << n;
        EXPECT_EQ(progress.IsOfferStoryLevel(n), old.IsOfferStoryLevel(n)) << n;
        EXPECT_EQ(progress.IsOfferExclusiveSkin(n), old.IsOfferExclusiveSkin(n)) << n;
        EXPECT_EQ(progress.GetUnlockedChallengeCount(n), old.GetUnlockedChallengeCount(n)) << n;
    }
}
