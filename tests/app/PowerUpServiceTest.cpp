/*
 * Checks where power-ups exist, what they cost, at which level their unlock window is due and how
 * a remote switch takes them out of stories. PowerUpService::SetConfig is static, so the fixtures
 * install the small configuration below for whichever service object asks; a shown unlock window
 * is remembered under the record's own preference key. The story tests begin a run of their own in
 * a temporary data folder and need StartLiveOps before they check anything, because the switch has
 * an effect once the live-ops profile has loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/PowerUpService.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "game/GameFixture.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "sdk/liveops/ConfigService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

using PM = ProgressionMode;
using GM = GameplayMode;

// Solve: Normal 5, GeneratedTime 8. Eraser: BlendHard 12 only. Freeze: Normal 5, a 10 s freeze.
constexpr const char* kConfig = R"({"PowerUps": [
  {"PowerUp": 10, "PowerUpValue": 1, "UnlockPrefKey": "unlock_solve", "CoinCost": 150,
   "UnlockConfig": [{"Mode": 0, "Level": 5}, {"Mode": 25, "Level": 8}]},
  {"PowerUp": 20, "PowerUpValue": 1, "UnlockPrefKey": "unlock_eraser", "CoinCost": 100,
   "UnlockConfig": [{"Mode": 12, "Level": 12}]},
  {"PowerUp": 30, "PowerUpValue": 10, "UnlockPrefKey": "unlock_freeze", "CoinCost": 90,
   "UnlockConfig": [{"Mode": 0, "Level": 5}]}
]})";

class PowerUpServiceTest : public GameTest {
protected:
    // powerUps is built before this body runs, so the service reads the configuration when it is
    // asked and not when it is created.
    PowerUpServiceTest() { PowerUpService::SetConfig(PowerUpConfig::Parse(kConfig, "test config")); }

    PowerUpService powerUps;
};

TEST_F(PowerUpServiceTest, ExistenceAndUnlockLevelByProgressionMode) {
    struct Case {
        PowerupType type;
        PM mode;
        bool exists;
        int unlock;
    };
    // An own entry wins over Normal: Solve gives 8 in GeneratedTime and falls back to 5 in Time. A
    // power-up that a mode lacks reports level 0.
    const Case cases[] = {
        {PowerupType::Solve, PM::GeneratedTime, true, 8},  // its own entry after the Normal one
        {PowerupType::Solve, PM::Time, true, 5},           // through the Normal entry
        {PowerupType::Eraser, PM::Normal, false, 0},       // neither Normal nor its own entry
        {PowerupType::Eraser, PM::BlendHard, true, 12},
        {PowerupType::None, PM::Normal, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " in mode " + std::to_string(static_cast<int>(c.mode)));
        EXPECT_EQ(powerUps.IsPowerupActive(c.type, c.mode), c.exists);
        EXPECT_EQ(powerUps.GetUnlockLevelNumber(c.type, c.mode), c.unlock);
    }
    EXPECT_FLOAT_EQ(powerUps.GetData(PowerupType::Freeze)->PowerUpValue, 10);
    EXPECT_EQ(powerUps.GetHardCurrencyCost(PowerupType::Solve, PM::Time), 150);
    EXPECT_EQ(powerUps.GetHardCurrencyCost(PowerupType::None, PM::Time), 0);
}

TEST_F(PowerUpServiceTest, EachUnlockWindowIsDueOnceInConfigurationOrder) {
    // Solve and Freeze both unlock at Normal level 5, so the order of the records decides which
    // window comes first, and marking one lets the next through.
    EXPECT_EQ(powerUps.GetUnlockedPowerup(PM::Normal, GM::Default, 5)->PowerUp, PowerupType::Solve);
    powerUps.MarkPowerupUnlockShown(PowerupType::Solve);
    // A new Prefs object on the same file sees what is on disk, not what the running one holds in
    // memory.
    EXPECT_EQ(engine::Prefs(engine::Prefs::Current().File()).GetInt("unlock_solve", 0), 1) << "flushed";
    EXPECT_EQ(powerUps.GetUnlockedPowerup(PM::Normal, GM::Default, 5)->PowerUp, PowerupType::Freeze);
    powerUps.MarkPowerupUnlockShown(PowerupType::Freeze);
    EXPECT_EQ(powerUps.GetUnlockedPowerup(PM::Normal, GM::Default, 5), nullptr);
    EXPECT_EQ(powerUps.GetUnlockedPowerup(PM::Normal, GM::Default, 4), nullptr);
    powerUps.ResetPowerupUnlockFlags();
    EXPECT_EQ(powerUps.GetUnlockedPowerup(PM::Normal, GM::Default, 5)->PowerUp, PowerupType::Solve);
}

// A run whose live-ops service starts over a configuration with the remote story switch set.
class PowerUpStorySwitchTest : public testsupport::EngineFixture {
protected:
    void StartLiveOps(int storySwitch) {
        engine::Log::SetConsoleEnabled(false);
        engine::DataFolder::Set(dir.Path());
        headless_.Restart();
        PowerUpService::SetConfig(PowerUpConfig::Parse(kConfig, "test config"));
        EXPECT_TRUE(powerUps.IsPowerupActive(PowerupType::Solve, PM::Normal, GM::StoryClassic)) << "no profile yet";
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before its path is handed on as the override.
        std::ofstream(dir.Path() / "config.json")
            << R"({"models": {"ExperimentConfigs": [{"id": "experiments", "PowerUpStoryEnabled": )" << storySwitch << "}]}}";
        sdk::liveops::ConfigService::Instance().SetConfigOverride(dir.Path() / "config.json");
        DataEditor::Init();
        LiveOpsSystem::Current().Initialize();
        LiveOpsSystem::Get<LiveOpsService>().Initialize();
        ASSERT_TRUE(StepUntil([] { return LiveOpsRemoteConfig::IsProfileLoaded(); }, 30));
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the run ends while its data folder
        // still exists.
        headless_.End();
        engine::DataFolder::Reset();
        engine::Log::SetConsoleEnabled(true);
    }

    testsupport::TempDir dir;
    PowerUpService powerUps;
};

TEST_F(PowerUpStorySwitchTest, AStorySwitchOfZeroTakesThePowerUpsOutOfStoriesOnly) {
    StartLiveOps(0);
    // The switch has to hold for both story modes and for the unlock window as well as for the
    // lookup; level 5 would otherwise offer Solve.
    for (GM story : {GM::StoryClassic, GM::StoryGraph}) {
        EXPECT_FALSE(powerUps.IsPowerupActive(PowerupType::Solve, PM::Normal, story));
        EXPECT_EQ(powerUps.GetUnlockedPowerup(PM::Normal, story, 5), nullptr);
    }
    EXPECT_TRUE(powerUps.IsPowerupActive(PowerupType::Solve, PM::Normal, GM::Default));
}

TEST_F(PowerUpStorySwitchTest, AStorySwitchOfOneKeepsThem) {
    StartLiveOps(1);
    EXPECT_TRUE(powerUps.IsPowerupActive(PowerupType::Solve, PM::Normal, GM::StoryGraph));
}

TEST_F(PowerUpServiceTest, AllDataIsAppendedAfterWhatTheBufferHolds) {
    std::vector<SimplePowerUpData> buffer(1);
    buffer[0].UnlockPrefKey = "kept";
    powerUps.GetAllPowerUpData(buffer);
    // One element that was there plus the three records of the configuration.
    ASSERT_EQ(buffer.size(), 4u);
    EXPECT_EQ(buffer[0].UnlockPrefKey, "kept");
    EXPECT_EQ(buffer[1].PowerUp, PowerupType::Solve);
    EXPECT_EQ(buffer[2].PowerUp, PowerupType::Eraser);
    EXPECT_EQ(buffer[3].PowerUp, PowerupType::Freeze);
}

TEST_F(PowerUpServiceTest, AConfigurationThatDoesNotParseIsLoggedAndOffersNothing) {
    engine::LogCapture log;
    // The text breaks off inside the array. The second argument serves as the name under which the
    // failure is logged.
    PowerUpService::SetConfig(PowerUpConfig::Parse("{\"PowerUps\": [", "Config/powerup_config"));
    EXPECT_TRUE(log.Contains("Config/powerup_config is no power-up configuration"));
    EXPECT_EQ(powerUps.GetData(PowerupType::Solve), nullptr);
    EXPECT_FALSE(powerUps.IsPowerupActive(PowerupType::Solve, PM::Normal, GM::Default));
    EXPECT_EQ(powerUps.GetUnlockedPowerup(PM::Normal, GM::Default, 5), nullptr);
    log.Clear();
    EXPECT_TRUE(PowerUpConfig::Load("Config/no_such_config").PowerUps.empty());
    EXPECT_TRUE(log.Contains("Config/no_such_config"));
}

}  // namespace
