/*
 * Follows the month of a daily pass from purchase to grant. A purchase started from the pass popup
 * stores its month in the prefs, and a grant that names no month takes it from there and clears
 * it. A grant with its own month code leaves the stored one alone. The tests cover a delivery
 * after a restart, both kinds of grant side by side, and codes that are not valid.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/challenges/PendingDailyPass.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemType.h"
#include "game/GameShopManager.h"
#include "game/manager/RootFixture.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

using namespace kinloom;
using engine::DateTime;

namespace {

class DailyPassPurchaseTest : public RootTest {
protected:
    GameManager& Ready() { return StoreReady(analytics); }
    // The shipped catalogue minus the pass, so a purchase of it can be paid in the store but not
    // granted by the game.
    static ShopItemRepo WithoutThePass() {
        ShopItemRepo repo = ShopItemRepo::Shipped();
        std::erase_if(repo._shopItems, [](const ShopItemData& e) { return e.ItemId() == "kinloom.daily_pass"; });
        return repo;
    }
    RecordingClient analytics;
};

// The month only lived in the shop item's reward of the run that bought it; the pending purchase carries it.
TEST_F(DailyPassPurchaseTest, APassTheStoreDeliversAtTheNextStartIsTheMonthItWasBoughtFor) {
    // The popup is opened for the 15th and the pass is checked by the 1st: both stand for the same
    // month.
    const DateTime march(2026, 3, 1);
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    auto& gm = Ready();
    gm.AnimateShowDailyChallengePass(DateTime(2026, 3, 15), {});
    gm.OnDailyChallengePassBuyClicked();
    // The grant cannot happen in this run: the store keeps the purchase unconfirmed.
    gm.ShopManager()->SetItemRepo(WithoutThePass());
    // The failure event marks the end of the grant attempt; checking sooner would prove nothing
    // about the pass.
    ASSERT_TRUE(StepUntil([&] { return analytics.Last("IAPFail") != nullptr; }));
    EXPECT_FALSE(gm.DailyChallengeManager()->IsIAPPassBought(march));
    // Opens a second Prefs on the same file, so the key is looked for on disk and not in the
    // memory of the running game.
    EXPECT_TRUE(engine::Prefs(engine::Prefs::Current().File()).HasKey(PendingDailyPass::kPrefKey)) << "saved at the purchase's start";

    Restart();
    auto& next = Ready();
    ASSERT_TRUE(StepUntil([&] { return next.DailyChallengeManager()->IsIAPPassBought(march); }));
    EXPECT_FALSE(next.DailyChallengeManager()->IsIAPPassBought(DateTime(2026, 4, 1)));
    EXPECT_FALSE(engine::Prefs::Current().HasKey(PendingDailyPass::kPrefKey)) << "cleared at the grant";
}

TEST_F(DailyPassPurchaseTest, AGrantThatNamesItsMonthIgnoresThePendingOne) {
    auto& gm = Ready();
    PendingDailyPass::Begin("kinloom.daily_pass", DateTime(2026, 3, 1));
    // The code is year times 100 plus month: 202605 is May 2026, so March, which is pending, must
    // stay unbought.
    gm.CurrencyManager()->AddCurrency(SimpleGameItem(GameItemType::DailyPass, 1, 202605));
    EXPECT_TRUE(gm.DailyChallengeManager()->IsIAPPassBought(DateTime(2026, 5, 1)));
    EXPECT_FALSE(gm.DailyChallengeManager()->IsIAPPassBought(DateTime(2026, 3, 1)));
    ASSERT_TRUE(PendingDailyPass::Read().has_value()) << "still waiting for its own purchase";
    // The same item without a code falls back to the pending month, which is March, and uses it
    // up.
    gm.CurrencyManager()->AddCurrency(SimpleGameItem(GameItemType::DailyPass, 1));
    EXPECT_TRUE(gm.DailyChallengeManager()->IsIAPPassBought(DateTime(2026, 3, 1)));
    EXPECT_FALSE(PendingDailyPass::Read().has_value());
}

// A month code below 1 is broken, not absent: it grants nothing, not even the pending purchase's month.
TEST_F(DailyPassPurchaseTest, APassWhoseMonthCodeIsBelowOneChangesNothing) {
    auto& gm = Ready();
    PendingDailyPass::Begin("kinloom.daily_pass", DateTime(2026, 3, 1));
    // Zero must not pass for a missing code, and -202603 must not be read as March 2026 by
    // dropping its sign.
    for (int code : {0, -202603}) {
        SCOPED_TRACE(code);
        engine::LogCapture log;
        gm.CurrencyManager()->AddCurrency(SimpleGameItem(GameItemType::DailyPass, 1, code));
        EXPECT_FALSE(gm.DailyChallengeManager()->IsIAPPassBought(DateTime(2026, 3, 1)));
        EXPECT_TRUE(log.Contains("names no month; nothing granted"));
        EXPECT_TRUE(PendingDailyPass::Read().has_value()) << "the purchase still waits for its grant";
    }
}

}  // namespace
