#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "analytics/AnalyticClients.h"
#include "engine/DataFolder.h"
#include "engine/Prefs.h"
#include "game/GameItem.h"
#include "sdk/core/EventLog.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace kinloom;
using engine::Json;

class AnalyticsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::DataFolder::Set(dir.Path());
        headless_.Restart();
    }
    void TearDown() override {
        headless_.End();
        engine::DataFolder::Reset();
    }
    // Every line of the file, parsed; a line that does not parse fails the test.
    std::vector<Json> FileLines(const std::string& file) {
        std::ifstream in(sdk::EventLog::Current().PathOf(file));
        std::vector<Json> out;
        for (std::string line; std::getline(in, line);) {
            auto j = engine::json::Parse(line);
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
    ASSERT_EQ(g.size(), 7u);
    EXPECT_EQ(g[1], Json::parse(R"({"op":"AddProgressionEvent","args":{"status":"Start","progression01":"level_007"}})"));
    EXPECT_EQ(g[2], Json::parse(R"({"op":"AddDesignEvent","args":{"eventId":"level_step:level_007:sublevel_01","value":100.0}})"));
    EXPECT_EQ(g[3]["args"], Json::parse(R"({"status":"Fail","progression01":"level_007","progression02":"sublevel_02","score":0})"));
    EXPECT_EQ(g[5]["args"]["score"], 33);

    auto p = FileLines("publisher.jsonl");
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[1]["op"], "LevelStart");
    EXPECT_EQ(p[1]["args"]["data"]["wrong_moves"], 1) << "plays carry the run's statistics";
    EXPECT_FALSE(p[6]["args"].contains("data"));

    auto m = FileLines("mobile.jsonl");
    ASSERT_EQ(m.size(), 7u);
    EXPECT_EQ(m[1]["args"]["name"], "level_start");
    EXPECT_EQ(m[1]["args"]["parameters"]["level_num"], 7);
    EXPECT_EQ(m[6]["args"]["name"], "iap_purchase");

    std::vector<std::string> recorded;
    for (const auto& l : sdk::EventLog::Current().Lines()) recorded.push_back(l.file);
    EXPECT_EQ(recorded.size(), 21u) << "the recorder holds the same lines";
}

TEST_F(AnalyticsTest, NoPlayerIdReachesAnyFile) {
    engine::Prefs::Current().SetString("com.kinloom.familytree_id", "player-secret-id");
    GameAnalyticClient game;
    MobileAnalyticClient mobile;
    Play(game);
    Play(mobile);
    for (const char* file : {"game.jsonl", "mobile.jsonl"}) {
        std::ifstream in(sdk::EventLog::Current().PathOf(file));
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str().find("player-secret-id"), std::string::npos) << file;
    }
}

TEST(SnakeCaseTest, NamesBecomeSnakeCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"LevelStart", "level_start"}, {"IAPPurchase", "iap_purchase"}, {"RVShow", "rv_show"},
        {"levelNum", "level_num"}, {"UseDoubleDailyChallengeReward", "use_double_daily_challenge_reward"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(SnakeCase(in), out);
}
