/*
 * Runs the shop tab's life against the started root: initialising it, activating it and leaving
 * it. The tab reports through two callbacks, while opening the shop is seen only by its log line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "features/stories_skins_shop/MenuShopManager.h"
#include "game/GameManager.h"
#include "game/manager/RootFixture.h"

using namespace kinloom;

namespace {

class MenuShopTabTest : public RootTest {};

TEST_F(MenuShopTabTest, ActivatingOpensTheMainShopAtMenuAndADeactivationOnlyTells) {
    auto& gm = Started();
    auto& tab = Create("ShopTab").AddComponent<MenuShopManager>();
    int initialised = 0, focused = 0;
    std::vector<bool> active;
    tab.MenuNavManagerInitializedCallback.Add(tab, [&] { ++initialised; });
    tab.MenuActiveChangedCallback.Add(tab, [&](bool a) { active.push_back(a); });
    gm.FocusCoins.Add(gm, [&] { ++focused; });

    EXPECT_FALSE(tab.IsMenuNavManagerInitialized());
    tab.Initialize();
    EXPECT_TRUE(tab.IsMenuNavManagerInitialized());
    EXPECT_EQ(initialised, 1);

    engine::LogCapture log;
    tab.HandleMenuActiveChanged(true);
    EXPECT_TRUE(log.Contains("[Shop] Enter main_shop from menu"));
    EXPECT_EQ(focused, 0) << "no no-coin focus";
    EXPECT_EQ(active, std::vector<bool>{true});

    // A second capture starts after the activation, so an earlier shop entry cannot count against
    // the deactivation. The focus request stays at zero when entering from the menu.
    engine::LogCapture quiet;
    tab.HandleMenuActiveChanged(false);
    EXPECT_FALSE(quiet.Contains("Enter main_shop"));
    EXPECT_EQ(active, (std::vector<bool>{true, false}));
}

}  // namespace
