/*
 * Runs the shop against scripted store and ad behaviour, from a started root to the tiles, the
 * balances, the result views and the record on disk. Where a test scripts the store or the ads,
 * Behave comes before Ready or Started; Popup builds the shop popup on first use, and Bundle and
 * Coins look up its tiles. Restart begins a new run on the same folder, so what a purchase left in
 * the store's books and in Shop.dat decides what the next start pays. The cached popup does not
 * outlast a Restart.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "analytics/AnalyticManager.h"
#include "app/FullLoadingView.h"
#include "engine/Log.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/ShopBundleItem.h"
#include "features/stories_skins_shop/ShopHardCurrencyItem.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "features/stories_skins_shop/ShopPersonalData.h"
#include "features/stories_skins_shop/ShopPopup.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/InfoPopup.h"
#include "game/GameCurrencyManager.h"
#include "game/GameShopManager.h"
#include "game/manager/RootFixture.h"
#include "gameplay/FloatingText.h"
#include "platform/IAPManager.h"
#include "platform/RVAdManager.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

// False for a null view, for one without a CanvasGroup and for one under an inactive parent. The
// tests use it to tell an open view from one that is merely built.
bool Blocks(engine::Component* view) {
    auto* group = view ? view->GetSceneObject().GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->GetBlocksRaycasts() && view->GetSceneObject().IsActiveInHierarchy();
}
// Reads only the object's own flag, so a tile counts as active even while the popup around it is
// hidden. Null gives false.
bool Active(engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }

// The old root started on a fresh folder, with the shop popup of the menu built over it.
class ShopRootTest : public RootTest {
protected:
    GameManager& Ready() { return StoreReady(analytics); }
    // Built on first use, so that a test can start the root, swap the catalogue or begin a log
    // capture beforehand. The pointer is kept for later calls; a test that restarts must set it to
    // nullptr, or it gets the popup of the earlier run.
    ShopPopup& Popup() {
        if (!popup) {
            auto& canvas = engine::SceneObject::CreateUI("Menu");
            canvas.AddComponent<engine::Canvas>();
            popup = &ShopPopup::Build(canvas);
            Step(2);
        }
        return *popup;
    }
    // Throws with the id, so a missing tile ends the test with a message and not with a null
    // reference.
    ShopBundleItem& Bundle(const std::string& id) {
        for (auto& tile : Popup()._bundleItems)
            if (tile->ItemId() == id) return *tile;
        throw std::runtime_error("no tile " + id);
    }
    ShopHardCurrencyItem& Coins(const std::string& id) {
        for (auto& tile : Popup()._hardCurrencyItems)
            if (tile->ItemId() == id) return *tile;
        throw std::runtime_error("no tile " + id);
    }
    int CoinBalance() { return Root().CurrencyManager()->HardCurrency(); }
    std::filesystem::path ShopFile() const { return dir.Path() / "Shop.dat"; }

    RecordingClient analytics;
    ShopPopup* popup = nullptr;
};

// Restores come as the store's deliveries after a start: an owned non-consumable and a purchase left pending.
TEST_F(ShopRootTest, ARestoreAfterAStartPaysANonConsumableOnceAndAConsumableEachTime) {
    struct Case {
        const char* name;
        const char* bought;
        bool newDevice;  // the store still owns it, "Shop.dat" is gone
        // Counted from the balance just after the purchase. With its record gone the bundle pays
        // 1500 once more; with its id on record it pays 0; the pending consumable pays its 500
        // again.
        int coinsAfterStart;
        const char* shopFile;  // nullptr: never written
    };
    const Case cases[] = {
        {"first restore of a bundle", "bundle_no_ads", true, 1500, R"({"proc_non_consumables":["bundle_no_ads"]})"},
        {"a bundle bought here", "bundle_no_ads", false, 0, R"({"proc_non_consumables":["bundle_no_ads"]})"},
        {"a consumable left pending", "kinloom.coins_small", false, 500, nullptr},
    };
    for (const Case& c : cases) {
        Restart();
        // Each case from no purchase: the store's books and the shop record of the last one go.
        std::filesystem::remove_all(dir.Path() / "store");
        std::filesystem::remove(ShopFile());
        Behave("store", {{"purchase", {{"script", {"buy"}}}}, {"leave_pending", true}});
        // An event left from the case before would satisfy the wait for IAPPurchase at once.
        analytics.events.clear();
        auto& gm = Ready();
        gm.InitiateIAPBuy(c.bought, "shop_test", {});
        ASSERT_TRUE(StepUntil([&] { return analytics.Last("IAPPurchase") != nullptr; })) << c.name;
        // Read after the purchase's own grant, so the later difference holds only what the restore
        // paid.
        const int paid = CoinBalance();
        if (c.newDevice) std::filesystem::remove(ShopFile());
        gm.ShopManager()->SetNoAds(false, true);  // lost meanwhile: a restore gives it back

        Restart();
        // This run starts no purchase, so coins can come only from what the store still has on its
        // books.
        Behave("store", {{"leave_pending", true}});
        engine::LogCapture log;
        auto& next = Ready();
        Step(10);
        EXPECT_EQ(CoinBalance() - paid, c.coinsAfterStart) << c.name;
        // The flag was cleared above in each case. The bundle gives it back even where it pays no
        // coins.
        EXPECT_EQ(next.ShopManager()->IsNoAds(), std::string(c.bought) == "bundle_no_ads") << c.name;
        EXPECT_TRUE(log.Contains(std::string("[Restore] Restore Purchase ") + c.bought)) << c.name;
        if (c.shopFile) EXPECT_EQ(testsupport::ReadFile(ShopFile()), c.shopFile) << c.name;
        else EXPECT_FALSE(std::filesystem::exists(ShopFile())) << c.name;

        // Once more: the bundle's coins never again, the pending consumable again.
        const int before = CoinBalance();
        Restart();
        Behave("store", {{"leave_pending", true}});
        Ready();
        Step(10);
        EXPECT_EQ(CoinBalance() - before, std::string(c.bought) == "bundle_no_ads" ? 0 : 500) << c.name;
    }
}

TEST_F(ShopRootTest, ThePopupWaitsForTheStoreThenShowsPricesAndWhatIsBought) {
    // The delay keeps the store uninitialized while the popup is built, so its loading state can
    // be seen before its content.
    Behave("store", {{"init", {{"delay", 1500}}}, {"purchase", {{"script", {"buy"}}}}});
    // The test has to look at the popup before the store is up, so it does not use Ready. The
    // recording client that Ready passes on is therefore added by hand further down.
    auto& gm = Started();
    ShopPopup& shop = Popup();
    EXPECT_FALSE(Blocks(&shop)) << "built hidden";
    EXPECT_TRUE(shop._loadingRectTransform->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(shop._contentRectTransform->GetSceneObject().IsActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return gm.IAPManager()->IsInitialized(); }));
    Step(1);
    EXPECT_FALSE(shop._loadingRectTransform->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(shop._contentRectTransform->GetSceneObject().IsActiveSelf());
    ShopBundleItem& bundle = Bundle("bundle_no_ads");
    EXPECT_EQ(bundle._priceText->GetText(), "€7.99");
    EXPECT_EQ(bundle._titleText->GetText(), "No Ads Bundle");
    EXPECT_TRUE(Active(bundle._buyButton.Get()));

    // Bought through its tile: the success refreshes that tile to its tick.
    gm.AnalyticManager()->AddClient(&analytics);
    bundle._buyButton->onClick.Invoke();
    // Checked with no step after the click: the loading view must be up as soon as the purchase
    // starts.
    EXPECT_TRUE(gm.LoadingView()->IsShown());
    ASSERT_TRUE(StepUntil([&] { return analytics.Last("IAPPurchase") != nullptr; }));
    EXPECT_EQ(analytics.Last("IAPPurchase")->params["purchaseLocation"], "shop");
    EXPECT_FALSE(Active(bundle._buyButton.Get()));
    EXPECT_TRUE(Active(bundle._boughtTickImage.Get()));
    EXPECT_TRUE(Active(Bundle("kinloom.family_bundle")._buyButton.Get()));
}

TEST_F(ShopRootTest, ATileTheCatalogueLacksIsHiddenAndTheOthersRefresh) {
    auto& gm = Ready();
    ShopItemRepo repo = ShopItemRepo::Shipped();
    std::erase_if(repo._shopItems, [](const ShopItemData& e) { return e.ItemId() == "kinloom.family_bundle"; });
    gm.ShopManager()->SetItemRepo(std::move(repo));
    // The capture has to exist before Popup() builds the tiles, since that is when the missing
    // product is logged. The catalogue is swapped beforehand for the same reason.
    engine::LogCapture log;
    ShopPopup& shop = Popup();
    // The tile is still in the popup's list, or Bundle would throw; only its object is switched
    // off.
    EXPECT_FALSE(Active(&Bundle("kinloom.family_bundle")));
    EXPECT_TRUE(log.Contains("kinloom.family_bundle names no product"));
    EXPECT_EQ(Bundle("bundle_no_ads")._priceText->GetText(), "€7.99");
    EXPECT_EQ(Coins("kinloom.coins_large")._priceText->GetText(), "€6.99");
    (void)shop;
}

TEST_F(ShopRootTest, ALanguageChangeTranslatesTheNoCoinsTextAndTheTiles) {
    auto& gm = Ready();
    ShopPopup& shop = Popup();
    gm.Localizer()->SetActiveLanguage(Language::French);
    Step(3);
    EXPECT_EQ(shop._noCoinEffectTemplate->_text->GetText(), "Pas assez de pièces !");
    EXPECT_EQ(Bundle("bundle_no_ads")._titleText->GetText(), "Pack sans pub");
    EXPECT_EQ(Bundle("bundle_no_ads")._highlightText->GetText(), "Le plus populaire");
}

TEST_F(ShopRootTest, ACancelledOrFailedBundleShowsTheFailViewAndChangesNoBalance) {
    for (const char* outcome : {"cancel", "PaymentDeclined"}) {
        Restart();
        // The old popup belongs to the run before Restart. Clearing the pointer makes Bundle build
        // a new one under the new root.
        popup = nullptr;
        Behave("store", {{"purchase", {{"script", {outcome}}}}});
        auto& gm = Ready();
        const int coins = CoinBalance(), hammers = gm.CurrencyManager()->TownCurrency();
        Bundle("bundle_no_ads")._buyButton->onClick.Invoke();
        ASSERT_TRUE(StepUntil([&] { return Blocks(gm.PurchaseFailView()); })) << outcome;
        EXPECT_FALSE(gm.LoadingView()->IsShown()) << outcome;
        EXPECT_FALSE(Blocks(gm.PurchaseSuccessView())) << outcome;
        EXPECT_EQ(CoinBalance(), coins) << outcome;
        EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), hammers) << outcome;
        EXPECT_FALSE(gm.ShopManager()->IsNoAds()) << outcome;
    }
}

TEST_F(ShopRootTest, ABoughtBundleGrantsItsFinalRewardAndTheSuccessViewShowsIt) {
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    auto& gm = Ready();
    const int coins = CoinBalance(), hammers = gm.CurrencyManager()->TownCurrency();
    Bundle("bundle_no_ads")._buyButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return Blocks(gm.PurchaseSuccessView()); }));
    EXPECT_EQ(CoinBalance(), coins + 1500);
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), hammers + 10);
    EXPECT_TRUE(gm.ShopManager()->IsNoAds());
    EXPECT_EQ(gm.PurchaseSuccessView()->ShownItemCount(), 5) << "coins, hammers, hints, erasers, no-ads";
    EXPECT_FALSE(gm.LoadingView()->IsShown());
}

// The advertisement-paid coin pack: the info popup without an ad; with one, its reward claimed once.
TEST_F(ShopRootTest, TheAdCoinPackPlaysAtShopCoinAndGrantsOnlyOnItsReward) {
    // With no ad to fill, the tap opens the info popup and pays nothing. An ad that plays through
    // pays 25 coins. One closed early pays nothing and opens no info popup either.
    struct Case {
        const char* fill;
        const char* show;
        bool info;
        int gained;
    };
    for (const Case& c : {Case{"none", "ok", true, 0}, Case{"always", "ok", false, 25}, Case{"always", "closed_early", false, 0}}) {
        Restart();
        popup = nullptr;
        Behave("ads", {{"fill", c.fill}, {"duration_s", 0}, {"show", {{"script", {c.show}}}}});
        analytics.events.clear();
        auto& gm = Ready();
        // Only a filled ad can become ready; the case without one goes straight to the tap.
        if (std::string(c.fill) == "always") {
            ASSERT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); })) << c.show;
        }
        const int coins = CoinBalance();
        ShopHardCurrencyItem& tile = Coins("kinloom.coins_free");
        EXPECT_FALSE(Active(tile._priceText.Get()));
        EXPECT_TRUE(tile._priceAdGO->IsActiveSelf());
        tile._buyButton->onClick.Invoke();
        Step(120);
        EXPECT_EQ(Blocks(gm.InfoPopup()), c.info) << c.fill << " " << c.show;
        EXPECT_EQ(CoinBalance() - coins, c.gained) << c.fill << " " << c.show;
        // The claim event goes with the reward, not with the tap or the showing: closing the ad
        // early sends none.
        EXPECT_EQ(analytics.Last("ClaimShopHardCurrency") != nullptr, c.gained > 0) << c.fill << " " << c.show;
        if (c.gained) {
            EXPECT_EQ(gm.RVAdManager()->CurrentPlacement(), "shop_coin");
            EXPECT_TRUE(Blocks(gm.PurchaseSuccessView()));
        }
    }
}

}  // namespace
