/*
 * Runs the analytics client through game events and checks the lines it writes to the publisher's
 * event log. Most of the work is one table: a row holds a lambda that calls a fresh client and the
 * lines this must log, in order. Check plays the row, cuts out the lines that were added and
 * matches them through Holds, which looks only at the keys a row names. Two more tests cover the
 * statistics that level events carry and the two lines sent on start-up. The log and the gameplay
 * statistics are shared state outside the client, so rows read from an offset and the fixture
 * resets the statistics.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "analytics/PublisherAnalyticClient.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "features/town/BuildingModel.h"
#include "game/GameItem.h"
#include "sdk/analytics/AnalyticsSdks.h"
#include "sdk/core/EventLog.h"
#include "support/EngineFixture.h"

using namespace kinloom;
using engine::Json;

namespace {

// A plain string, so it can sit in a JSON literal beside real values. An argument that really held
// this text could not be checked for equality.
constexpr const char* kAbsent = "<absent>";

// Whether every key of `expected` is in `actual` with that value (objects compared the same way, key by key,
// and lists item by item); a key whose expected value is kAbsent must be missing.
::testing::AssertionResult Holds(const Json& actual, const Json& expected, const std::string& at = "") {
    // Items are compared one by one only when the lengths match, so an item may be partial but the
    // number of items may not differ. A list of another length falls through to the exact
    // comparison below and fails there.
    if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
        for (size_t i = 0; i < expected.size(); ++i)
            if (auto r = Holds(actual[i], expected[i], at + "/" + std::to_string(i)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Reached by numbers, strings and booleans, and by lists that did not pair up above. Numbers
    // compare by value, so an expected 100 also accepts 100.0.
    if (!expected.is_object()) {
        if (actual == expected) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << " is " << actual.dump() << ", not " << expected.dump();
    }
    // Only expected keys are visited, so extra keys in the log line pass unnoticed. That is why a
    // row must name a key as kAbsent to prove it is not sent.
    for (const auto& [key, value] : expected.items()) {
        const std::string where = at + "/" + key;
        // Tested before the lookup below, which would report the missing key as a failure. A value
        // that is not an object has no keys and passes too.
        if (value == kAbsent) {
            if (actual.is_object() && actual.contains(key)) return ::testing::AssertionFailure() << where << " should be absent";
            continue;
        }
        // at() throws on a missing key or a value that is not an object, so both are turned into a
        // readable failure first.
        if (!actual.is_object() || !actual.contains(key)) return ::testing::AssertionFailure() << where << " is missing";
        // The path grows with each level, as in "/args/reward/name", so a failure names the exact
        // place.
        if (auto r = Holds(actual.at(key), value, where); !r) return r;
    }
    return ::testing::AssertionSuccess();
}

// Gives the shape of one logged line: the operation under "op" and its arguments under "args".
// Holds then compares both in one pass.
Json Line(const char* op, Json args) { return Json{{"op", op}, {"args", std::move(args)}}; }

// A bag with hard currency only. A negative n is allowed, and one row uses it to show that such a
// count yields no currency line.
GameItem Coins(int n) {
    GameItem item;
    item.SetHardCurrency(n);
    return item;
}

// The number and order of `lines` are exact, while each line may name just some of its keys.
struct Case {
    const char* what;
    std::function<void(PublisherAnalyticClient&)> play;
    std::vector<Json> lines;
};

// Every Check in a test appends to the same log, so nothing here assumes that the log is empty
// when a row begins.
class PublisherAnalyticClientTest : public testsupport::EngineFixture {
protected:
    // The statistics live in RuntimeData, not in the fixture, so hearts or watched videos set by
    // one test would otherwise show up in the next one's events.
    void TearDown() override {
        RuntimeData::GameplayStats().Reset();
        EngineFixture::TearDown();
    }
    // Reads the log afresh and returns a copy, so a vector taken earlier does not grow with later
    // events.
    std::vector<Json> Lines() const { return sdk::EventLog::Current().LinesOf(sdk::analytics::PublisherAnalyticsSdk::kFile); }
    void Check(const Case& c) {
        // Marks where this row's lines begin. The first row logs four lines, so the second row
        // reads from four places further on.
        const size_t before = Lines().size();
        // Attempts must not carry over between rows. The first row leaves level 7 at attempt 1,
        // and a later row that starts level 7 expects 1 again, not 2.
        PublisherAnalyticClient client;
        // Fixes the extra data at three hearts, so the rows do not depend on the global
        // statistics. A client without this override is tested separately below.
        client.additionalData = [] { return Json{{"gameplay_data", {{"hearts_count", 3}}}}; };
        c.play(client);
        // Kept in a variable because each call of Lines() makes a new vector, and the two
        // iterators below must come from the same one.
        const std::vector<Json> all = Lines();
        const std::vector<Json> sent(all.begin() + static_cast<long>(before), all.end());
        // Must stop here on a mismatch, as the loop below uses the same index for both lists. The
        // whole batch is printed to show which line is extra or lacking.
        ASSERT_EQ(sent.size(), c.lines.size()) << c.what << ": " << Json(sent).dump();
        for (size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(Holds(sent[i], c.lines[i])) << c.what << ", line " << i << ": " << sent[i].dump();
    }
};

}  // namespace

// Later lines of a row usually name only what changes from the first, so an argument left out
// there is unchecked rather than absent.
TEST_F(PublisherAnalyticClientTest, EachEventSendsItsOperationsWithTheirArguments) {
    // What a free revive on level 7 must send as data: the id is the bare number as text, the name
    // is padded to main_07, and no attempt is included.
    const Json revive = {{"mission_data", {{"is_tutorial", false}, {"mission_type", "main"}, {"mission_name", "main_07"},
                                           {"mission_id", "7"}, {"mission_attempt", kAbsent}}}};
    // The lambdas take auto&, and storing them in `play` settles the type as
    // PublisherAnalyticClient.
    const Case cases[] = {
        {"a level's starts count on until it completes",
         [](auto& c) {
             // Two starts give attempts 1 and 2. The completion reports the same 2 and then clears
             // the count, so the last start is attempt 1 again.
             c.LevelStart(7, "main");
             c.LevelStart(7, "main");
             c.LevelComplete(7, "main", Coins(20), 100);
             c.LevelStart(7, "main");
         },
         {Line("LevelStart", {{"level", 7}, {"attempt", 1}, {"score", kAbsent}, {"collection1", "main_07"}, {"collection2", "main_07_00"},
                              {"missionType", "main"}, {"missionName", "main_07"}, {"data", kAbsent}, {"isTutorial", kAbsent}}),
          Line("LevelStart", {{"attempt", 2}}),
          Line("LevelComplete", {{"attempt", 2}, {"score", 100}, {"collection2", kAbsent},
                                 {"reward", {{"name", "main_07"}, {"product", {{"virtualCurrencies", {{{"amount", 20}}}}}}}},
                                 {"data", {{"gameplay_data", {{"hearts_count", 3}}}}}}),
          Line("LevelStart", {{"attempt", 1}})}},
        {"a step of a level never started is attempt 1 and leaves the count there",
         [](auto& c) {
             // The step finds no count for level 9, reports 1 and stores it, so the start that
             // follows raises it to 2. In main_09_02 the level comes first and the step second; a
             // start uses step 00.
             c.LevelStep(9, 2, "main", 80);
             c.LevelStart(9, "main");
         },
         {Line("LevelStep", {{"attempt", 1}, {"score", 80}, {"collection2", "main_09_02"}, {"missionType", "main"}}),
          Line("LevelStart", {{"attempt", 2}})}},
        {"padding fills to two digits; a couple level shares its number's count",
         [](auto& c) {
             // 123 is wider than the padding and stays whole. The count is kept by number alone,
             // so the "match" start of level 7 follows the "main" one as attempt 2. Its names
             // become match_07 while its mission type stays "main".
             c.LevelStart(123, "main");
             c.LevelStart(7, "main");
             c.LevelStart(7, "match");
         },
         {Line("LevelStart", {{"collection1", "main_123"}, {"collection2", "main_123_00"}}), Line("LevelStart", {{"attempt", 1}}),
          Line("LevelStart", {{"attempt", 2}, {"collection1", "match_07"}, {"missionType", "main"}, {"missionName", "match_07"}})}},
        {"a lost level reports its reason even empty, a quit one is abandoned",
         [](auto& c) {
             // The nullopt is the score, which is then left out. The empty reason is still sent,
             // but inside data as fail_reason and not as the top-level failReason. Neither call
             // has a start before it, and both report attempt 1.
             c.LevelFail(7, 2, "main", "", std::nullopt);
             c.LevelAbandoned(7, "main");
         },
         {Line("LevelFail", {{"attempt", 1}, {"score", kAbsent}, {"collection2", "main_07_02"}, {"failReason", kAbsent},
                             {"data", {{"fail_reason", ""}, {"gameplay_data", {{"hearts_count", 3}}}}}}),
          Line("LevelAbandoned", {{"attempt", 1}, {"collection2", kAbsent}, {"missionName", "main_07"}})}},
        {"a revive is one call: a video when it cost nothing, else an economy event",
         [](auto& c) {
             // The bag decides the kind of event: an empty one means nothing was paid and gives a
             // video line, while 90 coins give an economy event with the 90 under "spent".
             c.UseRevive(7, GameItem());
             c.UseRevive(7, Coins(90));
         },
         {Line("RewardedVideoCollect", {{"placement", "revive"}, {"reward", {{"name", "revive"}}}, {"level", 7}, {"data", revive}}),
          Line("EconomyEvent", {{"purchaseName", "revive"}, {"location", "main_07"}, {"productId", kAbsent}, {"transactionId", kAbsent},
                                {"data", kAbsent}, {"receiptStatus", "not_validated"},
                                {"spent", {{"virtualCurrencies", {{{"amount", 90}}}}}}})}},
        {"negative counts in a bag give no product lines",
         [](auto& c) { c.UseRevive(7, Coins(-5)); },
         {Line("EconomyEvent", {{"spent", {{"virtualCurrencies", Json::array()}, {"items", Json::array()}}}})}},
        {"a power-up use is an economy event, then the power-up event",
         [](auto& c) {
             // This start matters for the eraser below. A main level reports the client's own
             // count, so the 0 passed to UseEraser comes out as attempt 1. The challenge and the
             // story report the attempt they are given, 3 and 2. The purchase name also depends on
             // the mode: the story freeze has its own, and the challenge solve has none.
             c.LevelStart(5, "main");
             c.UseEraser(GameplayMode::Default, 5, 0, Coins(30));
             c.UseSolve(GameplayMode::Challenge, 12, 3, GameItem());
             c.UseFreeze(GameplayMode::StoryGraph, 4, 2, GameItem());
         },
         {Line("LevelStart", {{"attempt", 1}}),
          Line("EconomyEvent", {{"purchaseName", "use_eraser"}, {"location", "main_05"}, {"receiptStatus", "not_validated"}}),
          Line("PowerUpUsed", {{"missionId", "5"}, {"missionType", "main"}, {"missionAttempt", 1}, {"powerUpName", "eraser"},
                               {"data", {{"level_collection1", "main_05"}, {"mission_data", {{"mission_name", "main_05"}}}}}}),
          Line("EconomyEvent", {{"purchaseName", kAbsent}, {"location", "challenge_12"}}),
          Line("PowerUpUsed", {{"missionType", "challenge"}, {"missionAttempt", 3}, {"powerUpName", "tip"}}),
          Line("EconomyEvent", {{"purchaseName", "use_story_graph_freeze"}, {"location", "story_graph_04"}}),
          Line("PowerUpUsed", {{"missionType", "story_graph"}, {"missionAttempt", 2}, {"powerUpName", "freeze"}})}},
        {"a power-up earned by a video is placed by kind and mode",
         [](auto& c) {
             // Level 5 was never started and 0 is passed, yet the attempt sent is 1, while the
             // daily challenge sends the 2 it is given. An eraser is placed as "hint", a freeze as
             // "freeze", and a solve in a challenge has no placement. The reward is one item in
             // each case that checks it.
             c.GetEraser(GameplayMode::Default, 5, 0);
             c.GetFreeze(GameplayMode::Default, 5, 0);
             c.GetFreeze(GameplayMode::DailyChallenge, 3, 2);
             c.GetSolve(GameplayMode::Challenge, 12, 1);
         },
         {Line("RewardedVideoCollect", {{"placement", "hint"}, {"level", 5},
                                        {"reward", {{"name", "hint"}, {"product", {{"items", {{{"amount", 1}}}}}}}},
                                        {"data", {{"mission_data", {{"mission_attempt", 1}}}}}}),
          Line("RewardedVideoCollect", {{"placement", "freeze"}, {"reward", {{"name", "freeze"}}}, {"level", 5}}),
          Line("RewardedVideoCollect", {{"placement", "freeze"}, {"data", {{"mission_data", {{"mission_attempt", 2}}}}}}),
          Line("RewardedVideoCollect", {{"placement", kAbsent}})}},
        {"a quit challenge is abandoned, never failed; an empty reason is left out",
         [](auto& c) {
             // In both calls 3 is the attempt. Quitting turns the operation from MissionFailed
             // into MissionAbandoned. A score of 0 is still sent as 0, and the reason goes into
             // data, never into failReason.
             c.ChallengeFail(12, 2, 3, true, true, 40, "");
             c.ChallengeFail(12, 2, 3, false, false, 0, "out_of_time");
         },
         {Line("MissionAbandoned", {{"missionType", "challenge"}, {"missionName", "challenge_12"}, {"missionId", "12"}, {"userScore", 40},
                                    {"attempt", 3}, {"data", {{"is_extend", true}, {"fail_reason", kAbsent}}}}),
          Line("MissionFailed", {{"userScore", 0}, {"failReason", kAbsent}, {"data", {{"is_extend", false}, {"fail_reason", "out_of_time"}}}})}},
        {"a challenge starts without its attempt; daily challenges and stories with it",
         [](auto& c) {
             // The 3 given to ChallengeStart must not reach the line, while the daily challenge
             // sends its 2. Graph stories are typed "story_graph" and classic ones plain "story",
             // so equal numbers stay apart. In StoryStep the 3 is the attempt and the 40 the
             // score.
             c.ChallengeStart(12, 3);
             c.DailyChallengeStart(4, 2);
             c.StoryStart(StoryMode::Graph, 4, 3);
             c.StoryStep(StoryMode::Classic, 4, 2, 3, 40);
         },
         {Line("MissionStarted", {{"missionName", "challenge_12"}, {"attempt", kAbsent}, {"data", kAbsent}}),
          Line("MissionStarted", {{"missionType", "daily_challenge"}, {"missionName", "daily_challenge_04"}, {"attempt", 2}}),
          Line("MissionStarted", {{"missionType", "story_graph"}, {"missionName", "story_graph_04"}, {"missionId", "4"}, {"attempt", 3}}),
          Line("MissionStep", {{"missionType", "story"}, {"userScore", 40}, {"attempt", 3}})}},
        {"an expired race sends the economy event only with a reward",
         [](auto& c) {
             // The last argument is seen in two places: as userScore 6 on the first abandoned
             // mission, and as mission_attempt 7 in the second call's economy event. With no
             // reward the first call stops after one line, so the row expects three lines in all.
             c.RaceExpired(4, 2, GameItem(), 6);
             c.RaceExpired(5, 1, Coins(40), 7);
         },
         {Line("MissionAbandoned", {{"missionType", "race"}, {"missionName", "race_04"}, {"missionId", "4"}, {"userScore", 6}, {"attempt", kAbsent}}),
          Line("MissionAbandoned", {{"missionName", "race_05"}}),
          Line("EconomyEvent", {{"purchaseName", "race_expired"}, {"location", "race_expired"},
                                {"data", {{"mission_data", {{"mission_type", "race"}, {"mission_name", "race_05"}, {"mission_attempt", 7}}}}}})}},
        {"a daily challenge chest is placed by index, month and year",
         [](auto& c) { c.ClaimDailyChallengeChest(2, 3, 2024, Coins(10)); },
         {Line("EconomyEvent", {{"purchaseName", "claim_daily_challenge_chest"}, {"location", "daily_challenge_chest_chest2_03_2024"}})}},
        {"calendar gifts: one free day, all days bought, a missed day doubled by a video",
         [](auto& c) {
             // A free day gives an economy event and a step numbered by the day, here 3. Three
             // days bought together give one event and one step, numbered 25 rather than by a day
             // in the list. The day opened by a video sends no economy event: one video line opens
             // it, a second one doubles it and carries the plain 5 coins, not 10.
             c.CollectCalendarEventGift("K", "ev1", {3}, PaymentType::None, Coins(5), false);
             c.CollectCalendarEventGift("K", "ev1", {1, 2, 4}, PaymentType::RealCurrency, Coins(15), false);
             c.CollectCalendarEventGift("K", "ev1", {2}, PaymentType::Ads, Coins(5), true);
         },
         {Line("EconomyEvent", {{"purchaseName", "collect_K_gift"}, {"location", "collect_K_gift"}}),
          Line("MissionStep", {{"mission", {{"type", "live_ops"}, {"name", "K"}, {"id", "ev1"}}},
                               {"data", {{"live_ops_data", {{"step", 3}, {"milestone", "calendar_free"}, {"double_reward", kAbsent}}}}}}),
          Line("EconomyEvent", {{"purchaseName", "collect_all_K_gift"}}),
          Line("MissionStep", {{"data", {{"live_ops_data", {{"step", 25}, {"milestone", "calendar_purchase"}, {"double_reward", false}}}}}}),
          Line("RewardedVideoCollect", {{"placement", "open_prev_K_calendar"}, {"level", kAbsent}, {"data", kAbsent}}),
          Line("RewardedVideoCollect", {{"placement", "currency_multiplier"}, {"reward", {{"product", {{"virtualCurrencies", {{{"amount", 5}}}}}}}}}),
          Line("MissionStep", {{"data", {{"live_ops_data", {{"step", 2}, {"milestone", "calendar_ad"}}}}}})}},
        {"the Christmas calendar uses its own words and no claim step",
         [](auto& c) { c.CollectXmasCalendarGift({1}, PaymentType::Ads, Coins(5), false); },
         {Line("RewardedVideoCollect", {{"placement", "open_prev_xmas_calendar"}}),
          Line("EconomyEvent", {{"purchaseName", "collect_prev_xmas_gift"}})}},
        {"every story unlock is a premium level, offer or not",
         [](auto& c) {
             // The last argument changes only is_offer. The story number is sent twice, as the
             // level 4 and as the text "4" naming the unlocked item.
             c.StoryUnlock(StoryMode::Classic, 4, true);
             c.StoryUnlock(StoryMode::Graph, 6, false);
         },
         {Line("RewardedVideoCollect", {{"placement", "premium_level"}, {"level", 4},
                                        {"reward", {{"name", "premium_level"}, {"product", {{"items", {{{"name", "4"}, {"type", "story"}}}}}}}},
                                        {"data", {{"is_offer", true}, {"mission_data", {{"mission_type", "story"}, {"mission_name", "story_04"}}}}}}),
          Line("RewardedVideoCollect", {{"data", {{"is_offer", false}, {"mission_data", {{"mission_type", "story_graph"}}}}}})}},
        {"town and live-ops missions",
         [](auto& c) {
             // The third argument is the score. A tutorial flag of nullopt is sent as false, not
             // left out.
             c.ProgressTown("maple", 1, 1, true);
             c.ProgressTown("maple", 1, 2, std::nullopt);
             // Builds a new model for each pick, so nothing carries over from the one before.
             auto pick = [&c](const char* name, PaymentType payment) {
                 BuildingModel model;
                 model.SetModelName(name);
                 model.PaymentType = payment;
                 c.PickBuildingModel("maple", 1, model);
             };
             pick("gold", PaymentType::Ads);
             // Any paid model is exclusive, not only one an advertisement unlocks; the base model sends nothing.
             pick("brick", PaymentType::TownCurrency);
             // Has no expected line of its own. If this pick logged anything, the line count in
             // Check would no longer match.
             pick("default", PaymentType::None);
             // The 3 ends the location unpadded, unlike the two-digit mission names, and is also
             // the step of the completed mission.
             c.ClaimCalendarMilestone("K", "ev1", 3, Coins(5), true);
         },
         {Line("MissionStep", {{"isTutorial", true}, {"missionName", "town_01"}, {"userScore", 1}}),
          Line("MissionStep", {{"isTutorial", false}, {"userScore", 2}}),
          Line("RewardedVideoCollect", {{"placement", "pick_ad_building"}, {"data", {{"mission_data", {{"mission_type", "town"}}}}}}),
          Line("RewardedVideoCollect", {{"placement", "pick_ad_building"}, {"level", kAbsent}}),
          Line("EconomyEvent", {{"purchaseName", "claim_K_milestone"}, {"location", "claim_K_milestone_3"}}),
          Line("MissionCompleted", {{"mission", {{"type", "live_ops"}}}, {"data", {{"live_ops_data", {{"step", 3}, {"milestone", "town_milestone"}}}}}})}},
        {"free coins in the shop are a currency video; purchases and shop visits go another way",
         [](auto& c) {
             // Five calls and one expected line: the size check in Check proves that the last four
             // write nothing to this log.
             c.ClaimShopHardCurrency(Coins(25));
             c.IAPPurchase("coins", "shop", "pack", "EUR", 1.99f, "txn", Coins(100));
             c.EnterShop("menu_shop");
             c.DeclineRevive(3);
             c.RVShow("revive", 1, "net");
         },
         {Line("RewardedVideoCollect", {{"placement", "currency"}, {"reward", {{"name", "currency"}}}, {"data", kAbsent}})}},
    };
    // A failed ASSERT leaves only the Check it is in, so the remaining rows still run and report.
    for (const Case& c : cases) Check(c);
}

// Leaves additionalData as the client sets it, so the values come from RuntimeData at the moment
// each event is sent.
TEST_F(PublisherAnalyticClientTest, LevelEventsCarryTheStatisticsOfThatMoment) {
    PublisherAnalyticClient client;
    // The watched-video count must start from zero for the single increment below to read as
    // exactly 1.
    RuntimeData::GameplayStats().Reset();
    client.LevelStart(2, "main");
    // Hearts change between the events. Values remembered from the level's start would give both
    // later lines the same number.
    RuntimeData::GameplayStats().SetHearts(2);
    client.LevelStep(2, 1, "main", 66);
    RuntimeData::GameplayStats().SetHearts(0);
    RuntimeData::GameplayStats().IncrementRVWatched();
    client.LevelFail(2, 2, "main", "out_of_lives", std::nullopt);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Uses contains() because operator[] on a const Json is undefined for a missing key.
    EXPECT_FALSE(lines[0]["args"].contains("data")) << "a start carries none";
    EXPECT_EQ(lines[1]["args"]["data"]["gameplay_data"]["hearts_count"], 2);
    // Zero hearts must be sent as 0, not dropped as if it were empty.
    EXPECT_EQ(lines[2]["args"]["data"]["gameplay_data"]["hearts_count"], 0);
    EXPECT_EQ(lines[2]["args"]["data"]["monetization_data"]["rv_watched"], 1);
    EXPECT_EQ(lines[2]["args"]["data"]["fail_reason"], "out_of_lives");
}

// The order matters here: the priority has to be the first line in the log, ahead of the game
// start.
TEST_F(PublisherAnalyticClientTest, InitializeSetsThePriorityThenStartsTheGame) {
    PublisherAnalyticClient client;
    client.Initialize();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Compared whole, not through Holds, so an extra argument would fail. For GameStart only the
    // operation is checked.
    EXPECT_EQ(lines[0], Line("SetEventWhitelistPriority", {{"level", 5}}));
    EXPECT_EQ(lines[1]["op"], "GameStart");
}
