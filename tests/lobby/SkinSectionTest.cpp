/*
 * Drives the skins section of a booted lobby and checks what it shows, charges, grants, saves and
 * reports. A typical test boots, opens the section, presses a tab or a tile's button and steps
 * frames until slower effects have arrived. The results are read back from the window's tiles, the
 * global skin and currency services, a recording analytics client and the files in the test
 * directory. Advertisement behaviour is set before the boot, so the lobby starts with it. Tiles
 * are reused between tabs, so a tile is looked up by skin id at the moment it is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/SkinService.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/Log.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/MenuTabView.h"
#include "features/stories_skins_shop/SkinItemNew.h"
#include "features/stories_skins_shop/SkinSectionHandler.h"
#include "features/stories_skins_shop/SkinWindow.h"
#include "foundation/ui/AdInfoWindow.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "engine/render/RenderSystem.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "support/FileText.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

class SkinSectionTest : public lobbytest::LobbyTest {
protected:
    // The lambda writes into this fixture, so its handle is kept in a member and not dropped at
    // the end of the constructor.
    SkinSectionTest() {
        subscriptions.push_back(bus().Subscribe<OpenOutOfCoinsSignal>([this](const OpenOutOfCoinsSignal& s) {
            outOfCoins.emplace_back(s.Missing, s.Placement);
        }));
    }
    // The recording client needs the lobby's analytics service, so it joins after BootTo; events
    // sent during the boot are not in its list. The exact event lists in the tests count from
    // here.
    void Boot() {
        BootTo(3);
        Lobby()->Resolve<AnalyticService>().AddClient(&analytics);
        Open();
    }
    void Open() {
        Ask(Type::Skins);
        Step(2);
    }
    // Resolved again on each call, so no reference outlives a lobby that was unloaded or
    // restarted. It needs a live lobby: after an unload, only the helpers that go through Global()
    // may be used.
    SkinSectionHandler& Handler() { return Lobby()->Resolve<SkinSectionHandler>(); }
    SkinWindow& Window() { return *Root().SkinWindow().Get(); }
    SkinService& Skins() { return Global().Resolve<SkinService>(); }
    CurrencyService& Wallet() { return Global().Resolve<CurrencyService>(); }
    // Sets an exact balance by adding the difference, which is negative when coins must go: from
    // 1000 to 280 it adds -720.
    void SetCoins(int coins) { Wallet().AddHardCurrency(coins - Wallet().HardCurrency(), true); }
    // The shown tiles' skin ids, in order.
    std::vector<std::string> Shown() {
        std::vector<std::string> ids;
        // Hidden tiles stay in the list and may still carry an old id, so the active flag decides
        // what counts as shown.
        for (const auto& t : Window().skinItems)
            if (t && t->GetSceneObject().IsActiveSelf()) ids.push_back(t->SkinId);
        return ids;
    }
    // Finds the active tile that carries this id now, and throws when there is none, so a wrong id
    // fails the test instead of dereferencing null. After a refresh the same object may carry
    // another skin, so look it up again rather than keep the reference.
    SkinItemNew& Tile(const std::string& id) {
        for (const auto& t : Window().skinItems)
            if (t && t->GetSceneObject().IsActiveSelf() && t->SkinId == id) return *t;
        throw std::runtime_error("no tile " + id);
    }
    // A null reference counts as off, so an expectation that something is off also holds for a
    // part the tile does not have.
    static bool On(const engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }
    static bool On(const engine::SceneObject* o) { return o && o->IsActiveSelf(); }
    // A running total over all light pulses so far; tests store it first and compare differences.
    size_t LightPulses() {
        size_t n = 0;
        for (auto k : engine::Haptics::Current().Pulses()) n += k == engine::HapticKind::Light;
        return n;
    }
    std::vector<std::string> EventNames() { return analytics.NamesBesideAds(); }

    RecordingClient analytics;
    std::vector<std::pair<int, std::string>> outOfCoins;
    // Declared last, so it is destroyed first: the handles go before the lists their callbacks
    // write to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(SkinSectionTest, TheFooterAlwaysOpensOnFramesAndListsNoSecretSkinUntilItIsOwned) {
    Boot();
    const std::vector<std::string> frames{"frame_default", "frame_gold", "frame_silver", "frame_star"};
    EXPECT_EQ(Shown(), frames) << "the secret frame_xmas23 is not owned";
    Window()._panelTabView->_button->Press();
    EXPECT_EQ(Handler().ActiveTab(), SkinType::Panel);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"panel_default", "panel_wood", "panel_marble"}));
    // Four frames filled four tiles, while three panels need three; the spare tile is hidden, not
    // removed.
    EXPECT_FALSE(Window().skinItems[3]->GetSceneObject().IsActiveSelf()) << "the fourth tile is not needed for panels";
    EXPECT_TRUE(Window()._panelTabView->IsTabActive());
    // Leaves while the panel tab is active. Opening again must return to frames, which shows that
    // the last tab is not remembered.
    Ask(Type::Play);
    Step(2);
    Open();
    EXPECT_EQ(Handler().ActiveTab(), SkinType::Frame);
    EXPECT_TRUE(Window()._frameTabView->IsTabActive());
    EXPECT_FALSE(Window()._panelTabView->IsTabActive());
    EXPECT_EQ(Shown(), frames) << "the hidden tile is shown again with a frame";
    EXPECT_EQ(Window().skinItems.size(), 4u) << "tiles are reused";

    // Owning the secret skin makes a fifth frame appear without reopening the window, so the list
    // has to grow past the four tiles made so far.
    Skins().OwnSkin("frame_xmas23", true, true);
    ASSERT_EQ(Shown().size(), 5u) << "owning refreshes the section";
    SkinItemNew& secret = Tile("frame_xmas23");
    EXPECT_TRUE(On(secret.selectBtn.Get())) << "owned and not in use";
    EXPECT_TRUE(On(secret._starParticleGO.Get()));
    const auto items = Handler().GetItems(SkinType::Frame);
    ASSERT_EQ(items.size(), 5u);
    // The newly owned secret skin comes last in the handler's list, and owning it alone does not
    // put it in use.
    EXPECT_EQ(items[4].State, SkinState::Unused);
    for (const auto& item : items) EXPECT_EQ(item.Special, item.Id == "frame_star" || item.Id == "frame_xmas23") << item.Id;
}

// One row per state and price kind: which buttons and looks a tile shows.
TEST_F(SkinSectionTest, ATileShowsTheButtonsAndLooksOfItsStateAndPrice) {
    Boot();
    // SetUp is called directly on one tile, past the handler, so each row tests the tile's own
    // rules whatever the player owns. Reusing the same tile also shows that each row undoes the
    // looks of the row before.
    SkinItemNew& tile = *Window().skinItems[0];
    struct Case {
        SkinState state;
        PaymentType kind;
        int amount;
        bool ad, buy, select, regular, selected, claimed;
    };
    // A locked tile offers a button only for advertisements or hard currency; with town currency
    // it shows neither. Once owned, the price kind no longer matters: an unused skin shows select
    // and claimed, and a used one only the selected look.
    const Case cases[] = {
        {SkinState::Locked, PaymentType::Ads, 1, true, false, false, true, false, false},
        {SkinState::Locked, PaymentType::HardCurrency, 300, false, true, false, true, false, false},
        {SkinState::Locked, PaymentType::TownCurrency, 40, false, false, false, true, false, false},
        {SkinState::Unused, PaymentType::Ads, 1, false, false, true, true, false, true},
        {SkinState::Unused, PaymentType::HardCurrency, 500, false, false, true, true, false, true},
        {SkinState::Used, PaymentType::HardCurrency, 500, false, false, false, false, true, false},
        {SkinState::Used, PaymentType::None, 1, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.state)) + "/" + std::to_string(static_cast<int>(c.kind));
        tile.SetUp({.State = c.state, .IconKey = "icon_frame_gold", .Id = "frame_gold", .Payment = {c.kind, c.amount}, .Type = SkinType::Frame});
        EXPECT_EQ(On(tile.adBtn.Get()), c.ad) << what;
        EXPECT_EQ(On(tile.purchaseBtn.Get()), c.buy) << what;
        EXPECT_EQ(On(tile.selectBtn.Get()), c.select) << what;
        EXPECT_EQ(On(tile.regularVisuals[0].Get()), c.regular) << what;
        EXPECT_EQ(On(tile.selectedVisuals[0].Get()), c.selected) << what;
        EXPECT_EQ(On(tile.claimed.Get()), c.claimed) << what;
        EXPECT_EQ(tile.coinAmount->GetText(), std::to_string(c.amount)) << what << ": the price text is set even when hidden";
    }
}

TEST_F(SkinSectionTest, ALateIconLeavesTheNewerOneAndAMissingIconKeepsThePicture) {
    Boot();
    SkinItemNew& tile = *Window().skinItems[0];
    // Lets the icon from opening the section finish loading first. Otherwise it could arrive later
    // and change the picture that is compared below.
    Step(5);
    const engine::Sprite before = tile._itemImage->GetSprite();
    engine::LogCapture log;
    tile.SetUp({.State = SkinState::Locked, .IconKey = "icon_missing", .Id = "frame_gold", .Payment = {PaymentType::HardCurrency, 3}, .Type = SkinType::Frame});
    Step(5);
    EXPECT_TRUE(log.Contains("Couldnt load icon_missing"));
    EXPECT_EQ(tile._itemImage->GetSprite(), before);

    // Set up for gold, then at once for silver: the tile shows silver's icon, whichever load ends last.
    const auto setUp = [&](const char* icon) {
        tile.SetUp({.State = SkinState::Locked, .IconKey = icon, .Id = "frame_gold", .Type = SkinType::Frame});
    };
    // No frame is stepped between the two calls, so the second request is made before the first
    // has had a frame to finish.
    setUp("icon_frame_gold");
    setUp("icon_frame_silver");
    Step(5);
    const engine::Sprite latest = tile._itemImage->GetSprite();
    // Loads each icon alone to learn which picture belongs to it. Gold must differ from the
    // earlier result and silver must equal it; without this, the result of the quick double set-up
    // could have been either one.
    setUp("icon_frame_gold");
    Step(5);
    EXPECT_NE(tile._itemImage->GetSprite(), latest);
    setUp("icon_frame_silver");
    Step(5);
    EXPECT_EQ(tile._itemImage->GetSprite(), latest);
}

TEST_F(SkinSectionTest, ACoinSkinIsBoughtOnlyWithEnoughCoinsAndIsThenInUseAndSaved) {
    Boot();
    const auto price = Skins().GetSkinPayment(SkinType::Frame, "frame_gold");
    ASSERT_EQ(price.first, PaymentType::HardCurrency);
    // Twenty coins short of the configured price, whatever it is: at a price of 300 the wallet
    // holds 280, and the signal must carry 20 as the missing amount.
    SetCoins(price.second - 20);
    const size_t pulses = LightPulses();
    Tile("frame_gold").purchaseBtn->Press();
    EXPECT_EQ(outOfCoins, (std::vector<std::pair<int, std::string>>{{20, "skin_buy"}}));
    EXPECT_FALSE(Skins().IsSkinOwned(SkinType::Frame, "frame_gold"));
    EXPECT_EQ(Wallet().HardCurrency(), price.second - 20);

    SetCoins(price.second + 7);
    // Drops what was recorded so far, including anything the top-up reported, so that the list
    // below holds the purchase alone.
    analytics.events.clear();
    Tile("frame_gold").purchaseBtn->Press();
    EXPECT_EQ(Wallet().HardCurrency(), 7);
    EXPECT_TRUE(Skins().IsSkinOwned(SkinType::Frame, "frame_gold"));
    EXPECT_EQ(Skins().GetSkinState(SkinType::Frame, "frame_gold"), SkinState::Used);
    EXPECT_TRUE(On(Tile("frame_gold").selectedVisuals[0].Get())) << "the section is refreshed";
    EXPECT_EQ(outOfCoins.size(), 1u);
    // One pulse for the refused press and one for the purchase: the button gives feedback even
    // when the coins do not suffice.
    EXPECT_EQ(LightPulses(), pulses + 2);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"SetHardCurrency", "BuySkin", "ProgressSkin"})) << "the coins drop, then the buy";
    EXPECT_EQ(analytics.Last("BuySkin")->params["itemCost"]["hard_currency"], price.second);
    // The files are read straight after the press, with no restart or further step, so both the
    // skin in use and the new balance must already be written.
    const engine::Json skinFile = engine::Json::parse(testsupport::ReadFile(dir.Path() / "Skin.dat"));
    EXPECT_EQ(skinFile["frame_id"], "frame_gold");
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(dir.Path() / "prefs.json"));
    EXPECT_EQ(prefs.dump().find("\"" + Wallet().PrefKeyHardCurrency() + "\":7") != std::string::npos, true) << prefs.dump();

    // Selecting an owned skin puts it in use, and the one used before falls back to owned, with
    // its select button showing again.
    Tile("frame_default").selectBtn->Press();
    EXPECT_EQ(Skins().GetSkinState(SkinType::Frame, "frame_default"), SkinState::Used);
    EXPECT_TRUE(On(Tile("frame_gold").selectBtn.Get()));
    EXPECT_EQ(LightPulses(), pulses + 3);
}

TEST_F(SkinSectionTest, AnAdvertisementSkinIsOwnedOnlyWhenTheAdvertisementPaysOut) {
    // The script gives one outcome per show, in this order, so the three watches below meet a
    // closed, a failed and a paid show. The zero duration makes them end without a wait.
    Behave("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"closed_early", "display_failed", "ok"}}}}});
    Boot();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
    // Waits both for the screen to be clear and for the next advertisement to be ready, since a
    // press without a ready one would open the information window instead.
    const auto watch = [&] {
        Tile("frame_star").adBtn->Press();
        return StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing() && sdk::ads::AdLayer::Current().IsRewardedReady(); });
    };
    // These names only label failures; the outcome itself comes from the script above.
    for (const char* outcome : {"closed early", "failed to display"}) {
        ASSERT_TRUE(watch()) << outcome;
        EXPECT_FALSE(Skins().IsSkinOwned(SkinType::Frame, "frame_star")) << outcome;
    }
    EXPECT_EQ(EventNames(), std::vector<std::string>{});
    ASSERT_TRUE(watch());
    EXPECT_EQ(Skins().GetSkinState(SkinType::Frame, "frame_star"), SkinState::Used);
    // No currency event here, unlike a coin purchase: the claim takes the place of the buy.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ClaimSkin", "ProgressSkin"}));
    const auto& claim = analytics.Last("ClaimSkin")->params;
    EXPECT_EQ(claim["isOffer"], false);
    EXPECT_EQ(claim["levelNum"], 3);
    EXPECT_EQ(sdk::ads::AdLayer::Current().RewardedUnit().empty(), false);
}

// With nothing scripted the stand-in's own video plays its five seconds, then the skin is the player's.
TEST_F(SkinSectionTest, TheStandInsOwnVideoOwnsTheSkinOnceItHasPlayedThrough) {
    Behave("ads", engine::Json::object());
    Boot();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
    Tile("frame_star").adBtn->Press();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdMediation::Current().IsShowing(); }, 10));
    // Steps run at 60 to the second, so this is four of the five seconds. Ownership must not come
    // before the end.
    Step(60 * 4);
    ASSERT_TRUE(sdk::ads::AdMediation::Current().IsShowing()) << "still playing at 4 s";
    EXPECT_FALSE(Skins().IsSkinOwned(SkinType::Frame, "frame_star"));
    ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 90));
    Step(5);
    EXPECT_EQ(Skins().GetSkinState(SkinType::Frame, "frame_star"), SkinState::Used);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ClaimSkin", "ProgressSkin"}));
}

// The advertisement service outlives the lobby: a reward that arrives once the lobby is gone grants nothing.
TEST_F(SkinSectionTest, AnAdvertisementPayingOutAfterTheLobbyEndedOwnsNothing) {
    // Three seconds leave time to unload the lobby while the video still plays, which is the order
    // this test depends on.
    Behave("ads", {{"fill", "always"}, {"duration_s", 3}});
    Boot();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }));
    Tile("frame_star").adBtn->Press();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdMediation::Current().IsShowing(); }));
    engine::LogCapture log;
    engine::Task<> leaving = Global().Resolve<SceneLoader>().UnloadLobby();
    // Waits for the unload task and for the lobby itself to be gone. From here on only global
    // services are asked.
    ASSERT_TRUE(StepUntil([&] { return leaving.IsDone() && !Lobby(); }, 60));
    ASSERT_TRUE(sdk::ads::AdMediation::Current().IsShowing()) << "the lobby is gone before the reward";
    ASSERT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); }, 600));
    Step(5);
    EXPECT_FALSE(Skins().IsSkinOwned(SkinType::Frame, "frame_star"));
    EXPECT_EQ(Skins().GetSkinFrame()->ID, "frame_default");
    EXPECT_EQ(EventNames(), std::vector<std::string>{});
    // The checks above would also hold if no reward had come at all; this message proves that it
    // came and was turned away.
    EXPECT_TRUE(log.Contains("The lobby ended before the advertisement paid out")) << "the reward did arrive";
}

TEST_F(SkinSectionTest, WithoutAReadyAdvertisementTheInformationWindowOpensAndNothingIsOwned) {
    Behave("ads", {{"fill", "none"}});
    Boot();
    Tile("frame_star").adBtn->Press();
    Step(40);
    ASSERT_NE(Root().AdInfoWindow()->Get(), nullptr);
    EXPECT_TRUE(Root().AdInfoWindow()->IsOpen());
    EXPECT_FALSE(Skins().IsSkinOwned(SkinType::Frame, "frame_star"));

    engine::LogCapture log;
    SkinItemNew& tile = *Window().skinItems[0];
    // Gives a real tile an id no skin has. Buying and using it must each log the id once and leave
    // the skin in use alone.
    tile.SetSkinId("frame_nowhere");
    Handler().OnSkinItemBuy(tile);
    Handler().OnSkinItemUse(tile);
    EXPECT_EQ(log.Count("frame_nowhere"), 2);
    EXPECT_EQ(Skins().GetSkinState(SkinType::Frame, "frame_default"), SkinState::Used);
}

}  // namespace

namespace {

// The skins section on each sub-tab, off-screen: locked coin and advertisement tiles, an owned one and the one
// in use, every text drawn.
TEST_F(SkinSectionTest, EachSubTabOffScreen) {
    // Set before the boot, so the lobby is built with the off-screen backend already in place.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Boot();
    Skins().OwnSkin("frame_silver", true, true);
    Skins().OwnSkin("background_garden", true, true);
    // The members are pointers to members of one type, and each pair holds its name as a const
    // char*, so names of different lengths still form one list.
    for (auto [tab, name] : {std::pair{&SkinWindow::_frameTabView, "frames"}, std::pair{&SkinWindow::_bgTabView, "backgrounds"},
                             std::pair{&SkinWindow::_panelTabView, "panels"}}) {
        (Window().*tab)->_button->Press();
        // Gives the icons of the newly opened tab time to load before the picture is taken.
        Step(20);
        testsupport::ExpectShot(GetEngine(), dir, std::string("kinloom_skins_") + name + ".png");
    }
}

// Footer Skins, a coin frame bought and put in use: it stays in use after a restart.
TEST_F(SkinSectionTest, AFrameBoughtFromTheFooterStaysInUseAfterARestart) {
    BootTo(3);
    SetCoins(1000);
    Tab(Type::Skins)->button->Press();
    Step(5);
    ASSERT_EQ(Handler().ActiveTab(), SkinType::Frame);
    Tile("frame_silver").purchaseBtn->Press();
    ASSERT_EQ(Skins().GetSkinFrame()->ID, "frame_silver");
    Restart();
    // Discards the personal data held in memory, so the second boot has to get the frame from what
    // was saved.
    PersonalDataManager::ResetInstance();
    BootTo(3);
    EXPECT_EQ(Global().Resolve<SkinService>().GetSkinFrame()->ID, "frame_silver");
    // The balance must also survive, with the price taken off exactly once.
    EXPECT_EQ(Global().Resolve<CurrencyService>().HardCurrency(), 1000 - Skins().GetSkinPayment(SkinType::Frame, "frame_silver").second);
}

}  // namespace
