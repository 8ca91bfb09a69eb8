/*
 * Tests how a level number becomes an entry of a progression table, and what that entry gives: its
 * rewards, its time limit and its loaded level asset. Most tests build a small table, hand it to
 * the manager with SetTable and query it by level number, while the later ones read the shipped
 * tables. Loading is asynchronous, so those tests start a wait or a coroutine and then step the
 * engine until the callback has run or had its chance to. The player's level number lives in the
 * preferences, and a second Prefs object on the same file shows what has reached the disk.
 */
#include <nlohmann/json.hpp>

#include <set>

#include "engine/Assets.h"
#include "engine/Prefs.h"
#include "game/GameFixture.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/modes/CoupleContent.h"

using namespace kinloom;
using engine::LogCapture;
using Node = ProgressNodeType;

namespace {

engine::Prefs& Prefs() { return engine::Prefs::Current(); }

// Makes an entry that knows only its key. Its asset stays null, and its duration 0, until a load
// has finished.
ProgressLevelData Entry(const std::string& key, Node node = Node::Normal, float pct = 0, int constant = 0) {
    return ProgressLevelData(node, key, pct, constant, false, 0, 0, 1);
}

// A table of f first-time entries "f1".. and c cycling entries "c0"..
ProgressLevelHandler Table(int f, int c) {
    // First-time keys count from 1 and cycling keys from 0, so "f3" is the entry of level 3 while
    // "c0" is the first one after all first-time levels.
    ProgressLevelHandler table;
    for (int i = 1; i <= f; ++i) table._ftueLevelsData.push_back(Entry("f" + std::to_string(i)));
    for (int i = 0; i < c; ++i) table._levelsData.push_back(Entry("c" + std::to_string(i)));
    return table;
}

// Turns a missing entry into the text "none", so a failed lookup shows up as a mismatch instead of
// a null dereference.
std::string KeyOf(ProgressLevelHandler& table, int n) {
    ProgressLevelData* entry = table.GetProgressLevelData(n);
    return entry ? entry->LevelKey() : "none";
}

// Level coin rewards of a configuration of its own.
std::string Coins(int level, int hard) {
    return R"({"models": {"General": [{"id": "general", "StaticLevelCoinReward": )" + std::to_string(level) +
           R"(, "HardLevelCoinReward": )" + std::to_string(hard) + "}]}}";
}

// The flag tells a load that ended with nothing from one still running, since the asset is null in
// both cases.
struct Fetched {
    bool done = false;
    std::shared_ptr<LevelAsset> asset;
};

// The pointers are used again after the await, so both the entry and the result must outlive the
// coroutine. The flag is set last: once it is true, the asset is final.
engine::Task<> Fetch(engine::TaskOwner owner, ProgressLevelData* entry, Fetched* out) {
    out->asset = co_await ProgressLevelData::GetLevelAsset(owner, entry);
    out->done = true;
}

}  // namespace

class ProgressTest : public GameTest {
protected:
    GameProgressManager progress;
};

TEST_F(ProgressTest, ALevelNumberPicksItsFirstTimeOrCyclingEntry) {
    auto table = Table(20, 30);
    struct Case {
        int level;
        const char* key;
    };
    // Level 21 is the first past the 20 first-time entries, so its cycling index is 21 - 20 - 1 =
    // 0. Level 50 gives 29, the last of the 30, and level 51 gives 30, which wraps round to 0.
    for (Case c : {Case{1, "f1"}, {20, "f20"}, {21, "c0"}, {50, "c29"}, {51, "c0"}, {80, "c29"}, {81, "c0"}}) EXPECT_EQ(KeyOf(table, c.level), c.key) << c.level;

    auto single = Table(0, 1);
    for (int level : {1, 2, 99}) EXPECT_EQ(KeyOf(single, level), "c0");

    // Without cycling entries the last first-time level repeats; an empty table answers nothing, loudly.
    auto ftueOnly = Table(3, 0);
    EXPECT_EQ(KeyOf(ftueOnly, 7), "f3");
    LogCapture log;
    ProgressLevelHandler empty;
    EXPECT_EQ(empty.GetProgressLevelData(1), nullptr);
    EXPECT_TRUE(log.Contains("[Progress] No progression entry for level 1"));
}

TEST_F(ProgressTest, SchedulesOfChallengesStoriesAndSkins) {
    ProgressLevelHandler table;
    // With the table's default values the first challenge comes with level 8, once level 7 is
    // done, and one more follows every 5 levels: at level 18, (18 - 1 - 7) / 5 + 1 = 3.
    for (auto [level, count] : {std::pair{7, 0}, {8, 1}, {12, 1}, {13, 2}, {18, 3}}) EXPECT_EQ(table.GetUnlockedChallengeCount(level), count) << level;
    // Challenge numbers start at 1, and 0 is answered like 1. The third unlocks at 7 + 2 * 5 = 17.
    EXPECT_EQ(table.GetChallengeUnlockLevelNumber(0), 7);
    EXPECT_EQ(table.GetChallengeUnlockLevelNumber(1), 7);
    EXPECT_EQ(table.GetChallengeUnlockLevelNumber(3), 17);

    // The three schedules are independent and may meet on one level: 15, 30 and 45 offer both a
    // story and a skin.
    std::vector<int> challenge, story, skin;
    for (int n = 1; n <= 45; ++n) {
        if (table.IsOfferChallengeLevel(n)) challenge.push_back(n);
        if (table.IsOfferStoryLevel(n)) story.push_back(n);
        if (table.IsOfferExclusiveSkin(n)) skin.push_back(n);
    }
    EXPECT_EQ(challenge, (std::vector<int>{7, 12, 17, 22, 27, 32, 37, 42}));
    EXPECT_EQ(story, (std::vector<int>{10, 15, 20, 25, 30, 35, 40, 45}));
    EXPECT_EQ(skin, (std::vector<int>{15, 30, 45}));

    // A start level or an interval of zero switches its schedule off, even on levels that were
    // offers a moment ago.
    table._challengeStartLevelNumber = 0;
    table._storyRepeatLevelInterval = 0;
    EXPECT_EQ(table.GetUnlockedChallengeCount(50), 0);
    EXPECT_FALSE(table.IsOfferChallengeLevel(7));
    EXPECT_FALSE(table.IsOfferStoryLevel(10));
}

TEST_F(ProgressTest, TheProgressionModeChoosesTheTable) {
    // The two tables give level 1 different keys, so the key alone tells which table answered.
    progress.SetTable(ProgressionMode::Normal, Table(1, 1));
    auto hard = Table(0, 1);
    hard._levelsData[0] = Entry("hard", Node::Hard);
    progress.SetTable(ProgressionMode::BlendHard, hard);
    EXPECT_EQ(progress.GetProgressLevelData(1)->LevelKey(), "f1");
    engine::Lifetime owner;
    std::vector<ProgressionMode> handedOn;
    progress.ProgressionModeChangedCallback.Add(owner, [&](ProgressionMode m) { handedOn.push_back(m); });
    progress.SetProgressionMode(ProgressionMode::BlendHard);
    EXPECT_EQ(handedOn, (std::vector<ProgressionMode>{ProgressionMode::BlendHard}));
    EXPECT_EQ(progress.GetProgressLevelData(1)->LevelKey(), "hard");
    // Neither of these modes was given a table here, so the lookup falls back to the Normal one.
    for (auto mode : {ProgressionMode::Unknown, static_cast<ProgressionMode>(3)}) {
        progress.SetProgressionMode(mode);
        EXPECT_EQ(progress.GetProgressLevelData(1)->LevelKey(), "f1");
    }
}

TEST_F(ProgressTest, ALevelPaysTheConfiguredCoinsOrItsOverrideAndAlwaysHammers) {
    StartShipped();
    auto table = Table(0, 3);
    table._levelsData[2] = Entry("hard", Node::Hard);  // level 3, 6, 9, ...
    progress.SetTable(ProgressionMode::Normal, table);
    // The hammer list goes by level number, not by table entry: level 1 takes the first value and
    // level 3 the third. Numbers outside it take the nearest end, so level 0 pays 4.
    progress.SetWinTownCurrencyRewards({4, 5, 6});
    // Starts as true to prove that GetRewards also clears the flag and does not merely set it.
    bool special = true;
    EXPECT_EQ(progress.GetRewards(1, special), (std::vector<SimpleGameItem>{SimpleGameItem::Coins(10), SimpleGameItem::Hammers(4)}));
    EXPECT_FALSE(special);
    // Level 3 falls on cycling index 2, the hard entry, and so pays 25 coins in place of the usual
    // 10.
    EXPECT_EQ(progress.GetRewards(3, special), (std::vector<SimpleGameItem>{SimpleGameItem::Coins(25), SimpleGameItem::Hammers(6)}));
    EXPECT_EQ(progress.GetRewards(0, special).back(), SimpleGameItem::Hammers(4));
    EXPECT_EQ(progress.GetRewards(7, special).back(), SimpleGameItem::Hammers(6)) << "past the list its last value";
    // The shipped override of level 10 replaces everything, hammers included.
    EXPECT_EQ(progress.GetRewards(10, special), (std::vector<SimpleGameItem>{SimpleGameItem::Coins(100), {GameItemType::Hint, 1}}));
    EXPECT_TRUE(special);
}

TEST_F(ProgressTest, WithoutALevelCoinRewardEveryFifthLevelPaysASpecialDraw) {
    // The level reward of 0 is what brings in the special draw. The hard reward of 40 plays no
    // part yet, as the table's only entry is a normal one.
    StartWith(Coins(0, 40));
    auto table = Table(0, 1);
    progress.SetTable(ProgressionMode::Normal, table);
    std::set<int> drawn;
    for (int n = 1; n <= 200; ++n) {
        bool special = false;
        auto rewards = progress.GetRewards(n, special);
        ASSERT_FALSE(rewards.empty());
        EXPECT_EQ(rewards.back(), SimpleGameItem::Hammers(0)) << "an empty hammer list pays 0 hammers";
        EXPECT_EQ(special, n % 5 == 0) << n;
        // Four levels out of five pay no coins at all, only the hammer item with its count of 0.
        if (n % 5 != 0) {
            EXPECT_EQ(rewards.size(), 1u) << n;
            continue;
        }
        ASSERT_EQ(rewards.size(), 2u);
        EXPECT_EQ(rewards[0].Type, GameItemType::Coin);
        // Both ends of the range from 50 to 75 are allowed.
        EXPECT_GE(rewards[0].Count, 50);
        EXPECT_LE(rewards[0].Count, 75);
        drawn.insert(rewards[0].Count);
    }
    // Forty of the 200 levels draw, out of 26 possible amounts. A value drawn once and kept would
    // leave a single element in the set.
    EXPECT_GT(drawn.size(), 5u) << "drawn anew on each call";

    // A hard node pays the hard reward even when the level reward is larger.
    StartWith(Coins(60, 40));
    auto hard = Table(0, 1);
    hard._levelsData[0] = Entry("h", Node::Hard);
    progress.SetTable(ProgressionMode::Normal, hard);
    bool special = false;
    // Level 5 was a special draw under the first configuration. With a level reward set it is an
    // ordinary level again, so the flag stays false.
    EXPECT_EQ(progress.GetRewards(5, special).front(), SimpleGameItem::Coins(40));
    EXPECT_FALSE(special);
}

TEST_F(ProgressTest, TheTimeLimitComesFromTheConstantOrTheLevelRoundedHalfToEven) {
    struct Case {
        int levelDuration;
        float pct;
        int constant;
        bool isLevel;
        int expected;
    };
    // The percentage is added to the level's own duration, and halves go to the even neighbour: 5
    // * 1.5 = 7.5 becomes 8, 3 * 1.5 = 4.5 becomes 4, and 10 * 1.25 = 12.5 becomes 12. A constant
    // above zero replaces the whole result, 90 instead of 66. An asset that is not a level adds no
    // duration of its own, but the constant still counts.
    for (Case c : {Case{5, 50, 0, true, 8}, {3, 50, 0, true, 4}, {9, 50, 0, true, 14}, {10, 25, 0, true, 12},
                   {60, 0, 0, true, 60}, {60, 10, 90, true, 90}, {60, 0, 0, false, 0}, {60, 0, 45, false, 45}}) {
        auto asset = std::make_shared<LevelAsset>();
        asset->levelDuration = c.levelDuration;
        asset->isLevel = c.isLevel;
        // This constructor takes a finished asset in place of a key, so nothing has to be loaded.
        ProgressLevelData entry(Node::Normal, asset, c.pct, c.constant, false, 0, 0, 1);
        EXPECT_EQ(entry.LevelDuration(), c.expected) << c.levelDuration << " " << c.pct << " " << c.constant;
    }
    EXPECT_EQ(Entry("not_loaded").LevelDuration(), 0);
}

TEST_F(ProgressTest, ALevelAssetIsLoadedOnceAndHandedOverWhenReady) {
    int loads = 0;
    // The loader runs when the asset is first asked for, not at registration, and counts its runs.
    engine::Assets::Current().Add<LevelAsset>("lv", [&] {
        ++loads;
        auto asset = std::make_shared<LevelAsset>();
        asset->levelDuration = 40;
        return asset;
    });
    auto table = Table(0, 1);
    table._levelsData[0] = Entry("lv");
    progress.SetTable(ProgressionMode::Normal, table);
    // Refers into the manager's own table, so the table must not be replaced while this reference
    // is in use.
    ProgressLevelData& entry = *progress.GetProgressLevelData(1);
    // "Empty" is about the key: it is false as soon as the key can be loaded, even though no asset
    // is there yet.
    EXPECT_FALSE(entry.IsLevelEmpty());
    EXPECT_EQ(entry.LevelAsset(), nullptr);

    int ready = 0, failed = 0;
    // Two waits on one entry while it loads: both are answered and they share one run of the
    // loader. GetLevelAsset behaves differently and refuses a second load that overlaps the first.
    progress.WaitProgressLevelDataReady(entry, [&](ProgressLevelData&) { ++ready; }, [&](ProgressLevelData&) { ++failed; });
    progress.WaitProgressLevelDataReady(entry, [&](ProgressLevelData&) { ++ready; }, [&](ProgressLevelData&) { ++failed; });
    EXPECT_TRUE(StepUntil([&] { return ready == 2; }, 60));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(entry.LevelDuration(), 40);
    // No step follows this call, so the third answer must have come from within it.
    progress.WaitProgressLevelDataReady(entry, [&](ProgressLevelData&) { ++ready; });
    EXPECT_EQ(ready, 3) << "a loaded entry answers at once";
}

TEST_F(ProgressTest, ALevelThatCannotLoadIsReportedAndTriedAgainOnTheNextStart) {
    bool broken = true;
    // The flag is read on each run, so the same key can fail first and succeed later. The return
    // type is spelled out because the two return statements would otherwise deduce different
    // types.
    engine::Assets::Current().Add<LevelAsset>("lv", [&]() -> std::shared_ptr<LevelAsset> {
        if (broken) return nullptr;
        return std::make_shared<LevelAsset>();
    });
    // This entry belongs to the test and not to a table of the manager, so it has to stay alive
    // until the waits on it are answered.
    ProgressLevelData entry = Entry("lv");
    int ready = 0, failed = 0;
    LogCapture log;
    progress.WaitProgressLevelDataReady(entry, [&](ProgressLevelData&) { ++ready; }, [&](ProgressLevelData&) { ++failed; });
    EXPECT_TRUE(StepUntil([&] { return failed == 1; }, 60)) << "reported long before the 25 s bound";
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(log.Contains("Load data error!"));
    EXPECT_EQ(entry.LevelDuration(), 0);

    broken = false;
    // Clears the key, so that the next wait runs the loader afresh on the same entry.
    engine::Assets::Current().Unload("lv");
    progress.WaitProgressLevelDataReady(entry, [&](ProgressLevelData&) { ++ready; }, [&](ProgressLevelData&) { ++failed; });
    EXPECT_TRUE(StepUntil([&] { return ready == 1; }, 60));
    EXPECT_EQ(failed, 1);

    ProgressLevelData unknown = Entry("no_such_level");
    // A key that nobody registered makes the entry empty, and the failure then arrives without a
    // single step.
    EXPECT_TRUE(unknown.IsLevelEmpty());
    progress.WaitProgressLevelDataReady(unknown, [&](ProgressLevelData&) { ++ready; }, [&](ProgressLevelData&) { ++failed; });
    EXPECT_EQ(failed, 2) << "an entry without a loadable key fails at once";
}

TEST_F(ProgressTest, AWaitEndsSilentlyWithItsCallerOrTheManager) {
    engine::Assets::Current().Add<LevelAsset>("lv", [] { return std::make_shared<LevelAsset>(); });
    int calls = 0;
    // Passed for success and for failure alike, so a wait that ends in either way would be
    // counted.
    auto count = [&](ProgressLevelData&) { ++calls; };

    // The caller (a play loop leaving the scene, say) ends while the asset loads.
    auto table = Table(0, 1);
    table._levelsData[0] = Entry("lv");
    progress.SetTable(ProgressionMode::Normal, table);
    auto caller = std::make_unique<engine::Lifetime>();
    progress.WaitProgressLevelDataReady(*caller, *progress.GetProgressLevelData(1), count, count);
    // Ends the caller before the first step, while the load is still under way.
    caller.reset();
    Step(30);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(progress.GetProgressLevelData(1)->LevelAsset()) << "the load itself goes on";

    // The manager, and with it the entry, goes while its caller still waits.
    engine::Assets::Current().Unload("lv");
    // Outlives both managers, so when no callback comes it is the manager's end that stopped it,
    // not the caller's.
    engine::Lifetime stays;
    // Covers both forms of the wait: one bound to a lifetime of the caller, one given no lifetime
    // at all.
    for (bool callerOwned : {true, false}) {
        auto manager = std::make_unique<GameProgressManager>();
        manager->SetTable(ProgressionMode::Normal, table);
        if (callerOwned)
            manager->WaitProgressLevelDataReady(stays, *manager->GetProgressLevelData(1), count, count);
        else
            manager->WaitProgressLevelDataReady(*manager->GetProgressLevelData(1), count, count);
        // The entry goes with the manager that holds it. A callback after this point would be
        // handed a reference to a destroyed entry.
        manager.reset();
        Step(30);
        EXPECT_EQ(calls, 0) << callerOwned;
    }

    // The table holding the entry is replaced (a configuration read again) while the manager lives.
    for (bool callerOwned : {true, false}) {
        // Each round needs a load that is still running when the table is swapped. An asset left
        // from the round before could answer at once and count as a call.
        engine::Assets::Current().Unload("lv");
        progress.SetTable(ProgressionMode::Normal, table);
        if (callerOwned)
            progress.WaitProgressLevelDataReady(stays, *progress.GetProgressLevelData(1), count, count);
        else
            progress.WaitProgressLevelDataReady(*progress.GetProgressLevelData(1), count, count);
        // Even an equal table brings new entries, so a wait on an old entry must end without
        // calling back.
        progress.SetTable(ProgressionMode::Normal, table);
        Step(30);
        EXPECT_EQ(calls, 0) << callerOwned;
    }
}

TEST_F(ProgressTest, AnOldSaveStartsFromItsLegacyLevel) {
    struct Case {
        std::optional<int> legacy;
        int level;
    };
    // A missing legacy level and a legacy level of 0 both start at 1, since level numbers begin
    // there.
    for (Case c : {Case{std::nullopt, 1}, {1, 1}, {0, 1}, {37, 37}}) {
        // Initialize writes the newer key, which would hide the legacy one in the next round.
        Prefs().DeleteAll();
        if (c.legacy) Prefs().SetInt("PrefKey_LevelEasy", *c.legacy);
        GameProgressManager fresh;
        fresh.Initialize();
        EXPECT_EQ(fresh.LevelNumber(), c.level);
        // Reads the file through a new object, so the value must have reached the disk and not
        // just the shared preferences in memory.
        EXPECT_EQ(engine::Prefs(Prefs().File()).GetInt("PrefKey_LevelLinear"), c.level);
        EXPECT_EQ(GameProgressManager::LastHomeNodeSeen(), c.level);
    }
    // The last round left a legacy level of 37 behind, and the newer key still wins. Completed
    // levels are those before the current one, hence 11.
    Prefs().SetInt("PrefKey_LevelLinear", 12);
    progress.Initialize();
    EXPECT_EQ(progress.LevelNumber(), 12);
    EXPECT_EQ(progress.GetCompleteLevelCount(), 11);
}

TEST_F(ProgressTest, TheCloudSectionCarriesTheLevelNumber) {
    progress.Initialize();
    progress.SetLevelNumber(30, true);
    EXPECT_EQ(engine::json::Dump(progress.GetCloudSaveData()), R"({"PrefKey_LevelLinear":30})");
    // A section without the key leaves the level alone.
    progress.ProcessCloudSave(engine::Json::parse(R"({"other": 3})"));
    EXPECT_EQ(progress.LevelNumber(), 30);
    // The cloud value is taken as it is, even when it is lower than the local level: 30 goes back
    // to 12, and the file has it at once.
    progress.ProcessCloudSave(engine::Json::parse(R"({"PrefKey_LevelLinear": 12})"));
    EXPECT_EQ(progress.LevelNumber(), 12);
    EXPECT_EQ(engine::Prefs(Prefs().File()).GetInt("PrefKey_LevelLinear"), 12);
}

TEST_F(ProgressTest, TheShippedTablesCarryAWholeProgression) {
    StartShipped();
    progress.LoadSettingsFromConfiguration();
    progress.Initialize();
    // Ids of the configured levels, against which the table keys are checked further down.
    std::set<std::string> records;
    for (const auto& level : DataEditor::Configs::Levels) records.insert(level->GetId());
    for (auto mode : {ProgressionMode::Normal, ProgressionMode::BlendChallenge, ProgressionMode::BlendHard, ProgressionMode::Time,
                      ProgressionMode::TimeAndBlendChallenge, ProgressionMode::GeneratedTime}) {
        progress.SetProgressionMode(mode);
        std::set<std::string> keys, couples;
        for (int n = 1; n <= 300; ++n) {
            ProgressLevelData* entry = progress.GetProgressLevelData(n);
            ASSERT_NE(entry, nullptr) << n;
            EXPECT_FALSE(entry->LevelKey().empty());
            // A couple node names a couple record of the couple content instead.
            (entry->NodeType() == ProgressNodeType::Match ? couples : keys).insert(entry->LevelKey());
            bool special = false;
            auto rewards = progress.GetRewards(n, special);
            ASSERT_FALSE(rewards.empty());
            EXPECT_EQ(rewards.front().Type, GameItemType::Coin) << "the shipped economy pays coins on every level";
        }
        // Only distinct names are counted: 300 levels are walked in each mode, yet they name 100
        // contents, so entries come round again.
        EXPECT_EQ(keys.size() + couples.size(), 100u);
        for (const auto& key : keys) EXPECT_TRUE(records.contains(key)) << key << " names no level record";
        EXPECT_FALSE(couples.empty());
        for (const auto& key : couples) EXPECT_NE(CoupleContent::Current().FindLevel(key), nullptr) << key << " names no couple record";
    }
    progress.SetProgressionMode(ProgressionMode::Normal);
    EXPECT_EQ(progress.GetProgressLevelData(30)->NodeType(), ProgressNodeType::Hard);
    bool special = false;
    EXPECT_EQ(progress.GetRewards(30, special).front(), SimpleGameItem::Coins(25));
}

TEST_F(ProgressTest, TheAwaitableLoadGivesTheAssetOrNothingWithItsReason) {
    engine::Assets::Current().Add<LevelAsset>("lv", [] { return std::make_shared<LevelAsset>(); });
    engine::Lifetime owner;
    ProgressLevelData entry = Entry("lv"), unknown = Entry("no_such_level");
    LogCapture log;
    Fetched a, b, c, d;
    // The coroutine runs on the spot up to its first real suspension. The first fetch claims the
    // entry, so the second ends before any step, done but without an asset.
    Fetch(owner, &entry, &a).Forget();
    Fetch(owner, &entry, &b).Forget();
    EXPECT_TRUE(b.done && !b.asset);
    EXPECT_TRUE(log.Contains("HandleUsed")) << "a second load of the same entry is refused";
    EXPECT_TRUE(StepUntil([&] { return a.done; }, 30));
    EXPECT_TRUE(a.asset);
    // The refusal lasts only while a load is running; once it has finished, the same entry can be
    // fetched again.
    Fetch(owner, &entry, &c).Forget();
    EXPECT_TRUE(c.done);
    EXPECT_EQ(c.asset, a.asset) << "a loaded entry answers at once";
    Fetch(owner, &unknown, &d).Forget();
    EXPECT_TRUE(d.done && !d.asset);
    EXPECT_TRUE(log.Contains("KeyNotValid"));
}

TEST_F(ProgressTest, AConfigurationWithoutTablesPlaysTheShippedOnes) {
    // This configuration holds coin rewards and nothing about progression, which must not leave
    // the manager without levels.
    StartWith(Coins(10, 25));
    LogCapture log;
    progress.LoadSettingsFromConfiguration();
    EXPECT_TRUE(log.Contains("[Progress] The configuration has no progression section"));
    ASSERT_NE(progress.GetProgressLevelData(1), nullptr);
    EXPECT_EQ(progress.GetProgressLevelData(1)->LevelKey(), "level_1");
}
