/*
 * Drives the skins tab of the main menu by pressing its buttons and checks the tiles, the coins,
 * the ownership, the skin in use and the saved record. Menu prepares the ads, the root, the coins
 * and the menu scene in a fixed order and fills the pointers that Nav and Tile read, so it has to
 * run before them. Opening the tab with Nav is what first builds the tiles. A changed catalogue
 * must therefore be set before that opening, and a changed configuration file must be written
 * before a Restart and a new call of Menu.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/render/Canvas.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/MenuSkinManager.h"
#include "features/stories_skins_shop/MenuTabView.h"
#include "features/stories_skins_shop/SkinItem.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/InfoPopup.h"
#include "game/GameCurrencyManager.h"
#include "game/GameSkinManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/BaseOfferBannerHolder.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuNavButton.h"
#include "platform/RVAdManager.h"
#include "sdk/ads/AdMediation.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

// Light pulses that ask the test what the screen shows at that moment.
class ProbeHaptics : public BaseHapticManager {
public:
    // Called in the middle of the press that caused the pulse, so it sees the screen at that
    // instant and not after the next step. It may be empty; the pulse then does nothing.
    std::function<void()> onLight;

protected:
    void DoHapticLight() override {
        if (onLight) onLight();
    }
};

// The old main menu on a skins-tab progression (the shipped catalogue: frames default, gold and silver for
// coins, star for a video, the secret xmas23), with coins enough and the skins tab not yet opened.
class MenuSkinTabTest : public RootTest {
protected:
    // The order matters: the ad script and the probe are in place before Started, and progression
    // and coins are set before the scene loads, so the menu starts on them. After a Restart it has
    // to be called again, because the pointers it stores belong to the scene it loaded.
    MenuSkinManager& Menu(const std::string& fill = "none", std::vector<std::string> show = {}, int coins = 5000) {
        engine::Json ads{{"fill", fill}, {"duration_s", 0}};
        if (!show.empty()) ads["show"] = {{"script", show}};
        Behave("ads", ads);
        auto& gm = Root();
        haptics = &gm.GetSceneObject().AddComponent<ProbeHaptics>();
        // The default handler counts pulses. A test that sets its own handler ends that count.
        haptics->onLight = [this] { ++pulses; };
        gm._hapticManager = haptics;
        Started();
        gm.ProgressManager()->SetProgressionMode(ProgressionMode::BlendHard);
        gm.CurrencyManager()->SetHardCurrency(coins, false);
        if (fill == "always") {
            // EXPECT and not ASSERT, since ASSERT macros need a function returning void. After a
            // timeout the failure is recorded and the test goes on.
            EXPECT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }));
        }
        engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
        EXPECT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        tab = GetEngine().GetWorld().FindFirstObjectOfType<MenuSkinManager>(true);
        return *tab;
    }
    void Nav(const std::string& name) {
        menu->GetNavButton(name)->_button->Press();
        Step(2);
    }
    GameSkinManager& Skins() { return *Root().SkinManager(); }
    SkinPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>(); }
    // Needs the tab pointer from Menu. An id without a tile throws, so the test ends with the id
    // in its message.
    SkinItem& Tile(SkinType type, const std::string& id) {
        SkinItem* item = tab->FindItem(type, id);
        if (!item) throw std::runtime_error("no tile " + id);
        return *item;
    }
    // This overload takes a scene object, the template below a component on one. Both give false
    // for null and read only the object's own flag.
    static bool Shows(const engine::Ref<engine::SceneObject>& o) { return o && o->IsActiveSelf(); }
    template <class T>
    static bool Shows(const engine::Ref<T>& c) { return c && c->GetSceneObject().IsActiveSelf(); }
    std::vector<std::string> Ids(SkinType type) {
        std::vector<std::string> ids;
        for (auto& item : tab->SkinItems(type)) ids.push_back(item->SkinId());
        return ids;
    }
    // Lists the ids in the order in which the repo yields them, so a comparison with Ids checks
    // the order of the tiles as well as their presence.
    std::vector<std::string> CatalogueIds(SkinType type) {
        std::vector<std::string> ids;
        Skins().GetSkinRepo().ForEach(type, [&](const BaseSkin& s) { ids.push_back(s.Id()); });
        return ids;
    }
    // Buy, use and in-use mark as shown.
    std::vector<bool> Buttons(SkinItem& item) { return {Shows(item._buyButton), Shows(item._useButton), Shows(item._usedGO)}; }

    MainMenuManager* menu = nullptr;
    MenuSkinManager* tab = nullptr;
    ProbeHaptics* haptics = nullptr;
    int pulses = 0;
};

TEST_F(MenuSkinTabTest, TheFirstOpeningBuildsTheTilesAndEveryOpeningShowsTheFrames) {
    auto& skins = Menu();
    std::vector<bool> journal;
    skins.MenuActiveChangedCallback.Add(skins, [&](bool on) { journal.push_back(on); });
    EXPECT_TRUE(skins.IsMenuNavManagerInitialized());
    EXPECT_FALSE(skins.IsItemsInitialized());
    for (SkinType type : {SkinType::Frame, SkinType::Background, SkinType::Panel}) EXPECT_TRUE(skins.SkinItems(type).empty());

    Nav("nav_skin");
    for (SkinType type : {SkinType::Frame, SkinType::Background, SkinType::Panel}) EXPECT_EQ(Ids(type), CatalogueIds(type));
    EXPECT_TRUE(skins._frameTabView->IsTabActive());
    EXPECT_TRUE(skins.Container(SkinType::Frame)->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(skins.Container(SkinType::Panel)->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(skins.offerArea->Area()->IsActiveSelf()) << "the shipped configuration has no skin banners";

    // The tab's own handler runs before the button feedback: the pulse already sees the panels.
    bool panelsAtPulse = false;
    // Replaces the counting handler, so pulses stands still for the rest of this test.
    haptics->onLight = [&] { panelsAtPulse = skins._panelTabView->IsTabActive(); };
    skins._panelTabView->_button->Press();
    Step(1);
    EXPECT_TRUE(panelsAtPulse);
    EXPECT_FALSE(skins._frameTabView->IsTabActive());
    EXPECT_TRUE(skins.Container(SkinType::Panel)->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(skins.Container(SkinType::Frame)->GetSceneObject().IsActiveSelf());

    SkinItem* first = skins.SkinItems(SkinType::Frame).front().Get();
    Nav("nav_home");
    Nav("nav_skin");
    EXPECT_TRUE(skins._frameTabView->IsTabActive()) << "left on panels, opened again on frames";
    EXPECT_FALSE(skins._panelTabView->IsTabActive());
    EXPECT_EQ(skins.SkinItems(SkinType::Frame).front().Get(), first) << "refreshed, not rebuilt";
    EXPECT_EQ(Ids(SkinType::Frame), CatalogueIds(SkinType::Frame));
    // The size check keeps end() - 3 within the vector. Only the last three notices are compared:
    // opened, left for home, opened again.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(std::vector<bool>(journal.end() - 3, journal.end()), (std::vector<bool>{true, false, true}));
}

TEST_F(MenuSkinTabTest, EachTileShowsItsPictureItsPriceAndItsState) {
    Menu();
    Nav("nav_skin");
    struct Case {
        const char* id;
        // Price and ad are never both true in the table. Both are false for the default skin,
        // which is in use, and for the secret one, which is not sold.
        bool shown, price, ad, particle;
        const char* banner;  // empty: no ribbon
        std::vector<bool> buttons;
    };
    const Case cases[] = {
        {"frame_default", true, false, false, false, "", {false, false, true}},
        {"frame_gold", true, true, false, false, "", {true, false, false}},
        {"frame_silver", true, true, false, false, "NEW", {true, false, false}},
        {"frame_star", true, false, true, true, "", {true, false, false}},
        // Never sold: no buy button even once listed.
        {"frame_xmas23", false, false, false, true, "LIMITED", {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SkinItem& tile = Tile(SkinType::Frame, c.id);
        const BaseSkin* skin = Skins().GetSkinFrame(c.id);
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(tile.GetSceneObject().IsActiveSelf(), c.shown);
        EXPECT_EQ(tile._itemImage->GetSprite(), skin->ShopSprite());
        EXPECT_EQ(tile._backgroundImage->GetSprite(), skin->ShopBackground());
        EXPECT_EQ(Shows(tile._buyPriceGroupGO), c.price);
        EXPECT_EQ(Shows(tile._buyAdGroupGO), c.ad);
        if (c.price) {
            // In the payment pair, first is the kind and second the amount. The text is compared
            // only where a price is shown.
            EXPECT_EQ(tile._buyPriceText->GetText(), std::to_string(Skins().GetSkinPayment(SkinType::Frame, c.id).second));
        }
        EXPECT_EQ(Shows(tile._starParticleGO), c.particle);
        EXPECT_EQ(Shows(tile._bannerGO), *c.banner != 0);
        if (*c.banner) {
            EXPECT_EQ(tile._bannerText->GetText(), c.banner);
        }
        EXPECT_EQ(Buttons(tile), c.buttons);
    }

    // A granted secret skin waits for the next refresh of its list; owning a shown skin refreshes it at once.
    Skins().OwnSkin("frame_xmas23", true, true);
    // The third argument asks for the owned callback, which refreshes the shown gold tile at once.
    // A later test passes false there, and its tile stays as it was.
    Skins().OwnSkin("frame_gold", true, true);
    EXPECT_FALSE(Tile(SkinType::Frame, "frame_xmas23").GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Buttons(Tile(SkinType::Frame, "frame_gold")), (std::vector<bool>{false, true, false}));
    // The frames tab is already open; pressing it again refreshes its list, and that brings up the
    // secret tile.
    tab->_frameTabView->_button->Press();
    Step(1);
    EXPECT_TRUE(Tile(SkinType::Frame, "frame_xmas23").GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Buttons(Tile(SkinType::Frame, "frame_xmas23")), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(Shows(Tile(SkinType::Frame, "frame_xmas23")._bannerGO)) << "a secret skin keeps its LIMITED ribbon";
}

TEST_F(MenuSkinTabTest, ACoinSkinIsPaidOwnedPutInUseSavedAndPopsIn) {
    auto& gm = Root();
    Menu("none", {}, 5000);
    Nav("nav_skin");
    const auto price = Skins().GetSkinPayment(SkinType::Frame, "frame_silver");
    ASSERT_EQ(price.first, PaymentType::HardCurrency);
    // Opening the tab may have pulsed already; from here on the count belongs to the purchase.
    pulses = 0;
    Tile(SkinType::Frame, "frame_silver")._buyButton->Press();
    // No step follows the press: payment, ownership, use and saving must all be done when Press
    // returns.
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 5000 - price.second);
    EXPECT_TRUE(Skins().IsSkinOwned(SkinType::Frame, "frame_silver"));
    EXPECT_EQ(Record().UsedSkinFrameId(), "frame_silver");
    const std::string saved = testsupport::ReadFile(PersonalDataManager::Instance().PathOf(Record()));
    EXPECT_NE(saved.find("frame_silver"), std::string::npos) << saved;
    EXPECT_EQ(Buttons(Tile(SkinType::Frame, "frame_silver")), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Buttons(Tile(SkinType::Frame, "frame_default")), (std::vector<bool>{false, true, false}));
    // The text after << is printed only on failure. The rule checked is that the NEW ribbon is
    // gone once the skin is bought, whereas the LIMITED ribbon of a secret skin stays.
    EXPECT_FALSE(Tile(SkinType::Frame, "frame_silver")._bannerGO->IsActiveSelf()) << "its NEW ribbon stays after the purchase";
    EXPECT_EQ(pulses, 1);
    auto& scale = Tile(SkinType::Frame, "frame_silver").GetTransform();
    EXPECT_FLOAT_EQ(scale.GetLocalScale().x, 0.7f);
    Step(6);
    // If a step is 1/60 s, 6 steps are a third of the 0.3 s. An even ramp from 0.7 to 1 would then
    // stand at 0.7 + 0.3 / 3 = 0.8, so the bound asks for a curve that runs ahead of it.
    EXPECT_GT(scale.GetLocalScale().x, 0.8f) << "out-back overshoots early";
    Step(18);
    EXPECT_FLOAT_EQ(scale.GetLocalScale().x, 1) << "done after 0.3 s";

    // Using the old one again: saved, refreshed, popped in the same way.
    Tile(SkinType::Frame, "frame_default")._useButton->Press();
    EXPECT_EQ(Record().UsedSkinFrameId(), "frame_default");
    EXPECT_EQ(Buttons(Tile(SkinType::Frame, "frame_silver")), (std::vector<bool>{false, true, false}));
    EXPECT_FLOAT_EQ(Tile(SkinType::Frame, "frame_default").GetTransform().GetLocalScale().x, 0.7f);
    EXPECT_EQ(pulses, 2);
}

TEST_F(MenuSkinTabTest, TooFewCoinsOpenTheShopFocusedOnCoinsAndBuyNothing) {
    auto& gm = Root();
    // Ten coins do not cover frame_gold, and the same ten must be left at the end.
    Menu("none", {}, 10);
    Nav("nav_skin");
    int focused = 0;
    gm.FocusCoins.Add(gm, [&] { ++focused; });
    engine::LogCapture log;
    Tile(SkinType::Frame, "frame_gold")._buyButton->Press();
    Step(5);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 10);
    EXPECT_FALSE(Skins().IsSkinOwned(SkinType::Frame, "frame_gold"));
    EXPECT_EQ(focused, 1);
    EXPECT_TRUE(LiveOpsSystem::Get<RemoteShopService>().remoteShop.IsOpen());
    EXPECT_TRUE(log.Contains("from skin_buy"));
    EXPECT_EQ(Record().UsedSkinFrameId(), "frame_default");
}

TEST_F(MenuSkinTabTest, AVideoSkinIsOwnedOnlyByAPaidOutVideo) {
    struct Case {
        const char* fill;
        std::vector<std::string> script;
        // The info popup is expected only where there is no ad to show. A failed ad or one closed
        // early gives neither the skin nor the popup.
        bool owned, info;
    };
    // The data folder outlives each restart: the paid-out video comes last.
    for (const Case& c : {Case{"always", {"closed_early"}, false, false}, Case{"always", {"fail"}, false, false},
                          Case{"none", {}, false, true}, Case{"always", {"ok"}, true, false}}) {
        SCOPED_TRACE(std::string(c.fill) + (c.script.empty() ? "" : " " + c.script[0]));
        Restart();
        auto& gm = Root();
        Menu(c.fill, c.script);
        Nav("nav_skin");
        Tile(SkinType::Frame, "frame_star")._buyButton->Press();
        // Without an ad the condition holds at once. The result is not checked here; the
        // expectations below decide.
        StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
        // Gives the info popup time to fade in, as its alpha must pass 0.5 to count as shown.
        Step(60);
        EXPECT_EQ(Skins().IsSkinOwned(SkinType::Frame, "frame_star"), c.owned);
        EXPECT_EQ(Record().UsedSkinFrameId(), c.owned ? "frame_star" : "frame_default");
        EXPECT_EQ(Buttons(Tile(SkinType::Frame, "frame_star")), (std::vector<bool>{!c.owned, false, c.owned}));
        EXPECT_EQ(gm.InfoPopup()->_canvasGroup->GetAlpha() > 0.5f, c.info);
        // In the case with the info popup no ad was played, so there is no placement to compare.
        if (!c.info) {
            EXPECT_EQ(gm.RVAdManager()->CurrentPlacement(), "claim_skin");
        }
    }
}

TEST_F(MenuSkinTabTest, UsedSkinsChangedElsewhereRefreshTheirOldAndNewTiles) {
    Menu();
    Nav("nav_skin");
    Skins().OwnSkin("panel_wood", true, false);
    Skins().OwnSkin("background_garden", true, false);
    EXPECT_EQ(Buttons(Tile(SkinType::Panel, "panel_wood")), (std::vector<bool>{true, false, false})) << "no owned callback asked";
    // Using a skin refreshes two tiles, the one that leaves use and the one that enters it. The
    // frames tab is open all the while, so tiles in lists that are not on screen must follow too.
    Skins().UseSkin(SkinType::Panel, "panel_wood");
    Skins().UseSkin(SkinType::Background, "background_garden");
    EXPECT_EQ(Buttons(Tile(SkinType::Panel, "panel_wood")), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Buttons(Tile(SkinType::Panel, "panel_default")), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Buttons(Tile(SkinType::Background, "background_garden")), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Buttons(Tile(SkinType::Background, "background_default")), (std::vector<bool>{false, true, false}));
}

TEST_F(MenuSkinTabTest, ALanguageChangeTranslatesTheTabButNotTheRibbons) {
    auto& gm = Root();
    Menu();
    Nav("nav_skin");
    gm.Localizer()->SetActiveLanguage(Language::French);
    ASSERT_TRUE(StepUntil([&] { return gm.Localizer()->ActiveLanguage() == Language::French; }));
    Step(2);
    EXPECT_EQ(tab->_frameTabView->_titleText->GetText(), "Cadres");
    // The test takes the first localizable for the tab's title. If another type stood there the
    // cast would give null, and the ASSERT ends the test before the pointer is used.
    auto* title = dynamic_cast<TextLocalizable*>(tab->_localizables.at(0).Get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->_uiText->GetText(), "Apparences");
    bool inUse = false;
    for (auto* t : Tile(SkinType::Frame, "frame_default").GetSceneObject().GetComponentsInChildren<engine::ui::Text>(true))
        inUse = inUse || t->GetText() == "Utilisé";
    EXPECT_TRUE(inUse);
    EXPECT_EQ(Tile(SkinType::Frame, "frame_silver")._bannerText->GetText(), "NEW") << "translated once, when built";
}

TEST_F(MenuSkinTabTest, AKindWithoutSkinsIsAnEmptyListItsTabStillOpens) {
    auto& skins = Menu();
    // Works on a copy and sets it back before Nav, because the first opening builds the tiles from
    // the repo. Emptied later, the panels would already have their tiles.
    SkinRepo repo = Skins().GetSkinRepo();
    repo._skinPanels.clear();
    Skins().SetSkinRepo(repo);
    Nav("nav_skin");
    EXPECT_TRUE(skins.SkinItems(SkinType::Panel).empty());
    EXPECT_FALSE(skins.SkinItems(SkinType::Frame).empty());
    skins._panelTabView->_button->Press();
    Step(1);
    EXPECT_TRUE(skins._panelTabView->IsTabActive());
    EXPECT_TRUE(skins.Container(SkinType::Panel)->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(skins.Container(SkinType::Frame)->GetSceneObject().IsActiveSelf());
}

// One banner offer at the tab's placement: the area shows while the tab is open and goes with it.
TEST_F(MenuSkinTabTest, TheOfferAreaShowsWhenItsPlacementHasABannerOffer) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    auto& m = doc["models"];
    // The records form a chain by id: si_pack is sold by tlo_skin, which ev_skin offers, which
    // bpl_skin places at skin_section, which the first banner settings list. A changed id has to
    // be changed at both ends, or the area finds no offer.
    m["MyStoreItem"] = engine::Json::parse(
        R"([{"id": "si_pack", "Name": "Pack", "Price": {"Type": 1, "Items": [{"ItemId": "item_coins", "Count": 50}]},
             "Reward": [{"ItemId": "item_hammers", "Count": 5}]}])");
    m["BannerUI"] = engine::Json::parse(R"([{"id": "banner_ui", "Name": "Banner"}])");
    m["OfferTLO"] = engine::Json::parse(R"([{"id": "tlo_skin", "Name": "Skins", "StoreItem": "si_pack", "BannerUI": "banner_ui", "Priority": 1}])");
    // Appended, so the shipped events stay; the store item, banner, offer and placement lists
    // around it are replaced outright.
    m["LiveGameEvent"].push_back(engine::Json::parse(R"({"id": "ev_skin", "Name": "Skins", "StartTime": 1600000000, "Offers": ["tlo_skin"]})"));
    m["EventPlacement"] = engine::Json::parse(R"([{"id": "bpl_skin", "PlacementName": "skin_section", "Events": ["ev_skin"]}])");
    m["OfferBannerSettings"][0]["EventPlacements"] = {"bpl_skin"};
    // The file has to be in the test's folder before Restart, so that the root started by Menu
    // loads it.
    testsupport::WriteFile(dir / "game_config.json", doc.dump());
    Restart();
    auto& skins = Menu();
    // The module pointer may still be null in the early steps, hence the order of the conditions.
    // The wait gives up after 60 * 5 = 300 steps.
    ASSERT_TRUE(StepUntil([&] {
        auto* liveOps = engine::Engine::CurrentModule<LiveOpsSystem>();
        return liveOps && liveOps->IsInitialized() && skins.offerArea->HasOffersToDisplay();
    }, 60 * 5));
    auto& area = *skins.offerArea->Area();
    Nav("nav_skin");
    EXPECT_TRUE(area.IsActiveSelf());
    Nav("nav_home");
    EXPECT_FALSE(area.IsActiveSelf());
    Nav("nav_skin");
    EXPECT_TRUE(area.IsActiveSelf()) << "shown again at every opening";
}

// A remote price in hammers cannot be charged by the tab: no buy button, and a tap owns nothing.
TEST_F(MenuSkinTabTest, ASkinPricedInHammersHasNoBuyButtonAndIsNotGivenAway) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    // Changes the kind of payment in the cost record that frame_gold uses. The ASSERT below
    // confirms that the change has arrived; without it a missing buy button could have another
    // cause.
    for (auto& cost : doc["models"]["CostData"])
        if (cost["id"] == "skin_cost_500") cost["Type"] = 2;
    testsupport::WriteFile(dir / "game_config.json", doc.dump());
    Restart();
    auto& gm = Root();
    Menu();
    Nav("nav_skin");
    ASSERT_EQ(Skins().GetSkinPayment(SkinType::Frame, "frame_gold").first, PaymentType::TownCurrency);
    SkinItem& gold = Tile(SkinType::Frame, "frame_gold");
    EXPECT_FALSE(Shows(gold._buyPriceGroupGO));
    EXPECT_FALSE(Shows(gold._buyAdGroupGO));
    EXPECT_EQ(Buttons(gold), (std::vector<bool>{false, false, false}));
    const int hammers = gm.CurrencyManager()->TownCurrency();
    // Calls the buy handler directly, since the tile shows no button to press. The handler itself
    // has to refuse, leaving ownership and both balances as they were.
    tab->OnSkinItemBuy(gold);
    EXPECT_FALSE(Skins().IsSkinOwned(SkinType::Frame, "frame_gold"));
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 5000);
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), hammers);
}

}  // namespace
