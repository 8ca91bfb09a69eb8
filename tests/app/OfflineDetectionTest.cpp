/*
 * Simulates outages through the "reachability" settings or a scripted probe and checks when the
 * connection counts as lost and as restored; further tests cover the game clock and the build
 * code. Registering a handler also starts the monitor, so a test arranges its network before
 * StartCounting when the first probe matters. Two failed probes in a row declare a loss and one
 * good probe ends it. The monitor, the clock and the resources are reached through process-wide
 * accessors, so tests that replace a clock or a directory put the default back at their end.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/BundleVersionCode.h"
#include "app/Clock.h"
#include "app/OfflineDetection.h"
#include "engine/Resources.h"
#include "engine/task/Awaitables.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/liveops/ConfigService.h"
#include "support/FileText.h"
#include "support/GameEngineFixture.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

engine::Task<> Ping(engine::TaskOwner owner, std::optional<bool>* result) {
    (void)owner;
    engine::Task<bool> ping = OfflineMonitor::Current().PingHostAndroid();
    *result = co_await ping;
}

// A probe that answers from a script: 1 good, 0 failed, anything else raises.
engine::Task<bool> Scripted(engine::TaskOwner owner, std::vector<int>* script) {
    (void)owner;
    co_await engine::NextFrame();
    // An exhausted script keeps answering good, and an entry is removed before it can raise, so a
    // raising entry is used once.
    int next = script->empty() ? 1 : script->front();
    if (!script->empty()) script->erase(script->begin());
    if (next != 0 && next != 1) throw std::runtime_error("probe broke");
    co_return next == 1;
}

class OfflineDetectionTest : public testsupport::GameEngineFixture {
protected:
    void Network(engine::Json settings) { sdk::SdkSettings::Current().SetSection("reachability", std::move(settings)); }
    OfflineMonitor& Monitor() { return OfflineMonitor::Current(); }
    // Starts the monitor with handlers that count its events.
    void StartCounting() {
        OfflineDetection::OnConnectionLost(GetEngine(), [this] { ++lost; });
        OfflineDetection::OnConnectionRestored(GetEngine(), [this] { ++restored; });
    }
    double Now() { return GetTime().UnscaledTimeSeconds(); }

    int lost = 0, restored = 0;
};

TEST_F(OfflineDetectionTest, OneFailedProbeBetweenGoodOnesChangesNothing) {
    StartCounting();
    ASSERT_TRUE(StepUntil([&] { return Monitor().FailedConnectionCount() == 0 && GetTime().FrameCount() > 3; }));
    Network({{"probe", "error"}});
    ASSERT_TRUE(StepUntil([&] { return Monitor().FailedConnectionCount() == 1; }, 200));
    Network({});
    ASSERT_TRUE(StepUntil([&] { return Monitor().FailedConnectionCount() == 0; }, 200));
    // 200 frames at 60 a second are about 3.3 s, room for two more probe intervals of 1.5 s in
    // which a late event would show.
    Step(200);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(restored, 0);
    EXPECT_FALSE(OfflineDetection::ConnectionLost());
}

TEST_F(OfflineDetectionTest, WithoutReachabilityTheConnectionIsLostAfterTwoProbesAndBackAtTheFirstGoodOne) {
    Network({{"online", false}});
    const double start = Now();
    StartCounting();
    // Decided at once: no request is made while nothing is reachable.
    EXPECT_EQ(Monitor().FailedConnectionCount(), 1);
    EXPECT_FALSE(OfflineDetection::ConnectionLost()) << "one failure alone declares nothing";
    ASSERT_TRUE(StepUntil([&] { return OfflineDetection::ConnectionLost(); }, 200));
    // The first probe fails at 0 s and the second one interval later, so the loss comes at 1.5 s.
    EXPECT_NEAR(Now() - start, 1.5, 1.5 / 60);
    EXPECT_EQ(lost, 1);
    Step(200);
    EXPECT_EQ(lost, 1) << "raised only on a change";

    Network({});
    const double back = Now();
    ASSERT_TRUE(StepUntil([&] { return !OfflineDetection::ConnectionLost(); }, 200));
    // The network comes back somewhere between two probes, so the wait is at most one interval,
    // plus 0.1 s for the probe itself.
    EXPECT_LE(Now() - back, 1.5 + 0.1);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(Monitor().FailedConnectionCount(), 0);
}

TEST_F(OfflineDetectionTest, ASlowPingFallsBackToThePageCheck) {
    // The ping's limit lies between 999 and 1,000 ms: 999 passes although its page answers 500,
    // while at 1,000 the page decides, passing with 200 and failing with 500.
    struct Case {
        int pingMs, httpStatus;
        bool ok;
    };
    // A page answering 500 fails, so a success with it shows the page was never asked; the stand-in's page
    // answers after the ping's time, so 2,500 ms is past the page's own time-out.
    for (Case c : {Case{999, 500, true}, {20, 500, true}, {1000, 200, true}, {1000, 500, false}, {2500, 200, false}}) {
        Network({{"ping_ms", c.pingMs}, {"http_status", c.httpStatus}});
        std::optional<bool> result;
        Ping(GetEngine(), &result).Forget();
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }, 400)) << c.pingMs;
        EXPECT_EQ(*result, c.ok) << c.pingMs << " ms, page " << c.httpStatus;
    }
}

TEST_F(OfflineDetectionTest, ASecondStartInTheSameFrameStartsNoSecondLoop) {
    Network({{"online", false}});
    // No frame passes between these starts and the one in StartCounting. A second loop would fail
    // a probe of its own, bringing the count to 2 and with it the loss.
    OfflineDetection::Start();
    OfflineDetection::Start();
    Monitor().StartMonitoring();
    StartCounting();
    EXPECT_TRUE(Monitor().IsMonitoringRunning());
    EXPECT_EQ(Monitor().FailedConnectionCount(), 1) << "one loop, one probe";
    EXPECT_FALSE(OfflineDetection::ConnectionLost());
}

TEST_F(OfflineDetectionTest, AProbeThatRaisesCountsAsFailedAndTheLoopGoesOn) {
    std::vector<int> script = {1, 2, 2, 1};
    Monitor().SetProbe([this, &script] { return Scripted(GetEngine(), &script); });
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    StartCounting();
    ASSERT_TRUE(StepUntil([&] { return lost == 1; }, 400));
    EXPECT_TRUE(log.Contains("probe broke"));
    ASSERT_TRUE(StepUntil([&] { return restored == 1; }, 400));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(OfflineDetection::ConnectionLost());
    EXPECT_TRUE(script.empty());
}

// The process's time zone for one test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string before Set, because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        Set(tz);
    }
    ~ScopedTimeZone() {
        // An empty old_ means TZ was not set at all, so it is removed rather than set to an empty
        // text.
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    static void Set(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST_F(OfflineDetectionTest, TheClockIsTheDeviceTimeUntilTheServerClockIsSynchronised) {
    // POSIX zone texts give the hours to add to local time to reach UTC, hence the minus for a
    // zone in the east.
    ScopedTimeZone zone("XPT-3");  // three hours east of UTC
    engine::ManualClock device(engine::DateTime::FromUnixSeconds(1'700'000'000));
    // The clock is a local, so the pointer is taken back with SetGame(nullptr) before the test
    // returns.
    engine::Clock::SetGame(&device);
    auto& server = sdk::liveops::ConfigService::Instance().Clock();
    server.SetDebugOffsetHours(2);  // the server runs two hours ahead of the device

    EXPECT_EQ(Clock::Now(), device.Now());
    EXPECT_EQ(Clock::Now().Kind(), engine::DateTimeKind::Local);
    server.Start(GetEngine().GetLifetime(), sdk::Delay::Now());
    ASSERT_TRUE(StepUntil([&] { return server.IsSynchronised(); }));

    // Two hours of server lead plus three of zone. After the switch to XPT-5 a fresh reading of
    // the zone would give 7 hours instead of 5.
    const engine::DateTime expected = device.UtcNow() + engine::TimeSpan::FromHours(2 + 3);
    EXPECT_EQ(Clock::Now(), expected);
    EXPECT_EQ(Clock::Now().Kind(), engine::DateTimeKind::Local);
    // The offset is the one first computed; a later change of zone is not picked up during the run.
    ScopedTimeZone::Set("XPT-5");
    device.Advance(engine::TimeSpan::FromMinutes(10));
    EXPECT_EQ(Clock::Now(), expected + engine::TimeSpan::FromMinutes(10));
    EXPECT_EQ(Clock::timezoneOffset(), engine::TimeSpan::FromHours(3));
    engine::Clock::SetGame(nullptr);
}

TEST_F(OfflineDetectionTest, TheBuildCodeIsTheResourceTextOrX) {
    EXPECT_EQ(BundleVersionCode::Code(), "1") << "the shipped code";
    testsupport::TempDir resources;
    engine::Resources::SetDirForTests(resources.Path());
    for (auto [text, code] : {std::pair{"", "x"}, {"\n", "x"}, {"57\n", "57"}}) {
        // Restart drops the code kept from the run before, such as the "1" read above; without it
        // the new text would not be seen.
        headless_.Restart();  // read once per run
        testsupport::WriteFile(resources / "bundle_version_code", text);
        EXPECT_EQ(BundleVersionCode::Code(), code) << '"' << text << '"';
        testsupport::WriteFile(resources / "bundle_version_code", "99");
        EXPECT_EQ(BundleVersionCode::Code(), code) << "kept for the run";
    }
    headless_.Restart();
    std::filesystem::remove(resources / "bundle_version_code");
    EXPECT_EQ(BundleVersionCode::Code(), "x") << "missing";
    engine::Resources::SetDirForTests({});
}

}  // namespace
