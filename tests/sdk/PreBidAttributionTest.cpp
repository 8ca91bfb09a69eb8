/*
 * Covers bid requests for adverts and the attribution service, both of which give their answers in
 * a later frame. The bid cases run one table through the same steps: restart, settings, request,
 * then enough frames to catch a late or doubled answer. The attribution tests follow the records
 * from the call, through the wait for the start to finish, to the lines in the event log. What is
 * tracked before Start is dropped, and what is tracked while the start is pending waits for its
 * outcome.
 */
#include <nlohmann/json.hpp>

#include "sdk/attribution/Attribution.h"
#include "sdk/core/EventLog.h"
#include "sdk/prebid/PreBid.h"
#include "SdkFixture.h"

using engine::Json;
using sdk::prebid::PreBid;

TEST_F(SdkTest, EveryPreBidRequestIsAnsweredOnceByABidOrAnError) {
    struct Case {
        const char* name;
        Json settings;
        bool initialise;
        std::string slot;
        std::string answer;  // "bid", the error's message, or "" for none
        // The frame in which the answer came, counted from the restart; 0 means that none came.
        int frame;
    };
    // Frames last about 16.7 ms, so a delay of 200 ms ends in frame 12, while the undelayed
    // answers come in frame 1. With no settings at all a request gets "no bid"; a bid needs "fail"
    // set to false.
    const Case cases[] = {
        {"offline by default", Json::object(), true, "slot-1", "no bid", 1},
        {"a bid", {{"request", {{"fail", false}}}}, true, "slot-1", "bid", 1},
        {"a bid after 200 ms", {{"request", {{"fail", false}, {"delay", 200}}}}, true, "slot-1", "bid", 12},
        {"never", {{"request", {{"delay", "never"}}}}, true, "slot-1", "", 0},
        {"not initialised", {{"request", {{"fail", false}}}}, false, "slot-1", "not initialised", 1},
        {"no slot", {{"request", {{"fail", false}}}}, true, "", "no slot id", 1},
    };
    for (const auto& c : cases) {
        Restart();
        Behave("prebid", c.settings);
        auto& prebid = PreBid::Current();
        if (c.initialise) prebid.Initialize("app-id");
        prebid.SetMediationNetwork("mediation");
        // Both callbacks add to one list, so a second answer, or a bid followed by an error, would
        // fail the comparison.
        std::vector<std::string> answers;
        int frame = 0;
        auto bid = [&](const sdk::prebid::BidResponse& r) {
            answers.push_back("bid");
            EXPECT_EQ(r.width, 320) << c.name;
            frame = static_cast<int>(GetTime().FrameCount());
        };
        auto error = [&](const sdk::prebid::BidError& e) {
            answers.push_back(e.message);
            frame = static_cast<int>(GetTime().FrameCount());
        };
        prebid.RequestVideo(GetEngine(), c.slot, 320, 480, bid, error);
        EXPECT_TRUE(answers.empty()) << c.name << ": never inside the call";
        // 60 frames go far beyond the latest answer expected, frame 12, which leaves room for an
        // unwanted second one to show.
        Step(60);
        EXPECT_EQ(answers, c.answer.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.answer}) << c.name;
        EXPECT_EQ(frame, c.frame) << c.name;
    }
    // Interstitial and banner requests answer the same way; one whose owner ended is dropped.
    Restart();
    PreBid::Current().Initialize("app-id");
    int answered = 0;
    {
        engine::Lifetime owner;
        // Its owner ends with the block, before a frame has run. Both callbacks count, so the
        // final 1 can come only from the banner request, whether it got a bid or an error.
        PreBid::Current().RequestInterstitial(owner, "slot", [&](auto&) { ++answered; }, [&](auto&) { ++answered; });
    }
    PreBid::Current().RequestBanner(GetEngine(), "slot", 320, 50, [&](auto&) { ++answered; }, [&](auto&) { ++answered; });
    Step(3);
    EXPECT_EQ(answered, 1);
}

TEST_F(SdkTest, AttributionStartsOnceAndWritesItsLinesInOrder) {
    auto& attribution = sdk::attribution::Attribution::Current();
    engine::LogCapture log;
    attribution.TrackEvent(sdk::attribution::Event("early1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Not started"), 1) << "before Start: dropped, said so";
    int started = 0;
    attribution.OnInitialized.Add(GetEngine(), [&] { ++started; });
    sdk::attribution::Config config;
    config.appToken = "secrettoken1";
    attribution.Start(config);
    // The first start is still pending here, and the third call comes when it has finished.
    // Neither may add another start line or another callback.
    attribution.Start(config);
    sdk::attribution::Event level("lvl001");
    level.AddPartnerParameter("level_complete", "1");
    // Tracked while the start is pending, so it is held back and must be written after the start
    // line, not before it.
    attribution.TrackEvent(level);
    EXPECT_FALSE(attribution.IsInitialized());
    Step();
    attribution.Start(config);
    sdk::attribution::AdRevenue revenue("mediation");
    revenue.SetRevenue(0.002, "USD");
    revenue.adUnit = "unit";
    revenue.placement = "game_win";
    revenue.network = "local";
    attribution.TrackAdRevenue(revenue);
    Step();
    EXPECT_EQ(started, 1) << "a second Start adds no callback";
    EXPECT_TRUE(attribution.IsInitialized());
    auto lines = sdk::EventLog::Current().LinesOf("attribution.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["op"], "Start");
    // Compares the whole record, so an additional field would fail as well as a missing one.
    EXPECT_EQ(lines[1], Json::parse(R"({"op":"TrackEvent","args":{"eventToken":"lvl001","partnerParameters":{"level_complete":"1"}}})"));
    EXPECT_EQ(lines[2]["args"]["revenue"], 0.002);
    EXPECT_EQ(lines[2]["args"]["currency"], "USD");
    // The file is read beside the recorder's own lines: three line ends prove that each record was
    // closed, and the full text can be searched for the token.
    const std::string file = Read(sdk::EventLog::Current().PathOf("attribution.jsonl"));
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 3);
    EXPECT_EQ(file.find("secrettoken1"), std::string::npos) << "the app token is written nowhere";
    EXPECT_FALSE(log.Contains("secrettoken1"));
}

TEST_F(SdkTest, AFailedAttributionStartDropsWhatWaitedAndMayBeTriedAgain) {
    // One script entry fails the first start only; the second has no entry left and succeeds.
    Behave("attribution", {{"start", {{"script", {"fail"}}}}});
    auto& attribution = sdk::attribution::Attribution::Current();
    int started = 0, failed = 0;
    attribution.OnInitialized.Add(GetEngine(), [&] { ++started; });
    attribution.OnInitializationFailed.Add(GetEngine(), [&] { ++failed; });
    engine::LogCapture log;
    attribution.Start({});
    // Waits for the first start and is lost when that fails. The later start does not bring it
    // back, so the log ends up with one line.
    attribution.TrackEvent(sdk::attribution::Event("lost01"));
    Step();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "1 records dropped"), 1);
    attribution.Start({});
    Step();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(sdk::EventLog::Current().LinesOf("attribution.jsonl").size(), 1u) << "only the start line";
}
