#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/CurrencyService.h"
#include "app/GlobalLifetimeScope.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "features/challenges/BaseDailyRewardItemNew.h"
#include "features/challenges/DailyRewardWindow.h"
#include "foundation/util/DateTimeExtension.h"
#include "lobby/UIRoot.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

DailyRewardWindow* RewardOnScreen() {
    UIRoot* root = testsupport::LobbyRoot();
    return root && root->DailyReward()->IsOpen() ? root->DailyReward()->Get() : nullptr;
}

// Headless, with a scripted pointer: a player who has claimed six days comes back a day later; the seventh
// day's gift opens by itself, and the doubled collect after the advertisement pays twice its coins.
TEST(DailyRewardSeventhDayRoadTest, TheSeventhGiftOpensAndTheDoubledCollectPaysTwice) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    const int64_t dayAgo = DateTimeExtension::ToEpoch(engine::DateTime::Now()) - 23 * 3600;
    testsupport::WriteFile(data / engine::Prefs::kFileName,
                           engine::Json{{"PrefKey_LevelLinear", 2},
                                        {"PrefKey_DailyReward_ClaimCount", 6}, {"PrefKey_DailyReward_LastClaimTimestamp", dayAgo}}
                               .dump());
    testsupport::WriteFile(data / sdk::SdkSettings::kFileName, R"({"ads": {"fill": "always", "duration_s": 1}})");
    std::vector<SimpleGameItem> rewards;
    int before = -1;
    {
        menutest::OldRoadRun run(data, "", "540x960", 20261228);
        ASSERT_TRUE(run.StepUntil(testsupport::LobbyReady, 60 * 30));
        ASSERT_TRUE(run.StepUntil([] { return RewardOnScreen() != nullptr; }, 600)) << "the seventh day is due";
        DailyRewardWindow& window = *RewardOnScreen();
        EXPECT_EQ(window.DayIndex, 6);
        BaseDailyRewardItemNew& gift = *window.dayItems[6];
        ASSERT_TRUE(run.StepUntil([&] { return gift.ItemState == DailyRewardItemState::ActiveCollectable && gift.rewardParent->GetTransform().GetLocalScale().x > 0.99f; }, 300))
            << "the gift opens by itself";
        rewards = window.Rewards;
        ASSERT_FALSE(rewards.empty());
        ASSERT_TRUE(run.StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 600));
        before = GlobalLifetimeScope::Current()->Resolve<CurrencyService>().HardCurrency();
        ASSERT_TRUE(run.TapWhenShown(window.collectDoubleButton));
        ASSERT_TRUE(run.StepUntil([] { return RewardOnScreen() == nullptr; }, 60 * 10)) << "the advertisement pays, the window hides";
        run.Step(60);
        run.Quit();
    }
    int coins = 0;
    for (const auto& r : rewards)
        if (r.Type == GameItemType::Coin) coins += r.Count;
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_DailyReward_ClaimCount", 0), 7);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", -1), before + 2 * coins);
}

}  // namespace
