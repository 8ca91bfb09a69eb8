/*
 * Tests the ground the other services stand on: reading behaviour settings, delivering delayed
 * answers, keeping the event log, hashing, and the built-in platform ids. Behaviour and hashing
 * are plain calls and need no fixture; the rest use the fixture's folder and its frame stepping.
 * Two rules come back throughout: bad input is logged and replaced by something usable, and a
 * lasting fault is logged once, not at each use.
 */
#include <nlohmann/json.hpp>

#include "engine/Lifetime.h"
#include "sdk/core/Answers.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/PlatformSettings.h"
#include "SdkFixture.h"

using engine::Json;
using sdk::Behaviour;

TEST(SdkBehaviourTest, ReadsDelaysAndFailures) {
    engine::LogCapture log;
    struct Case {
        const char* json;
        int64_t ms;
        bool never;
        bool fail;
        int errors;
    };
    // The default delay is 40 ms, and a value that cannot be used falls back to it with one error
    // for each bad key, so "soon" together with "yes" gives two. 9000000000000000000 fits in 64
    // bits but is refused all the same, so the delay has an upper limit.
    const Case cases[] = {
        {R"({"delay": 250})", 250, false, false, 0},
        {R"({"delay": "now"})", 0, false, false, 0},
        {R"({"delay": "never"})", 0, true, false, 0},
        {R"({"delay": -5})", 40, false, false, 1},
        {R"({"delay": 9000000000000000000})", 40, false, false, 1},
        {R"({"delay": "soon", "fail": "yes"})", 40, false, false, 2},
        {R"({"fail": true})", 40, false, true, 0},
    };
    for (const auto& c : cases) {
        log.Clear();
        Behaviour defaults;
        defaults.delay = sdk::Delay::Ms(40);
        Behaviour b = Behaviour::Read(Json::parse(c.json), "test", defaults);
        EXPECT_EQ(b.delay.ms, c.ms) << c.json;
        EXPECT_EQ(b.delay.never, c.never) << c.json;
        EXPECT_EQ(b.fail, c.fail) << c.json;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors) << c.json;
    }
}

TEST(SdkBehaviourTest, ScriptFirstThenSeededRate) {
    Behaviour b = Behaviour::Read(Json::parse(R"({"script": ["ok", "offline"], "fail_rate": 0.5, "seed": 9})"), "t", {});
    EXPECT_EQ(b.NextOutcome(), "ok");
    EXPECT_EQ(b.NextOutcome(), "offline");
    // This one has the same seed but no script, and it must match from the first draw. Scripted
    // outcomes therefore take nothing from the random sequence.
    Behaviour again = Behaviour::Read(Json::parse(R"({"fail_rate": 0.5, "seed": 9})"), "t", {});
    int fails = 0;
    for (int i = 0; i < 200; ++i) {
        std::string a = b.NextOutcome();
        EXPECT_EQ(a, again.NextOutcome()) << "the same seed gives the same outcomes";
        fails += a == "fail";
    }
    // About 100 of the 200 are expected to fail, with a spread of about 7, so these bounds are
    // wide and only catch a rate that is clearly off.
    EXPECT_GT(fails, 60);
    EXPECT_LT(fails, 140);
}

TEST_F(SdkTest, BrokenSettingsFileIsLoggedOnceAndLeftAlone) {
    Write(dir / "sdk.json", "{\"liveops\": {");
    engine::LogCapture log;
    headless_.Restart();
    EXPECT_TRUE(sdk::SdkSettings::Current().Section("liveops").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "sdk.json"), 1);
    // The broken file must be left as it was, so that whoever wrote it can still mend it.
    EXPECT_EQ(Read(dir / "sdk.json"), "{\"liveops\": {");

    Write(dir / "sdk.json", R"({"liveops": [1], "publisher": {}})");
    engine::LogCapture wrong;
    headless_.Restart();
    // The section is asked for three times, but its wrong type is reported once. The empty
    // "publisher" object is a valid section.
    for (int i = 0; i < 3; ++i) sdk::SdkSettings::Current().For("liveops", "init");
    EXPECT_EQ(wrong.Count(engine::LogLevel::Error, "sdk.json liveops"), 1) << "a wrong-typed section, once";
}

TEST_F(SdkTest, AnswersComeOnceInALaterFrameAndOnlyToLiveOwners) {
    auto& answers = sdk::Answers::Current();
    engine::Lifetime alive, ended;
    int now = 0, later = 0, dropped = 0, never = 0;
    answers.After(alive, sdk::Delay::Now(), [&] { ++now; });
    answers.After(alive, sdk::Delay::Ms(100), [&] { ++later; });
    answers.After(ended, sdk::Delay::Now(), [&] { ++dropped; });
    answers.After(alive, sdk::Delay::Never(), [&] { ++never; });
    // Ends after the answer was asked for and before it is due, so the owner has to be checked at
    // delivery.
    ended.End();
    EXPECT_EQ(now, 0) << "never inside the call";
    Step();
    EXPECT_EQ(now, 1);
    EXPECT_EQ(later, 0);
    Step(6);  // 100 ms = 6 frames
    EXPECT_EQ(later, 1);
    Step(60);
    // After another second both counts are unchanged: an answer from After comes once and does not
    // repeat.
    EXPECT_EQ(now + later, 2);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(never, 0);
    // Just one of the two answers that never came counts as withheld.
    EXPECT_EQ(answers.Withheld(), 1u);
}

TEST_F(SdkTest, RepeatingAnswersKeepTheirPeriodWhateverTheFrameLength) {
    auto& answers = sdk::Answers::Current();
    int every25 = 0, stopped = 0, ownerless = 0;
    // The callback's result says whether to go on. This one returns true for ever; the next
    // returns false on its third call and is not called again.
    answers.Every(GetEngine().GetLifetime().GetWeak(), sdk::Delay::Ms(25), [&] { return ++every25, true; });
    answers.Every(GetEngine().GetLifetime().GetWeak(), sdk::Delay::Ms(10), [&] { return ++stopped < 3; });
    {
        engine::Lifetime owner;
        answers.Every(owner.GetWeak(), sdk::Delay::Ms(10), [&] { return ++ownerless, true; });
    }
    Step(60);  // one second of 16.7 ms frames
    // 1000 ms / 25 ms = 40. Counting from the frame that ran it would stretch each period to two
    // frames, about 33 ms, and give only 30.
    EXPECT_EQ(every25, 40) << "due every 25 ms from the last due time, not from the frame that ran it";
    EXPECT_EQ(stopped, 3);
    EXPECT_EQ(ownerless, 0);
}

TEST_F(SdkTest, EventLogWritesLinesAndSurvivesAnUnwritableFolder) {
    auto& events = sdk::EventLog::Current();
    events.Write("game.jsonl", Json{{"op", "a"}});
    events.Write("game.jsonl", Json{{"op", "b"}});
    EXPECT_EQ(Read(events.PathOf("game.jsonl")), "{\"op\":\"a\"}\n{\"op\":\"b\"}\n");

    // Writing a file below this path makes "mobile.jsonl" a folder, so it cannot be opened for
    // writing.
    Write(dir / "logs" / "analytics" / "mobile.jsonl" / "blocker", "");  // a folder where the file should be
    engine::LogCapture log;
    events.Write("mobile.jsonl", Json{{"op", "c"}});
    events.Write("mobile.jsonl", Json{{"op", "d"}});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "mobile.jsonl"), 1);
    EXPECT_EQ(events.LinesOf("mobile.jsonl").size(), 2u) << "the recorder goes on";

    std::filesystem::remove_all(dir / "logs" / "analytics");
    Write(dir / "logs" / "analytics", "");  // a file where the folder should be
    // A new run is needed, so that the log meets the blocked folder afresh.
    headless_.Restart();
    engine::LogCapture blocked;
    auto& fresh = sdk::EventLog::Current();
    for (const char* file : {"game.jsonl", "mobile.jsonl", "game.jsonl"}) fresh.Write(file, Json{{"op", "e"}});
    // Three writes to two files give one error, because the fault lies with the folder they share.
    EXPECT_EQ(blocked.Count(engine::LogLevel::Error, "Cannot write"), 1) << "once for the folder";
    EXPECT_EQ(Read(dir / "logs" / "analytics"), "");
    // The lines are still held in memory, and only this run's: the two written here, not those
    // from before the restart.
    EXPECT_EQ(fresh.LinesOf("game.jsonl").size(), 2u);
}

TEST_F(SdkTest, ATornLastLineIsSkippedByTheReaderAndClosedByTheNextRun) {
    auto& events = sdk::EventLog::Current();
    const auto file = events.PathOf("game.jsonl");
    // A run that died in the middle of its third line.
    Write(file, "{\"op\":\"a\"}\n{\"op\":\"b\"}\n{\"op\":\"c\",\"lev");
    engine::LogCapture log;
    auto read = sdk::EventLog::ReadFile(file);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1]["op"], "b");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Skipped the torn last line of game.jsonl"), 1);

    // This run's first line starts a line of its own; the torn one stays as it was.
    events.Write("game.jsonl", Json{{"op", "d"}});
    events.Write("game.jsonl", Json{{"op", "e"}});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "The last line of game.jsonl was cut short"), 1);
    EXPECT_EQ(Read(file), "{\"op\":\"a\"}\n{\"op\":\"b\"}\n{\"op\":\"c\",\"lev\n{\"op\":\"d\"}\n{\"op\":\"e\"}\n");
    // The file now has five lines, and the torn one stands in the middle. The reader passes over
    // it wherever it is and returns the four whole ones.
    read = sdk::EventLog::ReadFile(file);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[3]["op"], "e");
    // A file that does not exist reads as no lines, not as a failure.
    EXPECT_TRUE(sdk::EventLog::ReadFile(dir / "missing.jsonl").empty());
}

TEST_F(SdkTest, TheEventRecorderKeepsOnlyTheLatestLines) {
    auto& events = sdk::EventLog::Current();
    const size_t n = sdk::EventLog::kMaxLines * 2;
    for (size_t i = 0; i < n; ++i) events.Write("game.jsonl", Json{{"i", i}});
    // This is an upper limit and not an exact count, so older lines may be dropped several at a
    // time. The newest line must always be there.
    ASSERT_LE(events.Lines().size(), sdk::EventLog::kMaxLines);
    EXPECT_EQ(events.LinesOf("game.jsonl").back()["i"], n - 1);
}

TEST(SdkHashTest, OneWayHashIsSha256) {
    // The digests are compared as 64 lower-case hex digits, so a change of letter case would fail
    // just as another algorithm would.
    EXPECT_EQ(sdk::OneWayHash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sdk::OneWayHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(SdkTest, PlatformSettingsHoldTheBuiltInIds) {
    EXPECT_FALSE(sdk::PlatformSettings::Current().Get("liveops", "ApiGameID").empty());
    // The saved games tests use the same name. Changing it would make the game look for a
    // different saved game and miss the old one.
    EXPECT_EQ(sdk::PlatformSettings::Current().Get("application", "SavedGameName"), "Kinloom_SavedGame");
}
