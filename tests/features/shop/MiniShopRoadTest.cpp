/*
 * Plays the mini shop from end to end by screen taps, from boot to the shop tab, with a scripted
 * store and advertisement source. The fixture writes the configuration, the saved level and the
 * scripts to disk before the run is created. One wallet carries through the whole test, so each
 * stage starts from the balance and the open views that the previous one left.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/MiniShopPopup.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/ShopHardCurrencyItem.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuNavButton.h"
#include "support/OldRoad.h"
#include "platform/IAPManager.h"
#include "platform/RVAdManager.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

bool Blocks(engine::Component* view) {
    auto* group = view ? view->GetSceneObject().GetComponent<engine::CanvasGroup>() : nullptr;
    // Alpha has to be almost 1 besides blocking input, so waiting on this also waits for the view
    // to finish fading in. A null view or one without a group gives false.
    return group && group->GetBlocksRaycasts() && group->GetAlpha() > 0.99f;
}

// The old generation started as kinloom starts, for a player past level 1, so it boots to the menu; the
// root's mini shop is opened by ShowMiniShopPopup and played by taps.
class MiniShopRoadTest : public ::testing::Test {
protected:
    // The scripts answer in order: the first purchase is bought, the second cancelled. The
    // purchases in the test have to keep that order.
    MiniShopRoadTest() {
        menutest::WriteOldGenerationConfig(dir / "old_config.json");
        testsupport::WriteFile(dir / "data" / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 2})");
        // Headless, the store's dialog gives its scripted answers in turn.
        testsupport::WriteFile(dir / "data" / sdk::SdkSettings::kFileName,
                               R"({"ads": {"fill": "always", "duration_s": 1}, "store": {"purchase": {"script": ["buy", "cancel"]}}})");
    }
    ShopHardCurrencyItem& Tile(GameManager& gm, const std::string& id) {
        for (auto& tile : gm.MiniShopPopup()->_hardCurrencyItems)
            if (tile->ItemId() == id) return *tile;
        // A reference cannot be empty, so an unknown id throws and fails the test with its name.
        throw std::runtime_error("no tile " + id);
    }
    testsupport::TempDir dir;
};

TEST_F(MiniShopRoadTest, ACoinPackBoughtByTapsReachesTheMenuCounterACancelChangesNothingTheAdPackPaysOnceAndTheShopTabOpensTheShop) {
    menutest::OldRoadRun run(dir / "data", dir / "old_config.json", "720x1280", 20261227);
    MainMenuManager* menu = nullptr;
    ASSERT_TRUE(run.StepUntil([&] {
        // Looked up again at each step, since the menu exists only once its scene has loaded.
        menu = run.GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
        GameManager* gm = GameManager::Current();
        return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && gm && gm->MenuReady;
    }, 60 * 30)) << "scene " << run.ActiveScene();
    GameManager& gm = *GameManager::Current();
    // The store becomes ready in its own time, so the first purchase waits for it.
    ASSERT_TRUE(run.StepUntil([&] { return gm.IAPManager()->IsInitialized(); }, 60 * 10));
    CurrencyView& counter = *menu->_hardCurrencyView;
    // Later totals are measured from this balance: 500 after the pack, still 500 after the cancel,
    // and 525 once the advertisement has paid 25.
    const int before = gm.CurrencyManager()->HardCurrency();
    ASSERT_EQ(counter.CurrentValue(), before);

    gm.ShowMiniShopPopup();
    run.Step(60);
    ASSERT_TRUE(Blocks(gm.MiniShopPopup()));

    // Bought: the coins fly in the success view and the menu's counter ends at the old balance and the pack.
    run.Tap(run.ScreenOf(Tile(gm, "kinloom.coins_small")._buyButton));
    ASSERT_TRUE(run.StepUntil([&] { return Blocks(gm.PurchaseSuccessView()); }, 60 * 5));
    EXPECT_GT(gm.PurchaseSuccessView()->CoinFlight().count, 0);
    // The wallet is already credited while the success view is up; the menu's counter is a
    // separate display that catches up later.
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), before + 500);
    run.Step(240);
    run.Tap(run.ScreenOf(gm.PurchaseSuccessView()->_continueButton));
    ASSERT_TRUE(run.StepUntil([&] { return counter.CurrentValue() == before + 500; }, 60 * 5)) << counter.CurrentValue();
    // Lets the success view go before the next tap, which is aimed at a point on the screen and
    // would hit whatever lies on top.
    run.Step(40);

    // Cancelled: the fail view, and no balance changes.
    run.Tap(run.ScreenOf(Tile(gm, "kinloom.coins_small")._buyButton));
    ASSERT_TRUE(run.StepUntil([&] { return Blocks(gm.PurchaseFailView()); }, 60 * 5));
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), before + 500);
    run.Step(40);
    run.Tap(run.ScreenOf(gm.PurchaseFailView()->_button));
    run.Step(40);

    // The advertisement pack: its reward once.
    ASSERT_TRUE(run.StepUntil([&] { return gm.RVAdManager()->IsReady(); }, 60 * 10));
    run.Tap(run.ScreenOf(Tile(gm, "kinloom.coins_free")._buyButton));
    ASSERT_TRUE(run.StepUntil([&] { return Blocks(gm.PurchaseSuccessView()); }, 60 * 10));
    // Long enough for a second payment to show up as more than 525.
    run.Step(300);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), before + 525);
    EXPECT_EQ(counter.CurrentValue(), before + 525) << "the counter follows once the coins have flown";

    // The shop tab opens the configuration-driven shop, and the home tab stays the visible one.
    run.Tap(run.ScreenOf(gm.PurchaseSuccessView()->_continueButton));
    run.Step(40);
    run.Tap(run.ScreenOf(gm.MiniShopPopup()->_closeButton));
    // Offers appear once the shop is closed and would lie over the tab buttons, so they are
    // dismissed before the tap.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 40)) << "the menu's offers, held back while the shop was open";
    MenuNavButton* shopTab = menu->GetNavButton("nav_shop");
    MenuNavButton* homeTab = menu->GetNavButton("nav_home");
    ASSERT_TRUE(shopTab && homeTab);
    ASSERT_TRUE(homeTab->IsActive);
    run.Tap(run.ScreenOf(shopTab->_button));
    run.Step(5);
    EXPECT_TRUE(LiveOpsSystem::Get<RemoteShopService>().remoteShop.IsOpen());
    EXPECT_TRUE(homeTab->IsActive);
    EXPECT_FALSE(shopTab->IsActive);
    run.Quit();
}

}  // namespace
