/*
 * Launches main levels, stories and daily challenges through GameService and checks what each
 * launch leaves behind: the GameState in the holder, the LoadGameplaySignal modes seen on the
 * message bus, the saved personal data and the run-time statistics. A test loads its configuration
 * with Remote before it launches, and empties the holder with Clear when it wants to launch again.
 * LaunchMainGame hands its signal back through an out-parameter, while LaunchGame, LaunchStory and
 * LaunchDailyChallenge publish it. A second fixture at the end covers the level pointers that
 * GameState derives from CurrentBaseLevel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticService.h"
#include "app/DailyChallengeService.h"
#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/LocalReposService.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "app/StoryService.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameFixture.h"
#include "game/manager/RootFixture.h"
#include "gameplay/modes/CoupleLevel.h"
#include "level/model/Level.h"

using namespace kinloom;
using engine::DateTime;

namespace {

// Levels 1 to 11: 3 is a hard node, 4 a couple node, the rest normal; 12 has no record.
GameLevelConfig ElevenLevels() {
    GameLevelConfig config;
    for (int level = 1; level <= 11; ++level) {
        SimpleProgressLevelData record;
        record.NodeType = level == 3 ? ProgressNodeType::Hard : level == 4 ? ProgressNodeType::Match : ProgressNodeType::Normal;
        record.LevelKey = "level_" + std::to_string(level);
        // No level number is set on the record, so its position ties it to a level: index 0 is
        // level 1 and index 10 is level 11.
        config.LevelDatas.FtueLevels.push_back(record);
    }
    return config;
}

// Sets the fields directly, as no asset is loaded here. The number is what the unlock event later
// reports as levelNum, 1 for classic_1.
StoryLevel Story(const char* id, int number, StoryMode mode) {
    StoryLevel story;
    story._storyId = id;
    story._storyNumber = number;
    story._storyMode = mode;
    return story;
}

// The launcher over the real story, daily-challenge and progress services, a recording analytics client and
// the remote time-generation record the test writes.
class GameServiceTest : public GameTest {
protected:
    // This body runs after all members are built, so the services were constructed while the
    // repository lists were still empty. The tests therefore rely on the services reading the
    // lists at launch time and not copying them when constructed.
    GameServiceTest() {
        ProgressService::SetGameLevelConfig(ElevenLevels());
        repos._levelPrefabs = {Story("classic_1", 1, StoryMode::Classic)};
        repos._levelGraphPrefabs = {Story("graph_1", 2, StoryMode::Graph)};
        repos._dailyChallengeLevels = {"daily_a", "daily_b"};
        analytics.AddClient(&analyticsClient);
        signals = engine::MessageBus::Current().Subscribe<LoadGameplaySignal>(
            [this](const LoadGameplaySignal& s) { published.push_back(s.Mode); });
    }

    // A remote time-generation record (none when `wrongMoveSeconds` is empty).
    static void Remote(std::optional<int> wrongMoveSeconds, const std::string& table = "") {
        // A test may load several configurations in turn, as the case table below does, so
        // whatever the previous call loaded is discarded before the new document is handed over.
        DataEditor::Reset();
        sdk::liveops::ConfigService::ResetInstance();
        // The experiments record is always present. Without wrongMoveSeconds it simply names no
        // time-generation record, which is the "no remote record" case of the tests.
        engine::Json doc = {{"models", {{"ExperimentConfigs", engine::Json::array({{{"id", "experiments"}}})}}}};
        if (wrongMoveSeconds) {
            doc["models"]["TimeGenConfig"] = engine::Json::array(
                {{{"id", "tg"}, {"ReviveSeconds", 20}, {"WrongMoveSeconds", *wrongMoveSeconds}, {"TimeGenerationJson", table}}});
            // The experiments record refers to the time-generation record by id, so this string
            // has to match the "id" written above.
            doc["models"]["ExperimentConfigs"][0]["TimeGenerationConfig"] = "tg";
        }
        StartWith(doc.dump());
    }
    // A state in the holder counts as a running game and makes the next launch fail with
    // AlreadyRunning, so a test that launches repeatedly has to call this in between.
    void Clear() { holder.State.reset(); }
    static StoryData Saved(const std::string& id) {
        // Dropping the manager forces the next read to come from storage, so a change that was
        // kept only in memory would show up as missing. An id without an entry gets a fresh one,
        // which lets a test ask whether a story that was refused is still locked.
        PersonalDataManager::ResetInstance();
        return PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().GetOrCreateData(id);
    }

    // Members are built in the order they are declared, and the services are passed the objects
    // above them. Keep games after everything its constructor receives.
    LocalReposService& repos = engine::SceneObject::Create("Repos").AddComponent<LocalReposService>();
    AnalyticService& analytics = engine::SceneObject::Create("Analytics").AddComponent<AnalyticService>();
    RecordingClient analyticsClient;
    ProgressService progress{engine::MessageBus::Current()};
    StoryService stories{repos};
    DailyChallengeService daily{repos, progress, [] { return true; }};
    GameDataHolder holder;
    GameService games{progress, engine::MessageBus::Current(), holder, stories, &analytics, daily};
    std::vector<GameplayMode> published;
    // Members are destroyed in reverse order, so this handle goes before the vector that its
    // callback appends to. Keep it below published.
    engine::Subscription signals;
};

// Lives and timer are decided separately. A couple node gets neither. Lives are left out when the
// generated-time progression makes wrong moves cost seconds, even if no timer results. A timer
// comes from a table entry at or below the level in that progression, or otherwise from a hard
// node.
TEST_F(GameServiceTest, EachMainLevelGetsTheLivesAndTimerOfItsNodeAndProgression) {
    // The entry at level 1 covers all levels used in the cases, while the one at level 20 lies
    // above them all, so a lookup in the second table finds nothing.
    const std::string table = R"([{"Level": 1, "PerPerson": 6, "PerClue": 4}])";
    const std::string late = R"([{"Level": 20, "PerPerson": 6, "PerClue": 4}])";
    struct Case {
        const char* what;
        ProgressionMode mode;
        // None means that there is no remote record at all, while 0 is a record under which wrong
        // moves still cost lives.
        std::optional<int> wrongMoveSeconds;
        std::string table;
        int level;
        bool lifes;
        // The value tells which timer was chosen: 20 is the ReviveSeconds that Remote writes and
        // comes with a generated timer, 30 belongs to the timer of a hard node without an entry.
        std::optional<int> timerRevive;  // none: no timer
        bool generated;
    };
    // For example, level 3 is hard, but with an entry at level 1 the generated timer wins, giving
    // 20 revive seconds. With the entry at level 20 the lookup fails and the hard timer with 30
    // remains. In both cases a wrong move costs 5 seconds, so there are no lives.
    const Case cases[] = {
        {"couple node", ProgressionMode::GeneratedTime, 0, table, 4, false, std::nullopt, false},
        {"couple node, normal progression", ProgressionMode::Normal, 5, table, 4, false, std::nullopt, false},
        {"hard node", ProgressionMode::Normal, 5, table, 3, true, 30, false},
        {"normal node", ProgressionMode::Normal, 5, table, 2, true, std::nullopt, false},
        {"generated, wrong moves cost seconds", ProgressionMode::GeneratedTime, 5, table, 2, false, 20, true},
        {"generated, wrong moves cost lives", ProgressionMode::GeneratedTime, 0, table, 2, true, 20, true},
        {"generated, no entry at or below", ProgressionMode::GeneratedTime, 5, late, 2, false, std::nullopt, false},
        {"generated, no entry, hard node", ProgressionMode::GeneratedTime, 5, late, 3, false, 30, false},
        {"generated, hard node with an entry", ProgressionMode::GeneratedTime, 5, table, 3, false, 20, true},
        {"generated, no remote record", ProgressionMode::GeneratedTime, std::nullopt, "", 3, true, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Remote(c.wrongMoveSeconds, c.table);
        progress.SetProgressionMode(c.mode);
        Clear();
        // Declared inside the loop so that a signal left by an earlier case cannot satisfy the
        // check at the end of this one.
        std::optional<LoadGameplaySignal> signal;
        ASSERT_TRUE(games.LaunchMainGame(c.level, signal));
        const GameState& state = *holder.State;
        EXPECT_EQ(state.Mode, GameplayMode::Default);
        EXPECT_EQ(state.LevelData.LevelKey, "level_" + std::to_string(c.level));
        // This must stop the test on a mismatch, because the checks below dereference the
        // optional. The timer check further down is an assertion for the same reason.
        ASSERT_EQ(state.Lifes.has_value(), c.lifes);
        if (c.lifes) {
            EXPECT_EQ(state.Lifes->Type, LevelStatsType::Lifes);
            EXPECT_EQ(state.Lifes->GetLifes(), 3);
            EXPECT_EQ(state.Lifes->GetReviveLifes(), 3) << "the remote addition before the profile loads";
        }
        ASSERT_EQ(state.Timer.has_value(), c.timerRevive.has_value());
        if (state.Timer) {
            EXPECT_EQ(state.Timer->GetReviveSecons(), *c.timerRevive);
            EXPECT_FALSE(state.Timer->initialized()) << "sized when the level is set up";
            EXPECT_TRUE(state.Timer->Paused);
            EXPECT_EQ(state.Timer->GetGenerationStats().has_value(), c.generated);
            if (c.generated) {
                EXPECT_EQ(state.Timer->GetGenerationStats()->PerPerson, 6);
            }
        }
        ASSERT_TRUE(signal);
        EXPECT_EQ(signal->Mode, GameplayMode::Default);
    }
    EXPECT_TRUE(published.empty()) << "the builders hand the signal out";
}

TEST_F(GameServiceTest, TheTimeGenerationEntryIsTheFirstOfTheHighestLevelNotAbove) {
    Remote(5, R"([{"Level": 1, "PerPerson": 1, "PerClue": 0}, {"Level": 10, "PerPerson": 2, "PerClue": 0},
                  {"Level": 10, "PerPerson": 3, "PerClue": 0}])");
    // Level 9 falls back to the entry of level 1. Levels 10 and 50 both take the first of the two
    // entries for level 10, so PerPerson is 2 and not 3. Level 0 lies below the whole table: the
    // call returns false and the stats stay at zero.
    for (auto [level, perPerson] : {std::pair{9, 1}, {10, 2}, {50, 2}, {0, 0}}) {
        GenerationStats stats;
        EXPECT_EQ(games.GetTimeGenData(level, stats), perPerson > 0) << level;
        EXPECT_EQ(stats.PerPerson, perPerson) << level;
    }
    EXPECT_EQ(games.GetReviveDuration(), 20);
    // The out-parameter is written even when the answer is false: 5 from the record here, and -1
    // below when there is no record. A caller has to go by the return value.
    int removeSeconds = 0;
    EXPECT_FALSE(games.IsRemoveTime(removeSeconds)) << "only in the generated-time progression";
    EXPECT_EQ(removeSeconds, 5);
    Remote(std::nullopt);
    // Now the progression is right but the record is gone, the reverse of the check above, so both
    // are needed before wrong moves take time.
    progress.SetProgressionMode(ProgressionMode::GeneratedTime);
    EXPECT_FALSE(games.IsRemoveTime(removeSeconds));
    EXPECT_EQ(removeSeconds, -1);
    EXPECT_EQ(games.GetReviveDuration(), 30);
}

TEST_F(GameServiceTest, ATableThatDoesNotParseIsLoggedOnceAndCountsAsNone) {
    // The table is a string inside the remote document, so the document itself still parses and
    // WrongMoveSeconds is still read as 0. Only the inner text, cut off in the middle of an
    // object, fails.
    Remote(0, "[{\"Level\": 1, ");
    progress.SetProgressionMode(ProgressionMode::GeneratedTime);
    engine::LogCapture log;
    // This silences the console only; the capture still receives the messages that are counted
    // below.
    engine::Log::SetConsoleEnabled(false);
    std::optional<LoadGameplaySignal> signal;
    ASSERT_TRUE(games.LaunchMainGame(2, signal));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count("TimeGenerationJson"), 1);
    EXPECT_FALSE(holder.State->Timer.has_value());
    EXPECT_TRUE(holder.State->Lifes.has_value()) << "wrong moves cost lives";
    std::vector<GenerationStats> list;
    EXPECT_FALSE(GameService::GetGeneratedStats("", list)) << "a missing text";
}

TEST_F(GameServiceTest, AFailedLaunchLogsItsResultPublishesNothingAndChangesNothing) {
    Remote(std::nullopt);
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    // One past the last record of ElevenLevels, so the progress points at a level without a
    // configuration.
    progress.SetLevelNumber(12, false);
    EXPECT_FALSE(games.LaunchGame());
    EXPECT_TRUE(log.Contains("Failed to Launch Result: NoLevelConfig Info: level 12"));
    EXPECT_FALSE(games.LaunchStory("missing"));
    EXPECT_TRUE(log.Contains("Failed to Launch Result: NoStoryLevel Info: missing"));
    repos._dailyChallengeLevels.clear();
    EXPECT_FALSE(games.LaunchDailyChallenge(DateTime(2025, 3, 4)));
    // The info is the requested date with the month first, so 4 March reads 03/04.
    EXPECT_TRUE(log.Contains("Failed to Launch Result: NoChallengeLevel Info: 03/04/2025 00:00:00"));
    EXPECT_FALSE(games.IsRunning());
    // A level is put back so that the refusal of the daily challenge below can come only from the
    // running game and not from an empty list.
    repos._dailyChallengeLevels = {"daily_a"};

    // While a level is held, every launch is refused before it touches anything.
    progress.SetLevelNumber(2, false);
    ASSERT_TRUE(games.LaunchGame());
    auto held = holder.State;
    // A marker set after the successful launch, which would itself have reset it to 0. If it still
    // reads 2 at the end, no refused launch reached the reset.
    RuntimeData::GameplayStats().SetHearts(2);
    EXPECT_FALSE(games.LaunchGame());
    EXPECT_FALSE(games.LaunchStory("classic_1"));
    EXPECT_FALSE(games.LaunchDailyChallenge(DateTime(2025, 3, 4)));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count("Failed to Launch Result: AlreadyRunning Info: "), 3);
    EXPECT_EQ(holder.State, held);
    EXPECT_EQ(published, std::vector<GameplayMode>{GameplayMode::Default});
    EXPECT_EQ(RuntimeData::GameplayStats().GameplayData.HeartsCount, 2) << "the statistics are not reset";
    EXPECT_FALSE(Saved("classic_1").IsUnlocked);
    EXPECT_FALSE(daily.GetMonthProgress(DateTime(2025, 3, 4)).IsPlayed(DateTime(2025, 3, 4)));
    EXPECT_TRUE(analyticsClient.events.empty());
}

TEST_F(GameServiceTest, AStoryLaunchUnlocksALockedStoryOnceAndPlaysItWithStars) {
    Remote(std::nullopt);
    ASSERT_TRUE(games.LaunchStory("classic_1"));
    EXPECT_TRUE(Saved("classic_1").IsUnlocked) << "saved";
    ASSERT_EQ(analyticsClient.events.size(), 1u);
    EXPECT_EQ(analyticsClient.events[0].name, "StoryUnlock");
    // The comparison is made on the serialised text, so the order of the keys matters as well as
    // their values.
    EXPECT_EQ(analyticsClient.events[0].params.dump(), R"({"storyMode":10,"levelNum":1,"isOffer":false})");
    // This refers to the object in the holder and must not be used past the Clear below; the later
    // checks go through holder.State again.
    const GameState& state = *holder.State;
    EXPECT_EQ(state.Mode, GameplayMode::StoryClassic);
    ASSERT_TRUE(state.Lifes && state.StoryLevel && state.StoryData);
    EXPECT_EQ(state.Lifes->Type, LevelStatsType::Stars);
    EXPECT_EQ(state.Lifes->GetLifes(), 3);
    EXPECT_FALSE(state.Timer.has_value());
    EXPECT_EQ(state.StoryLevel->StoryId(), "classic_1");
    EXPECT_EQ(state.StoryData->StoryId, "classic_1");

    // The copy is the entry as it was at launch.
    PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().RecordWin("classic_1", 2);
    // The win put 2 stars into the stored entry, yet the held state still shows 0. The relaunch
    // below takes a new copy and shows 2.
    EXPECT_EQ(holder.State->StoryData->StarCount, 0);

    Clear();
    ASSERT_TRUE(games.LaunchStory("classic_1"));
    EXPECT_EQ(analyticsClient.events.size(), 1u) << "an unlocked story is not reported";
    EXPECT_EQ(holder.State->StoryData->StarCount, 2);
    Clear();
    ASSERT_TRUE(games.LaunchStory("graph_1"));
    EXPECT_EQ(holder.State->Mode, GameplayMode::StoryGraph);
    EXPECT_EQ(holder.State->Lifes->Type, LevelStatsType::Stars);
    EXPECT_EQ(published, (std::vector<GameplayMode>{GameplayMode::StoryClassic, GameplayMode::StoryClassic,
                                                    GameplayMode::StoryGraph}));
}

TEST_F(GameServiceTest, ADailyChallengeLaunchRecordsThePlayEvenWhenTheLevelIsThenQuit) {
    Remote(std::nullopt);
    const DateTime date(2025, 1, 2);
    ASSERT_TRUE(games.LaunchDailyChallenge(date));
    const GameState& state = *holder.State;
    EXPECT_EQ(state.Mode, GameplayMode::DailyChallenge);
    EXPECT_EQ(state.LevelPrefabRef, "daily_b");
    EXPECT_EQ(state.DailyChallengeDate, date);
    ASSERT_TRUE(state.Lifes);
    EXPECT_EQ(state.Lifes->Type, LevelStatsType::Lifes);
    EXPECT_FALSE(state.Timer.has_value());
    // Emptying the holder stands for quitting: no result is recorded, so the play found afterwards
    // can come only from the launch itself.
    Clear();
    PersonalDataManager::ResetInstance();
    EXPECT_TRUE(PersonalDataManager::Instance().GetPersonalData<DailyChallengePersonalData>().SafeGetProgress(date).IsPlayed(date))
        << "saved with the launch";
    EXPECT_EQ(published, std::vector<GameplayMode>{GameplayMode::DailyChallenge});
}

TEST_F(GameServiceTest, EveryLaunchCountsTheAttemptOfItsPlayAndResetsTheRunTimeStatistics) {
    Remote(std::nullopt);
    // One entry for each kind of launch. The first launch of a kind is expected to count as
    // attempt 1 even though another kind was launched just before it.
    auto launches = std::vector<std::function<bool()>>{[this] { return games.LaunchGame(); },
                                                      [this] { return games.LaunchStory("graph_1"); },
                                                      [this] { return games.LaunchDailyChallenge(DateTime(2025, 5, 1)); }};
    for (auto& launch : launches) {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            Clear();
            auto& stats = RuntimeData::GameplayStats();
            // The statistics are made non-zero first, so that the zeros checked below prove a
            // reset. The reference is taken before the launch and read after it, so the reset has
            // to happen in that same object.
            stats.SetHearts(1);
            stats.IncrementHints();
            ASSERT_TRUE(launch());
            EXPECT_EQ(holder.State->AttemptCount, attempt) << "the same play again is its next attempt";
            EXPECT_EQ(stats.Attempts, attempt);
            EXPECT_EQ(stats.GameplayData.HeartsCount, 0);
            EXPECT_EQ(stats.BoostersData.HintsUsed, 0);
        }
    }
}

// The created level as its concrete kind, derived again once the cached object is gone.
class GameStateLevelTest : public testsupport::GameEngineFixture {};

TEST_F(GameStateLevelTest, TheCurrentLevelIsDerivedFromTheCreatedOneAndAgainOnceItIsDestroyed) {
    GameState state;
    EXPECT_EQ(state.CurrentLevel(), nullptr);
    Level& first = engine::SceneObject::Create("Level").AddComponent<Level>();
    state.CurrentBaseLevel = &first;
    EXPECT_EQ(state.CurrentLevel(), &first);
    EXPECT_EQ(state.CoupleLevel(), nullptr) << "not a couple level";
    // The object is destroyed at once, so the cached pointer no longer counts as live and the next
    // CurrentLevel call has to derive from the new base level.
    engine::DestroyImmediate(first.GetSceneObject());
    Level& second = engine::SceneObject::Create("Level").AddComponent<Level>();
    state.CurrentBaseLevel = &second;
    EXPECT_EQ(state.CurrentLevel(), &second);
    CoupleLevel& couple = engine::SceneObject::Create("Couple").AddComponent<CoupleLevel>();
    // The earlier empty answer of CoupleLevel is not kept, so it finds the new object now.
    // CurrentLevel still returns the second level, because changing the base level does not
    // replace a cached one that is alive.
    state.CurrentBaseLevel = &couple;
    EXPECT_EQ(state.CoupleLevel(), &couple);
    EXPECT_EQ(state.CurrentLevel(), &second) << "a live cached level stays";
}

}  // namespace
