/*
 * Checks what a won level writes and pays in the different play modes: the main level number, the
 * wallet, the story record, the daily-challenge record and the running race. A test puts a
 * GameState into the shared holder, reads the balances, runs a progress handler over that state
 * and compares the new balances with the old ones. The reward handler reads the same holder, so
 * its lists can also be checked without paying anything. Where saving matters, the data is read
 * again from the prefs file or from a fresh manager instance, because a value held in memory would
 * not prove that it was stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticService.h"
#include "app/Clock.h"
#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/GameDataHolder.h"
#include "app/LocalReposService.h"
#include "app/ProgressService.h"
#include "app/RaceService.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "engine/DateTime.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "foundation/util/DateTimeExtension.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameFixture.h"
#include "game/manager/RootFixture.h"
#include "gameplay/modes/CoupleLevel.h"
#include "level/model/Level.h"
#include "scene_gameplay/GameProgressHandler.h"
#include "scene_gameplay/GameplayRewardHandler.h"

using namespace kinloom;
using engine::DateTime;

namespace {

// Keeps the order in which the items are given, which matters because Describe compares lists in
// order.
std::vector<SimpleGameItem> Items(std::initializer_list<std::pair<GameItemType, int>> items) {
    std::vector<SimpleGameItem> out;
    for (auto [type, count] : items) out.push_back(SimpleGameItem(type, count));
    return out;
}

// Writes each item as the number of its type, an x and its count, so two lists give the same text
// only with the same items in the same order. An empty list gives empty text, which is how the
// cases that pay nothing are matched.
std::string Describe(const std::vector<SimpleGameItem>& items) {
    std::string out;
    for (const auto& item : items) out += std::to_string(static_cast<int>(item.Type)) + "x" + std::to_string(item.Count) + " ";
    return out;
}

// The two handlers over a held state, the real progress, wallet and daily-challenge services, and a game clock.
class ProgressAfterWinTest : public GameTest {
protected:
    // The game clock is installed and set before the services are initialised, so whatever time
    // they read is already the test's own.
    ProgressAfterWinTest() {
        engine::Clock::SetGame(&clock);
        // Noon local time turned into UTC falls on 20 June for the player whatever time zone the
        // machine is in. The daily-challenge test counts on that day when no launch date is held.
        clock.Set(DateTime(2025, 6, 20, 12, 0, 0, 0, engine::DateTimeKind::Local).ToUniversalTime());
        analytics.AddClient(&analyticsClient);
        progress.Initialize();
        currency.InitializeAfterBalancy();
    }
    // The clock is a member of this fixture and is destroyed right after this body, so the global
    // pointer to it has to be cleared first.
    ~ProgressAfterWinTest() override { engine::Clock::SetGame(nullptr); }

    // Each call makes a new state, so no story, hearts or date is left over from an earlier case.
    // The state only points at the level, which the caller must keep alive, and the returned
    // reference is good until the next call replaces the state.
    GameState& Hold(GameplayMode mode, BaseLevel& level) {
        holder.State = std::make_shared<GameState>();
        holder.State->Mode = mode;
        holder.State->CurrentBaseLevel = &level;
        return *holder.State;
    }
    // A story win is described by two numbers: the hearts left, which count as the stars won now,
    // and the stars the player had at launch. HoldStory(2, 1, ...) is a two-star win by a player
    // who already had one. The earlier stars go into the state alone and not into the saved
    // record.
    GameState& HoldStory(int lifesLeft, int starsBefore, std::vector<SimpleGameItem> templateRewards) {
        GameState& state = Hold(GameplayMode::StoryClassic, storyLevel);
        StoryLevel story;
        story._storyId = "classic_1";
        story._rewards = std::move(templateRewards);
        state.StoryLevel = story;
        StoryData data("classic_1");
        data.StarCount = starsBefore;
        state.StoryData = data;
        state.Lifes.emplace(LevelStatsType::Stars, lifesLeft, 3);
        return state;
    }
    // Opens a second Prefs on the file of the current one, so a value that was set but not yet
    // written out would be missed here.
    static engine::Prefs OnDisk() { return engine::Prefs(engine::Prefs::Current().File()); }

    // Members are built from top to bottom and destroyed in reverse, and the later ones take the
    // earlier ones as constructor arguments: daily needs progress, currency needs daily, and the
    // handlers need them all. Moving a line up can hand over an object that is not built yet.
    engine::ManualClock clock;
    LocalReposService& repos = engine::SceneObject::Create("Repos").AddComponent<LocalReposService>();
    AnalyticService& analytics = engine::SceneObject::Create("Analytics").AddComponent<AnalyticService>();
    RecordingClient analyticsClient;
    ProgressService progress{engine::MessageBus::Current()};
    DailyChallengeService daily{repos, progress, [] { return true; }};
    CurrencyService currency{engine::MessageBus::Current(), nullptr, &daily, &analytics};
    GameDataHolder holder;
    GameplayRewardHandler rewards{holder};
    GameProgressHandler progression{holder, progress, currency, rewards, daily, &analytics};
    RaceService race{progress, repos, engine::MessageBus::Current()};
    // Wired like progression, with the race service added. Only the race test uses it, so the
    // other tests run without a race.
    GameProgressHandler racing{holder, progress, currency, rewards, daily, &analytics, &race};
    Level& storyLevel = engine::SceneObject::Create("Story").AddComponent<Level>();
};

TEST_F(ProgressAfterWinTest, AMainLevelWritesTheNextLevelAndPaysWhatItsLevelCollected) {
    struct Case {
        const char* what;
        ProgressNodeType node;
        bool couple;
        bool eventOnly;  // nothing else is paid, so nothing else saves the wallet
    };
    for (Case c : {Case{"normal node", ProgressNodeType::Normal, false, false}, {"couple node", ProgressNodeType::Match, true, false},
                   {"event currency only", ProgressNodeType::Normal, false, true}}) {
        SCOPED_TRACE(c.what);
        BaseLevel* level = c.couple ? static_cast<BaseLevel*>(&engine::SceneObject::Create("Couple").AddComponent<CoupleLevel>())
                                    : &engine::SceneObject::Create("Level").AddComponent<Level>();
        level->SetRewards(c.eventOnly ? Items({}) : Items({{GameItemType::Coin, 25}, {GameItemType::Hammer, 2}}));
        level->_eventCurrencyReward = 7;
        // Put back to 5 in each round, because the win of the round before moved the player on to
        // 6.
        progress.SetLevelNumber(5, true);
        // The wallet is shared by all three rounds, so each round measures from a fresh reading
        // and not from a fixed total. Hammer items are counted in the town currency.
        const int coins = currency.HardCurrency(), hammers = currency.TownCurrency(), events = currency.EventCurrency();
        Hold(GameplayMode::Default, *level).LevelData.NodeType = c.node;
        EXPECT_EQ(rewards.GetEventCurrency(), 7);
        progression.Progress();
        EXPECT_EQ(progress.LevelNumber(), 6);
        // What a restart reads.
        engine::Prefs disk = OnDisk();
        EXPECT_EQ(disk.GetInt(ProgressService::prefKeyLevelLinear), 6);
        if (!c.eventOnly) {
            EXPECT_EQ(disk.GetInt("PrefKey_HardCurrency"), coins + 25);
            EXPECT_EQ(disk.GetInt("PrefKey_TownCurrency"), hammers + 2);
        }
        EXPECT_EQ(disk.GetInt("PrefKey_EventCurrency"), events + 7);
    }
}

// The coins paid are the share for the stars won now less the share for the stars held before.
// With 100 coins, three stars after one pay 100 - 33 = 67. Since the earlier share is subtracted,
// steps of one star still add up to the whole: 33 + 33 + 34 = 100. The items that are not coins
// come only with the first three-star win.
TEST_F(ProgressAfterWinTest, AStoryPaysTheCoinsOfTheNewStarsAndItsWholeListOnTheFirstFullWin) {
    const auto full = Items({{GameItemType::Hammer, 2}, {GameItemType::Coin, 90}, {GameItemType::Hint, 1}});
    const auto noCoins = Items({{GameItemType::Hammer, 2}, {GameItemType::Hint, 1}});
    // C = 100 does not split into thirds: 33 for one star, 66 for two, 100 for three.
    const auto uneven = Items({{GameItemType::Coin, 100}, {GameItemType::Hammer, 2}});
    struct Case {
        const char* what;
        int lifesLeft, starsBefore;
        std::vector<SimpleGameItem> templateRewards;
        std::vector<SimpleGameItem> paid;
    };
    // A win with fewer stars than before has a smaller share than the one already paid, and it
    // must give an empty list, not a negative amount.
    const Case cases[] = {
        {"first win with 3 stars", 3, 0, full, Items({{GameItemType::Hammer, 2}, {GameItemType::Coin, 90}, {GameItemType::Hint, 1}})},
        {"again with 3 stars", 3, 3, full, {}},
        {"first win with 1 star", 1, 0, full, Items({{GameItemType::Coin, 30}})},
        {"then 2 stars", 2, 1, full, Items({{GameItemType::Coin, 30}})},
        {"then the first 3-star win", 3, 2, full, Items({{GameItemType::Hammer, 2}, {GameItemType::Coin, 30}, {GameItemType::Hint, 1}})},
        {"fewer stars than before", 1, 2, full, {}},
        {"no coin item, 3 stars", 3, 0, noCoins, noCoins},
        {"no coin item, 2 stars", 2, 0, noCoins, {}},
        {"C 100, first win with 2 stars", 2, 0, uneven, Items({{GameItemType::Coin, 66}})},
        {"C 100, 2 stars after 1", 2, 1, uneven, Items({{GameItemType::Coin, 33}})},
        {"C 100, 3 stars after 2", 3, 2, uneven, Items({{GameItemType::Coin, 34}, {GameItemType::Hammer, 2}})},
        {"C 100, 3 stars after 1", 3, 1, uneven, Items({{GameItemType::Coin, 67}, {GameItemType::Hammer, 2}})},
    };
    for (const Case& c : cases) {
        // Nothing is paid or recorded in this loop, so the cases do not affect each other and can
        // stand in any order.
        HoldStory(c.lifesLeft, c.starsBefore, c.templateRewards);
        EXPECT_EQ(Describe(rewards.GetRewards()), Describe(c.paid)) << c.what;
    }
}

// The order inside Progress matters here. The win raises the record from one star to two, and a
// payment worked out from the raised record would be 60 - 60 = 0 coins, while the star count held
// since launch gives 60 - 30 = 30.
TEST_F(ProgressAfterWinTest, AStoryWinIsRecordedAndSavedAndPaidFromTheRecordAsItWasAtLaunch) {
    storyLevel._eventCurrencyReward = 4;
    HoldStory(2, 1, Items({{GameItemType::Coin, 90}}));
    auto& record = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>();
    // Gives the saved record the same single star that the held state carries, and a first
    // attempt.
    record.RecordWin("classic_1", 1);
    const int coins = currency.HardCurrency(), events = currency.EventCurrency();
    progression.Progress();
    EXPECT_EQ(currency.HardCurrency(), coins + 30) << "c(2) - c(1)";
    EXPECT_EQ(currency.EventCurrency(), events + 4);
    // Drops the manager held in memory, so the next Instance has to load what was saved. The
    // reference named record belongs to the old instance and must not be used after this.
    PersonalDataManager::ResetInstance();
    const StoryData& saved = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().GetOrCreateData("classic_1");
    EXPECT_EQ(saved.StarCount, 2);
    // One attempt from the win seeded above and one from Progress.
    EXPECT_EQ(saved.AttemptCount, 2);
}

TEST_F(ProgressAfterWinTest, ADailyChallengeRecordsItsLaunchedDateOrTodayAndPaysItsOwnList) {
    auto& level = engine::SceneObject::Create("Daily").AddComponent<DailyChallengeLevel>();
    level.SetRewards(Items({{GameItemType::Coin, 40}}));
    level._eventCurrencyReward = 3;
    progress.SetLevelNumber(7, false);
    struct Case {
        std::optional<DateTime> launched;
        DateTime recorded;
    };
    // Both rounds use the same daily service, so the total number of wins grows from 1 to 2 and
    // the order of the two cases is part of the check.
    for (const Case& c : {Case{DateTime(2025, 5, 9), DateTime(2025, 5, 9)}, Case{std::nullopt, DateTime(2025, 6, 20)}}) {
        const std::string what = c.launched ? "a past date" : "no date";
        Hold(GameplayMode::DailyChallenge, level).DailyChallengeDate = c.launched;
        EXPECT_EQ(Describe(rewards.GetRewards()), Describe(level.Rewards())) << what;
        const int coins = currency.HardCurrency(), events = currency.EventCurrency();
        // Cleared in each round, so the events found below belong to this win alone.
        analyticsClient.events.clear();
        progression.Progress();
        EXPECT_TRUE(daily.HasWon(c.recorded)) << what;
        // An assertion that stops the test, because the next line dereferences the optional.
        ASSERT_TRUE(daily.AnimWonDate()) << what;
        EXPECT_EQ(daily.AnimWonDate()->ToString("yyyy-MM-dd"), c.recorded.ToString("yyyy-MM-dd")) << what;
        EXPECT_EQ(currency.HardCurrency(), coins + 40) << what;
        EXPECT_EQ(currency.EventCurrency(), events + 3) << what;
        std::vector<std::string> sent;
        for (const auto& e : analyticsClient.events)
            if (e.name.rfind("DailyChallenge", 0) == 0) sent.push_back(e.name);
        ASSERT_EQ(sent, (std::vector<std::string>{"DailyChallengeComplete", "DailyChallengeProgress"})) << what;
        const engine::Json& complete = analyticsClient.Last("DailyChallengeComplete")->params;
        // The main level number goes into the event. It is still 7 in the second round, because a
        // daily win does not move the main level on.
        EXPECT_EQ(complete["levelNum"], 7) << what;
        EXPECT_EQ(complete["itemReward"]["hard_currency"], 40) << what;
        EXPECT_EQ(analyticsClient.Last("DailyChallengeProgress")->params["totalCount"], c.launched ? 1 : 2) << what;
    }
    EXPECT_EQ(daily.GetTotalWinCount(), 2);
}

TEST_F(ProgressAfterWinTest, OnlyAWonMainLevelCountsInTheRunningRace) {
    repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Load());
    // Hides the fixture's daily-challenge service of the same name for the rest of this test.
    auto& daily = engine::SceneObject::Create("Daily").AddComponent<DailyChallengeLevel>();
    auto& couple = engine::SceneObject::Create("Couple").AddComponent<CoupleLevel>();
    auto& plain = engine::SceneObject::Create("Level").AddComponent<Level>();
    struct Case {
        const char* what;
        GameplayMode mode;
        BaseLevel* level;
        bool counts;
    };
    const Case cases[] = {
        {"main level", GameplayMode::Default, &plain, true},
        {"couple main level", GameplayMode::Default, &couple, true},
        {"challenge", GameplayMode::Challenge, &plain, false},
        {"story", GameplayMode::StoryClassic, &storyLevel, false},
        {"daily challenge", GameplayMode::DailyChallenge, &daily, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progress.SetLevelNumber(23, true);
        race.SkipRaceCooldown();
        // Each case joins a race of its own, so a result counted in an earlier case cannot pass
        // for this one's.
        race.JoinCurrentRace(23);
        // Moves the time of the win away from the time of joining, so the stored epoch can only
        // match if it was taken at the win.
        clock.Advance(engine::TimeSpan::FromSeconds(700));
        if (c.mode == GameplayMode::StoryClassic) HoldStory(3, 0, {});
        else Hold(c.mode, *c.level);
        racing.Progress();
        const RaceData& r = race.GetCurrentRace();
        // A race joined at level 23 starts with 22 as the last completed level and 0 as its time.
        // A win that does not count leaves both as they were.
        EXPECT_EQ(r._playerLastCompleteLevel, c.counts ? 23 : 22);
        EXPECT_EQ(r._playerLastCompleteEpoch, c.counts ? DateTimeExtension::ToEpoch(Clock::Now()) : 0);
    }
}

TEST_F(ProgressAfterWinTest, AnotherModeWritesNothing) {
    auto& level = engine::SceneObject::Create("Challenge").AddComponent<Level>();
    // The level carries coins and event currency on purpose, so the empty results below come from
    // the mode and not from a level with nothing to give.
    level.SetRewards(Items({{GameItemType::Coin, 40}}));
    level._eventCurrencyReward = 3;
    progress.SetLevelNumber(5, true);
    const int coins = currency.HardCurrency();
    Hold(GameplayMode::Challenge, level);
    EXPECT_TRUE(rewards.GetRewards().empty());
    EXPECT_EQ(rewards.GetEventCurrency(), 0);
    progression.Progress();
    EXPECT_EQ(progress.LevelNumber(), 5);
    EXPECT_EQ(currency.HardCurrency(), coins);
    EXPECT_EQ(daily.GetTotalWinCount(), 0);
}

}  // namespace
