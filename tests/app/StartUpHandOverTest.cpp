/*
 * Boots the real start-up over a configuration with one extra store item and checks the hand-over
 * between the game's services and the live-ops ones. The test first compares the adapters held on
 * the live-ops side with the objects in the boot scope. It then grants the item and follows the
 * coins through wallet, inventory entry and profile, and finally restarts to see that the balance
 * was stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "BootFixture.h"
#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/GameInventoryService.h"
#include "app/GameRewardService.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsTestHook.h"
#include "liveops/PurchaseService.h"
#include "liveops/RewardService.h"
#include "platform/IapService.h"
#include "sdk/liveops/ConfigService.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

// The real boot scene over the shipped configuration plus one store item of 40 coins for the live-ops
// stand-in to grant.
class StartUpHandOverTest : public boottest::BootTest {
protected:
    // The edited configuration has to be on disk before a test calls Boot, so it is written while
    // the fixture is constructed.
    StartUpHandOverTest() {
        engine::Json doc =
            engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        doc["models"]["MyStoreItem"] = engine::Json::parse(R"([{"id": "si_gift_coins", "Name": "Coins",
            "Price": {"Type": 1, "Items": []}, "Reward": [{"ItemId": "item_coins", "Count": 40}]}])");
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
    void BootToLobby() {
        Boot();
        ASSERT_TRUE(StepUntilJournal("game loaded"));
    }
    CurrencyService& Wallet() { return Scope().Resolve<CurrencyService>(); }
};

TEST_F(StartUpHandOverTest, TheLiveOpsServicesHoldTheGamesAdaptersAndAGrantReachesTheWalletAndSurvivesARestart) {
    BootToLobby();
    auto& inventory = LiveOpsSystem::Get<InventoryService>();
    EXPECT_EQ(inventory.Adapter(), &Scope().Resolve<GameInventoryService>());
    EXPECT_EQ(LiveOpsSystem::Get<RewardService>()._rewardAdapter.Get(), &Scope().Resolve<GameRewardService>());
    // The store wrapper gets up to 300 frames here, and the two checks that follow rely on it
    // being ready.
    EXPECT_TRUE(StepUntil([] { return LiveOpsSystem::Get<PurchaseService>().IsPurchaseAdapterReady(); }, 300))
        << "the store wrapper is the purchase service's backend and reports ready";
    EXPECT_TRUE(Scope().Resolve<IapService>().IsInitialized());
    EXPECT_TRUE(Scope().Resolve<DailyChallengeService>().IsIAPPassBuyable(engine::DateTime(2026, 3, 10, 10, 0, 0, engine::DateTimeKind::Utc)))
        << "the month pass is on sale once the store wrapper is ready";
    ASSERT_TRUE(StepUntil([&] { return inventory.IsLoaded() && inventory.GetItem("item_coins"); }, 300));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "[OFFER SYSTEM]"), 0) << "the adapter knows every catalogue item";

    // The balance is read before the grant, so the checks hold for whatever start amount the
    // configuration gives: 100 coins would have to become 140.
    const int before = Wallet().HardCurrency();
    ASSERT_TRUE(LiveOpsTestHook::Grant("si_gift_coins"));
    EXPECT_EQ(Wallet().HardCurrency(), before + 40);
    EXPECT_EQ(inventory.GetItem("item_coins")->Amount, before + 40) << "the live-ops entry follows the wallet";
    EXPECT_EQ(sdk::liveops::ConfigService::Instance().Amount("item_coins"), before + 40) << "and so does the profile";

    Restart();
    // The fallback of -1 makes a missing key fail here. The stored value is read before the second
    // boot, so that boot cannot have written it.
    EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_HardCurrency", -1), before + 40) << "flushed before the run ended";
    BootToLobby();
    EXPECT_EQ(Wallet().HardCurrency(), before + 40);
}

}  // namespace
