#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopWindow.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WaitForText.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

constexpr uint64_t kSeed = 20261229;

using Pixel = testsupport::WindowPoint;
using testsupport::InWindow;

// A player past the first level; the store's answer waits at most five seconds.
void SeedPlayer(const std::filesystem::path& data) {
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":2,"PrefKey_CurrencyVersion":7})");
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 2}, "store": {"reply_bound_s": 5}})");
}

struct Points {
    Pixel nav, bag, successContinue, failOk;
    int coins = 0;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// Where the shop tab's button, the Bag of Coins' buy button and the result views' buttons are, from a headless
// run of the same start.
void ComputePoints(const std::filesystem::path& data, const std::filesystem::path& config, Points& points) {
    SeedPlayer(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    auto menuOf = [&] { return twin.GetEngine().GetWorld().FindFirstObjectOfType<kinloom::MainMenuManager>(true); };
    ASSERT_TRUE(twin.StepUntil([&] { auto* m = menuOf(); return m && m->IsStartUpDone(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 90, &points.arrivalOffers));
    kinloom::GameManager& root = *kinloom::GameManager::Current();
    points.coins = root.CurrencyManager()->HardCurrency();
    auto* navButton = menuOf()->GetNavButton("nav_shop");
    ASSERT_TRUE(navButton && navButton->GetSceneObject().IsActiveInHierarchy());
    points.nav = InWindow(twin.ScreenOf(navButton->_button));
    twin.Tap(twin.ScreenOf(navButton->_button));
    twin.Step(90);
    kinloom::RemoteShop& shop = kinloom::LiveOpsSystem::Get<kinloom::RemoteShopService>().remoteShop;
    ASSERT_TRUE(shop.IsOpen());
    engine::SceneObject* buy = nullptr;
    for (int s = 0; s < 4 && !buy; ++s)
        for (int i = 0; i < 10 && !buy; ++i) {
            const std::string path = "Section" + std::to_string(s) + "/Slot" + std::to_string(i);
            engine::SceneObject* name = engine::ui::FindInView(shop.Window()->GetSceneObject(), path + "/Name");
            if (name && name->GetComponent<engine::ui::Text>()->GetText() == "Bag of Coins")
                buy = engine::ui::FindInView(shop.Window()->GetSceneObject(), path + "/Button");
        }
    ASSERT_NE(buy, nullptr) << "the Bag of Coins in the shop";
    points.bag = InWindow(twin.ScreenOf(*buy->GetRectTransform()));
    ASSERT_TRUE(points.bag.x > 0 && points.bag.y > 0 && points.bag.y < testsupport::kWindowHeight) << points.bag.x << "," << points.bag.y;
    kinloom::PurchaseSuccessView* success = root.PurchaseSuccessView();
    success->AnimateShow(0, 0, {});
    twin.Step(120);
    points.successContinue = InWindow(twin.ScreenOf(success->_continueButton));
    success->ImmediateHide();
    kinloom::PurchaseFailView* fail = root.PurchaseFailView();
    fail->AnimateShow();
    twin.Step(60);
    points.failOk = InWindow(twin.ScreenOf(fail->_button));
    fail->ImmediateHide();
}

// The old generation's configuration with the Bag of Coins at the head of the shop's first page, so its button
// is in view without scrolling.
std::filesystem::path BagFirst(const std::filesystem::path& oldConfig, const std::filesystem::path& dir) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(oldConfig));
    auto& pages = doc["models"]["MyShopSection"];
    for (auto& page : pages) {
        auto& slots = page["Slots"];
        for (auto it = slots.begin(); it != slots.end();) it = *it == "slot_coins_medium" ? slots.erase(it) : it + 1;
    }
    if (!pages.empty()) pages[0]["Slots"].insert(pages[0]["Slots"].begin(), "slot_coins_medium");
    const auto config = dir / "old_bag_first.json";
    testsupport::WriteFile(config, doc.dump());
    return config;
}

using OldShopBoundWindowTest = testsupport::WindowTest;

// The old menu's shop tab in a real window: the Bag of Coins bought through the store's sheet; a purchase the
// store never answers fails after the bound with the fail view; the same bag bought again pays once more.
TEST_F(OldShopBoundWindowTest, BuyCoinsWaitOutANoReplyAndBuyAgain) {
    const auto config = BagFirst(OldConfig(), dir / "");
    Points points;
    ComputePoints(dir / "twin", config, points);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("OldShopBoundWindowTest_shots");
    auto shot = [&](const char* name) { Shot(shots, name, 300); };
    auto click = [&](Pixel p) { ASSERT_TRUE(session.Click(p.x, p.y)); };
    auto count = [&](const std::string& what) { return testsupport::CountInFile(log, what); };
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 3s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, points.arrivalOffers)) << testsupport::ReadFile(log);
    click(points.nav);
    std::this_thread::sleep_for(3s);
    shot("01_shop.png");

    // The bag bought through the sheet: the `nth` purchase, its success view pictured, then continued.
    auto buyBag = [&](int nth, const char* picture) {
        click(points.bag);
        std::this_thread::sleep_for(2s);
        click(testsupport::StoreSheetBuy());
        ASSERT_TRUE(testsupport::WaitForLine(log, "Bought kinloom.coins_medium", 20s, nth)) << testsupport::ReadFile(log);
        // The coins fly, then the continue button grows in.
        std::this_thread::sleep_for(5s);
        shot(picture);
        click(points.successContinue);
        std::this_thread::sleep_for(2s);
    };
    buyBag(1, "02_success_1200.png");

    // No answer: the sheet is left alone past the bound; the fail view is under it.
    click(points.bag);
    ASSERT_TRUE(testsupport::WaitForLine(log, "did not answer the purchase of kinloom.coins_medium", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(1s);
    click(testsupport::StoreSheetCancel());
    ASSERT_TRUE(testsupport::WaitForLine(log, "which is not the purchase under way, is ignored", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("03_fail_view_after_the_bound.png");
    click(points.failOk);
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(count("Bought kinloom.coins_medium"), 1);

    buyBag(2, "04_bought_again_success.png");
    EXPECT_EQ(count("refused: another purchase is under way"), 0);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", -1), points.coins + 2 * 1200) << "two bags, each paid once";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
