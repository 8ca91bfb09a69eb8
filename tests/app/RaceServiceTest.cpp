/*
 * Drives the race service through its life: unlocking, pricing, joining, finishing, cooling down,
 * and reading back what was stored. A fixture wires the service to a small inline catalogue, a
 * progress service that holds the main level, and a manual clock, so that status depends on
 * numbers the test sets. Most steps follow one pattern: set the level, price, clock or stored
 * record, call a refresh or a join, then read the current race. Setting the level alone does not
 * move a race on; the refresh carries it over. Later tests swap in other catalogues, including the
 * shipped one, or hand-written race records to check limits and older forms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/LocalReposService.h"
#include "app/ProgressService.h"
#include "app/RaceService.h"
#include "app/signals/LiveOpsInitializedSignal.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RacePersonalData.h"
#include "game/GameFixture.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/DateTimeExtension.h"
#include "foundation/util/IntExtension.h"
#include "app/Clock.h"
#include "engine/Engine.h"
#include "support/FileText.h"

using namespace kinloom;
using engine::DateTime;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Five racers, four bot tunings and five rank rewards of 100, 80, 60, 40 and 20 coins.
constexpr const char* kCatalogue = R"({
  "_raceIdConfigs": [{"_raceId": "a"}, {"_raceId": "b"}, {"_raceId": "c"}, {"_raceId": "d"}, {"_raceId": "e"}],
  "_raceBotConfigs": [
    {"_finishTimeRange": {"_minValue": 9000, "_maxValue": 12000, "_step": 600}, "_initJumpRange": {"_minValue": 0, "_maxValue": 2, "_step": 1},
     "_levelDurationRange": {"_minValue": 300, "_maxValue": 600, "_step": 60}, "_breakRange": {"_minValue": 300, "_maxValue": 900, "_step": 300}},
    {"_levelDurationRange": {"_minValue": 400, "_maxValue": 400, "_step": 1}},
    {"_levelDurationRange": {"_minValue": 500, "_maxValue": 500, "_step": 1}},
    {"_levelDurationRange": {"_minValue": 600, "_maxValue": 600, "_step": 1}}],
  "_rewardCurrencyGens": [
    {"_fixedGenData": {"_hardCurrencyRange": {"_minValue": 100, "_maxValue": 100, "_step": 1}}},
    {"_fixedGenData": {"_hardCurrencyRange": {"_minValue": 80, "_maxValue": 80, "_step": 1}}},
    {"_fixedGenData": {"_hardCurrencyRange": {"_minValue": 60, "_maxValue": 60, "_step": 1}}},
    {"_fixedGenData": {"_hardCurrencyRange": {"_minValue": 40, "_maxValue": 40, "_step": 1}}},
    {"_fixedGenData": {"_hardCurrencyRange": {"_minValue": 20, "_maxValue": 20, "_step": 1}}}]})";

// Builds a remote document in which the general model names cost "c" as the race cost. The type
// picks the kind of payment: the price test below reads 0 as ads, 1 as coins, and both 2 and 3 as
// free.
std::string RemotePrice(int type, int amount) {
    return R"({"models": {"CostData": [{"id": "c", "Type": )" + std::to_string(type) + R"(, "Amount": )" + std::to_string(amount) +
           R"(}], "General": [{"id": "general", "RaceCost": "c"}]}})";
}

// Keeps the order of the race's rewards, so a comparison checks which rank gets which amount as
// well as the amounts themselves.
std::vector<int> Coins(const RaceData& race) {
    std::vector<int> coins;
    for (const auto& reward : race._rewards) coins.push_back(reward.HardCurrency());
    return coins;
}

// Members are built in declaration order, which matters here: the clock starts from t0, and the
// race service takes references to the progress and repos objects above it.
class RaceServiceTest : public GameTest {
protected:
    // Runs after the members are built, so the manual clock already exists when it becomes the
    // game clock. The inline catalogue set here spares most tests from depending on the shipped
    // numbers.
    RaceServiceTest() {
        engine::Clock::SetGame(&clock);
        repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Parse(kCatalogue, "test race"));
    }
    // Unhooks the clock before the member is destroyed; otherwise the global game clock would
    // point at a dead object when the next test starts.
    ~RaceServiceTest() override { engine::Clock::SetGame(nullptr); }

    // Replaces the remote configuration in the middle of a test. Both resets come before the new
    // start so that a price read from an earlier document cannot linger, as when one test goes
    // from 80 coins to an ad.
    void Remote(const std::string& document) {
        DataEditor::Reset();
        sdk::liveops::ConfigService::ResetInstance();
        StartWith(document);
    }
    // Sets the level the player is about to play, so the last completed one is one lower: level 23
    // means 22 is done.
    void Level(int level) { progress.SetLevelNumber(level, false); }
    // Looks for the record on disk, which tells a race that was stored from one that exists in
    // memory alone.
    bool Saved() const { return std::filesystem::exists(dir.Path() / "Race.dat"); }
    // Asks the service afresh each time because a refresh or a join can put a new race in place of
    // the current one; a reference kept across such a call may be out of date.
    RaceData& Race() { return race.GetCurrentRace(); }

    DateTime t0 = DateTime(2025, 6, 1, 9, 0, 0, engine::DateTimeKind::Utc);
    engine::ManualClock clock{t0};
    LocalReposService& repos = engine::SceneObject::Create("Repos").AddComponent<LocalReposService>();
    ProgressService progress{engine::MessageBus::Current()};
    RaceService race{progress, repos, engine::MessageBus::Current()};
};

}  // namespace

TEST_F(RaceServiceTest, TheRaceUnlocksAboveLevelTenWithBotsRewardsAndAPlayerThatIsNeverLast) {
    // Level 10 is the last locked level, so 10 and 11 test both sides of the boundary. The locked
    // refresh must also leave no file behind.
    Level(10);
    race.RefreshRaceData();
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Locked);
    EXPECT_FALSE(Saved());

    Level(11);
    race.RefreshRaceData();
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Ready);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(Coins(Race()), (std::vector<int>{100, 80, 60, 40, 20})) << "a free race adds no bonus";
    EXPECT_NE(testsupport::ReadFile(dir.Path() / "Race.dat").find("\"level_comple_acc_durations\":["), std::string::npos);

    // Racer order, head starts and durations are drawn at random, so the rules are checked over
    // many draws instead of one.
    for (int i = 0; i < 40; ++i) {
        RaceData& r = *race.CreateNewRace(true);
        ASSERT_EQ(r._joinOrderedIds.size(), 5u);
        ASSERT_EQ(r._bots.size(), 4u);
        EXPECT_NE(r._playerId, r._joinOrderedIds.back());
        // With the player taken out, the join order must match the bot list position by position:
        // if the order is c, a, player, e, b, the bots are c, a, e, b.
        std::vector<std::string> others;
        for (const auto& id : r._joinOrderedIds)
            if (id != r._playerId) others.push_back(id);
        for (size_t b = 0; b < 4; ++b) {
            EXPECT_EQ(r._bots[b].botId, others[b]) << "bots in join order";
            const auto& acc = r._bots[b].levelCompleteAccDurations;
            // The catalogue gives no level count, so the default of 17 applies. A bot has one
            // entry for each level it still has to complete: a head start of 2 leaves 15.
            EXPECT_EQ(static_cast<int>(acc.size()), 17 - r._bots[b].initLevelJump);
            EXPECT_TRUE(std::is_sorted(acc.begin(), acc.end()));
        }
        // This tuning has one fixed duration and no head start, so the total is exact: 17 levels
        // of 400 s make 6,800 s.
        EXPECT_EQ(r._bots[1].levelCompleteAccDurations.back(), 17 * 400) << "a tuning without breaks or finish";
        // At most 17 levels of 600 s fall short of the finish time of 9,000 to 12,000 s: breaks of up to 900 s
        // make up the rest.
        int last = r._bots[0].levelCompleteAccDurations.back();
        EXPECT_GE(last, 9'000);
        EXPECT_LE(last, 12'000 + 900);
    }
}

TEST_F(RaceServiceTest, ThePriceFollowsTheRemoteKindWithTheCataloguesCoinPrice) {
    struct Case {
        const char* remote;
        std::pair<PaymentType, int> price;
    };
    // The cases hold raw pointers into these strings, so they are named locals that outlive the
    // table. The amounts differ from the expected prices on purpose: 80 remote coins still cost
    // 50, and 3 ads still cost 1.
    const std::string coins = RemotePrice(1, 80), ads = RemotePrice(0, 3), free = RemotePrice(3, 9), hammers = RemotePrice(2, 5);
    const Case cases[] = {{"", {PaymentType::None, 0}},
                          {coins.c_str(), {PaymentType::HardCurrency, 50}},
                          {ads.c_str(), {PaymentType::Ads, 1}},
                          {free.c_str(), {PaymentType::None, 0}},
                          {hammers.c_str(), {PaymentType::None, 0}}};
    for (const auto& c : cases) {
        // An empty case text stands for a document without any models, which must read as a free
        // race.
        Remote(*c.remote ? c.remote : R"({"models": {}})");
        EXPECT_EQ(race.GetPaymentRet(), c.price) << c.remote;
    }
}

TEST_F(RaceServiceTest, APriceChangeReachesAReadyRaceAtTheNextRefreshButNotAJoinedOne) {
    Level(12);
    race.RefreshRaceData();
    EXPECT_EQ(Race()._paymentType, PaymentType::None);

    // The race is ready but not joined at this point, so the refresh may still change its price
    // and rewards.
    Remote(RemotePrice(1, 80));
    race.RefreshRaceData();
    EXPECT_EQ(Race()._paymentType, PaymentType::HardCurrency);
    EXPECT_EQ(Race()._paymentCost, 50);
    // The bonus is 50 coins for each rank, whatever its base: 100 becomes 150 and 20 becomes 70.
    EXPECT_EQ(Coins(Race()), (std::vector<int>{150, 130, 110, 90, 70})) << "a coin race adds its bonus";

    // Joining fixes the terms. The ad price that follows must change neither the payment nor the
    // rewards the player joined for.
    race.JoinCurrentRace(12);
    Remote(RemotePrice(0, 1));
    race.RefreshRaceData();
    EXPECT_EQ(Race()._paymentType, PaymentType::HardCurrency);
    EXPECT_EQ(Coins(Race()), (std::vector<int>{150, 130, 110, 90, 70}));
}

TEST_F(RaceServiceTest, AJoinedRaceFinishesAtItsLastLevelOrWhenItsTimeIsUpThenCoolsDown) {
    Level(23);
    // The race covers 17 levels from the start level, here 23 to 39, so it is complete once the
    // main level reaches 40.
    race.JoinCurrentRace(23);
    EXPECT_EQ(Race()._startLevelNumber, 23);
    EXPECT_EQ(Race()._playerLastCompleteLevel, 22);
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress);
    EXPECT_EQ(race.JoinRaceCount(), 1);
    // A join also writes the count to the preferences, so it survives a restart.
    EXPECT_EQ(engine::Prefs::Current().GetInt(RaceService::_prefKeyJoinRaceCount), 1);

    Level(39);
    race.RefreshRaceData();
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress);
    Level(40);
    // Status is worked out from the race's own record, which still says 38 until the refresh
    // copies the main level over.
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress) << "not before a refresh";
    race.RefreshRaceData();
    EXPECT_EQ(Race()._playerLastCompleteLevel, 39);
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Finished);

    // Clears the way for a second race straight after the finished one, so that the end by time
    // can be tested apart from the end by levels.
    race.SkipRaceCooldown();
    race.JoinCurrentRace(40);
    // The limit is inclusive: at exactly 18,000 s the race still runs, and one second more ends
    // it.
    clock.Advance(engine::TimeSpan::FromSeconds(18'000));
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress);
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Finished);
    race.EndRace();
    // Cooldown is measured from the scheduled finish, not from the call that ended the race. The
    // clock is now at 18,001 + 64,799 = 82,800 s after the join, the last second of 18,000 +
    // 64,800, so one more second ends the cooldown.
    clock.Advance(engine::TimeSpan::FromSeconds(64'799));
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown);
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::OverCooldown);
    race.RefreshRaceData();
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Ready) << "a new race replaces it";
    EXPECT_EQ(race.JoinRaceCount(), 2);
}

TEST_F(RaceServiceTest, TheStoredJoinCountIsReadOnceTheConfigurationIsReadyAndNeverGoesBelowZero) {
    // Negative counts are raised to zero, and passing false keeps the value out of the
    // preferences.
    EXPECT_EQ(race.SetJoinRaceCount(-3, false), 0);
    EXPECT_FALSE(engine::Prefs::Current().HasKey(RaceService::_prefKeyJoinRaceCount)) << "nothing written";

    engine::Prefs::Current().SetInt(RaceService::_prefKeyJoinRaceCount, 4);
    Level(15);
    race.Start();
    EXPECT_EQ(race.JoinRaceCount(), 0) << "not before the configuration is ready";
    engine::MessageBus::Current().Publish(LiveOpsInitializedSignal{});
    EXPECT_EQ(race.JoinRaceCount(), 4);
    EXPECT_TRUE(Saved()) << "the start refreshed the race";
    race.JoinCurrentRace(15);
    EXPECT_EQ(engine::Prefs::Current().GetInt(RaceService::_prefKeyJoinRaceCount), 5);
    // Sets memory to 2 while the preferences still hold 5. If the second signal read them again,
    // the count would jump back to 5.
    race.SetJoinRaceCount(2, false);
    engine::MessageBus::Current().Publish(LiveOpsInitializedSignal{});
    EXPECT_EQ(race.JoinRaceCount(), 2) << "read once a run";
}

TEST_F(RaceServiceTest, ACatalogueOfOneRacerMakesNoRace) {
    repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Parse(R"({"_raceIdConfigs": [{"_raceId": "solo"}]})", "solo"));
    Level(11);
    engine::Log::SetConsoleEnabled(false);
    // The capture starts after the catalogue was parsed, so the message logged at load is not
    // counted. The two errors come from the refresh and the direct creation.
    LogCapture log;
    race.RefreshRaceData();
    EXPECT_EQ(race.CreateNewRace(true), nullptr);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "fewer than two participants"), 2);
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Locked);
}

TEST_F(RaceServiceTest, OnceTheBootScenesCataloguesAreGoneTheRaceIsLeftAsItIs) {
    // Level 15 is high enough to unlock a race, so the locked status at the end can be put down to
    // the absent catalogue alone.
    Level(15);
    race.Start();
    // The fixture's repos reference must not be used after this line; the rest of the test goes
    // through the service.
    engine::DestroyImmediate(repos);
    Step();
    engine::MessageBus::Current().Publish(LiveOpsInitializedSignal{});
    race.RefreshRaceData();
    EXPECT_EQ(race.RaceConfig(), nullptr);
    EXPECT_EQ(race.CreateNewRace(true), nullptr);
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Locked);
    EXPECT_FALSE(Saved());
}

TEST_F(RaceServiceTest, TheShippedCatalogueHasATuningForEveryRacerButThePlayerAndARewardForEveryRank) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Load());
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const RaceConfigRepo& shipped = *repos._raceConfig;
    const size_t racers = shipped._raceIdConfigs.size();
    ASSERT_GE(racers, 2u);
    std::vector<std::string> ids;
    for (const auto& racer : shipped._raceIdConfigs) ids.push_back(racer._raceId);
    // Sorting puts equal ids side by side, which the adjacent search below needs to find a
    // duplicate.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "racer ids are unique";
    // The player needs no bot tuning but can take any rank, hence one tuning fewer than racers and
    // as many rewards as racers.
    EXPECT_EQ(shipped._raceBotConfigs.size(), racers - 1);
    EXPECT_EQ(shipped._rewardCurrencyGens.size(), racers);

    Level(11);
    race.RefreshRaceData();
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Ready);
    EXPECT_EQ(Race()._bots.size(), racers - 1);
    for (int coins : Coins(Race())) EXPECT_GT(coins, 0);
}

namespace {

// A catalogue of four racers whose tunings take 100, 200 and 300 s a level with no finish time, so each bot's
// first completion tells which tuning it got; the second tuning's head start may reach the level count.
engine::Json FourRacers() {
    // The drawn head start can be 0 to 9 in a race of 6 levels, so it has to be limited to 5.
    // Three rewards for four racers are enough to load without the warning about rank rewards.
    engine::Json doc = engine::Json::parse(R"({
      "_raceLevelCount": 6,
      "_raceIdConfigs": [{"_raceId": "a"}, {"_raceId": "b"}, {"_raceId": "c"}, {"_raceId": "d"}],
      "_raceBotConfigs": [
        {"_levelDurationRange": {"_minValue": 100, "_maxValue": 100, "_step": 1}},
        {"_levelDurationRange": {"_minValue": 200, "_maxValue": 200, "_step": 1}, "_initJumpRange": {"_minValue": 0, "_maxValue": 9, "_step": 1}},
        {"_levelDurationRange": {"_minValue": 300, "_maxValue": 300, "_step": 1}}],
      "_rewardCurrencyGens": [
        {"_fixedGenData": {"_hardCurrencyRange": {"_minValue": 30, "_maxValue": 30, "_step": 1}}},
        {"_fixedGenData": {"_hardCurrencyRange": {"_minValue": 20, "_maxValue": 20, "_step": 1}}},
        {"_fixedGenData": {"_hardCurrencyRange": {"_minValue": 10, "_maxValue": 10, "_step": 1}}}]})");
    return doc;
}

}  // namespace

TEST_F(RaceServiceTest, NewRacesOverSeedsPlaceThePlayerBeforeTheLastGiveRacerITuningIAndRepeatForASeed) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Parse(FourRacers().dump(), "four racers"));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Warning, "head start reaches the level count"), 1);
    std::vector<size_t> playerPlaces;
    // Fixed seeds make the draws repeatable, so the later check that every allowed place occurs
    // cannot fail by chance.
    for (uint64_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u, 144u, 233u}) {
        SCOPED_TRACE(seed);
        engine::Engine::Current().SeedRandom(seed);
        // The JSON is copied before the second race is made, so the comparison does not rely on
        // the first race still being there.
        const engine::Json first = race.CreateNewRace(true)->ToJson();
        engine::Engine::Current().SeedRandom(seed);
        const RaceData& r = *race.CreateNewRace(true);
        EXPECT_EQ(r.ToJson(), first) << "one seed makes the same race";

        ASSERT_EQ(r._joinOrderedIds.size(), 4u);
        const auto place = std::find(r._joinOrderedIds.begin(), r._joinOrderedIds.end(), r._playerId) - r._joinOrderedIds.begin();
        EXPECT_LT(place, 3) << "the player is never the last to join";
        playerPlaces.push_back(static_cast<size_t>(place));
        ASSERT_EQ(r._bots.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const RaceBotData& bot = r._bots[i];
            EXPECT_GE(bot.initLevelJump, 0);
            EXPECT_LT(bot.initLevelJump, 6) << "a head start leaves a level to complete";
            // One entry for each level left: a head start of 4 leaves 2 of the 6 levels.
            ASSERT_EQ(bot.levelCompleteAccDurations.size(), static_cast<size_t>(6 - bot.initLevelJump));
            EXPECT_EQ(bot.levelCompleteAccDurations.front(), 100 * static_cast<int>(i + 1)) << "racer " << i << " has tuning " << i;
            EXPECT_TRUE(std::is_sorted(bot.levelCompleteAccDurations.begin(), bot.levelCompleteAccDurations.end()));
        }
    }
    std::sort(playerPlaces.begin(), playerPlaces.end());
    // Each place was checked to be below 3, so three distinct values can only be 0, 1 and 2. The
    // sort is needed because unique drops neighbouring duplicates only.
    EXPECT_EQ(std::unique(playerPlaces.begin(), playerPlaces.end()) - playerPlaces.begin(), 3) << "each of the first three places occurs";
}

TEST_F(RaceServiceTest, ACatalogueBeyondARacesLimitsIsLoggedAtLoadAndMakesNoRaceWhereARacerWouldLackItsTuning) {
    // Each edit breaks one thing in an otherwise valid catalogue, so the logged message and the
    // outcome belong to that edit. A missing reward is tolerated with a warning; a missing tuning,
    // level or opponent prevents the race.
    struct Case {
        const char* what;
        std::function<void(engine::Json&)> edit;
        LogLevel level;
        const char* logged;
        bool makesRace;
    };
    const Case cases[] = {
        {"a tuning short", [](engine::Json& j) { j["_raceBotConfigs"].erase(2); }, LogLevel::Error, "fewer bot tunings", false},
        {"no level", [](engine::Json& j) { j["_raceLevelCount"] = 0; }, LogLevel::Error, "asks for no level", false},
        {"two rank rewards", [](engine::Json& j) { j["_rewardCurrencyGens"].erase(2); }, LogLevel::Warning, "fewer than three rank rewards", true},
        {"one racer", [](engine::Json& j) { j["_raceIdConfigs"] = engine::Json::parse(R"([{"_raceId": "a"}])"); }, LogLevel::Error,
         "fewer than two participants", false},
    };
    Level(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops both the loaded data and the file of the previous case. Without this, the race
        // made by the rewards case would still be there when the one-racer case expects a locked
        // status and no file.
        PersonalDataManager::ResetInstance();
        std::filesystem::remove(dir.Path() / "Race.dat");
        engine::Json doc = FourRacers();
        c.edit(doc);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Parse(doc.dump(), "edited"));
        // Counted before the refresh, since trying to make a race can log the same text again, as
        // it does with a single racer.
        EXPECT_EQ(log.Count(c.level, c.logged), 1) << "logged once, as it loads";
        race.RefreshRaceData();
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(Race().GetRaceStatus(), c.makesRace ? RaceStatus::Ready : RaceStatus::Locked);
        EXPECT_EQ(Saved(), c.makesRace);
        if (c.makesRace) {
            EXPECT_EQ(Race()._bots.size(), 3u);
        }
    }
}

TEST_F(RaceServiceTest, TheRefreshFollowsTheMainLevelOnlyWhileTheRaceRunsAndStampsTheRaise) {
    struct Case {
        const char* what;
        // Runs between the recorded win and the refresh, to bring the race into the state under
        // test.
        std::function<void()> before;
        RaceStatus status;
        bool follows;
    };
    const Case cases[] = {
        {"running", [] {}, RaceStatus::InProgress, true},
        {"time over", [&] { clock.Advance(engine::TimeSpan::FromSeconds(18'001)); }, RaceStatus::Finished, false},
        {"cooling down", [&] { clock.Advance(engine::TimeSpan::FromSeconds(18'001)); race.EndRace(); }, RaceStatus::InCooldown, false},
        {"not joined", [&] { Race().SetStartEpoch(0); }, RaceStatus::Ready, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case restarts at the same instant with a new race from level 23, so time and
        // progress from the case before do not carry over.
        clock.Set(t0);
        Level(23);
        race.SkipRaceCooldown();
        race.JoinCurrentRace(23);
        clock.Advance(engine::TimeSpan::FromSeconds(600));
        race.RecordPlayerComplete(25);
        // Taken before the case moves the clock, so a race that should not follow can be shown to
        // keep its old stamp.
        const int64_t recorded = DateTimeExtension::ToEpoch(Clock::Now());
        c.before();
        ASSERT_EQ(Race().GetRaceStatus(), c.status);
        clock.Advance(engine::TimeSpan::FromSeconds(60));
        Level(30);
        race.RefreshRaceData();
        // A main level of 30 means 29 is done. The running race rises from 25 to 29 and is stamped
        // with the present time; the others keep 25.
        EXPECT_EQ(Race()._playerLastCompleteLevel, c.follows ? 29 : 25);
        EXPECT_EQ(Race()._playerLastCompleteEpoch, c.follows ? DateTimeExtension::ToEpoch(Clock::Now()) : recorded);
        EXPECT_EQ(Race().GetRaceStatus(), c.status);
    }
}

TEST_F(RaceServiceTest, LevelsWonAfterTheEndLeaveTheResultAsItWasAtTheEnd) {
    Level(23);
    race.JoinCurrentRace(23);
    clock.Advance(engine::TimeSpan::FromSeconds(900));
    race.RecordPlayerComplete(23);
    clock.Advance(engine::TimeSpan::FromSeconds(900));
    race.RecordPlayerComplete(24);
    // Brings the clock to 900 + 900 + 18,000 = 19,800 s after the join, past the limit of 18,000
    // s.
    clock.Advance(engine::TimeSpan::FromSeconds(18'000));
    ASSERT_EQ(Race().GetRaceStatus(), RaceStatus::Finished);
    const std::string atTheEnd = Race().ToJson().dump();
    const int rank = Race().GetPlayerRank();

    // Runs past level 39, the last one of this race, so a late win that got through would show up
    // as a completed race. Both routes are tried each time: the direct record and the refresh.
    for (int won = 25; won <= 45; ++won) {
        race.RecordPlayerComplete(won);
        Level(won + 1);
        race.RefreshRaceData();
    }
    EXPECT_EQ(Race().ToJson().dump(), atTheEnd);
    EXPECT_FALSE(Race().IsFinishCompleted());
    EXPECT_EQ(Race().GetPlayerRank(), rank);
}

TEST_F(RaceServiceTest, RaceRecordsReadTheirLegacyFormsAndWhatWasWritten) {
    const int64_t now = DateTimeExtension::ToEpoch(Clock::Now());
    // Unlocked, with a bot and a reward, joined an hour ago unless the text says otherwise.
    auto text = [&](const std::string& extra) {
        return R"({"race": {)" + extra + R"("start_level": 20, "start_epoch": )" + std::to_string(now - 3600) +
               R"(, "race_duration": 18000, "cooldown_duration": 64800, "race_level_count": 17, "is_unlocked": true,
               "join_ordered_ids": ["me", "x"], "player_id": "me", "player_last_complete_level": 21,
               "bots": [{"bot_id": "x", "level_comple_acc_durations": [10]}], "rewards": [{"hard_currency": 5}]}})";
    };
    struct Case {
        const char* what;
        std::string record;
        int version;
        RaceStatus status;
        bool replacedAtRefresh;
    };
    // A record without a version reads as version 1, and one without the joined flag counts as
    // joined. When the flag is false, the stored start time is dropped and reads as 0. A refresh
    // replaces an unjoined version 1 race but lets a joined one run on unchanged.
    const Case cases[] = {
        {"no version, joined", text(""), 1, RaceStatus::InProgress, false},
        {"no version, not joined", text(R"("is_joined": false, )"), 1, RaceStatus::Ready, true},
        {"latest, not joined", text(R"("version": 2, "is_joined": false, )"), 2, RaceStatus::Ready, false},
        {"latest, joined", text(R"("version": 2, "is_joined": true, )"), 2, RaceStatus::InProgress, false},
    };
    // Matches the last completed level of 21 in the records, so the refresh has no progress to
    // add.
    Level(22);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written before the reset, so that the next access loads this record instead
        // of the one in memory.
        testsupport::WriteFile(dir.Path() / "Race.dat", c.record);
        PersonalDataManager::ResetInstance();
        EXPECT_EQ(Race()._version, c.version);
        EXPECT_EQ(Race().GetRaceStatus(), c.status);
        EXPECT_EQ(Race()._startEpoch, c.status == RaceStatus::Ready ? 0 : now - 3600);
        race.RefreshRaceData();
        // The record holds one bot and the catalogue makes four, so the number of bots shows
        // whether the race was replaced.
        EXPECT_EQ(Race()._bots.size(), c.replacedAtRefresh ? 4u : 1u);
        EXPECT_EQ(Race()._version, c.replacedAtRefresh ? 2 : c.version);

        // A restart reads what was written.
        const engine::Json written = Race().ToJson();
        PersonalDataManager::ResetInstance();
        EXPECT_EQ(Race().ToJson(), written);
    }

    // Hand-edited numbers past what the level numbers or the clock can hold read as no race.
    const std::pair<const char*, int64_t> edits[] = {{"race_level_count", 2147483640},
                                                     {"start_epoch", 9'223'372'036'854'775'000},
                                                     {"player_last_complete_epoch", -9'223'372'036'854'775'000}};
    for (const auto& [key, value] : edits) {
        SCOPED_TRACE(key);
        engine::Log::SetConsoleEnabled(false);
        LogCapture log;
        engine::Json edited = engine::Json::parse(text(R"("version": 2, )"));
        edited["race"][key] = value;
        testsupport::WriteFile(dir.Path() / "Race.dat", edited.dump());
        PersonalDataManager::ResetInstance();
        EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Locked);
        EXPECT_TRUE(Race()._bots.empty());
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(log.Count(LogLevel::Error, "read as no race"), 1);
    }

    // Start times are held at zero or above, both when set and when shifted: 100 - 101 would give
    // -1 and is stored as 0.
    Race().SetStartEpoch(-5);
    EXPECT_EQ(Race()._startEpoch, 0);
    Race().SetStartEpoch(100);
    Race().AddStartEpoch(-101);
    EXPECT_EQ(Race()._startEpoch, 0);
}

TEST_F(RaceServiceTest, TheRemainingTimesCountDownOnTheGameClockAndStopAtZero) {
    Level(15);
    race.JoinCurrentRace(15);
    const int64_t start = DateTimeExtension::ToEpoch(Clock::Now());
    EXPECT_EQ(Race().StartDateTime(), IntExtension::EpochToDateTime(start));
    EXPECT_EQ(Race().FinishDateTime(), IntExtension::EpochToDateTime(start + 18'000));
    // The cooldown end counts from the start and includes the race itself: 18,000 + 64,800 =
    // 82,800 s.
    EXPECT_EQ(Race().CooldownDateTime(), IntExtension::EpochToDateTime(start + 82'800));
    struct Case {
        double at;
        int remaining, cooldown;
    };
    // Fractions of a second are dropped: at 3,600.5 s, 14,399.5 s are left and 14,399 is reported.
    // Past the end, both values stay at 0 instead of going negative.
    const Case cases[] = {{0, 18'000, 82'800}, {3'600, 14'400, 79'200}, {3'600.5, 14'399, 79'199}, {18'000, 0, 64'800},
                          {18'001, 0, 64'799}, {82'800, 0, 0}, {90'000, 0, 0}};
    for (const Case& c : cases) {
        // Sets an absolute time from t0 instead of advancing, so the cases do not add up.
        clock.Set(t0.AddSeconds(c.at));
        EXPECT_EQ(Race().SecondsRemaining(), c.remaining) << c.at;
        EXPECT_EQ(Race().CooldownRemaining(), c.cooldown) << c.at;
    }
}
