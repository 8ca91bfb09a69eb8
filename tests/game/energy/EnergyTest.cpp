/*
 * Tests how energy is spent, regenerated over time and saved. A manual clock replaces the game's
 * clock, so a test moves time with At, asks the manager to refresh and then looks at both the
 * values in memory and the record on disk. Regeneration is worked out from one stored start time
 * and not by a running timer, which is why time must be followed by a refresh before anything
 * changes. The tests of the configured period and the analytics names close the file.
 */
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/DateTime.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameFixture.h"
#include "game/GameManagerSettings.h"
#include "game/energy/EnergyPersonalData.h"
#include "game/energy/EnergyUsageType.h"
#include "game/energy/GameEnergyManager.h"

using namespace kinloom;
using engine::LogCapture;

namespace {

// The shipped regeneration time of one unit in seconds, which is half an hour.
constexpr int kPeriod = 1'800;

}  // namespace

class EnergyTest : public GameTest {
protected:
    EnergyTest() {
        engine::Clock::SetGame(&clock);
        energy.LoadSettings(GameManagerSettings::Shipped());
    }

    // The record as a new run would read it.
    std::string OnDisk() {
        // Reads the file itself and not the record in memory, so a change that was never saved
        // shows up as a difference.
        std::ifstream in(PersonalDataManager::Instance().PathOf(PersonalDataManager::Instance().GetPersonalData<EnergyPersonalData>()));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Seconds count from t0 and not from the previous call, so a smaller number than before turns
    // the clock back.
    void At(int seconds) { clock.Set(t0 + engine::TimeSpan::FromSeconds(seconds)); }
    int T() const { return static_cast<int>(GameEnergyManager::NowEpoch()); }

    // Must stay declared before the clock, whose initialiser reads it.
    engine::DateTime t0 = engine::DateTime(2026, 5, 1, 9, 0, 0, engine::DateTimeKind::Utc);
    engine::ManualClock clock{t0};
    GameEnergyManager energy;
};

TEST_F(EnergyTest, AFirstStartIsFullAndSavedAndAFullRefreshChangesNothing) {
    energy.Initialize();
    EXPECT_EQ(energy.CurrEnergy(), 4);
    EXPECT_EQ(OnDisk(), R"({"curr_energy":4,"regen_start_epoch":0})");
    At(50'000);
    energy.RefreshValues(true);
    EXPECT_EQ(energy.CurrEnergy(), 4);
    EXPECT_EQ(energy.RegenStartEpoch(), 0);
    // With full energy there is no countdown, and -1 says so; 0 would read as a unit that is due
    // now.
    EXPECT_EQ(energy.GetRefillSecondsRemaining(), -1);
    EXPECT_EQ(energy.GetEnergyRefillCost(), 0);
}

TEST_F(EnergyTest, ASpendStartsAPeriodAndWholePeriodsComeBackCapped) {
    energy.Initialize();
    int t = T();
    ASSERT_TRUE(energy.RefreshAndUseEnergy(1));
    EXPECT_EQ(energy.CurrEnergy(), 3);
    EXPECT_EQ(energy.RegenStartEpoch(), t);
    EXPECT_EQ(OnDisk(), R"({"curr_energy":3,"regen_start_epoch":)" + std::to_string(t) + "}");

    At(1'799);
    energy.RefreshValues(true);
    EXPECT_EQ(energy.CurrEnergy(), 3);
    EXPECT_EQ(energy.GetRefillSecondsRemaining(), 1);

    // 3,700 seconds hold two whole periods but just one unit is missing. Energy stops at 4, while
    // the start still moves on by both periods, to t + 3,600.
    At(3'700);
    energy.RefreshValues(true);
    EXPECT_EQ(energy.CurrEnergy(), 4);
    EXPECT_EQ(energy.RegenStartEpoch(), t + 3'600);
    EXPECT_EQ(OnDisk(), R"({"curr_energy":4,"regen_start_epoch":)" + std::to_string(t + 3'600) + "}");
}

TEST_F(EnergyTest, APartlyWaitedPeriodIsKeptAndTheCountdownShowsItsRest) {
    energy.Initialize();
    int t = T();
    ASSERT_TRUE(energy.RefreshAndUseEnergy(3));
    ASSERT_EQ(energy.CurrEnergy(), 1);
    // Three units are missing at 25 each; once one has come back the price falls to 50.
    EXPECT_EQ(energy.GetEnergyRefillCost(), 75);
    At(2'000);
    energy.RefreshValues(false);
    EXPECT_EQ(energy.CurrEnergy(), 2);
    // The start moves by one whole period and not to the present, so the 200 seconds already
    // waited count towards the next unit: 1,800 - 200 = 1,600 remain.
    EXPECT_EQ(energy.RegenStartEpoch(), t + kPeriod);
    EXPECT_EQ(energy.GetRefillSecondsRemaining(), 1'600);
    EXPECT_EQ(energy.GetEnergyRefillCost(), 50);
}

TEST_F(EnergyTest, AClockMovedBackAddsNothingAndRestartsThePeriodFromNow) {
    At(10'000);
    energy.Initialize();
    energy.RefreshAndUseEnergy(2);
    int start = energy.RegenStartEpoch();
    At(4'000);
    energy.RefreshValues(true);
    EXPECT_EQ(energy.CurrEnergy(), 2);
    // The clock went back 6,000 seconds, so the start follows it to the present. Left where it
    // was, it would lie in the future and hold up regeneration until the clock caught up.
    EXPECT_EQ(energy.RegenStartEpoch(), start - 6'000);
    EXPECT_EQ(OnDisk(), R"({"curr_energy":2,"regen_start_epoch":)" + std::to_string(start - 6'000) + "}");
}

TEST_F(EnergyTest, AFailedSpendWritesNothing) {
    At(10'000);
    energy.Initialize();
    ASSERT_TRUE(energy.RefreshAndUseEnergy(4));
    std::string before = OnDisk();
    EXPECT_FALSE(energy.RefreshAndUseEnergy(1));
    At(9'000);  // even a refresh that moves the start in memory is not saved
    EXPECT_FALSE(energy.RefreshAndUseEnergy(1));
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(energy.CurrEnergy(), 0);
}

TEST_F(EnergyTest, ARecordIsReadBackAndTakesOnlyTheMembersItHas) {
    auto& record = PersonalDataManager::Instance().GetPersonalData<EnergyPersonalData>();
    record.SetCurrentEnergy(2);
    record.SetRegenStartEpoch(77);
    record.Deserialize(R"({"curr_energy": 1})");
    EXPECT_EQ(record.CurrEnergy(), 1);
    EXPECT_EQ(record.RegenStartEpoch(), 77);
    PersonalDataManager::Instance().SavePersonalData<EnergyPersonalData>();
    // Initialising takes the saved record as it is: neither refilled to the maximum nor credited
    // for the long time since epoch 77. That is left to the next refresh.
    energy.Initialize();
    EXPECT_EQ(energy.CurrEnergy(), 1);
    EXPECT_EQ(energy.RegenStartEpoch(), 77);
}

TEST_F(EnergyTest, AConfiguredPeriodOfZeroKeepsTheDefault) {
    LogCapture log;
    auto repo = EnergyConfigRepo::FromJson(engine::Json::parse(R"({"maxEnergy": 5, "perEnergyRefillDuration": 0})"));
    EXPECT_EQ(repo.PerEnergyRefillDuration(), kPeriod);
    EXPECT_EQ(repo.MaxEnergy(), 5);
    EXPECT_TRUE(log.Contains("[Energy] Regeneration period 0 s is not usable"));
    energy.SetConfigRepo(repo);
    energy.Initialize();
    energy.RefreshAndUseEnergy(1);
    // The spend left 4 of 5 units, so one default period is just enough to fill up again. A period
    // of 0 in use would not give this result.
    At(kPeriod);
    energy.RefreshValues(false);
    EXPECT_EQ(energy.CurrEnergy(), 5);
}

TEST_F(EnergyTest, SpendsAreNamedForAnalytics) {
    EXPECT_EQ(EnergyUsageTypeExtension::GetAnalyticName(EnergyUsageType::Fail), "fail");
    EXPECT_EQ(EnergyUsageTypeExtension::GetAnalyticName(EnergyUsageType::Quit), "quit");
    EXPECT_EQ(EnergyUsageTypeExtension::GetAnalyticName(EnergyUsageType::None), "none");
    EXPECT_EQ(EnergyUsageTypeExtension::GetAnalyticName(static_cast<EnergyUsageType>(5)), "none");
}
