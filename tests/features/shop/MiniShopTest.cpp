/*
 * Checks the root's mini shop piece by piece: waiting for the store, showing and hiding,
 * refreshing its tiles, and paying by store or advertisement. Behave scripts the services and has
 * to come before Ready, which starts the root and by default waits for the store. Most tests
 * invoke a button's click directly; the last one sends real presses through the input module.
 * Results are read from the haptics journal, the recorded events, the wallet and the views that
 * block input.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticManager.h"
#include "app/FullLoadingView.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/MiniShopPopup.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/ShopHardCurrencyItem.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/rewards/ItemDetailView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameShopManager.h"
#include "game/manager/RootFixture.h"
#include "platform/IAPManager.h"
#include "platform/RVAdManager.h"

using namespace kinloom;

namespace {

// The root's mini shop, with haptics that journal their pulses and a recording analytics client.
class MiniShopTest : public RootTest {
protected:
    // The journalling haptics replace the root's own before it is started, so pulses from the shop
    // end up in the fixture's journal. Passing false returns while the store may still be
    // starting, for tests that watch the waiting view.
    GameManager& Ready(bool storeReady = true) {
        auto& gm = Root();
        auto& haptics = gm.GetSceneObject().AddComponent<JournalHaptics>();
        haptics.journal = &journal;
        gm._hapticManager = &haptics;
        Started();
        gm.AnalyticManager()->AddClient(&analytics);
        if (storeReady) {
            EXPECT_TRUE(StepUntil([&] { return gm.IAPManager()->IsInitialized(); }));
        }
        Step(1);  // the tiles' Start wires their buttons
        return gm;
    }
    MiniShopPopup& Shop() { return *Root().MiniShopPopup(); }
    ShopHardCurrencyItem& Tile(const std::string& id) {
        for (auto& tile : Shop()._hardCurrencyItems)
            if (tile->ItemId() == id) return *tile;
        // Throws for an unknown id, as there is no tile to return a reference to.
        throw std::runtime_error("no tile " + id);
    }
    std::string Price(const std::string& id) { return Tile(id)._priceText->GetText(); }
    static bool On(engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }
    // Unlike a check on alpha, this is true as soon as the view takes input, even while it is
    // still fading in. An inactive parent makes it false.
    static bool Blocks(engine::Component* view) {
        auto* group = view ? view->GetSceneObject().GetComponent<engine::CanvasGroup>() : nullptr;
        return group && group->GetBlocksRaycasts() && view->GetSceneObject().IsActiveInHierarchy();
    }
    float Alpha() { return Shop().GetSceneObject().GetComponent<engine::CanvasGroup>()->GetAlpha(); }
    int Coins() { return Root().CurrencyManager()->HardCurrency(); }
    // A press and release at the middle of `button`, as a player's tap.
    void Tap(engine::ui::Button& button) {
        const engine::RectTransform& rect = *button.GetSceneObject().GetRectTransform();
        // The rectangle is in the button's local space and need not start at zero, so half the
        // size is added to its origin: x = -50 with width 100 gives 0.
        const engine::Rect r = rect.GetRect();
        engine::Vec2 screen;
        ASSERT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x + r.width / 2, r.y + r.height / 2}, screen));
        auto& input = GetEngine().Module<engine::Input>();
        // Press and release are scripted for two successive frames, each followed by its step, so
        // the button sees a full click.
        input.Script().Press(input.NextFrame(), screen);
        Step();
        input.Script().Release(input.NextFrame(), screen);
        Step();
    }
    static IAPManager::Product Bought(const std::string& id) {
        // Only the id is filled in; the listeners under test find their tile by it.
        IAPManager::Product p;
        p.definition.id = id;
        return p;
    }

    std::vector<std::string> journal;
    RecordingClient analytics;
};

TEST_F(MiniShopTest, ItWaitsBehindItsLoadingViewUntilTheStoreIsReadyThenPricesItsTiles) {
    // The delayed start of the store keeps the loading view up long enough to be checked.
    Behave("store", {{"init", {{"delay", 1500}}}});
    auto& gm = Ready(false);
    MiniShopPopup& shop = Shop();
    // The popup is initialised before the store is: the loading view covers the gap, and the two
    // panels swap when prices can be had.
    EXPECT_TRUE(shop.IsInitialized());
    EXPECT_FALSE(Blocks(&shop)) << "hidden after the root built it";
    EXPECT_TRUE(On(shop._loadingRectTransform.Get()));
    EXPECT_FALSE(On(shop._popupRectTransform.Get()));
    ASSERT_TRUE(StepUntil([&] { return gm.IAPManager()->IsInitialized(); }));
    EXPECT_FALSE(On(shop._loadingRectTransform.Get()));
    EXPECT_TRUE(On(shop._popupRectTransform.Get()));
    EXPECT_EQ(Price("kinloom.coins_small"), "€1.99");
    EXPECT_EQ(Price("kinloom.coins_large"), "€6.99");
    EXPECT_TRUE(Tile("kinloom.coins_free")._priceAdGO->IsActiveSelf()) << "one pack is paid by an advertisement";
    EXPECT_EQ(Tile("kinloom.coins_medium")._hardCurrencyItem->_itemText->GetText(), "1200");

    // A second Initialize wires nothing twice: one pulse per close.
    shop.Initialize();
    // A listener added twice would write "haptic" twice into the journal, so the exact comparison
    // shows the double wiring.
    shop._closeButton->onClick.Invoke();
    EXPECT_EQ(journal, std::vector<std::string>{"haptic"});
}

TEST_F(MiniShopTest, ShowMiniShopPlaysTheShowAndEitherCloseAreaGivesFeedbackThenHides) {
    auto& gm = Ready();
    MiniShopPopup& shop = Shop();
    // Both close areas go through the full cycle, so the second round also proves that the shop
    // can be shown again after being hidden.
    for (auto* close : {shop._closeButton.Get(), shop._closeButtonBg.Get()}) {
        ASSERT_NE(close, nullptr);
        gm.ShowMiniShopPopup();
        EXPECT_EQ(analytics.Last("EnterShop")->params["location"], "mini_shop");
        Step(45);
        EXPECT_EQ(Alpha(), 1.f);
        EXPECT_TRUE(Blocks(&shop));
        journal.clear();
        close->onClick.Invoke();
        EXPECT_EQ(journal, std::vector<std::string>{"haptic"}) << close->GetSceneObject().GetName();
        // Input is given up within one step, while the fade gets 30 more. Taps during the fade
        // therefore do not land on the closing shop.
        Step(1);
        EXPECT_FALSE(Blocks(&shop)) << close->GetSceneObject().GetName();
        Step(30);
        EXPECT_EQ(Alpha(), 0.f) << close->GetSceneObject().GetName();
    }
}

TEST_F(MiniShopTest, APurchaseSuccessRefreshesTheTilesOfThatProductOnly) {
    Ready();
    // The marker text survives unless a tile is refreshed, so it tells which tiles were touched.
    for (auto& tile : Shop()._hardCurrencyItems) tile->_priceText->SetText("stale");
    // A product without a tile comes first: no marker may change, and then only the medium pack's
    // does.
    IAPManager::OnPurchaseSuccess().Invoke(Bought("bundle_no_ads"));
    for (auto& tile : Shop()._hardCurrencyItems) EXPECT_EQ(tile->_priceText->GetText(), "stale") << "no tile shows the bundle";
    IAPManager::OnPurchaseSuccess().Invoke(Bought("kinloom.coins_medium"));
    EXPECT_EQ(Price("kinloom.coins_medium"), "€3.99");
    EXPECT_EQ(Price("kinloom.coins_small"), "stale");
}

TEST_F(MiniShopTest, ALanguageChangeTranslatesAndRefreshes) {
    auto& gm = Ready();
    // The price is the same in both languages here, so the marker is needed to show that the tile
    // was refreshed at all.
    Tile("kinloom.coins_small")._priceText->SetText("stale");
    gm.Localizer()->SetActiveLanguage(Language::French);
    Step(2);
    EXPECT_EQ(engine::ui::FindInView<engine::ui::Text>(Shop().GetSceneObject(), "Title")->GetText(), "Pièces");
    EXPECT_EQ(Price("kinloom.coins_small"), "€1.99");
}

TEST_F(MiniShopTest, ATileTheCatalogueLacksIsLoggedAndHidden) {
    auto& gm = Root();
    engine::LogCapture log;
    ShopItemRepo repo = ShopItemRepo::Shipped();
    // One product is taken out of a copy of the catalogue; the small pack stays in as the
    // counterpart that must remain visible.
    std::erase_if(repo._shopItems, [](const ShopItemData& e) { return e.ItemId() == "kinloom.coins_large"; });
    Ready();
    // Replacing the catalogue is followed by an explicit refresh, which is where the tile looks up
    // its product again.
    gm.ShopManager()->SetItemRepo(std::move(repo));
    Shop().RefreshItems();
    EXPECT_FALSE(On(&Tile("kinloom.coins_large")));
    EXPECT_TRUE(log.Contains("kinloom.coins_large names no product"));
    EXPECT_TRUE(On(&Tile("kinloom.coins_small")));
}

TEST_F(MiniShopTest, AStorePackBuysThroughTheRootAtShopAndAFailureChargesAndGrantsNothing) {
    struct Case {
        const char* answer;
        int gained;
        bool success;
    };
    for (const Case& c : {Case{"buy", 500, true}, Case{"cancel", 0, false}, Case{"PaymentDeclined", 0, false}}) {
        // Restart gives each case a new root, but the journal and the recorded events belong to
        // the fixture and are cleared by hand. The script is set before Ready so the new store
        // starts with it.
        Restart();
        journal.clear();
        analytics.events.clear();
        Behave("store", {{"purchase", {{"script", {c.answer}}}}});
        auto& gm = Ready();
        const int coins = Coins();
        Tile("kinloom.coins_small")._buyButton->onClick.Invoke();
        EXPECT_EQ(journal, std::vector<std::string>{"haptic"}) << c.answer;
        // Waits for either outcome, so a wrong one fails at the checks below and not by running
        // out of time.
        ASSERT_TRUE(StepUntil([&] { return Blocks(gm.PurchaseSuccessView()) || Blocks(gm.PurchaseFailView()); })) << c.answer;
        EXPECT_EQ(Blocks(gm.PurchaseSuccessView()), c.success) << c.answer;
        EXPECT_EQ(Blocks(gm.PurchaseFailView()), !c.success) << c.answer;
        // Compared as a difference, so the starting balance does not matter: 500 for the bought
        // pack and 0 for both failures.
        EXPECT_EQ(Coins() - coins, c.gained) << c.answer;
        if (c.success) {
            ASSERT_NE(analytics.Last("IAPPurchase"), nullptr);
            EXPECT_EQ(analytics.Last("IAPPurchase")->params["purchaseLocation"], "shop");
        }
    }
}

// The advertisement pack: the info popup without an ad; with one, its reward claimed once; none without it.
TEST_F(MiniShopTest, TheAdPackPaysOnceOnTheRewardAndNothingWithoutIt) {
    // Each row gives the advertisement supply, how the showing ends, whether the notice is
    // expected and the coins gained. Only a showing that ends in "ok" pays its 25.
    struct Case {
        const char* fill;
        const char* show;
        bool info;
        int gained;
    };
    for (const Case& c : {Case{"none", "ok", true, 0}, Case{"always", "ok", false, 25}, Case{"always", "closed_early", false, 0},
                          Case{"always", "fail", false, 0}}) {
        Restart();
        analytics.events.clear();
        Behave("ads", {{"fill", c.fill}, {"duration_s", 0}, {"show", {{"script", {c.show}}}}});
        auto& gm = Ready();
        // With supply "none" no advertisement becomes ready, so waiting there would only run out.
        if (std::string(c.fill) == "always") {
            ASSERT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); })) << c.show;
        }
        const int coins = Coins();
        // Put up on purpose beforehand, so the check below shows that the reward takes the loading
        // view down.
        gm.ShowLoading();
        Tile("kinloom.coins_free")._buyButton->onClick.Invoke();
        Step(120);
        const std::string name = std::string(c.fill) + " " + c.show;
        EXPECT_EQ(Blocks(gm.InfoPopup()), c.info) << name;
        EXPECT_EQ(Coins() - coins, c.gained) << name;
        const auto* claim = analytics.Last("ClaimShopHardCurrency");
        // The claim is reported exactly when coins were paid, so an advertisement closed early or
        // failing leaves no event.
        EXPECT_EQ(claim != nullptr, c.gained > 0) << name;
        if (c.gained) {
            EXPECT_EQ(gm.RVAdManager()->CurrentPlacement(), "shop_coin");
            EXPECT_FALSE(gm.LoadingView()->IsShown()) << "the reward hides the loading view";
            EXPECT_TRUE(Blocks(gm.PurchaseSuccessView()));
            EXPECT_EQ(gm.PurchaseSuccessView()->CoinFlight().count > 0, true) << "the coins fly from the old balance";
        }
    }
}

}  // namespace

namespace {

// The no-ad notice comes up over the mini shop, where the player can read and dismiss it.
TEST_F(MiniShopTest, WithNoAdReadyTheNoticeShowsOverTheMiniShopAndItsButtonIsReached) {
    // No advertisement can become ready, so buying the free pack leads to the notice.
    Behave("ads", {{"fill", "none"}});
    auto& gm = Ready();
    gm.ShowMiniShopPopup();
    Step(60);
    // A real tap goes to whatever is on top at that point. Invoking the click directly would pass
    // even if the notice lay hidden beneath the shop.
    Tap(*Tile("kinloom.coins_free")._buyButton);
    Step(60);
    ASSERT_TRUE(Blocks(gm.InfoPopup()));
    Tap(*gm.InfoPopup()->_button);
    Step(60);
    EXPECT_FALSE(Blocks(gm.InfoPopup())) << "the tap reached the notice's button";
    EXPECT_TRUE(Blocks(&Shop())) << "the mini shop stays open under it";
}

}  // namespace
