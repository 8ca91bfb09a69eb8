#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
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

std::string RemotePrice(int type, int amount) {
    return R"({"models": {"CostData": [{"id": "c", "Type": )" + std::to_string(type) + R"(, "Amount": )" + std::to_string(amount) +
           R"(}], "General": [{"id": "general", "RaceCost": "c"}]}})";
}

std::vector<int> Coins(const RaceData& race) {
    std::vector<int> coins;
    for (const auto& reward : race._rewards) coins.push_back(reward.HardCurrency());
    return coins;
}

class RaceServiceTest : public GameTest {
protected:
    RaceServiceTest() {
        engine::Clock::SetGame(&clock);
        repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Parse(kCatalogue, "test race"));
    }
    ~RaceServiceTest() override { engine::Clock::SetGame(nullptr); }

    void Remote(const std::string& document) {
        DataEditor::Reset();
        sdk::liveops::ConfigService::ResetInstance();
        StartWith(document);
    }
    void Level(int level) { progress.SetLevelNumber(level, false); }
    bool Saved() const { return std::filesystem::exists(dir.Path() / "Race.dat"); }
    RaceData& Race() { return race.GetCurrentRace(); }

    DateTime t0 = DateTime(2025, 6, 1, 9, 0, 0, engine::DateTimeKind::Utc);
    engine::ManualClock clock{t0};
    LocalReposService& repos = engine::SceneObject::Create("Repos").AddComponent<LocalReposService>();
    ProgressService progress{engine::MessageBus::Current()};
    RaceService race{progress, repos, engine::MessageBus::Current()};
};

}  // namespace

TEST_F(RaceServiceTest, TheRaceUnlocksAboveLevelTenWithBotsRewardsAndAPlayerThatIsNeverLast) {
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

    for (int i = 0; i < 40; ++i) {
        RaceData& r = *race.CreateNewRace(true);
        ASSERT_EQ(r._joinOrderedIds.size(), 5u);
        ASSERT_EQ(r._bots.size(), 4u);
        EXPECT_NE(r._playerId, r._joinOrderedIds.back());
        std::vector<std::string> others;
        for (const auto& id : r._joinOrderedIds)
            if (id != r._playerId) others.push_back(id);
        for (size_t b = 0; b < 4; ++b) {
            EXPECT_EQ(r._bots[b].botId, others[b]) << "bots in join order";
            const auto& acc = r._bots[b].levelCompleteAccDurations;
            EXPECT_EQ(static_cast<int>(acc.size()), 17 - r._bots[b].initLevelJump);
            EXPECT_TRUE(std::is_sorted(acc.begin(), acc.end()));
        }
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
    const std::string coins = RemotePrice(1, 80), ads = RemotePrice(0, 3), free = RemotePrice(3, 9), hammers = RemotePrice(2, 5);
    const Case cases[] = {{"", {PaymentType::None, 0}},
                          {coins.c_str(), {PaymentType::HardCurrency, 50}},
                          {ads.c_str(), {PaymentType::Ads, 1}},
                          {free.c_str(), {PaymentType::None, 0}},
                          {hammers.c_str(), {PaymentType::None, 0}}};
    for (const auto& c : cases) {
        Remote(*c.remote ? c.remote : R"({"models": {}})");
        EXPECT_EQ(race.GetPaymentRet(), c.price) << c.remote;
    }
}

TEST_F(RaceServiceTest, APriceChangeReachesAReadyRaceAtTheNextRefreshButNotAJoinedOne) {
    Level(12);
    race.RefreshRaceData();
    EXPECT_EQ(Race()._paymentType, PaymentType::None);

    Remote(RemotePrice(1, 80));
    race.RefreshRaceData();
    EXPECT_EQ(Race()._paymentType, PaymentType::HardCurrency);
    EXPECT_EQ(Race()._paymentCost, 50);
    EXPECT_EQ(Coins(Race()), (std::vector<int>{150, 130, 110, 90, 70})) << "a coin race adds its bonus";

    race.JoinCurrentRace(12);
    Remote(RemotePrice(0, 1));
    race.RefreshRaceData();
    EXPECT_EQ(Race()._paymentType, PaymentType::HardCurrency);
    EXPECT_EQ(Coins(Race()), (std::vector<int>{150, 130, 110, 90, 70}));
}

TEST_F(RaceServiceTest, AJoinedRaceFinishesAtItsLastLevelOrWhenItsTimeIsUpThenCoolsDown) {
    Level(23);
    race.JoinCurrentRace(23);
    EXPECT_EQ(Race()._startLevelNumber, 23);
    EXPECT_EQ(Race()._playerLastCompleteLevel, 22);
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress);
    EXPECT_EQ(race.JoinRaceCount(), 1);
    EXPECT_EQ(engine::Prefs::Current().GetInt(RaceService::_prefKeyJoinRaceCount), 1);

    Level(39);
    race.RefreshRaceData();
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress);
    Level(40);
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress) << "not before a refresh";
    race.RefreshRaceData();
    EXPECT_EQ(Race()._playerLastCompleteLevel, 39);
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Finished);

    race.SkipRaceCooldown();
    race.JoinCurrentRace(40);
    clock.Advance(engine::TimeSpan::FromSeconds(18'000));
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InProgress);
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Finished);
    race.EndRace();
    clock.Advance(engine::TimeSpan::FromSeconds(64'799));
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::InCooldown);
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::OverCooldown);
    race.RefreshRaceData();
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Ready) << "a new race replaces it";
    EXPECT_EQ(race.JoinRaceCount(), 2);
}

TEST_F(RaceServiceTest, TheStoredJoinCountIsReadOnceTheConfigurationIsReadyAndNeverGoesBelowZero) {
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
    race.SetJoinRaceCount(2, false);
    engine::MessageBus::Current().Publish(LiveOpsInitializedSignal{});
    EXPECT_EQ(race.JoinRaceCount(), 2) << "read once a run";
}

TEST_F(RaceServiceTest, ACatalogueOfOneRacerMakesNoRace) {
    repos._raceConfig = std::make_shared<RaceConfigRepo>(RaceConfigRepo::Parse(R"({"_raceIdConfigs": [{"_raceId": "solo"}]})", "solo"));
    Level(11);
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    race.RefreshRaceData();
    EXPECT_EQ(race.CreateNewRace(true), nullptr);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "fewer than two participants"), 2);
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Locked);
}

TEST_F(RaceServiceTest, OnceTheBootScenesCataloguesAreGoneTheRaceIsLeftAsItIs) {
    Level(15);
    race.Start();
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
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "racer ids are unique";
    EXPECT_EQ(shipped._raceBotConfigs.size(), racers - 1);
    EXPECT_EQ(shipped._rewardCurrencyGens.size(), racers);

    Level(11);
    race.RefreshRaceData();
    EXPECT_EQ(Race().GetRaceStatus(), RaceStatus::Ready);
    EXPECT_EQ(Race()._bots.size(), racers - 1);
    for (int coins : Coins(Race())) EXPECT_GT(coins, 0);
}
