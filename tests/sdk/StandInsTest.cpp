#include <nlohmann/json.hpp>

#include "sdk/publisher/PublisherCore.h"
#include "sdk/reachability/Reachability.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "SdkFixture.h"

using engine::Json;

// The source of a value tells where it was found: Remote for a key of the fetched file, Default
// for one known only from SetDefaults, Static for one known from neither.
TEST_F(SdkTest, RemoteValuesComeFromTheFileOnlyForItsKeys) {
    Write(dir / "remote_config.json", R"({"interstitial_cooldown": 30.5, "banner_menu_enabled": true, "experiment_name": "x",
                                          "huge": 1e300, "huge_text": "-1e300"})");
    auto& remote = sdk::RemoteConfig::Current();
    remote.SetDefaults({{"int_start_level_android", "6"}});
    EXPECT_EQ(remote.GetFloat("interstitial_cooldown", 45), 45) << "before a fetch";
    int fetched = 0;
    // Adding `ok` counts successful fetches only; a failed one would leave the count at 0.
    remote.OnFetched.Add(GetEngine(), [&](bool ok) { fetched += ok; });
    remote.FetchAndActivate(GetEngine().GetLifetime(), {});
    Step();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(remote.GetFloat("interstitial_cooldown", 45), 30.5f);
    EXPECT_TRUE(remote.GetBool("banner_menu_enabled", false));
    EXPECT_EQ(remote.GetInt("int_start_level_android", 6), 6) << "absent: the caller's default, not 0";
    EXPECT_EQ(remote.GetValue("experiment_name").source, sdk::RemoteConfig::Source::Remote);
    EXPECT_EQ(remote.GetValue("int_start_level_android").source, sdk::RemoteConfig::Source::Default);
    EXPECT_EQ(remote.GetValue("nothing").source, sdk::RemoteConfig::Source::Static);
    // 1e300 is far beyond any 64-bit integer, so the whole-number reading is 0, and a number given
    // as text follows the same rule. An ordinary fraction is cut instead: 30.5 reads as 30.
    EXPECT_EQ(remote.GetValue("huge").integer, 0) << "no whole number that large";
    EXPECT_EQ(remote.GetValue("huge_text").integer, 0);
    EXPECT_EQ(remote.GetValue("interstitial_cooldown").integer, 30);

    engine::LogCapture log;
    EXPECT_EQ(remote.GetInt("experiment_name", 3), 3) << "a wrong type gives the default";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "experiment_name"), 1);
}

TEST_F(SdkTest, TheFetchIntervalIsInSecondsAndABrokenFileKeepsTheDefaults) {
    auto& remote = sdk::RemoteConfig::Current();
    EXPECT_EQ(remote.GetSettings().minimumFetchIntervalSeconds, 1800);
    Write(dir / "remote_config.json", R"({"race_payment_type": 2})");
    remote.FetchAndActivate(GetEngine().GetLifetime(), {});
    Step();
    Write(dir / "remote_config.json", R"({"race_payment_type": 5})");
    remote.FetchAndActivate(GetEngine().GetLifetime(), {});
    // Sixty frames are about one second of the 1,800, so the value stays 2 although the file
    // already says 5.
    Step(60);
    EXPECT_EQ(remote.GetInt("race_payment_type", 0), 2) << "within 1,800 s the file is not read again";

    Write(dir / "remote_config.json", "{ broken");
    // `remote` was taken in the run that ends here, so Current() is asked again below. The
    // activated 2 does not outlive the restart either, which is why the last GetInt falls back to
    // the caller's 9.
    headless_.Restart();
    engine::LogCapture log;
    std::vector<bool> answers;
    sdk::RemoteConfig::Current().FetchAndActivate(GetEngine().GetLifetime(), [&](bool ok) { answers.push_back(ok); });
    Step();
    sdk::RemoteConfig::Current().FetchAndActivate(GetEngine().GetLifetime(), [&](bool ok) { answers.push_back(ok); });
    Step();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "remote_config.json"), 1) << "logged once, not at every fetch";
    EXPECT_EQ(sdk::RemoteConfig::Current().GetInt("race_payment_type", 9), 9);
    EXPECT_EQ(Read(dir / "remote_config.json"), "{ broken");
}

TEST_F(SdkTest, PublisherCoreAnswersItsStartOnceAndKeepsTheInstallVersion) {
    for (bool fails : {false, true}) {
        headless_.Restart();
        // This has to follow the restart: the settings are a module of the engine, and the restart
        // replaces the engine.
        if (fails) Behave("publisher", {{"init", {{"fail", true}}}});
        auto& core = sdk::PublisherCore::Current();
        int ready = 0, failed = 0;
        core.OnInitialized.Add(GetEngine(), [&] { ++ready; });
        core.OnInitializationFailed.Add(GetEngine(), [&] { ++failed; });
        engine::LogCapture log;
        core.Initialize();
        // The second call comes while the first is still unanswered and must add neither another
        // event nor another logged error.
        core.Initialize();
        EXPECT_FALSE(core.IsInitialized()) << fails;
        Step();
        EXPECT_EQ(core.IsInitialized(), !fails) << fails;
        EXPECT_EQ(ready, fails ? 0 : 1) << fails;
        EXPECT_EQ(failed, fails ? 1 : 0) << fails;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Initialisation failed"), fails ? 1 : 0) << fails;
        // Checked in the failing round too: the install version and the live-ops settings do not
        // depend on a successful start.
        EXPECT_EQ(core.GetInstallVersion(), KINLOOM_VERSION);
        EXPECT_FALSE(core.GetLiveOpsSettings().ApiGameID.empty());
    }
}

TEST_F(SdkTest, ReachabilityAnswersEachProbeOnceByItsTimeOrItsTimeOut) {
    // An empty `ping` and an `http` of 0 both mean that the probe got no reply.
    struct Case {
        const char* name;
        Json settings;
        bool reachable;
        std::optional<int> ping;
        int pingFrame;  // the frame of the ping's answer
        int http;
    };
    // With a time-out of 1,000 ms, a reply after 999 ms still counts and one after exactly 1,000
    // ms does not, though both are answered in frame 60. Being offline or a probe error is
    // answered in frame 1 without waiting for the time-out. `ping_ms` delays the HTTP probe as
    // well, so it times out in the same cases.
    const Case cases[] = {
        {"offline", {{"online", false}}, false, std::nullopt, 1, 0},
        {"ping 999 ms", {{"ping_ms", 999}}, true, 999, 60, 200},
        {"ping 1,000 ms", {{"ping_ms", 1000}}, true, std::nullopt, 60, 0},
        {"probe error", {{"probe", "error"}}, true, std::nullopt, 1, 0},
        {"HTTP 503", {{"ping_ms", 10}, {"http_status", 503}}, true, 10, 1, 503},
        {"lost replies", {{"ping_ms", "none"}}, true, std::nullopt, 60, 0},
    };
    for (const auto& c : cases) {
        headless_.Restart();
        Behave("reachability", c.settings);
        auto& net = sdk::Reachability::Current();
        EXPECT_EQ(net.DeviceStatus() != sdk::Reachability::Status::NotReachable, c.reachable) << c.name;
        int pings = 0, gets = 0, frame = 0;
        std::optional<int> ping;
        sdk::Reachability::HttpResult got;
        // Both probes start before the first step of the new engine, so the frame count seen here
        // is the number of frames the answer took.
        net.Ping(GetEngine().GetLifetime(), net.PingHost(), 1000, [&](std::optional<int> r) { ++pings; ping = r; frame = static_cast<int>(GetTime().FrameCount()); });
        net.HttpGet(GetEngine().GetLifetime(), net.ProbeUrl(), 1000, [&](const sdk::Reachability::HttpResult& r) { ++gets; got = r; });
        // Ninety frames run well past the time-out in frame 60, so a late second answer would be
        // counted.
        Step(90);
        EXPECT_EQ(pings, 1) << c.name;
        EXPECT_EQ(gets, 1) << c.name;
        EXPECT_EQ(ping, c.ping) << c.name;
        EXPECT_EQ(frame, c.pingFrame) << c.name;
        EXPECT_EQ(got.status, c.http) << c.name;
    }
}
