/*
 * Checks which attribution tokens the client sends, when it sends them and which it refuses. Each
 * test pairs a client with a fake starter, makes event calls and reads the SDK's log back as a
 * list of tokens. A milestone goes out at once if the deciding starter is initialized and is
 * queued otherwise, while ad revenue bypasses that queue. Expected tokens are looked up in the
 * platform settings, except where a test passes its own token table to the constructor.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

#include "analytics/AttributionAnalyticClient.h"
#include "game/GameItem.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/SdkFixture.h"
#include "engine/Log.h"

using namespace kinloom;
using engine::Json;

namespace {

// A starter that starts the attribution SDK when told to, as the game's starters do.
class FakeStarter : public AttributionStarter {
public:
    bool IsInitialized() const override { return initialized; }
    engine::Callback<>& InitializedCallback() override { return initializedCallback; }
    engine::Lifetime& GetLifetime() override { return lifetime; }
    // The order matters: the SDK runs and the flag is set before the callback fires, so a listener
    // that asks IsInitialized or sends an event from the callback finds both ready.
    void Start() {
        sdk::attribution::Attribution::Current().Start({});
        initialized = true;
        initializedCallback.Invoke();
    }
    // Flag and callback are public so that a test can drive them apart from Start, as the queueing
    // test does when it starts the SDK but leaves the starter uninitialized.
    bool initialized = false;
    engine::Callback<> initializedCallback;
    engine::Lifetime lifetime;
};

class AttributionClientTest : public SdkTest {
protected:
    // The tokens the SDK received, in order ("token" or "token level_complete=N").
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& line : sdk::EventLog::Current().LinesOf(sdk::attribution::Attribution::kFile)) {
            // Start and TrackAdRevenue lines are skipped, so an empty result means no token was
            // sent, not that the log is empty.
            if (line["op"] != "TrackEvent") continue;
            std::string s = line["args"]["eventToken"];
            // Partner parameters are appended to the token, so completing level 2 reads as the
            // level token followed by " level_complete=2".
            if (line["args"].contains("partnerParameters"))
                for (const auto& [k, v] : line["args"]["partnerParameters"].items()) s += " " + k + "=" + v.get<std::string>();
            out.push_back(s);
        }
        return out;
    }
    // With count 0 the key names a single token; otherwise it names a list and count is the
    // 1-based milestone, so Token("WatchIntCountTokens", 30) reads entry 29. A negative count must
    // not be passed.
    static std::string Token(const char* key, int count = 0) {
        const Json& s = sdk::PlatformSettings::Current().Section("attribution");
        return count ? s[key][count - 1].get<std::string>() : s[key].get<std::string>();
    }
};

TEST_F(AttributionClientTest, MilestonesSendTheirTokensOnlyAtTheirCounts) {
    using Call = std::function<void(AttributionAnalyticClient&)>;
    struct Case {
        const char* name;
        Call call;
        std::vector<std::string> sent;
    };
    const std::string level = Token("LevelCompleteToken"), inter = Token("WatchIntToken");
    // Interstitials and level completions have a token for each event plus extra ones at milestone
    // counts, so the 31st interstitial still sends one. Rewarded videos have milestone tokens
    // alone, so the 4th sends nothing.
    const std::vector<Case> cases = {
        {"level 1", [](auto& c) { c.LevelComplete(1, "main", GameItem(), {}); },
         {level + " level_complete=1", Token("LevelCompleteCountTokens", 1)}},
        {"level 2", [](auto& c) { c.LevelComplete(2, "main", GameItem(), {}); }, {level + " level_complete=2"}},
        {"level 111", [](auto& c) { c.LevelComplete(111, "main", GameItem(), {}); }, {level + " level_complete=111"}},
        {"30th interstitial", [](auto& c) { c.InterstitialShow("game_win", 30, "local"); },
         {inter, Token("WatchIntCountTokens", 30)}},
        {"31st interstitial", [](auto& c) { c.InterstitialShow("game_win", 31, "local"); }, {inter}},
        {"1st rewarded", [](auto& c) { c.RVShow("revive", 1, "local"); }, {Token("WatchRVCountTokens", 1)}},
        {"4th rewarded", [](auto& c) { c.RVShow("revive", 4, "local"); }, {}},
        {"race joins 3 to 8", [](auto& c) {
             // Six joins in a row give three tokens, at 3, 5 and 7; the counts between them stay
             // silent.
             for (int n : {3, 4, 5, 6, 7, 8}) c.JoinRace(n, PaymentType::Ads, 0);
         }, {Token("JoinRaceCountTokens", 3), Token("JoinRaceCountTokens", 5), Token("JoinRaceCountTokens", 7)}},
        {"challenge 4 and 6", [](auto& c) {
             c.ChallengeComplete(4, 1, false, GameItem(), {});
             c.ChallengeComplete(6, 1, false, GameItem(), {});
         }, {Token("ChallengeCompleteTokens", 4)}},
        {"daily wins 6", [](auto& c) { c.DailyChallengeProgress(6); }, {Token("CompleteDailyChallengeCountTokens", 6)}},
        {"stories: the total counts", [](auto& c) {
             // The None entry holds the total over the modes. Its 8 decides the token, and the two
             // entries of 5 send nothing.
             c.StoryUnlockProgress({{StoryMode::None, 8}, {StoryMode::Classic, 5}, {StoryMode::Graph, 5}});
         }, {Token("UnlockStoryCountTokens", 8)}},
        {"towns", [](auto& c) {
             // The fourth argument marks the last town: t1 passes false and sends nothing, t9
             // passes true and sends the token.
             c.CompleteTown("t1", 1, 5, false, GameItem());
             c.CompleteTown("t9", 9, 5, true, GameItem());
         }, {Token("CompleteTownToken")}},
        {"zero and negative counts", [](auto& c) {
             // Tokens are found by count, so counts below 1 have no entry and must end without a
             // send.
             c.JoinRace(0, PaymentType::Ads, 0);
             c.DailyChallengeProgress(-3);
         }, {}},
        {"other events", [](auto& c) { c.LevelStart(1, "main"); c.InterstitialLoadFail(); }, {}},
    };
    for (const auto& c : cases) {
        // Sent() returns the whole log and is compared in full, so each case needs a restart and
        // its own starter and client; tokens left from an earlier case would fail it.
        headless_.Restart();
        FakeStarter starter;
        starter.Start();
        AttributionAnalyticClient client;
        client.SetAnalyticService(starter);
        client.Initialize();
        c.call(client);
        Step();
        EXPECT_EQ(Sent(), c.sent) << c.name;
    }
}

TEST_F(AttributionClientTest, MilestonesWaitForTheStarterAndRevenueGoesOutAtOnce) {
    FakeStarter starter;
    AttributionAnalyticClient client;
    client.SetAnalyticService(starter);
    client.Initialize();
    // The starter is not initialized yet, so both milestones wait in the client's queue.
    client.RVShow("revive", 1, "local");
    client.RVShow("revive", 2, "local");
    sdk::ads::AdInfo info;
    info.AdUnitIdentifier = "unit";
    info.NetworkName = "local";
    info.Placement = "game_win";
    info.Revenue = 0.002;
    // Starts the SDK directly and leaves the starter's flag false. This shows that milestones wait
    // for the starter's word, not for the SDK itself.
    sdk::attribution::Attribution::Current().Start({});
    Step();
    client.TrackAdRevenue("unit", info);
    // The two rewarded milestones are queued; the revenue call has not added a third entry.
    EXPECT_EQ(client.QueuedCount(), 2u);
    EXPECT_TRUE(Sent().empty());
    // The flag goes first, then the callback that flushes the queue. The third show comes after
    // the flush and is sent directly, so the tokens arrive as 1, 2, 3.
    starter.initialized = true;
    starter.initializedCallback.Invoke();
    client.RVShow("revive", 3, "local");
    EXPECT_EQ(Sent(), (std::vector<std::string>{Token("WatchRVCountTokens", 1), Token("WatchRVCountTokens", 2),
                                                Token("WatchRVCountTokens", 3)}));
    auto lines = sdk::EventLog::Current().LinesOf(sdk::attribution::Attribution::kFile);
    // Stops the test before lines[1] would be read past the end. Entry 0 is the SDK's Start line.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], Json::parse(R"({"op":"TrackAdRevenue","args":{"source":"mediation_sdk","revenue":0.002,"currency":"USD",
                                       "adUnit":"unit","placement":"game_win","network":"local"}})"))
        << "before the queued milestones";
}

TEST_F(AttributionClientTest, BadTokensAreLoggedAndAreNoMilestones) {
    // Race joins: a list one short, a token at count 4 (no milestone), a bad token at 5; a good one at 7.
    const Json tokens = Json::parse(R"({"LevelCompleteToken": "Bad-01", "WatchIntToken": "abc123",
        "JoinRaceCountTokens": ["", "", "aaaaa1", "bbbbb2", "CCCCC3", "", "ddddd4", "", ""]})");
    // Opened before the client is built, so errors logged during construction are counted too.
    engine::LogCapture log;
    FakeStarter starter;
    starter.Start();
    AttributionAnalyticClient client(tokens);
    client.SetAnalyticService(starter);
    client.Initialize();
    // Runs one past the nine-entry list: count 10 has no entry and must send nothing. Of the
    // others, 3 and 7 send aaaaa1 and ddddd4, while bbbbb2 at 4 and CCCCC3 at 5 are refused.
    for (int n = 1; n <= 10; ++n) client.JoinRace(n, PaymentType::Ads, 0);
    client.LevelComplete(1, "main", GameItem(), {});
    client.InterstitialShow("game_win", 5, "local");
    Step();
    // The level completion adds nothing because Bad-01 was refused. The fifth interstitial sends
    // abc123 alone, as this table has no list of interstitial counts.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"aaaaa1", "ddddd4", "abc123"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "JoinRaceCountTokens holds 9 tokens, not 10"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is no milestone"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not a token"), 2) << "the race token at 5 and the level token";
}

TEST_F(AttributionClientTest, TheOldStartersReferenceWinsAndAnEndedOneQueues) {
    FakeStarter service;
    service.Start();
    AttributionAnalyticClient client;
    client.SetAnalyticService(service);
    {
        FakeStarter manager;
        // Once set, the manager decides instead of the service: the service has already started,
        // yet the next show is queued.
        client.SetAttributionManager(manager);
        client.RVShow("revive", 1, "local");
        EXPECT_EQ(client.QueuedCount(), 1u) << "the manager has not started";
        // Ended while the manager still exists, before the closing brace destroys it. From here on
        // the client must go by the service.
        manager.lifetime.End();
    }
    client.RVShow("revive", 2, "local");
    // The second show went straight out through the started service. The first stays queued, since
    // ending a manager does not flush what waited for it.
    EXPECT_EQ(client.QueuedCount(), 1u) << "an ended manager: the service decides";
    // An index equal to the size or below zero gives an empty string instead of an out-of-range
    // access.
    EXPECT_EQ(AttributionAnalyticClient::GetValue({"a", "b"}, 2), "");
    EXPECT_EQ(AttributionAnalyticClient::GetValue({"a", "b"}, -1), "");
}

}  // namespace
