/*
 * Checks when the daily reward may be claimed and what it pays, with a hand-set clock and a small
 * remote configuration. Claims go through RecordClaimReward, which restarts the wait and moves the
 * seven-day cycle on, while RecordClaimTimestamp restarts the wait alone. Both values are kept in
 * the prefs, so a second service object picks up where the first stopped.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/DailyRewardService.h"
#include "engine/Prefs.h"
#include "game/GameFixture.h"

using namespace kinloom;
using engine::DateTime;
using T = GameItemType;

namespace {

// A normal day pays 10 to 30 coins by 10, the seventh a hint.
constexpr const char* kRemote = R"({"models": {
  "RandomRange": [{"id": "r1", "Min": 1, "Max": 1, "Multiple": 1}, {"id": "r10_30", "Min": 10, "Max": 30, "Multiple": 10}],
  "RandomCurrencyAmount": [{"id": "coins", "Range": "r10_30", "Type": 1}, {"id": "hint", "Range": "r1", "Type": 3}],
  "RandomCurrencyGenerator": [{"id": "normal", "FixedRewards": ["coins"]}, {"id": "special", "FixedRewards": ["hint"]}],
  "General": [{"id": "general", "DailyLoginReward": "normal", "SpecialDailyLoginReward": "special"}]}})";

class DailyRewardServiceTest : public GameTest {
protected:
    DailyRewardServiceTest() {
        engine::Clock::SetGame(&clock);
        StartWith(kRemote);
    }
    ~DailyRewardServiceTest() override { engine::Clock::SetGame(nullptr); }

    static DateTime Local(int day, int h, int m, int s) { return DateTime(2025, 6, day, h, m, s, 0, engine::DateTimeKind::Local); }
    // Times are given in local time and converted for the clock, so the expected hours are the
    // same in whatever time zone the test runs.
    void At(int day, int h, int m, int s) { clock.Set(Local(day, h, m, s).ToUniversalTime()); }

    engine::ManualClock clock;
    engine::Lifetime owner;
    DailyRewardService rewards;
};

}  // namespace

TEST_F(DailyRewardServiceTest, TheFirstClaimOpensEightHoursAfterTheFirstStartAndEachNextOneTwentyTwoHoursAfterAClaim) {
    // The first start at 10:00 opens the claim at 18:00, and one second earlier it is still
    // closed.
    At(1, 10, 0, 0);
    rewards.Initialize();
    EXPECT_TRUE(engine::Prefs::Current().HasKey(DailyRewardClaims::kPrefKeyLastClaimTimestamp)) << "seeded at the first start";
    EXPECT_FALSE(rewards.CanClaim(Local(1, 17, 59, 59)));
    EXPECT_TRUE(rewards.CanClaim(Local(1, 18, 0, 0)));

    At(2, 9, 0, 0);
    // Claimed at 9:00 on the 2nd, so 22 hours later is 7:00 on the 3rd. The list may be empty; the
    // claim still counts.
    rewards.RecordClaimReward({});
    EXPECT_FALSE(rewards.CanClaim(Local(3, 6, 59, 59)));
    EXPECT_TRUE(rewards.CanClaim(Local(3, 7, 0, 0)));

    // A new lobby reads both values back; a calendar claim restarts the wait but not the cycle.
    DailyRewardService next;
    next.Initialize();
    EXPECT_EQ(next.GetCurrentDayIndex(), 1);
    At(3, 8, 0, 0);
    EXPECT_TRUE(next.CanClaim());
    // Taken at 8:00 on the 3rd, which moves the next claim to 6:00 on the 4th. The day index stays
    // 1.
    next.RecordClaimTimestamp();
    EXPECT_FALSE(next.CanClaim());
    EXPECT_FALSE(next.CanClaim(Local(4, 5, 59, 59)));
    EXPECT_TRUE(next.CanClaim(Local(4, 6, 0, 0)));
    EXPECT_EQ(next.GetCurrentDayIndex(), 1);
}

TEST_F(DailyRewardServiceTest, TheSeventhClaimPaysTheSpecialRewardThenTheCycleStartsAgain) {
    At(1, 10, 0, 0);
    rewards.Initialize();
    std::vector<std::pair<int, std::vector<SimpleGameItem>>> claimed;
    rewards.ClaimedCallback.Add(owner, [&](int day, std::vector<SimpleGameItem> items) { claimed.emplace_back(day, items); });
    for (int i = 0; i < 6; ++i) {
        auto items = rewards.GetClaimReward();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].Type, T::Coin);
        EXPECT_TRUE(items[0].Count == 10 || items[0].Count == 20 || items[0].Count == 30) << items[0].Count;
        // Claims at noon on successive days are 24 hours apart, more than the 22 needed.
        At(2 + i, 12, 0, 0);
        EXPECT_TRUE(rewards.RecordClaimReward(items));
    }
    EXPECT_EQ(rewards.GetCurrentDayIndex(), 6);
    const std::vector<SimpleGameItem> special{{T::Hint, 1}};
    EXPECT_EQ(rewards.GetClaimReward(), special);
    At(8, 12, 0, 0);
    EXPECT_TRUE(rewards.RecordClaimReward(special));
    // The index wraps to 0 after seven claims, while the stored count goes on and reads 7.
    EXPECT_EQ(rewards.GetCurrentDayIndex(), 0);
    ASSERT_EQ(claimed.size(), 7u);
    // The callback is told the day that was paid, not the one that follows: 0 for the first claim
    // and 6 for the seventh.
    EXPECT_EQ(claimed[6], std::make_pair(6, special)) << "the callback gets the list that was recorded";
    EXPECT_EQ(claimed[0].first, 0);
    EXPECT_EQ(engine::Prefs::Current().GetInt(DailyRewardClaims::kPrefKeyClaimCount), 7);
}
