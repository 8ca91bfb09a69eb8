/*
 * Checks the lobby header: its coin and hammer counters, the no-ads panel, the settings button and
 * the ways it opens the shop. Most tests boot at level 3, then either publish a signal or tap
 * through the scripted pointer and read the views after a fixed number of frames. The frame counts
 * matter, since many checks look at a counter or a scroll while it is still moving and again once
 * it has arrived. Tests that tap first close the arrival offers, which would otherwise take the
 * tap. The last tests measure laid-out text and take pictures off-screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/CurrencyService.h"
#include "app/ProductService.h"
#include "app/ShopService.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "app/signals/HeaderSetSignal.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/LocalizerService.h"
#include "game/CurrencyView.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsPanel.h"
#include "liveops/NoAdsService.h"
#include "liveops/OfferPopupService.h"
#include "liveops/RemoteShop.h"
#include "lobby/HeaderArea.h"
#include "lobby/HeaderHandler.h"
#include "lobby/ShopHeader.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

using T = GameItemType;

class LobbyHeaderTest : public lobbytest::LobbyTest {
protected:
    HeaderArea& Header() { return *Root().Header().Get(); }
    HeaderHandler& Handler() { return Lobby()->Resolve<HeaderHandler>(); }
    ShopHeader& OfShop() { return *Root().ShopHeader().Get(); }
    CurrencyService& Wallet() { return Global().Resolve<CurrencyService>(); }
    RemoteShop& Shop() { return LiveOpsSystem::Get<RemoteShopService>().remoteShop; }
    NoAdsPanel& Panel() { return *Header().noAdsPanel; }
    // Takes one object and accepts null as not shown. It hides the fixture's Shown(), which lists
    // the sections, so that one is not reachable by its plain name in these tests.
    static bool Shown(const engine::SceneObject* o) { return o && o->IsActiveInHierarchy(); }
    // The panel has one text for the time left and another for the buy state; this reads the one
    // on screen.
    std::string PanelText() {
        return Shown(Panel().active.Get()) ? Panel().text->GetText() : Panel().inActiveText->GetText();
    }
    // The shop's content position once it is open.
    float ContentY() { return Shop().Window()->_content->GetAnchoredPosition().y; }
};

TEST_F(LobbyHeaderTest, TheFirstFillIsImmediateAndComesBeforeTheHeaderIsReported) {
    // Holds copies taken while the signal is being delivered. Read after the boot, the counters
    // could have caught up and a late fill would go unnoticed.
    struct Seen {
        int coins, hammers, walletCoins, walletHammers;
        bool panel;
    };
    std::optional<Seen> seen;
    auto sub = bus().Subscribe<HeaderSetSignal>([&](const HeaderSetSignal&) {
        // The scope is still being built: the header is found in the scene.
        HeaderArea& h = *GetEngine().GetWorld().FindFirstObjectOfType<HeaderArea>(true);
        seen = Seen{h.coinView->CurrentValue(), h.hammerView->CurrentValue(), Wallet().HardCurrency(), Wallet().TownCurrency(),
                    Shown(&h.noAdsPanel->GetSceneObject())};
    });
    BootTo(3);
    ASSERT_TRUE(seen);
    // A balance above zero gives the comparison its meaning, since an unfilled counter at 0 would
    // match an empty wallet.
    EXPECT_GT(seen->walletCoins, 0);
    EXPECT_EQ(seen->coins, seen->walletCoins) << "set at once, not counted up";
    EXPECT_EQ(seen->hammers, seen->walletHammers);
    EXPECT_TRUE(seen->panel) << "the no-ads panel is set before the report";
    EXPECT_EQ(PanelText(), "No Ads");
}

TEST_F(LobbyHeaderTest, ACurrencyChangeCountsOnlyItsOwnCounter) {
    BootTo(3);
    struct Case {
        T type;
        bool coins, hammers;
    };
    // From 10 to 310, the counter concerned has to be strictly between the two after 3 frames and
    // at 310 after 60 more. The other counter stays at 10, and the eraser, which has no counter
    // here, moves neither.
    for (const Case& c : {Case{T::Coin, true, false}, Case{T::Hammer, false, true}, Case{T::Eraser, false, false}}) {
        Header().SetCoins(10, true);
        Header().SetHammers(10, true);
        // Only the signal is sent and the wallet is not changed, so the counter has to follow the
        // amount in the signal.
        bus().Publish(CurrencyChangedSignal(c.type, 310));
        Step(3);
        const int coins = Header().coinView->CurrentValue(), hammers = Header().hammerView->CurrentValue();
        EXPECT_EQ(coins > 10 && coins < 310, c.coins) << ToString(c.type) << " counting";
        EXPECT_EQ(hammers > 10 && hammers < 310, c.hammers) << ToString(c.type) << " counting";
        Step(60);
        EXPECT_EQ(Header().coinView->CurrentValue(), c.coins ? 310 : 10) << ToString(c.type);
        EXPECT_EQ(Header().hammerView->CurrentValue(), c.hammers ? 310 : 10) << ToString(c.type);
    }
}

TEST_F(LobbyHeaderTest, TheNoAdsPanelFollowsTemporaryAndPermanentNoAds) {
    BootTo(3);
    auto& noAds = LiveOpsSystem::Get<NoAdsService>();
    ASSERT_TRUE(noAds.IncreaseNoAdsDuration(engine::TimeSpan::FromMinutes(90)));
    Step();
    EXPECT_TRUE(Shown(Panel().active.Get())) << "the start of a temporary period refreshes the panel";
    EXPECT_FALSE(Shown(&Panel().openNoAds->GetSceneObject())) << "no buy button while it runs";
    // Only the hour is compared, because the minutes behind it change with the time already gone.
    EXPECT_EQ(PanelText().substr(0, 3), "1h ");

    // The configuration becoming ready sets the panel up again.
    Header().SetNoAdsActive(false);
    // The panel was switched off just before, so its being visible again can only come from this
    // event.
    LiveOpsSystem::Get<LiveOpsService>().OnSmartObjectsInitialized.InvokeCatching();
    EXPECT_TRUE(Shown(&Panel().GetSceneObject()));

    // The hiding is checked one frame after the permanent purchase is recorded, while the
    // temporary 90 minutes are still running, so the permanent state has to win over them.
    Global().Resolve<ProductService>().SetNoAds(true, false);
    Step();
    EXPECT_FALSE(Shown(&Panel().GetSceneObject())) << "permanent no-ads hides the panel";
}

// The panel's own count, on a scripted time source: once a second, then the buy text once nothing is left.
TEST_F(LobbyHeaderTest, TheNoAdsPanelCountsDownOnceASecondAndThenStopsAsking) {
    BootTo(3);
    int left = 65, asked = 0;
    // The panel asks this function for the time left, so the test moves the clock by changing
    // `left` and sees in `asked` how often it was called. 65 seconds read as "1m 5s".
    Panel().SetUp([&]() -> std::optional<engine::TimeSpan> {
        ++asked;
        return engine::TimeSpan::FromSeconds(left);
    });
    EXPECT_EQ(PanelText(), "1m 5s");
    Step(60);
    const int perSecond = asked;
    // The setup asks once and about one second passes in 60 frames, which leaves room for one or
    // two more; asking every frame would give about 60.
    EXPECT_LE(perSecond, 3) << "asked once a second, not every frame";
    left = 64;
    Step(60);
    EXPECT_EQ(PanelText(), "1m 4s");
    left = 0;
    Step(60);
    EXPECT_EQ(PanelText(), "No Ads");
    EXPECT_TRUE(Shown(Panel().inactive.Get()));
    const int atEnd = asked;
    // Three more seconds, in which a count that was still running would have asked about three
    // times.
    Step(180);
    EXPECT_EQ(asked, atEnd) << "no more asking once it ran out";
}

TEST_F(LobbyHeaderTest, TheSettingsButtonHidesOnlyInTheTown) {
    BootTo(3);
    // The town comes twice, first and again after the other sections, so the button is checked
    // both going away and coming back.
    for (Type type : {Type::Town, Type::Play, Type::Skins, Type::Story, Type::Calendar, Type::Shop, Type::Town, Type::Play}) {
        Ask(type);
        Step(2);
        EXPECT_EQ(Shown(&Header().settingsBtn->GetSceneObject()), type != Type::Town) << static_cast<int>(type);
        // Asking for the shop section opens the shop, which has to be closed before the next
        // section is asked for.
        if (Shop().IsOpen()) Shop().CloseShop();
        Step();
    }
}

TEST_F(LobbyHeaderTest, TheSettingsButtonOpensTheSettings) {
    BootTo(3);
    // The tap goes through the pointer, so an offer lying over the button would receive it
    // instead.
    PastArrivalOffers();
    Tap(*Header().settingsBtn->GetSceneObject().GetRectTransform());
    ASSERT_TRUE(StepUntil([&] { return Root().Settings()->IsOpen(); }, 30));
}

TEST_F(LobbyHeaderTest, ALanguageChangeLocalisesTheHeader) {
    BootTo(3);
    Global().Resolve<LocalizerService>().SetActiveLanguage(Language::French);
    // The new text is awaited rather than read at once, for at most 120 frames.
    ASSERT_TRUE(StepUntil([&] { return PanelText() == "Sans pub"; }, 120));
}

// The counters open the shop at their placements; the coin and hammer packs are scrolled to once the shop's
// offers are in place.
TEST_F(LobbyHeaderTest, TheHeaderOpensTheShopAtItsPacks) {
    BootTo(3);
    PastArrivalOffers();
    struct Case {
        const char* placement;
        std::function<engine::RectTransform&(HeaderArea&)> button;
        float position;
    };
    // Each position is the content's scroll offset at which the packs are in view: 900 for coins
    // and 3000 for hammers.
    const Case cases[] = {
        {"header-coins", [](HeaderArea& h) -> engine::RectTransform& { return *h.coinView->GetSceneObject().GetRectTransform(); }, 900},
        {"header-hammers", [](HeaderArea& h) -> engine::RectTransform& { return *h.hammerView->GetSceneObject().GetRectTransform(); }, 3000},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        Tap(c.button(Header()));
        ASSERT_TRUE(Shop().IsOpen()) << c.placement;
        EXPECT_TRUE(log.Contains(std::string("[Shop] Enter main_shop from ") + c.placement));
        // Holds in the second case too, although the first left the content at 900, so opening the
        // shop has to start at the top again.
        EXPECT_EQ(ContentY(), 0) << "not before the offers are in place";
        EXPECT_FALSE(OfShop().ShopReady()) << "the content is still hidden behind its loading indicator";
        // The content is caught strictly between 0 and its target here, which shows a glide and
        // not a jump; 30 frames later it has to be within 1 of the target.
        Step(16);  // the glide is half way
        if (c.position > 0) {
            EXPECT_GT(ContentY(), 0) << c.placement;
            EXPECT_LT(ContentY(), c.position) << c.placement;
        }
        Step(30);
        EXPECT_TRUE(OfShop().ShopReady());
        EXPECT_NEAR(ContentY(), c.position, 1) << c.placement;
        // The focus logs this when it gives up waiting for the offers, so its absence shows that
        // the scroll was made in time.
        EXPECT_FALSE(log.Contains("not ready")) << c.placement;
        Shop().CloseShop();
        Step();
    }
}

// The no-ads panel offers the no-ads pack in its popup while that offer runs; the shop stays shut.
TEST_F(LobbyHeaderTest, TheNoAdsPanelOffersTheNoAdsPack) {
    BootTo(3);
    PastArrivalOffers();
    auto& offers = LiveOpsSystem::Get<OfferPopupService>();
    ASSERT_FALSE(offers.IsPopupVisible());
    engine::LogCapture log;
    Tap(*Panel().GetSceneObject().GetRectTransform());
    ASSERT_TRUE(StepUntil([&] { return offers.IsPopupVisible(); }, 60));
    EXPECT_EQ(offers.CurrentPopup()->GetSceneObject().GetName(), "OfferPopup tlo_no_ads");
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_FALSE(log.Contains("[Shop] Enter main_shop from header-noads"));
    // The close button is looked up by name inside the popup's own view, so a button of the same
    // name elsewhere cannot be taken.
    engine::SceneObject* close = engine::ui::FindInView(offers.CurrentPopup()->GetSceneObject(), "Close");
    ASSERT_NE(close, nullptr);
    Tap(*close->GetRectTransform());
    ASSERT_TRUE(StepUntil([&] { return offers.CurrentPopup() == nullptr; }, 30));
    // A few more frames, so a shop opened late by the closing would be seen.
    Step(3);
    EXPECT_FALSE(Shop().IsOpen()) << "closing the offer opens nothing";
}

TEST_F(LobbyHeaderTest, AHeaderSetNotInteractableRefusesTaps) {
    BootTo(3);
    PastArrivalOffers();
    Handler().SetInteractable(false);
    // The same tap is made again after the header is switched back on and then opens the shop, so
    // this refusal is not just a tap that missed.
    Tap(*Header().coinView->GetSceneObject().GetRectTransform());
    EXPECT_FALSE(Shop().IsOpen()) << "the town tutorial's header takes no taps";
    Handler().SetInteractable(true);
    Tap(*Header().coinView->GetSceneObject().GetRectTransform());
    EXPECT_TRUE(Shop().IsOpen());
}

// The shop-ready test over each of its three conditions, and the focus that gives up after a second.
TEST_F(LobbyHeaderTest, TheShopIsReadyOnlyWithItsOffersBuiltShownAndLoaded) {
    BootTo(3);
    Header().SetCoins(0, true);
    // Opened directly and not through a counter, so no focus on a pack is started and the content
    // stays at its top.
    ASSERT_TRUE(Shop().OpenShop("main_shop", "test"));
    Step(3);
    ShopHeader& header = OfShop();
    ASSERT_TRUE(header.ShopReady());
    ShopWindow& window = *Shop().Window();
    struct Case {
        const char* what;
        std::function<void(bool)> spoil;
    };
    // An alpha of 0.9 shows that almost visible is not ready. The last case takes away both the
    // content object and the header's scroll, and puts the window's own scroll back afterwards.
    const Case cases[] = {
        {"loading", [&](bool on) { window._contentLoadingContainer->SetActive(on); }},
        {"alpha 0.9", [&](bool on) { window._contentCanvasGroup->SetAlpha(on ? 0.9f : 1.f); }},
        {"no entries", [&](bool on) { window._content->GetSceneObject().SetActive(!on); header.scroll = on ? nullptr : &*window._scroll; }},
    };
    // Each condition is broken alone and restored, and readiness is checked again in between, so a
    // failure points at one condition and does not spill into the next case.
    for (const Case& c : cases) {
        c.spoil(true);
        EXPECT_FALSE(header.ShopReady()) << c.what;
        c.spoil(false);
        EXPECT_TRUE(header.ShopReady()) << c.what;
    }
    // The loading indicator stays on from here, so the focus never finds the shop ready. 70 frames
    // are a little more than a second, enough for it to give up.
    window._contentLoadingContainer->SetActive(true);
    engine::LogCapture log;
    header.FocusHammer();
    Step(70);
    EXPECT_FLOAT_EQ(ContentY(), 0) << "offers later than a second: the shop stays at its top";
    EXPECT_TRUE(log.Contains("not ready within a second"));
}

// The lobby header with the no-ads time left and with its buy text, and the shop at its hammer packs.
TEST_F(LobbyHeaderTest, TheHeaderAndTheShopOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(3);
    Step(30);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_lobby_header_buy.png");
    // Adds 26 hours of temporary no-ads, which turns the panel from its buy text to the time left
    // between the two header pictures.
    ASSERT_TRUE(LiveOpsSystem::Get<NoAdsService>().IncreaseNoAdsDuration(engine::TimeSpan::FromHours(26)));
    Step(30);
    ASSERT_TRUE(Shown(Panel().active.Get()));
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_lobby_header_noads_left.png");
    Handler().OpenHammers();
    Step(60);
    // The scroll is asserted first, so the picture is taken only with the hammer packs in view.
    ASSERT_NEAR(ContentY(), 3000, 1);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_shop_hammers.png");
}

}  // namespace

namespace {

// Five- and six-digit balances stay on one line inside the lobby's and the shop's counters.
TEST_F(LobbyHeaderTest, TheCountersKeepFiveDigitBalancesOnOneLine) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(3);
    PastArrivalOffers();
    // The amounts run from three digits to six, and each is tried in both lobby counters and in
    // the shop's coin panel.
    for (int amount : {999, 12345, 99999, 123456}) {
        for (CurrencyView* view : {Header().coinView.Get(), Header().hammerView.Get(), OfShop().coinPanel.Get()}) {
            ASSERT_NE(view, nullptr);
            // Sets the number without counting up, so the text measured one frame later is the
            // final one.
            view->ImmediateValue(amount);
            Step();
            const engine::ui::Text& text = *view->_currencyText;
            SCOPED_TRACE(view->GetSceneObject().GetName() + " " + text.GetText());
            const engine::Vec2 box = text.GetRectTransform()->GetRect().Size();
            // Lays out the shown text again with its own style and box. One line alone could still
            // be too wide, so the fit is checked as well.
            const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), text.GetText(), text.GetStyle(), box);
            EXPECT_EQ(layout.lines.size(), 1u);
            EXPECT_TRUE(layout.fits);
        }
    }
    Header().coinView->ImmediateValue(12345);
    Header().hammerView->ImmediateValue(2048);
    Step(2);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_lobby_header_12345.png");
}

// The no-ads pill's label in every shipped language: whole words inside the pill, pictured in Japanese and Arabic.
TEST_F(LobbyHeaderTest, TheNoAdsLabelStaysInsideItsPill) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(3);
    Step(30);
    // The list comes from the shipped configuration, so a language added there is measured without
    // a change here.
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas) {
        Global().Resolve<LocalizerService>().SetActiveLanguage(item.Language);
        // The label is read only after the new language has had 30 frames to reach it.
        Step(30);
        engine::ui::Text& label = *Panel().inActiveText;
        SCOPED_TRACE(label.GetText());
        const engine::Vec2 box = label.GetRectTransform()->GetSize();
        const engine::Rect rect = label.GetRectTransform()->GetWorldRect();
        const engine::Rect pill = Panel().inactive->GetRectTransform()->GetWorldRect();
        const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), label.GetText(), label.GetStyle(), box);
        EXPECT_TRUE(layout.fits);
        // The half unit allows for rounding. The text is compared with the label's own box, and
        // the label with the pill in world coordinates: a pill from 100 to 140 lets the label end
        // at 140.5 at most.
        EXPECT_LE(layout.size.x, box.x + 0.5f);
        EXPECT_LE(layout.size.y, box.y + 0.5f);
        EXPECT_LE(rect.y + rect.height, pill.y + pill.height + 0.5f);
        if (item.Language == Language::Japanese || item.Language == Language::Arabic) testsupport::ExpectShot(GetEngine(), dir, "kinloom_lobby_header_noads_" + item.Key + ".png");
    }
}

}  // namespace
