/*
 * Drives the real game, publisher and mobile clients and checks the JSON lines their SDKs leave on
 * disk. The fixture gives each test its own temporary data folder and a freshly restarted headless
 * run, so line indexes start at zero. Tests call client methods, then read the result back through
 * FileLines, which asks the current event log for the path. One scripted run is shared between the
 * three clients to compare how each words the same play.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "analytics/AnalyticClients.h"
#include "engine/DataFolder.h"
#include "game/GameItem.h"
#include "sdk/analytics/AnalyticsSdks.h"
#include "sdk/core/EventLog.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace kinloom;
using engine::Json;

class AnalyticsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The folder is set before the restart, so the run that starts here already has the
        // temporary folder as its data folder.
        engine::DataFolder::Set(dir.Path());
        headless_.Restart();
    }
    void TearDown() override {
        // Ends the run while the temporary folder is still the data folder. The dir member is
        // destroyed only after TearDown returns, so it still exists at this point.
        headless_.End();
        engine::DataFolder::Reset();
    }
    // Every line of the file, parsed; a line that does not parse fails the test.
    std::vector<Json> FileLines(const std::string& file) {
        // A file that cannot be opened gives an empty vector and no failure here, so a caller has
        // to check the size before it trusts an index.
        std::ifstream in(sdk::EventLog::Current().PathOf(file));
        std::vector<Json> out;
        for (std::string line; std::getline(in, line);) {
            auto j = engine::json::Parse(line);
            // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns
            // void. Reading goes on after a bad line, which is dropped and shifts the later
            // indexes down by one.
            EXPECT_TRUE(j && j->is_object()) << line;
            if (j) out.push_back(*j);
        }
        return out;
    }
    // A short scripted run: a level played, failed on its second sublevel, revived and won; a purchase.
    static void Play(BaseAnalyticClient& c) {
        c.Initialize();
        c.LevelStart(7, "main");
        c.LevelStep(7, 1, "main", 100);
        c.LevelFail(7, 2, "main", "out_of_lives", std::nullopt);
        // The empty GameItem means nothing was paid. The publisher and mobile clients treat this
        // as a revive earned by a video.
        c.UseRevive(7, GameItem());
        c.LevelComplete(7, "main", GameItem(), 33);
        c.IAPPurchase("coins", "shop", "com.kinloom.coins", "EUR", 1.99f, "txn-1", GameItem());
    }

    testsupport::TempDir dir;
};

TEST_F(AnalyticsTest, EachClientWritesOneObjectPerEventInCallOrder) {
    GameAnalyticClient game;
    PublisherAnalyticClient publisher;
    publisher.additionalData = [] { return Json{{"wrong_moves", 1}}; };
    MobileAnalyticClient mobile;
    Play(game);
    Play(publisher);
    Play(mobile);

    auto g = FileLines("game.jsonl");
    // One line for each of the seven calls in Play, Initialize included, so index 5 is
    // LevelComplete.
    ASSERT_EQ(g.size(), 7u);
    EXPECT_EQ(g[1], Json::parse(R"({"op":"AddProgressionEvent","args":{"status":"Start","progression01":"level_007"}})"));
    // The level is padded to three digits and the sublevel to two, so level 7, step 1 becomes
    // level_007 and sublevel_01.
    EXPECT_EQ(g[2], Json::parse(R"({"op":"AddDesignEvent","args":{"eventId":"complete_sublevel:level_007:sublevel_01","value":100.0}})"));
    // The failure was sent with no score, and this client writes 0 in its place.
    EXPECT_EQ(g[3]["args"], Json::parse(R"({"status":"Fail","progression01":"level_007","progression02":"sublevel_02","score":0})"));
    EXPECT_EQ(g[5]["args"]["score"], 33);

    auto p = FileLines("publisher.jsonl");
    std::vector<std::string> ops;
    for (const auto& line : p) ops.push_back(line["op"]);
    // Also seven lines, but split differently: Initialize writes two, the five level events write
    // one each and the purchase writes none.
    EXPECT_EQ(ops, (std::vector<std::string>{"SetEventWhitelistPriority", "GameStart", "LevelStart", "LevelStep", "LevelFail",
                                             "RewardedVideoCollect", "LevelComplete"}))
        << "purchases reach the publisher through the live-ops package, not as a game event";
    EXPECT_EQ(p[0]["args"]["level"], 5);
    EXPECT_EQ(p[2]["args"], Json::parse(R"({"level":7,"attempt":1,"collection1":"main_07","collection2":"main_07_00",
                                            "missionType":"main","missionName":"main_07"})"));
    EXPECT_EQ(p[3]["args"]["data"]["wrong_moves"], 1) << "plays carry the run's statistics";
    EXPECT_EQ(p[4]["args"]["data"]["fail_reason"], "out_of_lives");
    EXPECT_EQ(p[5]["args"]["placement"], "revive") << "a revive paid with nothing was a video";
    EXPECT_EQ(p[6]["args"]["score"], 33);

    auto m = FileLines("mobile.jsonl");
    // Six events follow the silent Initialize. The revive takes indexes 3 and 4, the second being
    // rv_collect, which moves the purchase to index 6.
    ASSERT_EQ(m.size(), 7u) << "the mobile client has no start of its own; the free revive adds its companion";
    EXPECT_EQ(m[0], Json::parse(R"({"op":"LogEvent","args":{"name":"level_start","parameters":{"level":"main_7","level_name":"main"}}})"));
    EXPECT_EQ(m[4]["args"]["name"], "rv_collect");
    EXPECT_EQ(m[6]["args"]["name"], "purchase");

    std::vector<std::string> recorded;
    for (const auto& l : sdk::EventLog::Current().Lines()) recorded.push_back(l.file);
    EXPECT_EQ(recorded.size(), 21u) << "the recorder holds the same lines";
}

TEST_F(AnalyticsTest, ThePublisherCountsAttemptsPerLevelAndMapsMissionsAndPayments) {
    // Initialize is not called, so the file starts directly with the first LevelStart.
    PublisherAnalyticClient publisher;
    GameItem coins;
    coins.SetHardCurrency(50);
    publisher.LevelStart(3, "main");
    publisher.LevelFail(3, 1, "main", "", std::nullopt);
    publisher.LevelStart(3, "main");
    publisher.LevelComplete(3, "main", GameItem(), std::nullopt);
    publisher.LevelAbandoned(3, "main");
    // A revive paid with 50 hard currency becomes an EconomyEvent with the amount spent, where the
    // empty GameItem in Play gave a RewardedVideoCollect.
    publisher.UseRevive(3, coins);
    publisher.ChallengeStart(12, 2);
    publisher.ChallengeFail(12, 1, 2, false, true, 40, "time");
    publisher.DailyChallengeFail(4, 1, false, std::nullopt, "");
    publisher.DeclineRevive(3);

    auto p = FileLines("publisher.jsonl");
    // Ten calls, nine lines. The last line belongs to DailyChallengeFail and is covered only by
    // this count.
    ASSERT_EQ(p.size(), 9u) << "a declined revive sends nothing";
    struct Case {
        const char* op;
        const char* key;
        Json value;
    };
    // The attempt rises on LevelStart and is kept by a failure: start 1, fail 1, start 2, complete
    // 2. The row index is the line index, so the rows must stay in call order.
    const Case cases[] = {
        {"LevelStart", "attempt", 1},
        {"LevelFail", "attempt", 1},
        {"LevelStart", "attempt", 2},
        {"LevelComplete", "attempt", 2},
        {"LevelAbandoned", "attempt", 1},  // the completion cleared the count
        {"EconomyEvent", "purchaseName", "revive"},
        {"MissionStarted", "missionName", "challenge_12"},
        {"MissionAbandoned", "userScore", 40},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(p[i]["op"], cases[i].op) << i;
        EXPECT_EQ(p[i]["args"][cases[i].key], cases[i].value) << i;
    }
    EXPECT_EQ(p[5]["args"]["spent"]["virtualCurrencies"][0]["amount"], 50);
    EXPECT_FALSE(p[6]["args"].contains("attempt")) << "a challenge's start goes without its attempt";
    EXPECT_EQ(p[7]["args"]["data"]["fail_reason"], "time");
    EXPECT_EQ(p[7]["args"]["data"]["is_extend"], false);
}

TEST_F(AnalyticsTest, TheMobileSdkSendsOnlyTextsAndNumbers) {
    engine::LogCapture log;
    // Calls the SDK directly, without a client to flatten the values. The flag, the nested bag and
    // 2^63, which is one above the largest int64_t, are dropped with an error each; 2^40 fits and
    // stays.
    sdk::analytics::MobileAnalyticsSdk::Current().LogEvent(
        "e", Json{{"text", "a"}, {"whole", int64_t{1} << 40}, {"real", 0.5}, {"flag", true}, {"bag", {{"a", 1}}},
                  {"huge", uint64_t{1} << 63}});
    auto m = FileLines("mobile.jsonl");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]["args"]["parameters"], (Json{{"text", "a"}, {"whole", int64_t{1} << 40}, {"real", 0.5}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "left out"), 3);

    MobileAnalyticClient mobile;
    // A second capture, started after the three expected errors, so it counts only what the
    // client's own call causes.
    engine::LogCapture clean;
    GameItem cost;
    cost.SetHardCurrency(9);
    mobile.UseRevive(2, cost);
    EXPECT_EQ(clean.Count(engine::LogLevel::Error, "left out"), 0);
    EXPECT_EQ(FileLines("mobile.jsonl")[1]["args"]["parameters"], (Json{{"level", "main_2"}, {"spend_coin", 9}}))
        << "a bag goes as one parameter per part";
}

TEST(SnakeCaseTest, NamesBecomeSnakeCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"LevelStart", "level_start"}, {"IAPPurchase", "iap_purchase"}, {"RVShow", "rv_show"},
        {"levelNum", "level_num"}, {"UseDoubleDailyChallengeReward", "use_double_daily_challenge_reward"}};
    // A run of capitals counts as one word, and its last capital starts the next word when a small
    // letter follows: IAPPurchase splits into IAP and Purchase.
    for (const auto& [in, out] : cases) EXPECT_EQ(SnakeCase(in), out);
}

TEST_F(AnalyticsTest, FreeShopCoinsKeepTheirOwnEventName) {
    GameAnalyticClient game;
    MobileAnalyticClient mobile;
    GameItem coins;
    coins.SetHardCurrency(25);
    game.ClaimShopHardCurrency(coins);
    mobile.ClaimShopHardCurrency(coins);
    // Snake case of the method name would give claim_shop_hard_currency; both clients must send
    // the fixed name instead.
    EXPECT_EQ(FileLines("game.jsonl").back()["args"]["eventId"], "claim_shop_coin");
    EXPECT_EQ(FileLines("mobile.jsonl").front()["args"]["name"], "claim_shop_coin");
}
