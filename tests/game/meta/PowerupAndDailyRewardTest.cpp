/*
 * Checks the power-up catalogue with its unlock popups, and the daily reward's timing and weekly
 * cycle. The power-up tests load the shipped settings and query them by type, progression mode and
 * gameplay mode. The daily reward tests move a fake clock by hand and use fixed payouts, so both
 * the moment of a claim and its amount are exact. Saved state is checked through the preferences
 * on disk or through a second manager that reads it back.
 */
#include <nlohmann/json.hpp>

#include "game/GameDailyRewardManager.h"
#include "game/GameManagerSettings.h"
#include "game/GamePowerupManager.h"
#include "game/wallet/WalletFixture.h"

using namespace kinloom;
using PM = ProgressionMode;
using GM = GameplayMode;

TEST_F(WalletTest, PowerupAvailabilityCostAndUnlockLevelFollowTheCatalogue) {
    GamePowerupManager powerups;
    powerups.LoadSettings(GameManagerSettings::Shipped());
    EXPECT_TRUE(powerups.IsPowerupActive(PowerupType::Solve, PM::Normal, GM::Default));
    EXPECT_FALSE(powerups.IsPowerupActive(PowerupType::Freeze, PM::Normal, GM::Default));
    // Progression and gameplay mode count together: Time allows Freeze in a challenge but not in
    // the daily one.
    EXPECT_TRUE(powerups.IsPowerupActive(PowerupType::Freeze, PM::Time, GM::Challenge));
    EXPECT_FALSE(powerups.IsPowerupActive(PowerupType::Freeze, PM::Time, GM::DailyChallenge));
    EXPECT_EQ(powerups.GetHardCurrencyCost(PowerupType::Solve, PM::Normal), 150);
    EXPECT_EQ(powerups.GetHardCurrencyCost(PowerupType::Freeze, PM::Normal), 0) << "no pair for the mode";
    EXPECT_EQ(powerups.GetUnlockLevelNumber(PowerupType::Eraser, PM::BlendHard), 8);
    EXPECT_EQ(powerups.GetData(PowerupType::Freeze)->PowerupValue(), 10);
    // A type without an entry.
    EXPECT_FALSE(powerups.IsPowerupActive(PowerupType::None, PM::Normal, GM::Default));
    // An unknown type answers 0 here and does not fail, the same result as a known type without a
    // pair for the mode.
    EXPECT_EQ(powerups.GetHardCurrencyCost(PowerupType::None, PM::Normal), 0);
    EXPECT_EQ(powerups.GetUnlockLevelNumber(PowerupType::None, PM::Normal), 0);
}

TEST_F(WalletTest, AnUnlockPopupIsDueOnlyAtItsLevelAndOnlyUntilShown) {
    GamePowerupManager powerups;
    powerups.LoadSettings(GameManagerSettings::Shipped());
    // Each hit is packed as level * 100 + type, so 820 is type 20 at level 8 and 1230 is type 30
    // at level 12. Scanning to 20 also proves that no popup is due at the levels between or after.
    // Asking does not mark a popup as shown.
    std::vector<int> due;
    for (int n = 1; n <= 20; ++n)
        if (auto* data = powerups.GetUnlockedPowerup(PM::Time, GM::Default, n)) due.push_back(n * 100 + static_cast<int>(data->PowerupType()));
    EXPECT_EQ(due, (std::vector<int>{410, 820, 1230}));

    powerups.MarkPowerupUnlockShown(PowerupType::Freeze);
    EXPECT_EQ(powerups.GetUnlockedPowerup(PM::Time, GM::Default, 12), nullptr);
    // The mark must be on disk at once, without a separate save by the caller.
    EXPECT_EQ(OnDisk().GetInt("PrefKey_PowerupUnlockShown_Freeze"), 1);
    powerups.ResetPowerupUnlockFlags();
    ASSERT_NE(powerups.GetUnlockedPowerup(PM::Time, GM::Default, 12), nullptr);
    EXPECT_EQ(powerups.GetUnlockedPowerup(PM::Time, GM::Default, 12)->PowerupType(), PowerupType::Freeze);
}

// Daily rewards with fixed payouts and a clock that starts at 10:00 UTC. The clock is set before a
// test calls Initialize, which takes the first start from it.
class DailyRewardTest : public WalletTest {
protected:
    DailyRewardTest() {
        StartWith(R"({"models": {}})");  // no remote login rewards: the scene's tables pay
        CurrencyGenData normal, special;
        // Equal bounds take the chance out of the generators. The amounts 10 and 100 tell a normal
        // claim from a special one.
        normal.SetHardCurrencyRange(10, 10, 1);
        special.SetHardCurrencyRange(100, 100, 1);
        rewards.SetGenerators(CurrencyItemGenerator(normal, {}), CurrencyItemGenerator(special, {}));
        clock.Set(engine::DateTime(2026, 3, 10, 10, 0, 0, engine::DateTimeKind::Utc));
    }
    void At(int day, int hour, int minute = 0) { clock.Set(engine::DateTime(2026, 3, day, hour, minute, 0, engine::DateTimeKind::Utc)); }

    GameDailyRewardManager rewards;
};

TEST_F(DailyRewardTest, TheFirstClaimComesEightHoursAfterTheFirstStartThenEveryTwentyTwoHours) {
    rewards.Initialize();
    // The first start was at 10:00, so 8 hours end at 18:00; a claim then blocks the next one for
    // 22 hours, until 16:00 the following day. Both limits are tested one minute early and exactly
    // on time.
    At(10, 17, 59);
    EXPECT_FALSE(rewards.CanClaim());
    At(10, 18);
    EXPECT_TRUE(rewards.CanClaim());
    rewards.RecordClaimReward(rewards.GetClaimReward());
    At(11, 15, 59);
    EXPECT_FALSE(rewards.CanClaim());
    At(11, 16);
    EXPECT_TRUE(rewards.CanClaim());

    // A restart keeps the claim time and count.
    GameDailyRewardManager next;
    next.Initialize();
    EXPECT_EQ(next.ClaimCount(), 1);
    EXPECT_EQ(next.LastClaimTimestamp(), rewards.LastClaimTimestamp());
    // Records the time alone: the wait starts anew while the count stays at 1.
    next.RecordClaimTimestamp();
    EXPECT_FALSE(next.CanClaim());
    EXPECT_EQ(next.ClaimCount(), 1);
}

TEST_F(DailyRewardTest, TheSeventhClaimPaysTheSpecialRewardAndTheWeekStartsAgain) {
    rewards.Initialize();
    engine::Lifetime owner;
    std::vector<std::pair<int, int>> claimed;
    rewards.ClaimedCallback.Add(owner, [&](int day, GameItem reward) { claimed.emplace_back(day, reward.HardCurrency()); });
    for (int i = 0; i < 8; ++i) {
        // Noon on successive days puts 24 hours between claims, beyond the 22 needed, and the
        // first comes 26 hours after the start.
        At(11 + i, 12);
        EXPECT_TRUE(rewards.RecordClaimReward(rewards.GetClaimReward()));
    }
    // The day is the claim count modulo 7, so counts 0 to 6 end with the special 100 and count 7
    // is day 0 again. The stored count itself does not wrap and reaches 8.
    EXPECT_EQ(claimed, (std::vector<std::pair<int, int>>{{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 100}, {0, 10}}));
    EXPECT_EQ(OnDisk().GetInt("PrefKey_DailyReward_ClaimCount"), 8);
}

TEST_F(WalletTest, TheRemoteLoginRewardWinsOverTheScenesTable) {
    StartShipped();
    GameDailyRewardManager rewards;
    CurrencyGenData scene;
    // The scene tables pay exactly 1, so any other amount must have come from the remote
    // configuration.
    scene.SetHardCurrencyRange(1, 1, 1);
    rewards.SetGenerators(CurrencyItemGenerator(scene, {}), CurrencyItemGenerator(scene, {}));
    EXPECT_NE(rewards.GetNormalReward().HardCurrency(), 1);
    EXPECT_NE(rewards.GetSpecialReward().HardCurrency(), 1);
}
