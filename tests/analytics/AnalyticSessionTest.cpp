/*
 * Plays one scripted session through the analytics front end and checks the line files its clients
 * leave on disk. Each call on the front fans out to the clients, each client turns it into zero or
 * more lines of its own file, and the test reads those files back once the session is over. Three
 * files are compared as raw text, so key order and number format count as much as content; the
 * publisher file is compared by operation name. A last pass walks each parsed line for keys that
 * would identify a player or device. The starter must reach the attribution client before the
 * milestones, or they would queue.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticService.h"
#include "analytics/AttributionAnalyticClient.h"
#include "engine/Log.h"
#include "game/GameItem.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/SdkFixture.h"

using namespace kinloom;
using engine::Json;

namespace {

// An attribution starter that is already up.
class StartedStarter : public AttributionStarter {
public:
    // Starting the SDK in the constructor puts its Start line at the head of attribution.jsonl,
    // before any client is initialized.
    StartedStarter() { sdk::attribution::Attribution::Current().Start({}); }
    bool IsInitialized() const override { return true; }
    // The test never invokes this callback: IsInitialized is true from the first query, so
    // milestones have nothing to wait for.
    engine::Callback<>& InitializedCallback() override { return callback; }
    engine::Lifetime& GetLifetime() override { return lifetime; }
    engine::Callback<> callback;
    engine::Lifetime lifetime;
};

class AnalyticSessionTest : public SdkTest {
protected:
    // The file's lines as written to disk.
    std::vector<std::string> Lines(const char* file) {
        // Reads the text instead of parsed JSON, so a changed key order or 50 in place of 50.0
        // fails the comparison. A file that can't be opened yields an empty vector, which then
        // differs from the expected list.
        std::ifstream in(sdk::EventLog::Current().PathOf(file));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // Recurses through objects and arrays, so a forbidden key is found at any depth; numbers,
    // strings and other scalars end the recursion. Keys are looked at, values are not.
    static void ExpectNoIdentifiers(const Json& j, const std::string& where) {
        if (j.is_object())
            for (const auto& [k, v] : j.items()) {
                // The match is exact and case-sensitive: transaction_id in the purchase line
                // passes because it is not on this list. A new identifier has to be added here in
                // each spelling it may take.
                for (const char* key : {"receipt", "userId", "user_id", "deviceId", "device_id", "advertisingId"})
                    EXPECT_NE(k, key) << where;
                ExpectNoIdentifiers(v, where);
            }
        else if (j.is_array())
            for (const auto& v : j) ExpectNoIdentifiers(v, where);
    }
};

// Lets a filled item be written inside a call's argument list: the callback changes the local item
// by reference and the result is returned by value.
GameItem Bag(std::function<void(GameItem&)> fill) {
    GameItem item;
    fill(item);
    return item;
}

// A short session through the newer front end with its four clients: level 1 started, stepped and won;
// level 2 lost, revived by a video, a tip used and an eraser earned, lost again; an interstitial and its
// revenue; a purchase.
TEST_F(AnalyticSessionTest, TheFourFilesHoldTheSessionInCallOrder) {
    AnalyticService& front = Create("boot").AddComponent<AnalyticService>();
    StartedStarter starter;
    // The cast picks out the client that takes a starter; for the others it yields null and the
    // loop moves on.
    for (BaseAnalyticClient* c : front.Clients())
        if (auto* a = dynamic_cast<AttributionAnalyticClient*>(c)) a->SetAnalyticService(starter);
    // Initialization comes before the first event, which is why Initialize heads the expected game
    // lines and SetEventWhitelistPriority and GameStart head the publisher's.
    for (AnalyticType t : {AnalyticType::Game, AnalyticType::Publisher, AnalyticType::Mobile, AnalyticType::Attribution})
        front.Initialize(t);

    front.LevelStart(1, "main");
    front.LevelStep(1, 1, "main", 50);
    // The ten coins show up as receive_coin in the mobile line, while the game line for the same
    // call carries just the score.
    front.LevelComplete(1, "main", Bag([](GameItem& i) { i.SetHardCurrency(10); }), 120);
    front.LevelStart(2, "main");
    // A missing score is written as score 0 in both the mobile and the game line, not left out.
    front.LevelFail(2, 1, "main", "out_of_lives", std::nullopt);
    // The second argument is the running count of shows. Count 1 is a milestone, so it yields the
    // first rewarded token and watch_rewarded_1 in the mobile and game files.
    front.RVShow("revive", 1, "sim");
    // An empty bag means no coins were paid, so the mobile client adds rv_collect after revive.
    // The solve below costs 60 coins and gets spend_coin with no such companion.
    front.UseRevive(2, GameItem());
    front.UseSolve(GameplayMode::Default, 2, 1, Bag([](GameItem& i) { i.SetHardCurrency(60); }));
    front.GetEraser(GameplayMode::Default, 2, 1);
    front.LevelFail(2, 2, "main", "out_of_time", 30);
    sdk::ads::AdInfo info;
    info.AdUnitIdentifier = "inter-unit";
    info.AdFormat = "INTER";
    info.NetworkName = "sim";
    info.Placement = "game_fail";
    info.Revenue = 0.002;
    // Five is an interstitial milestone: attribution sends the general token and then the one for
    // count 5, and the mobile and game files get watch_interstitial followed by
    // watch_interstitial_5.
    front.InterstitialShow("game_fail", 5, "sim");
    // Revenue reaches the attribution and mobile files; the game list has no line for it.
    front.TrackAdRevenue("inter-unit", info);
    // The price is a float, and 1.99f simply widened to double would print with extra digits. The
    // expected 1.99 in the mobile line therefore also checks how the price is converted.
    front.IAPPurchase("coins_pack", "shop", "com.kinloom.coins", "EUR", 1.99f, "txn-1",
                      Bag([](GameItem& i) { i.SetHardCurrency(500); }));
    Step();

    // Tokens come from the same settings section the client is configured from, so replacing a
    // token there doesn't break the test.
    const auto& a = sdk::PlatformSettings::Current().Section("attribution");
    // The count lists start at count 1, so the token for count n sits at index n - 1: the fifth
    // interstitial is entry 4.
    const std::string level = a["LevelCompleteToken"], level1 = a["LevelCompleteCountTokens"][0],
                      rv1 = a["WatchRVCountTokens"][0], inter = a["WatchIntToken"], inter5 = a["WatchIntCountTokens"][4];
    // Level 2 is never completed, so one level token is expected, followed by its count-1 token.
    // The raw strings are closed and reopened around each token to splice it in.
    const std::vector<std::string> attribution = {
        R"({"op":"Start","args":{"environment":"production","logLevel":"info","allowSuppressLogLevel":true,"sendInBackground":true}})",
        R"({"op":"TrackEvent","args":{"eventToken":")" + level + R"(","partnerParameters":{"level_complete":"1"}}})",
        R"({"op":"TrackEvent","args":{"eventToken":")" + level1 + R"("}})",
        R"({"op":"TrackEvent","args":{"eventToken":")" + rv1 + R"("}})",
        R"({"op":"TrackEvent","args":{"eventToken":")" + inter + R"("}})",
        R"({"op":"TrackEvent","args":{"eventToken":")" + inter5 + R"("}})",
        R"({"op":"TrackAdRevenue","args":{"source":"mediation_sdk","revenue":0.002,"currency":"USD","adUnit":"inter-unit","placement":"game_fail","network":"sim"}})",
    };
    // A companion or milestone line directly follows the event that caused it: level_complete then
    // level_complete_1, get_eraser then rv_collect. Moving such a send inside the client breaks
    // this list even if the same events go out.
    const std::vector<std::string> mobile = {
        R"({"op":"LogEvent","args":{"name":"level_start","parameters":{"level":"main_1","level_name":"main"}}})",
        R"({"op":"LogEvent","args":{"name":"complete_sublevel","parameters":{"level":"main_1","level_name":"main","level_stage":"sublevel_1","score":50}}})",
        R"({"op":"LogEvent","args":{"name":"level_complete","parameters":{"level":"main_1","level_name":"main","score":120,"receive_coin":10}}})",
        R"({"op":"LogEvent","args":{"name":"level_complete_1","parameters":{}}})",
        R"({"op":"LogEvent","args":{"name":"level_start","parameters":{"level":"main_2","level_name":"main"}}})",
        R"({"op":"LogEvent","args":{"name":"level_fail","parameters":{"level":"main_2","level_name":"main","level_stage":"sublevel_1","score":0}}})",
        R"({"op":"LogEvent","args":{"name":"ad_show","parameters":{"ad_type":"rewarded_video","placement":"revive"}}})",
        R"({"op":"LogEvent","args":{"name":"watch_rewarded_1","parameters":{}}})",
        R"({"op":"LogEvent","args":{"name":"revive","parameters":{"level":"main_2"}}})",
        R"({"op":"LogEvent","args":{"name":"rv_collect","parameters":{"placement":"revive"}}})",
        R"({"op":"LogEvent","args":{"name":"use_tip","parameters":{"level":"main_2","spend_coin":60}}})",
        R"({"op":"LogEvent","args":{"name":"get_eraser","parameters":{"level":"main_2","receive_eraser":1}}})",
        R"({"op":"LogEvent","args":{"name":"rv_collect","parameters":{"placement":"get_eraser","receive_eraser":1}}})",
        R"({"op":"LogEvent","args":{"name":"level_fail","parameters":{"level":"main_2","level_name":"main","level_stage":"sublevel_2","score":30}}})",
        R"({"op":"LogEvent","args":{"name":"ad_show","parameters":{"ad_type":"interstitial","placement":"game_fail"}}})",
        R"({"op":"LogEvent","args":{"name":"watch_interstitial","parameters":{}}})",
        R"({"op":"LogEvent","args":{"name":"watch_interstitial_5","parameters":{}}})",
        R"({"op":"LogEvent","args":{"name":"ad_impression","parameters":{"ad_platform":"mediation","ad_source":"sim","ad_unit_name":"inter-unit","ad_format":"INTER","value":0.002,"currency":"USD"}}})",
        R"({"op":"LogEvent","args":{"name":"purchase","parameters":{"name":"coins_pack","location":"shop","product_id":"com.kinloom.coins","currency":"EUR","price":1.99,"transaction_id":"txn-1","receive_coin":500}}})",
    };
    // Shorter than the mobile list for the same calls: no ad_show, no rv_collect, no ad revenue
    // and no bag contents. Levels are zero-padded here (level_001), and design values are floating
    // point, hence 50.0 beside the integer score 120.
    const std::vector<std::string> game = {
        R"({"op":"Initialize","args":{}})",
        R"({"op":"AddProgressionEvent","args":{"status":"Start","progression01":"level_001"}})",
        R"({"op":"AddDesignEvent","args":{"eventId":"complete_sublevel:level_001:sublevel_01","value":50.0}})",
        R"({"op":"AddProgressionEvent","args":{"status":"Complete","progression01":"level_001","score":120}})",
        R"({"op":"AddDesignEvent","args":{"eventId":"level_complete_1"}})",
        R"({"op":"AddProgressionEvent","args":{"status":"Start","progression01":"level_002"}})",
        R"({"op":"AddProgressionEvent","args":{"status":"Fail","progression01":"level_002","progression02":"sublevel_01","score":0}})",
        R"({"op":"AddDesignEvent","args":{"eventId":"watch_rewarded_1"}})",
        R"({"op":"AddDesignEvent","args":{"eventId":"revive"}})",
        R"({"op":"AddDesignEvent","args":{"eventId":"use_tip"}})",
        R"({"op":"AddDesignEvent","args":{"eventId":"get_eraser"}})",
        R"({"op":"AddProgressionEvent","args":{"status":"Fail","progression01":"level_002","progression02":"sublevel_02","score":30}})",
        R"({"op":"AddDesignEvent","args":{"eventId":"watch_interstitial"}})",
        R"({"op":"AddDesignEvent","args":{"eventId":"watch_interstitial_5"}})",
        R"({"op":"AddDesignEvent","args":{"eventId":"iap_purchase:com.kinloom.coins"}})",
    };
    // Whole vectors are compared, so one extra, missing or swapped line fails the test.
    EXPECT_EQ(Lines("attribution.jsonl"), attribution);
    EXPECT_EQ(Lines("mobile.jsonl"), mobile);
    EXPECT_EQ(Lines("game.jsonl"), game);
    // The publisher's own table is its client's; here only its operations in call order (purchases reach it
    // through the live-ops package, not as a game event).
    std::vector<std::string> publisher;
    // Parsing each line and keeping its op leaves the arguments unchecked here. The list ends with
    // the second LevelFail, so the interstitial, its revenue and the purchase that follow must add
    // nothing.
    for (const auto& line : Lines("publisher.jsonl")) publisher.push_back(Json::parse(line)["op"]);
    EXPECT_EQ(publisher, (std::vector<std::string>{"SetEventWhitelistPriority", "GameStart", "LevelStart", "LevelStep",
                                                   "LevelComplete", "LevelStart", "LevelFail", "RewardedVideoCollect",
                                                   "EconomyEvent", "PowerUpUsed", "RewardedVideoCollect", "LevelFail"}));
    // The file name is passed along so that a failure tells which client wrote the key.
    for (const char* file : {"attribution.jsonl", "mobile.jsonl", "game.jsonl", "publisher.jsonl"})
        for (const auto& line : Lines(file)) ExpectNoIdentifiers(Json::parse(line), file);
}

}  // namespace
