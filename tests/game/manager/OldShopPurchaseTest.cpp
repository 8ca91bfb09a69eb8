/*
 * Buys shop slots through the live-ops purchase service and checks the wallet, the loading view
 * and the success view afterwards. Ready brings a run to the point where a purchase can be made,
 * and Buy sends one and steps frames until it is answered. A slot paid through the store shows the
 * success view, while a slot priced in coins only moves currency. Restart is used to prove that a
 * grant was saved and to separate the cases.
 */
#include <gtest/gtest.h>

#include "app/FullLoadingView.h"
#include "engine/Log.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "game/CurrencyWallet.h"
#include "game/GameCurrencyManager.h"
#include "game/manager/RootFixture.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/PurchaseService.h"

using namespace kinloom;

namespace {

// Judges visibility by whether the view's canvas group blocks raycasts. A null view or one without
// a group counts as hidden.
bool Shown(engine::Component* view) {
    auto* group = view ? view->GetSceneObject().GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->GetBlocksRaycasts();
}

// The old generation's configuration-driven shop, bought slot by slot through the live-ops purchase service
// as its shop window does.
class OldShopPurchaseTest : public RootTest {
protected:
    GameManager& Ready() {
        auto& gm = StoreReady(analytics);
        // The store being ready is not enough: the live-ops objects and the inventory load on
        // their own schedule. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(StepUntil([] {
            auto* liveOps = LiveOpsSystem::FindIfInitialized<LiveOpsService>();
            return liveOps && liveOps->IsSmartObjectsReady && LiveOpsSystem::Get<InventoryService>().IsLoaded();
        }));
        return gm;
    }
    // The slot's purchase and its answer; none while it is still under way.
    std::optional<bool> Buy(const std::string& slot, const std::string& storeItem) {
        std::optional<bool> result;
        LiveOpsSystem::Get<PurchaseService>().Purchase({sdk::liveops::PurchaseTarget::ShopSlot, slot, storeItem},
                                                       [&](bool ok) { result = ok; });
        // Gives up after 200 frames and leaves the result empty, so a purchase without an answer
        // matches neither true nor false in the callers' checks. The five frames after it let the
        // follow-up work run.
        StepUntil([&] { return result.has_value(); }, 200);
        Step(5);
        return result;
    }
    // A member and not a local of Ready, since the analytic manager is given its address.
    RecordingClient analytics;
};

TEST_F(OldShopPurchaseTest, TheBagOfCoinsPaysItsCoinsAndItsSuccessViewCloses) {
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    auto& gm = Ready();
    GameCurrencyManager& wallet = *gm.CurrencyManager();
    const int coins = wallet.HardCurrency();
    engine::LogCapture log;
    EXPECT_EQ(Buy("slot_coins_medium", "si_coins_medium"), true);
    EXPECT_EQ(wallet.HardCurrency(), coins + 1200);
    EXPECT_FALSE(log.Contains("without an inventory entry"));
    EXPECT_FALSE(gm.LoadingView()->IsShown()) << "no \"Please wait\" over the result";
    ASSERT_TRUE(StepUntil([&] { return Shown(gm.PurchaseSuccessView()); }));
    EXPECT_EQ(gm.PurchaseSuccessView()->ShownItemCount(), 1);
    gm.PurchaseSuccessView()->_continueButton->onClick.Invoke();
    EXPECT_TRUE(StepUntil([&] { return !Shown(gm.PurchaseSuccessView()); }));

    // A new start of the same data folder still holds them.
    Restart();
    auto& next = Ready();
    EXPECT_EQ(next.CurrencyManager()->HardCurrency(), coins + 1200);
}

TEST_F(OldShopPurchaseTest, EachHammerSlotChargesItsCoinsOnceAndGrantsItsHammers) {
    // The 250 case pays with its exact balance and ends at 0. The 599 case is one coin short of
    // 600, so Buy must answer false and both currencies stay as they were.
    struct Case {
        const char* slot;
        const char* storeItem;
        int wallet;
        int price;
        int hammers;
        bool sold;
    };
    const Case cases[] = {
        {"slot_hammers_small", "si_hammers_small", 200, 100, 10, true},
        {"slot_hammers_medium", "si_hammers_medium", 250, 250, 30, true},
        {"slot_hammers_large", "si_hammers_large", 1000, 600, 80, true},
        {"slot_hammers_large", "si_hammers_large", 599, 600, 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " with " + std::to_string(c.wallet));
        Restart();
        auto& gm = Ready();
        GameCurrencyManager& wallet = *gm.CurrencyManager();
        wallet.SetHardCurrency(c.wallet, true);
        // Read afresh in each case, because hammers granted earlier are kept over a restart; only
        // the difference is checked.
        const int hammers = wallet.TownCurrency();
        EXPECT_EQ(Buy(c.slot, c.storeItem), c.sold);
        EXPECT_EQ(wallet.HardCurrency(), c.sold ? c.wallet - c.price : c.wallet);
        EXPECT_EQ(wallet.TownCurrency(), c.sold ? hammers + c.hammers : hammers);
        EXPECT_FALSE(Shown(gm.PurchaseSuccessView())) << "a coin price shows no store success";
    }
}

}  // namespace
