#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/MenuPopup.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopButtons.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261231;

using testsupport::InWindow;
using testsupport::WaitForLine;
using testsupport::InView;
using testsupport::WindowPoint;

// An old-generation player past level 1, so the run starts at the main menu.
void SeedPlayer(const std::filesystem::path& data) {
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":2,"PrefKey_CurrencyVersion":7})");
}

// The old generation's configuration with the gifts page first and no offers above it, so the free gift is in
// view at the top of the shop.
std::filesystem::path WriteShopConfig(const std::filesystem::path& old, const std::filesystem::path& dir) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(old));
    auto& m = doc["models"];
    for (auto& offer : m["OfferTLO"]) offer.erase("ShopSlotUI");
    for (auto& offer : m["OfferCO"]) offer.erase("ShopSlotUI");
    auto& pages = m["MyShopSection"];
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]["id"] == "page_gifts" && i > 0) {
            engine::Json gifts = pages[i];
            pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(i));
            pages.insert(pages.begin(), gifts);
            break;
        }
    const auto config = dir / "old_menu_shop_config.json";
    testsupport::WriteFile(config, doc.dump());
    return config;
}

template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

MenuNavButton* ShopTab(menutest::OldRoadRun& run) {
    auto* menu = Find<MainMenuManager>(run);
    if (!menu) return nullptr;
    for (auto& nav : menu->_navButtons)
        if (nav && nav->_navName == "nav_shop") return nav.Get();
    return nullptr;
}

struct Road {
    std::vector<WindowPoint> popupCloses;
    WindowPoint shopTab, freeGift, shopClose;
    int coinsBefore = 0, coinsAfter = 0;
};

// Where the presses land, from a headless run of the same player, configuration, seed and size; on the way,
// the shop tab's marker follows the flagged free gift.
void ComputeRoad(const std::filesystem::path& data, const std::filesystem::path& config, Road& road) {
    SeedPlayer(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([&] { auto* m = Find<MainMenuManager>(twin); return m && m->IsStartUpDone(); }, 60 * 30));
    testsupport::CloseHomeQueue(twin, road.popupCloses);
    MenuNavButton* tab = ShopTab(twin);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->GetSceneObject().GetComponent<ShopNotificationIcon>(), nullptr) << "the shop tab carries the marker";
    EXPECT_TRUE(tab->NotifActive()) << "the free gift can be taken now";
    road.shopTab = InWindow(twin.ScreenOf(*tab->GetSceneObject().GetRectTransform()));

    RemoteShop& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
    twin.Tap(twin.ScreenOf(*tab->GetSceneObject().GetRectTransform()));
    twin.Step(90);
    ASSERT_TRUE(shop.IsOpen()) << "the old menu's shop tab opens the shop";
    road.shopClose = InWindow(twin.ScreenOf(shop.Window()->_closeButton));
    engine::SceneObject* name = engine::ui::FindInView(shop.Window()->GetSceneObject(), "Section0/Slot0/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetComponent<engine::ui::Text>()->GetText(), "Free Gift");
    engine::SceneObject* buy = engine::ui::FindInView(shop.Window()->GetSceneObject(), "Section0/Slot0/Button");
    ASSERT_NE(buy, nullptr);
    road.freeGift = InWindow(twin.ScreenOf(*buy->GetRectTransform()));
    EXPECT_TRUE(InView(road.freeGift)) << road.freeGift.x << "," << road.freeGift.y;

    // Taken, the gift pays 50 coins and goes on its cooldown, and the marker is gone once the shop closed.
    GameCurrencyManager& coins = *GameManager::Instance()->CurrencyManager();
    road.coinsBefore = coins.HardCurrency();
    twin.Tap(twin.ScreenOf(*buy->GetRectTransform()));
    twin.Step(60);
    road.coinsAfter = coins.HardCurrency();
    EXPECT_EQ(road.coinsAfter, road.coinsBefore + 50);
    shop.CloseShop();
    twin.Step();
    EXPECT_FALSE(tab->NotifActive()) << "no flagged slot can be taken after the claim";
}

using OldMenuShopWindowTest = testsupport::WindowTest;

// In a real window: the old menu's shop tab wears the marker for the free gift, opens the shop, the gift is
// claimed by a click and pays its coins, and the marker is gone after closing.
TEST_F(OldMenuShopWindowTest, TheShopTabOpensTheShopAndTheFreeGiftPays) {
    const auto config = WriteShopConfig(OldConfig(), dir / "");
    Road road;
    ComputeRoad(dir / "twin", config, road);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("OldMenuShopWindowTest_shots");
    auto shot = [&](const char* name) { Shot(shots, name, 300); };
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };

    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    for (auto p : road.popupCloses) {
        click(p);
        std::this_thread::sleep_for(2s);
    }
    shot("01_menu_shop_tab_marker.png");

    click(road.shopTab);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Enter main_shop from menu", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    shot("02_shop_gifts_first.png");

    const std::string paid = "[Currency] Set Coins " + std::to_string(road.coinsAfter);
    click(road.freeGift);
    ASSERT_TRUE(WaitForLine(log, paid, 20s)) << road.coinsBefore << " held, 50 given";
    std::this_thread::sleep_for(2s);
    shot("03_free_gift_claimed_cooldown.png");
    click(road.freeGift);
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(testsupport::CountInFile(log, paid), 1) << "on its cooldown the gift takes no press";

    click(road.shopClose);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Closed main_shop", 20s));
    std::this_thread::sleep_for(2s);
    shot("04_menu_marker_gone.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
