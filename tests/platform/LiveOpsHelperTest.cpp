/*
 * Checks that remote live-ops values reach game progress and that game progress reaches the
 * live-ops profile. Each test calls Boot, which writes a config file and builds progress and
 * helper over it, then StartLiveOps, which steps frames until the profile and the smart objects
 * are ready. Between the two calls a test can see the values in force before the profile has
 * loaded.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "app/ProgressService.h"
#include "engine/DataFolder.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/Profile.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "platform/LiveOpsHelper.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "sdk/liveops/ConfigService.h"
#include "PlatformFixture.h"

using namespace kinloom;

namespace {

// The profile glue over a started live-ops system whose configuration sets the remote progression type.
class LiveOpsHelperTest : public platformtest::PlatformTest {
protected:
    void BeforeEnd() override { helper.reset(); }
    // Services made; the live-ops service not started yet.
    void Boot(int progressionType, const std::string& moreExperiments = "") {
        // The extra text is spliced in straight after the number, inside the same object, so it
        // has to begin with a comma. The temporary stream closes at the end of this statement, so
        // the file is complete before the override points at it.
        std::ofstream(dir / "fixture_config.json") << R"({"models": {"ExperimentConfigs": [{"id": "experiments", "ProgressionType": )"
                                                   << progressionType << moreExperiments << "}]}}";
        sdk::liveops::ConfigService::Instance().SetConfigOverride(dir / "fixture_config.json");
        DataEditor::Init();
        LiveOpsSystem::Current().Initialize();
        engine::Prefs::Current().SetInt("PrefKey_LevelLinear", 6);
        progress.emplace(engine::MessageBus::Current());
        progress->Initialize();
        helper.emplace(*progress, engine::MessageBus::Current());
        helper->Initialize();
    }
    static LiveOpsService& Service() { return LiveOpsSystem::Get<LiveOpsService>(); }
    void StartLiveOps() {
        Service().Initialize();
        ASSERT_TRUE(StepUntil([] { return Service().IsSmartObjectsReady && Service().IsProfileReady(); }, 60));
    }
    static int ProfileLevel() { return sdk::liveops::ConfigService::Instance().System()->Level(); }
    static int ProfileMode() { return Service().Profile->Activity().ProgressionMode(); }

    std::optional<ProgressService> progress;
    std::optional<LiveOpsHelper> helper;
};

TEST_F(LiveOpsHelperTest, TheModeIsNormalUntilTheProfileLoadsThenTheRemoteOne) {
    struct Case {
        int remote;
        ProgressionMode mode;
    };
    for (Case c : {Case{25, ProgressionMode::GeneratedTime}, {12, ProgressionMode::BlendHard}, {0, ProgressionMode::Normal},
                   {7, ProgressionMode::Normal}, {-1, ProgressionMode::Normal}}) {
        headless_.Restart();
        Boot(c.remote);
        EXPECT_EQ(progress->ProgressionMode(), ProgressionMode::Normal) << c.remote << ": before the profile";
        // Time is neither Normal nor a mode this table expects, so getting it back shows that the
        // caller's default passed through.
        EXPECT_EQ(LiveOpsRemoteConfig::GetProgressionMode(ProgressionMode::Time), ProgressionMode::Time) << c.remote;
        StartLiveOps();
        EXPECT_EQ(progress->ProgressionMode(), c.mode) << c.remote << ": an undefined value keeps the current mode";
        // For a remote 7 the profile gets Normal, the mode in force, and not the raw 7.
        EXPECT_EQ(ProfileMode(), static_cast<int>(c.mode)) << c.remote;
        EXPECT_EQ(ProfileLevel(), 6) << c.remote;
    }
}

TEST_F(LiveOpsHelperTest, EveryLevelNumberReachesTheProfile) {
    Boot(0);
    StartLiveOps();
    // No frame is stepped between the call and the check, so the profile must hold the level by
    // the time SetLevelNumber returns.
    progress->SetLevelNumber(7, true);
    EXPECT_EQ(ProfileLevel(), 7);
    progress->SetLevelNumber(3, false);
    EXPECT_EQ(ProfileLevel(), 3) << "also when it went down";
}

TEST_F(LiveOpsHelperTest, TheReviveLifeAdditionIsTheRemoteOneOnceTheProfileLoads) {
    Boot(0, R"(, "ReviveLifeAddition": 5)");
    EXPECT_EQ(LiveOpsRemoteConfig::GetReviveLifeAddition(3), 3);
    StartLiveOps();
    EXPECT_EQ(LiveOpsRemoteConfig::GetReviveLifeAddition(3), 5);
}

}  // namespace
