/*
 * Runs the boot scene under different conditions and watches what the player and the SDKs would
 * see of the start. The fixture counts the signal that the configuration is ready, and it notes
 * each change of the loading bar frame by frame. The tests slow down or remove SDKs, switch the
 * network probe on and off, or choose the older generation. They then compare the journal, the bar
 * values, the boot count and the event log with what is expected. Times are mostly driven by
 * frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "app/OfflineMonitor.h"
#include "app/RuntimeData.h"
#include "app/StartUpService.h"
#include "app/signals/AdMediationInitializedSignal.h"
#include "app/signals/LiveOpsInitializedSignal.h"
#include "app/signals/OnApplicationPaused.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/task/Awaitables.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/core/EventLog.h"
#include "sdk/prebid/PreBid.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

engine::Task<bool> Reachable(engine::TaskOwner owner, const bool* online) {
    (void)owner;
    co_await engine::NextFrame();
    co_return *online;
}

// Adds to the boot fixture a count of the ready signals and a record of the bar. The subscription
// is made in the constructor, before a test calls Boot, so that an early signal is not missed.
class StartUpServiceTest : public boottest::BootTest {
protected:
    StartUpServiceTest() {
        ready = engine::MessageBus::Current().Subscribe<LiveOpsInitializedSignal>([this](const LiveOpsInitializedSignal&) {
            ++readySignals;
            readyAt = GetTime().TimeSeconds();
        });
    }
    // The bar's values in the order it showed them, one per change seen at the end of a frame.
    void StepNotingBar(int frames) {
        // Equal neighbours are dropped, so frames showing 0, 0, 0.3, 0.3 leave 0 and 0.3. A value
        // that comes back after another one is noted again.
        for (int i = 0; i < frames; ++i) {
            Step();
            if (bars.empty() || bars.back() != Bar()) bars.push_back(Bar());
        }
    }
    // Looks at the journal before each step, so a line that is already there returns true without
    // running a frame. The bar is noted along the way, which a plain wait for the journal would
    // not do.
    bool StepNotingBarUntil(const std::string& line, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            Sync();
            if (std::find(journal.begin(), journal.end(), line) != journal.end()) return true;
            StepNotingBar(1);
        }
        return false;
    }
    static int BootCount() { return engine::Prefs::Current().GetInt(StartUpService::_prefKeyBootCount, 0); }

    engine::Subscription ready;
    int readySignals = 0;
    // Stays negative until the signal arrives, so a check for a minimum time fails if it never
    // came.
    double readyAt = -1;
    std::vector<float> bars;
    bool online = true;
};

TEST_F(StartUpServiceTest, TheEngineIsPreparedAndTheLoadingScreenIsUpAtOnceWithItsLoadingArea) {
    Boot();
    auto& app = GetEngine().GetApplication();
    EXPECT_TRUE(OfflineMonitor::Current().IsMonitoringRunning());
    EXPECT_TRUE(app.GetKeepAwake());
    EXPECT_EQ(app.GetTargetFrameRate(), 60);
    EXPECT_FALSE(app.IsMultiTouchEnabled());
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "show") << "LoadingSceneSignal {true, GameTransition} at the start";
    auto* area = Loading().gameLoadingTransition->loadingArea.Get();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->IsActiveSelf());
}

TEST_F(StartUpServiceTest, AConfigurationReadyAfterOneSecondEndsTheFirstWaitThen) {
    Behave("liveops", {{"init", {{"delay", 1000}}}});
    Boot();
    // 180 frames are three seconds, well beyond the delay of 1000 ms set above.
    EXPECT_TRUE(StepUntil([&] { return readySignals > 0; }, 180));
    EXPECT_GE(readyAt, 1.0);
    EXPECT_LT(readyAt, 1.2);
    // The signal is sent within a frame, and one more step lets the bar be read after the start
    // has moved on.
    Step();
    EXPECT_FLOAT_EQ(Bar(), 0.3f) << "the start went on in the frame the configuration came";
    EXPECT_FALSE(NoInternetShown());
    StepUntilJournal("game loaded", 300);
    EXPECT_EQ(readySignals, 1);
}

// Offline from `lossAt` seconds (during or after the 3 s wait), back at 7 s, the configuration at 9 s.
TEST_F(StartUpServiceTest, OfflineTheNoticeFollowsTheDetectorUntilTheConfigurationComes) {
    // Two passes: with 0.0 the run is offline from the outset, with 3.5 it starts online and loses
    // the network after the first wait is over.
    for (double lossAt : {0.0, 3.5}) {
        SCOPED_TRACE(lossAt);
        Restart();
        readySignals = 0;
        // Subscribes again on the bus that is current after the restart. The count was set back
        // just before, so each pass counts from zero.
        ready = engine::MessageBus::Current().Subscribe<LiveOpsInitializedSignal>(
            [this](const LiveOpsInitializedSignal&) { ++readySignals; });
        online = lossAt > 0;
        OfflineMonitor::Current().SetProbe([this] { return Reachable(GetEngine(), &online); });
        Behave("liveops", {{"init", {{"delay", 9000}}}});
        Boot();
        // Runs frames until the engine time reaches the given second. The limit of 1000 frames,
        // about 16 seconds, keeps a stalled clock from hanging the test.
        auto at = [&](double seconds) { StepUntil([&] { return GetTime().TimeSeconds() >= seconds; }, 1000); };
        at(lossAt);
        online = false;
        bool shownInTime = StepUntil([&] { return NoInternetShown(); }, 5 * 60);
        EXPECT_TRUE(shownInTime) << "after two failed probes";
        // Both sides must agree: a loss at 0.0 has to show the notice before second 3, a loss at
        // 3.5 cannot show it until later.
        EXPECT_EQ(GetTime().TimeSeconds() < 3.0, lossAt < 3.0);
        at(7.0);
        online = true;
        EXPECT_TRUE(StepUntil([&] { return !NoInternetShown(); }, 4 * 60)) << "the restored event hides it";
        // Still no configuration at this point, so it was the returning network that hid the
        // notice and not the end of the wait.
        EXPECT_EQ(readySignals, 0);
        EXPECT_TRUE(StepUntil([&] { return readySignals > 0; }, 3 * 60));
        EXPECT_TRUE(StepUntilJournal("game loaded", 5)) << "the splash is long over: the start goes on at once";
        // Going offline again for five seconds covers the same span in which the notice had to
        // appear earlier in the pass.
        online = false;
        Step(5 * 60);
        EXPECT_FALSE(NoInternetShown()) << "the notice's subscriptions ended with the configuration";
        EXPECT_EQ(readySignals, 1);
    }
}

TEST_F(StartUpServiceTest, TheNewerGenerationCountsTheBootAndStartsTheSdksInOrderWithoutWaitingForThem) {
    // Seeding 4 and expecting 5 shows that the stored count is carried on by exactly one, not
    // started afresh.
    engine::Prefs::Current().SetInt(StartUpService::_prefKeyBootCount, 4);
    // Empty means that the mediation signal never came, which is a different failure from a wrong
    // answer at the time of the signal.
    std::optional<bool> attributionAtMediation;
    auto mediation = engine::MessageBus::Current().Subscribe<AdMediationInitializedSignal>(
        [&](const AdMediationInitializedSignal&) { attributionAtMediation = sdk::attribution::Attribution::Current().IsInitialized(); });
    Boot();
    ASSERT_TRUE(StepNotingBarUntil("game loaded"));
    EXPECT_TRUE(RuntimeData::Redesign());
    EXPECT_EQ(BootCount(), 5);

    // The analytics clients: game analytics first, then on the publisher core the publisher one; the
    // attribution SDK once the mediation SDK is up. Each SDK by its start line (balance reports may reach a
    // client before it is started). The mobile client has no start of its own.
    const std::pair<const char*, const char*> starts[] = {
        {"game.jsonl", "Initialize"}, {"publisher.jsonl", "SetEventWhitelistPriority"}, {"attribution.jsonl", "Start"}};
    std::vector<std::string> files;
    // Keeps the log's order and takes just the start lines. The closing quote in the search text
    // stops a longer operation name with the same beginning from matching, and a second start of
    // an SDK would lengthen the list and fail the comparison.
    for (const auto& line : sdk::EventLog::Current().Lines())
        for (const auto& [file, op] : starts)
            if (line.file == file && line.text.find(std::string(R"("op":")") + op + "\"") != std::string::npos)
                files.push_back(line.file);
    const std::vector<std::string> order = {"game.jsonl", "publisher.jsonl", "attribution.jsonl"};
    EXPECT_EQ(files, order);
    EXPECT_TRUE(sdk::prebid::PreBid::Current().IsInitialized());
    EXPECT_EQ(sdk::prebid::PreBid::Current().MediationNetwork(), StartUpService::Mediation);
    ASSERT_TRUE(attributionAtMediation.has_value()) << "AdMediationInitializedSignal went out";
    EXPECT_FALSE(*attributionAtMediation) << "attribution starts once the mediation is up";
    EXPECT_TRUE(StepUntil([] { return sdk::attribution::Attribution::Current().IsInitialized(); }, 120));
    // Both SDKs reported before the splash ended: 0.3, then 0.7 until the level takes the screen down.
    ASSERT_GE(bars.size(), 3u);
    EXPECT_FLOAT_EQ(bars[0], 0.0f);
    EXPECT_FLOAT_EQ(bars[1], 0.3f);
    EXPECT_NEAR(bars[2], 0.7f, 1e-6);
}

TEST_F(StartUpServiceTest, WithoutAPreBiddingApplicationIdThatSdkIsLeftOut) {
    // The shipped resources with the newer generation's pre-bidding id emptied.
    testsupport::TempDir resources;
    // Works on a copy, so the shipped resources stay as they are for the other tests.
    std::filesystem::copy(KINLOOM_RESOURCES_DIR, resources.Path(), std::filesystem::copy_options::recursive);
    const auto settings = resources.Path() / "Config/platform_settings.json";
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(settings.string()));
    doc["prebid"]["AppIdNewer"] = "";
    testsupport::WriteFile(settings, doc.dump());
    engine::Resources::SetDirForTests(resources.Path());
    Restart();
    Boot();
    // The three answers are stored first, so that the resource folder is set back before any check
    // and before the temporary copy goes out of scope.
    const bool loaded = StepUntilJournal("game loaded");
    const bool preBid = sdk::prebid::PreBid::Current().IsInitialized();
    const bool mediation = sdk::ads::AdMediation::Current().IsInitialized();
    engine::Resources::SetDirForTests({});
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(preBid);
    EXPECT_TRUE(mediation);
}

TEST_F(StartUpServiceTest, WithNeitherSdkReportedBeforeTheSplashTheBarStopsAtAThirdOfTheWay) {
    // Eight seconds is longer than the 300 frames, five seconds, allowed for loading below, so
    // neither SDK can report in time.
    Behave("ads", {{"init", {{"delay", 8000}}}});
    Behave("publisher", {{"init", {{"delay", 8000}}}});
    Boot();
    ASSERT_TRUE(StepNotingBarUntil("game loaded", 300)) << "the SDKs hold nothing up";
    ASSERT_GE(bars.size(), 3u);
    // With no SDK reported the bar covers a third of the 0.4 between 0.3 and 0.7, which is about
    // 0.433.
    EXPECT_NEAR(bars[2], 0.3f + 0.4f / 3, 1e-5);
}

TEST_F(StartUpServiceTest, TheOldGenerationRunsThroughLoadOldDesignAndCountsItsOwnBoot) {
    WriteConfig([](engine::Json& x) { x["RedesignGroup"] = false; });
    Restart();
    engine::Prefs::Current().SetInt(StartUpService::_prefKeyBootCount, 4);
    // Level 1's old scene, ready once it is there.
    GetEngine().GetRegistry().AddScene("GameplayScene", [](engine::Scene&) {
        auto& probe = engine::SceneObject::Create("OldLevel").AddComponent<boottest::SceneProbe>();
        probe.framesToReady = 10;
        // Stands for the level announcing itself. The manager may not exist when the probe fires,
        // hence the null check.
        probe.ready = [] {
            if (GameManager* gm = GameManager::Current()) gm->GameReady = true;
        };
    });
    Boot();
    // Runs a fixed ten seconds, because this path does not write the "game loaded" line that the
    // other tests wait for.
    StepNotingBar(10 * 60);
    EXPECT_FALSE(RuntimeData::Redesign());
    EXPECT_EQ(BootCount(), 5) << "only the old root counted this boot";
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "game loaded") == journal.end());
    EXPECT_EQ(journal.back(), "hide");
    const std::vector<float> expected = {0.0f, 0.3f, 0.4f, 0.7f, 0.9f, 1.0f};
    EXPECT_EQ(bars, expected);
}

TEST_F(StartUpServiceTest, TheFirstFocusAndEachReturnCarryTheTimeAway) {
    // The time away is measured on the game clock, which moves only when the test advances it, so
    // the 90 seconds come out exactly.
    engine::ManualClock clock(engine::DateTime::FromUnixSeconds(1'700'000'000));
    engine::Clock::SetGame(&clock);
    std::vector<OnApplicationPaused> seen;
    auto paused = engine::MessageBus::Current().Subscribe<OnApplicationPaused>(
        [&](const OnApplicationPaused& p) { seen.push_back(p); });
    Boot();
    Step(2);
    auto& app = GetEngine().GetApplication();
    app.NotifyFocus(false);
    clock.Advance(engine::TimeSpan::FromSeconds(90));
    app.NotifyFocus(true);
    // The clock is a local object, so it is taken out before the first assertion that could leave
    // the test early.
    engine::Clock::SetGame(nullptr);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].Paused);
    EXPECT_TRUE(seen[0].FirstFocus);
    // No pause came before the first focus, and the largest possible time span stands for that.
    EXPECT_EQ(seen[0].SinceLastPause, engine::TimeSpan(std::numeric_limits<int64_t>::max()));
    EXPECT_TRUE(seen[1].Paused);
    EXPECT_FALSE(seen[1].FirstFocus);
    // Going away carries no duration at all; the return carries it.
    EXPECT_FALSE(seen[1].SinceLastPause.has_value());
    EXPECT_FALSE(seen[2].Paused);
    EXPECT_FALSE(seen[2].FirstFocus);
    EXPECT_EQ(seen[2].SinceLastPause, engine::TimeSpan::FromSeconds(90));
}

}  // namespace
