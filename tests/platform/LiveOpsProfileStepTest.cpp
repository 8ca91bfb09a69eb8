/*
 * Drives the step that copies game facts, stored counters and remote experiments into the live-ops
 * profile, along with the readers of that configuration. SetUp writes one config and starts a run;
 * a test then sets fields or prefs, calls MakeStep, and calls StartLiveOps, after which the step's
 * results can be checked. Run restarts the engine on the same data folder, so what was stored
 * there meets the next run, while FreshPlayer removes the stored profiles first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/Profile.h"
#include "game/GameConstants.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsProfileInit.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsService.h"
#include "platform/IntAdManager.h"
#include "platform/LiveOpsLogger.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "sdk/liveops/ConfigService.h"
#include "PlatformFixture.h"

using namespace kinloom;

namespace {

constexpr int64_t kNow = 1'790'000'000;  // the game clock of every test

// The profile step over the live-ops stand-in's profile, on a configuration that sets the experiments, the
// economy segment, two first hours without interstitials and one A/B test; the game facts are test fields.
class LiveOpsProfileStepTest : public platformtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The values are picked to differ from the defaults the getter test passes in. The A/B
        // test sits under its own "liveops" key, beside "models" and not inside it.
        std::ofstream(dir / "fixture_config.json") << R"({"models": {
            "ExperimentConfigs": [{"id": "experiments", "ProgressionType": 12, "RedesignGroup": true,
                                   "NoAdsExperiment": "short", "BoosterCoinOnly": 1, "CNYEventFlag": 3}],
            "General": [{"id": "general", "NewEconomySegment": true, "InterstitialStartHours": 2}]},
            "liveops": {"abTests": [{"name": "coin_test", "status": 1, "variant": "b"}]}})";
        Run();
    }
    void BeforeEnd() override { step.reset(); }
    // A run on the same data folder: services made, the live-ops service not started yet.
    void Run() {
        // The step of the previous run is destroyed before the engine restarts, so it never sees
        // the services of the next run.
        step.reset();
        headless_.Restart();
        // The clock is a fixture member installed again after each restart. It keeps its time
        // across Run, so minutes advanced in one run still count in the next.
        engine::Clock::SetGame(&clock);
        sdk::liveops::ConfigService::Instance().SetConfigOverride(dir / "fixture_config.json");
        DataEditor::Init();
        LiveOpsSystem::Current().Initialize();
    }
    // The next run meets a new player: the stand-in keeps its profiles in the data folder.
    void FreshPlayer() { std::filesystem::remove_all(dir / "LiveOps"); }
    // The sources capture the fixture and read its fields when they are called, so a test sets
    // skins, stories and noAds first. Start writes nothing while the profile is not loaded; the
    // writes follow once StartLiveOps has brought it up.
    void MakeStep() {
        LiveOpsProfileInit::Sources s;
        s.isAllSkinsUnlocked = [this] { return skins; };
        s.isAllStoriesUnlocked = [this] { return stories; };
        s.isNoAdsPurchased = [this] { return noAds; };
        s.levelNumber = [] { return std::optional<int>(14); };
        step.emplace(std::move(s));
        step->Start();
    }
    static LiveOpsService& Service() { return LiveOpsSystem::Get<LiveOpsService>(); }
    static NoAdsService& NoAds() { return LiveOpsSystem::Get<NoAdsService>(); }
    void StartLiveOps() {
        Service().Initialize();
        // The no-ads service is waited for as well, because the migration of the old no-ads period
        // does not run until it is initialized.
        ASSERT_TRUE(StepUntil([] { return Service().IsSmartObjectsReady && Service().IsProfileReady() && NoAds().isInitialized; }, 60));
    }
    static Payments& Pay() { return Service().Profile->Payments(); }
    static Activity& Act() { return Service().Profile->Activity(); }
    static engine::Prefs& Prefs() { return engine::Prefs::Current(); }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
    std::optional<bool> skins = false, stories = false, noAds = false;
    std::optional<LiveOpsProfileInit> step;
};

TEST_F(LiveOpsProfileStepTest, EachPaymentFlagIsWrittenOnlyWhenItDiffersFromTheProfile) {
    struct Case {
        const char* name;
        bool skins, stories, noAds;
        int writes;
    };
    // The profile starts with every flag false.
    for (Case c : {Case{"nothing new", false, false, false, 0}, {"every skin", true, false, false, 1},
                   {"all stories bought, some still locked: both story flags", false, true, false, 2},
                   {"no-ads bought", false, false, true, 1}, {"all of them", true, true, true, 4}}) {
        SCOPED_TRACE(c.name);
        // Without this the flags written by the case before would still be in the stored profile,
        // and the write counts, which start from all flags false, would be off.
        FreshPlayer();
        Run();
        skins = c.skins, stories = c.stories, noAds = c.noAds;
        MakeStep();
        EXPECT_EQ(step->Writes(), 0) << "nothing before the profile";
        StartLiveOps();
        EXPECT_EQ(step->Writes(), c.writes);
        EXPECT_EQ(Pay().IsAllSkinsUnlocked(), c.skins);
        EXPECT_EQ(Pay().IsAllStoriesUnlocked(), c.stories);
        EXPECT_EQ(Pay().IsWelcomePackPurchased(), c.stories);
        EXPECT_EQ(Pay().IsNoAdsPurchased(), c.noAds);
        // Both the whole step and a single update are repeated with unchanged facts, so each has
        // to compare with the profile before it writes.
        step->RunProfileStep();
        step->UpdateIsAllStoriesUnlocked(c.stories);
        EXPECT_EQ(step->Writes(), c.writes) << "a value the profile holds is not written again";
    }
}

TEST_F(LiveOpsProfileStepTest, TheCountersExperimentsAndLevelReachTheProfile) {
    struct Case {
        std::optional<int> storiesBought, dailyBought;
    };
    for (Case c : {Case{std::nullopt, std::nullopt}, {3, std::nullopt}, {std::nullopt, 2}, {5, 1}}) {
        SCOPED_TRACE(testing::Message() << c.storiesBought.value_or(-1) << " " << c.dailyBought.value_or(-1));
        Run();
        // A key is set only when the case has a value. The third case needs StoryBought absent
        // although the second one set it, so the loop relies on Run not carrying that value over.
        if (c.storiesBought) Prefs().SetInt(GameConstants::StoryBought, *c.storiesBought);
        if (c.dailyBought) Prefs().SetInt(GameConstants::DailyChallengeBought, *c.dailyBought);
        MakeStep();
        StartLiveOps();
        // The step has already run once inside StartLiveOps. Putting -7 in both counters and
        // running it again tells the two outcomes apart: a present key overwrites -7 with its
        // value, an absent one leaves -7 standing.
        Act().StoryBought(-7), Act().DailyChallengeBought(-7);  // what an absent key must leave alone
        step->RunProfileStep();
        EXPECT_EQ(Act().StoryBought(), c.storiesBought.value_or(-7));
        EXPECT_EQ(Act().DailyChallengeBought(), c.dailyBought.value_or(-7));
        EXPECT_EQ(Act().ProgressionMode(), 12);
        EXPECT_TRUE(Act().RedesignGroup());
        EXPECT_EQ(Act().NoAdsExperiment(), "short");
        EXPECT_TRUE(Act().NewEconomy());
        EXPECT_EQ(sdk::liveops::ConfigService::Instance().System()->Level(), 14);
    }
}

TEST_F(LiveOpsProfileStepTest, ALegacyNoAdsPeriodMovesIntoTheLiveOpsOneOnce) {
    struct Case {
        const char* name;
        std::optional<std::string> expiry;
        int64_t added;
    };
    const Case cases[] = {
        {"never had it", std::nullopt, 0},
        {"ended an hour ago", std::to_string(kNow - 3600), 0},
        {"ends now", std::to_string(kNow), 0},
        {"three hours ahead", std::to_string(kNow + 3 * 3600), 10'800},
        {"no number", std::string("soon"), 0},
        {"beyond the calendar", std::string("99999999999999"), 0},
        {"before 1970", std::string("-5"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPlayer();
        Run();
        // Clears the mark of an earlier migration, so every case starts as one that has not been
        // moved yet.
        Prefs().DeleteKey(GameConstants::NoAdsMigrate);
        if (c.expiry) Prefs().SetString(GameConstants::NoAdsExpireTime, *c.expiry);
        else Prefs().DeleteKey(GameConstants::NoAdsExpireTime);
        MakeStep();
        StartLiveOps();
        // The mark is set even when nothing was moved, so an expired or unreadable period is not
        // looked at again.
        EXPECT_EQ(Prefs().GetInt(GameConstants::NoAdsMigrate), 1);
        const int64_t left = NoAds().isNoAdsActive ? NoAds().expireUnixSeconds - LiveOpsClock::UnixNow() : 0;
        EXPECT_EQ(left, c.added);
        step->RunProfileStep();
        Run();  // and a later run
        MakeStep();
        StartLiveOps();
        // The clock has not been advanced, so the remainder must be exactly what it was. For the
        // three-hour case that is 10800 seconds; a second move would show 21600.
        const int64_t leftLater = NoAds().isNoAdsActive ? NoAds().expireUnixSeconds - LiveOpsClock::UnixNow() : 0;
        EXPECT_EQ(leftLater, c.added) << "moved once";
    }
}

TEST_F(LiveOpsProfileStepTest, TheMigrationWaitsForTheNoAdsService) {
    Prefs().SetString(GameConstants::NoAdsExpireTime, std::to_string(kNow + 3600));
    MakeStep();
    StartLiveOps();
    // StartLiveOps has already migrated once and set the mark. Removing it arms the migration
    // again, with the old expiry still in the prefs, and the next line takes the expiry to measure
    // from.
    Prefs().DeleteKey(GameConstants::NoAdsMigrate);
    const int64_t before = NoAds().expireUnixSeconds;
    NoAds().isInitialized = false;  // as before its internal profile has loaded
    step->RunProfileStep();
    step->RunProfileStep();
    EXPECT_FALSE(Prefs().HasKey(GameConstants::NoAdsMigrate));
    NoAds().isInitialized = true;
    // The event is raised by hand after the flag is up, so the waiting migration finds the service
    // ready. Two waiting steps must not add 2 x 3600.
    NoAds().OnInitialized.Invoke();
    EXPECT_EQ(Prefs().GetInt(GameConstants::NoAdsMigrate), 1);
    EXPECT_EQ(NoAds().expireUnixSeconds - before, 3600) << "added once, though the step ran twice while it waited";
}

TEST_F(LiveOpsProfileStepTest, ANewPlayersFirstLoginIsKeptAndHoldsInterstitialsForTheConfiguredHours) {
    Prefs().DeleteKey(GameConstants::FirstLoginTime);
    MakeStep();
    StartLiveOps();
    ASSERT_TRUE(sdk::liveops::ConfigService::Instance().System()->IsNewUser());
    EXPECT_EQ(Prefs().GetString(GameConstants::FirstLoginTime), std::to_string(kNow));
    clock.Advance(engine::TimeSpan::FromMinutes(30));
    step->RunProfileStep();
    EXPECT_EQ(Prefs().GetString(GameConstants::FirstLoginTime), std::to_string(kNow)) << "a later step keeps it";
    // Saved before the restart, so that the next run can read the first login back.
    Prefs().Save();

    Run();
    MakeStep();
    StartLiveOps();
    EXPECT_EQ(Prefs().GetString(GameConstants::FirstLoginTime), std::to_string(kNow)) << "a restart keeps it";
    const IntAdManager gate;
    EXPECT_TRUE(gate.IsStartCooldown()) << "30 minutes into the first two hours";
    // 30 + 89 = 119 minutes, one short of the configured 120; the next advance makes 121 and ends
    // the cooldown.
    clock.Advance(engine::TimeSpan::FromMinutes(89));
    EXPECT_TRUE(gate.IsStartCooldown());
    clock.Advance(engine::TimeSpan::FromMinutes(2));
    EXPECT_FALSE(gate.IsStartCooldown()) << "two hours after the first login";
}

TEST_F(LiveOpsProfileStepTest, AStoredFirstLoginOutsideTheCalendarIsLoggedAndReplacedForANewPlayer) {
    // One value is too large for the calendar, one lies before 1970 and one is no number.
    for (const char* stored : {"99999999999999", "-1", "yesterday"}) {
        SCOPED_TRACE(stored);
        FreshPlayer();
        Run();
        Prefs().SetString(GameConstants::FirstLoginTime, stored);
        engine::LogCapture log;
        MakeStep();
        StartLiveOps();
        // At least one error is asked for, not exactly one, so reading the bad value more than
        // once is allowed.
        EXPECT_GE(log.Count(engine::LogLevel::Error, "first_login_time"), 1);
        EXPECT_EQ(Prefs().GetString(GameConstants::FirstLoginTime), std::to_string(kNow));
    }
}

TEST_F(LiveOpsProfileStepTest, GettersAnswerTheCallersDefaultUntilProfileAndObjectsAreReady) {
    auto all = [] {
        return std::vector<int>{LiveOpsRemoteConfig::GetPowerupStoryEnabled(true),
                                LiveOpsRemoteConfig::GetIsBoosterCoinOnly(false),
                                LiveOpsRemoteConfig::GetIsEnergySystemActive(true),
                                LiveOpsRemoteConfig::GetIsDailyChallengeHasLevelIntAd(true),
                                LiveOpsRemoteConfig::GetReviveLifeAddition(3),
                                LiveOpsRemoteConfig::GetCNYEventFlag(-4),
                                static_cast<int>(LiveOpsRemoteConfig::GetProgressionMode(ProgressionMode::Time)),
                                LiveOpsRemoteConfig::GetIntWaterfallMode(2)};
    };
    // Each default differs from the value expected once ready, position by position, so a getter
    // that ignores either readiness state shows up.
    const std::vector<int> defaults{1, 0, 1, 1, 3, -4, static_cast<int>(ProgressionMode::Time), 2};
    EXPECT_EQ(all(), defaults);
    StartLiveOps();
    // Values the config does not set come out as 0 here, not as the caller's default: the revive
    // addition goes from 3 to 0.
    EXPECT_EQ(all(), (std::vector<int>{0, 1, 0, 0, 0, 3, static_cast<int>(ProgressionMode::BlendHard), 0}));
    // Only the smart objects are marked as not ready while the profile stays loaded, so one of the
    // two conditions failing is enough to bring the defaults back.
    Service().IsSmartObjectsReady = false;
    EXPECT_EQ(all(), defaults) << "objects not ready";
}

TEST_F(LiveOpsProfileStepTest, LogAllWritesTheStateButNoUserId) {
    skins = true;
    MakeStep();
    StartLiveOps();
    // Capture begins after the start-up, so the lines checked below come from LogAll and not from
    // the services starting.
    engine::LogCapture log;
    LiveOpsLogger::LogAll();
    EXPECT_TRUE(log.Contains("Active offers"));
    EXPECT_TRUE(log.Contains("Local time"));
    EXPECT_TRUE(log.Contains("server time"));
    EXPECT_TRUE(log.Contains("Level 14, sessions 1"));
    EXPECT_TRUE(log.Contains("all skins True, all stories False, welcome pack False, no-ads False"));
    EXPECT_TRUE(log.Contains("A/B test coin_test: cohort b, status 1"));
    const std::string id = sdk::liveops::ConfigService::Instance().UserId();
    // An empty id would be found at position 0 of any text, so the search below means something
    // only for a non-empty one.
    ASSERT_FALSE(id.empty());
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(id), std::string::npos) << e.text;
}

}  // namespace
