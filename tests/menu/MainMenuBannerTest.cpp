/*
 * Runs the menu's banner handler inside a started game core and checks two outcomes: whether the
 * banner shows, and how the handler's rectangles change height and position to make room for it.
 * Open() installs a banner of known height, starts the core, loads the menu scene and stores the
 * menu pointer that SafeArea() and Band() dereference, so it has to run before them. The tests
 * then raise tab events, open the shop, flip the gates or hide the banner, and step frames before
 * reading the layout, because the areas move over time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/EconomyDataService.h"
#include "game/GameShopManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "menu/MainMenuBannerHandler.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "platform/BannerAdManager.h"
#include "sdk/ads/AdMediation.h"
#include "support/FileText.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// A banner of a known height that shows whenever it is asked to.
class TallBanner : public BannerAdManager {
public:
    // A fixed height turns the expected layout into plain numbers: the safe area's size delta goes
    // to -150 and the band grows from 110 to 260.
    float GetBannerCanvasHeight() const override { return 150; }
};

// The game core with a 150-high banner allowed in the menus from level 2, at level 3, and the old menu open.
class MainMenuBannerTest : public RootTest {
protected:
    // `placements`: the remote banner placements, name -> switch (none: the list is left out).
    MainMenuBannerHandler& Open(const std::vector<std::pair<std::string, bool>>& placements = {}, int level = 3) {
        if (!placements.empty()) WritePlacements(placements);
        auto& gm = Root();
        auto banner = std::make_unique<TallBanner>();
        banner->SetIsEnabledOnMenu(true);
        banner->_startLevelNumber = 2;
        // The core takes ownership here, before Started(), so the start-up already works with this
        // banner.
        gm._bannerAdManager = std::move(banner);
        Started();
        // The remote value read at start would switch the menu banner off again.
        gm.BannerAdManager()->SetIsEnabledOnMenu(true);
        gm.ProgressManager()->SetLevelNumber(level, false);
        engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
        // EXPECT rather than ASSERT, because a gtest ASSERT can only return from a void function
        // and this one returns a reference.
        EXPECT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        return *menu->_bannerHandler;
    }
    // Edits a copy of the shipped configuration. Each placement becomes a StringBool entry, and
    // the General list names it by id: {"Shop", false} adds an entry with id "banner_Shop", Name
    // "Shop", Value false, and puts "banner_Shop" in the list.
    void WritePlacements(const std::vector<std::pair<std::string, bool>>& placements) {
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        auto& models = doc["models"];
        // Assigning a new array drops whatever list the shipped file has; `list` refers to the
        // array inside `doc`, so the pushes below end up in the dumped text.
        auto& list = models["General"][0]["BannerAdPlacements"] = engine::Json::array();
        for (const auto& [name, on] : placements) {
            models["StringBool"].push_back({{"id", "banner_" + name}, {"Name", name}, {"Value", on}});
            list.push_back("banner_" + name);
        }
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
    BannerAdManager& Banner() { return *Root().BannerAdManager(); }
    engine::RectTransform& SafeArea() { return *menu->_bannerHandler->_safeAreaRects.at(0); }
    engine::RectTransform& Band() { return *menu->_bannerHandler->_heightRects.at(0); }
    // Not owned: the object belongs to the world, so the pointer is null before Open() and must
    // not be used once the menu object has been destroyed.
    MainMenuManager* menu = nullptr;
};

// The cases share one menu and run in order, each starting from what the row before left. Closing
// the shop can only bring back Skins because the skins row came earlier.
TEST_F(MainMenuBannerTest, TheBannerFollowsTheTabAndTheShopAlwaysShowingAsMenu) {
    // Home and DailyChallenge switched off, so each step shows which placement it applied.
    auto& handler = Open({{"Home", false}, {"Skins", true}, {"Story", true}, {"DailyChallenge", false}, {"Shop", false}});
    auto& gm = Root();
    auto& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
    // Raises the core's tab event directly instead of pressing a button, so only the listeners of
    // that event react and the menu's own tab stays as it was.
    auto tab = [&](const char* name) { return [&gm, name] { gm.NavMenuStateChanged.Invoke(name, true); }; };
    struct Case {
        const char* what;
        std::function<void()> act;
        bool shown;
        std::string last;
    };
    // The first two rows both expect an empty last name, so the shown flag tells them apart: Home
    // is switched off, while the empty name is not in the list and is therefore allowed.
    const std::vector<Case> cases{
        {"the menu's start applies Home", [] {}, false, ""},
        {"the shop closed before any tab change applies the empty placement", [&] { shop.OpenShop("main_shop", "test"); shop.CloseShop(); }, true, ""},
        {"skins", tab("nav_skin"), true, "Skins"},
        {"the shop opened on the skins tab", [&] { shop.OpenShop("main_shop", "test"); }, false, "Skins"},
        {"the shop closed again applies Skins", [&] { shop.CloseShop(); }, true, "Skins"},
        {"story", tab("nav_story"), true, "Story"},
        {"daily challenge", tab("nav_daily_challenge"), false, "DailyChallenge"},
        {"the challenge tab's empty placement is allowed", tab("nav_challenge"), true, ""},
        {"the shop tab changes nothing", tab("nav_shop"), true, ""},
        {"a tab turning off changes nothing", [&] { gm.NavMenuStateChanged.Invoke("nav_home", false); }, true, ""},
        {"home", tab("nav_home"), false, "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        Step(2);
        EXPECT_EQ(Banner().IsShow(), c.shown);
        // An open shop hides the banner but leaves this name alone, which is how the close knows
        // which placement to apply again.
        EXPECT_EQ(handler.LastBannerMenu(), c.last);
        if (c.shown) {
            EXPECT_EQ(Banner().CurrentPlacement(), "menu");
        }
    }
}

// Each row writes all three gates before asking for the banner, so no gate carries over from the
// row before. The last row uses level 2, equal to the start level, to show that the limit is
// inclusive.
TEST_F(MainMenuBannerTest, TheGatesKeepTheBannerAndTheAreasDown) {
    auto& handler = Open();
    auto& gm = Root();
    struct Case {
        const char* what;
        int level;
        bool noAds, menuBanner, shown;
    };
    const std::vector<Case> cases{
        {"allowed", 3, false, true, true},
        {"below the banner start level", 1, false, true, false},
        {"the permanent no-ads", 3, true, true, false},
        {"the menu banner switched off", 3, false, false, false},
        {"allowed again", 2, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm.ProgressManager()->SetLevelNumber(c.level, false);
        gm.ShopManager()->SetNoAds(c.noAds, false);
        Banner().SetIsEnabledOnMenu(c.menuBanner);
        handler.SetBannerAd(true, "Home");
        // Twenty frames are about a third of a second, longer than the twelve that the areas need
        // to settle.
        Step(20);
        EXPECT_EQ(Banner().IsShow(), c.shown);
        EXPECT_FLOAT_EQ(SafeArea().GetSizeDelta().y, c.shown ? -150.f : 0.f);
        EXPECT_FLOAT_EQ(Band().GetSizeDelta().y, c.shown ? 260.f : 110.f);
    }
}

TEST_F(MainMenuBannerTest, TheAreasLiftByTheBannerHeightOverTheirTime) {
    auto& handler = Open();
    ASSERT_TRUE(Banner().IsShow());
    // Halfway through the move the band must be strictly between its two resting heights, which a
    // jump straight to 260 would fail.
    Step(6);  // 0.1 s
    EXPECT_GT(Band().GetSizeDelta().y, 110.f);
    EXPECT_LT(Band().GetSizeDelta().y, 260.f);
    Step(6);
    EXPECT_FLOAT_EQ(Band().GetSizeDelta().y, 260.f) << "_defHeight 110 + 150";
    EXPECT_FLOAT_EQ(Band().GetSizeDelta().x, 0.f) << "width kept";
    EXPECT_FLOAT_EQ(SafeArea().GetSizeDelta().y, -150.f);
    // Half the banner height. With a centred pivot, losing 150 pulls each edge in by 75, and
    // rising 75 puts the top edge back where it was, so only the bottom edge moves, by 150.
    EXPECT_FLOAT_EQ(SafeArea().GetAnchoredPosition().y, 75.f);
    EXPECT_FLOAT_EQ(SafeArea().GetAnchoredPosition().x, 0.f);

    // Buying the permanent no-ads hides the banner at once; the areas follow its show-changed report.
    Root().ShopManager()->SetNoAds(true, false);
    EXPECT_FALSE(Banner().IsShow());
    Step(12);
    EXPECT_FLOAT_EQ(Band().GetSizeDelta().y, 110.f);
    EXPECT_FLOAT_EQ(SafeArea().GetSizeDelta().y, 0.f);
    EXPECT_FLOAT_EQ(SafeArea().GetAnchoredPosition().y, 0.f);
    (void)handler;
}

TEST_F(MainMenuBannerTest, AreasAddedAtRunTimeJoinOnceAndRemovedOnesStayPut) {
    auto& handler = Open();
    // Waits out the lift that the opening began, so the new area joins while the banner is up and
    // at rest.
    Step(12);
    auto& area = engine::SceneObject::CreateUI("EventTownArea", &menu->GetSceneObject());
    auto& rect = *area.GetRectTransform();
    // Stretched anchors make the size delta an offset from the parent's size, so -150 below means
    // 150 shorter than the menu.
    rect.SetAnchors({0, 0}, {1, 1});
    handler.AddSafeAreaRect(&rect);
    handler.AddSafeAreaRect(&rect);
    EXPECT_EQ(handler._safeAreaRects.size(), 2u) << "the scene's area and the new one, once";
    Step(12);
    EXPECT_FLOAT_EQ(rect.GetSizeDelta().y, -150.f) << "moves to the shown banner at once";

    handler.RemoveSafeAreaRects(std::vector<engine::Ref<engine::RectTransform>>{&rect});
    EXPECT_EQ(handler._safeAreaRects.size(), 1u);
    // Hiding sends the remaining area back to 0, which proves the handler still reacts and the
    // removed area was really left out.
    Banner().Hide();
    Step(12);
    EXPECT_FLOAT_EQ(rect.GetSizeDelta().y, -150.f) << "a removed area keeps its layout";
    EXPECT_FLOAT_EQ(SafeArea().GetSizeDelta().y, 0.f);
}

TEST_F(MainMenuBannerTest, OnceTheMenuIsGoneNoReportReachesTheHandler) {
    Open();
    engine::Destroy(menu->GetSceneObject());
    // Gives the destruction frames to complete. From here on SafeArea() and Band() must not be
    // called, as they go through the destroyed menu.
    Step(2);
    ASSERT_FALSE(GetEngine().GetWorld().FindFirstObjectOfType<MainMenuBannerHandler>(true));
    EXPECT_TRUE(Banner().IsShowChangedCallback.Empty());
    // These three calls raise the reports a living handler reacts to: banner hidden, no-ads
    // bought, tab changed. There is nothing to compare afterwards; the test passes if they run
    // without reaching a dead object.
    Banner().Hide();
    Root().ShopManager()->SetNoAds(true, false);
    Root().NavMenuStateChanged.Invoke("nav_story", true);
    Step(2);
}

TEST_F(MainMenuBannerTest, AMalformedRemotePlacementListIsLoggedAndReadAsAbsent) {
    struct Case {
        const char* what;
        engine::Json placements;
    };
    const std::vector<Case> cases{
        {"not a list", "Shop"},
        {"an entry of the wrong type", engine::Json::array({5})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Capturing begins before the core starts, so that messages logged while the configuration
        // is read are counted.
        engine::LogCapture log;
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        // A switched-off Shop entry is present, but neither malformed list refers to it by its id,
        // so Shop must still be answered as allowed.
        doc["models"]["StringBool"].push_back({{"id", "shop_off"}, {"Name", "Shop"}, {"Value", false}});
        doc["models"]["General"][0]["BannerAdPlacements"] = c.placements;
        StartWith(doc.dump());
        EXPECT_TRUE(EconomyDataService::IsBannerAdPlacement("Shop"));
        EXPECT_GT(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    }
}

// The shipped banner manager over the ads stand-in's strip, which fills at once.
TEST_F(MainMenuBannerTest, TheHomeTabOffScreenWithTheBannerStripAndItsLiftedAreas) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Behave("ads", {{"fill", "always"}});
    auto& gm = Started();
    gm.BannerAdManager()->SetIsEnabledOnMenu(true);
    gm.ProgressManager()->SetLevelNumber(3, false);
    engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
    // The search can come back null, so the pointer is assigned and tested before the start-up
    // flag is read through it.
    ASSERT_TRUE(StepUntil([&] { return (menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true)) && menu->IsStartUpDone(); }, 60));
    ASSERT_TRUE(StepUntil([&] { return sdk::ads::AdMediation::Current().IsBannerShown(); }, 600)) << "the strip shows once loaded";
    Step(30);
    const float h = gm.BannerAdManager()->GetBannerCanvasHeight();
    // Without this check a height of 0 would let the next comparison pass with no lift at all.
    EXPECT_GT(h, 0.f);
    EXPECT_FLOAT_EQ(SafeArea().GetSizeDelta().y, -h);
    testsupport::ExpectShot(GetEngine(), dir, "old_main_menu_home_banner.png");
}

}  // namespace
