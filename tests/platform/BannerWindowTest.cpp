/*
 * Drives the game in a real window and checks the banner strip by the colour of screenshot pixels.
 * Each test first plays the same player headless, as a "twin" in its own folder, where the objects
 * can be asked for their positions. The points recorded there are then clicked in the window,
 * whose progress is followed through its log and event files. This holds only while twin and
 * window share the seed, the window size and the written player.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/CurrencyService.h"
#include "app/GlobalLifetimeScope.h"
#include "app/ProductService.h"
#include "app/SceneLoader.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/CurrencyView.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopSlotViews.h"
#include "lobby/FooterArea.h"
#include "lobby/HeaderArea.h"
#include "lobby/MenuButton.h"
#include "lobby/PlayButton.h"
#include "lobby/PlayWindow.h"
#include "lobby/UIRoot.h"
#include "platform/BannerSafeArea.h"
#include "platform/IntAdService.h"
#include "scene_gameplay/VictoryWindow.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/store/PurchaseStore.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferFixture.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/OpenVictory.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;
using Type = SectionWindow::SectionType;

namespace {

// Used by the twin and the window game alike, so that points and winning moves recorded in one fit
// the other.
constexpr uint64_t kSeed = 20261229;
// The stand-in's banner: 50 dp at its density of window height / 640, in its strip colour.
constexpr int kBannerPixels = 50 * testsupport::kWindowHeight / 640;
// Packed from the high byte down as 92, 96 and 108, that is 0x5C606C, to be compared with what
// Pixel returns.
constexpr uint32_t kStripColour = (92u << 16) | (96u << 8) | 108u;

using testsupport::InWindow;
using testsupport::LobbyRoot;
using testsupport::WaitForLine;
using testsupport::WindowPoint;

// A player at level 2, whose banners always fill; a headless store buys what is asked (a window's store asks
// its sheet).
void WritePlayer(const std::filesystem::path& data) {
    testsupport::WritePrefs(data, engine::Json{{"PrefKey_LevelLinear", 2}}.dump());
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 2}, "store": {"purchase": {"script": ["buy"]}}})");
}

// The root is asked for first, so this can be polled from the start of a run, before there is a
// lobby.
bool LobbyReady() { return LobbyRoot() && testsupport::LobbyReady(); }

// What the twin hands to the window test. Points are in window coordinates; a tab that the twin
// did not find has no entry in the map.
struct BannerRoad {
    std::map<Type, WindowPoint> tabs;
    WindowPoint play, coins, noAds, buyNoAds;
    float lowerAnchor = 0;
    // The offers closed on arrival, so that the window test can close the same ones before it
    // clicks anything else.
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// Where the presses land, and where the lobby's content sits, from a headless run of the same player.
void ComputeRoad(const std::filesystem::path& data, BannerRoad& road) {
    WritePlayer(data);
    // The twin works in the folder it is given, apart from the window game's, so what it plays and
    // buys does not reach the player used later.
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    // The anchor is read further down, so the banner must already be on screen; before that there
    // would be no room to measure.
    ASSERT_TRUE(twin.StepUntil([] { return sdk::ads::AdMediation::Current().IsBannerShown(); }, 60 * 10));
    // An offer still open would lie over the lobby and take the taps meant for it.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 60, &road.arrivalOffers));
    for (const auto& tab : LobbyRoot()->Footer().Get()->footerItems) road.tabs[tab->SectionType] = InWindow(twin.ScreenOf(tab->button));
    road.play = InWindow(twin.ScreenOf(LobbyRoot()->PlayWindow().Get()->playButton->button));
    auto* content = twin.Find<BannerSafeArea>();
    ASSERT_NE(content, nullptr);
    road.lowerAnchor = content->LowerAnchor();

    // The header's coin counter opens the shop (its no-ads badge offers the no-ads pack first).
    CurrencyView* coins = LobbyRoot()->Header().Get()->coinView.Get();
    ASSERT_NE(coins, nullptr);
    // Recorded in window coordinates for the later click, while the twin's own tap uses its screen
    // coordinates unconverted.
    road.coins = InWindow(twin.ScreenOf(*coins->GetSceneObject().GetRectTransform()));
    twin.Tap(twin.ScreenOf(*coins->GetSceneObject().GetRectTransform()));
    twin.Step(90);
    // Shows that the recorded point does open the shop, so a failure in the window is not a matter
    // of a wrong position.
    ASSERT_NE(LiveOpsSystem::Get<RemoteShopService>().remoteShop.Window(), nullptr) << "the shop opens";
}

// The header's no-ads badge offers the no-ads pack; buying it there takes the banner and its room away at once.
void ComputeNoAdsRoad(const std::filesystem::path& data, BannerRoad& road) {
    WritePlayer(data);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    ASSERT_TRUE(twin.StepUntil([] { return sdk::ads::AdMediation::Current().IsBannerShown(); }, 60 * 10));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 60, &road.arrivalOffers));
    auto* content = twin.Find<BannerSafeArea>();
    ASSERT_NE(content, nullptr);
    NoAdsPanel* badge = LobbyRoot()->Header().Get()->noAdsPanel.Get();
    ASSERT_NE(badge, nullptr);
    road.noAds = InWindow(twin.ScreenOf(*badge->GetSceneObject().GetRectTransform()));
    twin.Tap(twin.ScreenOf(*badge->GetSceneObject().GetRectTransform()));
    auto& offers = LiveOpsSystem::Get<OfferPopupService>();
    ASSERT_TRUE(twin.StepUntil([&] { return offers.IsPopupVisible(); }, 60 * 5)) << "the no-ads pack is offered";
    // The popup gets half a second to settle before the position of its button is read.
    twin.Step(30);
    engine::SceneObject* buy = engine::ui::FindInView(offers.CurrentPopup()->GetSceneObject(), "Panel/Slot/Button");
    ASSERT_NE(buy, nullptr);
    road.buyNoAds = InWindow(twin.ScreenOf(*buy->GetRectTransform()));
    // The store must be initialized before the tap, as the purchase goes through it.
    ASSERT_TRUE(twin.StepUntil([] { return sdk::store::PurchaseStore::Current().IsInitialized(); }, 60 * 10));
    twin.Tap(twin.ScreenOf(*buy->GetRectTransform()));
    auto& products = GlobalLifetimeScope::Current()->Resolve<ProductService>();
    ASSERT_TRUE(twin.StepUntil([&] { return products.IsNoAds(); }, 60 * 10)) << "the purchase grants lasting no-ads";
    // Only two steps, since the banner and its room have to go at once and not with some later
    // evaluation.
    twin.Step(2);
    EXPECT_FALSE(sdk::ads::AdMediation::Current().IsBannerShown());
    // Temporary no-ads would leave banners in place, so the grant has to be the lasting one.
    EXPECT_FALSE(GlobalLifetimeScope::Current()->Resolve<CurrencyService>().IsTempNoAds()) << "no period that runs out";
    EXPECT_FLOAT_EQ(content->LowerAnchor(), 0) << "the room is released";
}

// The bottom rows are the banner strip and the row just above it is the lobby's own.
void ExpectStripAtTheBottom(const testsupport::PngImage& png, const char* where) {
    ASSERT_FALSE(png.Empty()) << where;
    // The middle column is enough, as the strip is checked by rows. In a picture 960 high the
    // strip is 75 rows: rows 956 and 888 must have its colour and row 882, just above it, must
    // not. Rows are counted from the picture's height but the strip from kWindowHeight, so the two
    // have to agree.
    const int x = png.Width() / 2;
    EXPECT_EQ(png.Pixel(x, png.Height() - 4), kStripColour) << where;
    EXPECT_EQ(png.Pixel(x, png.Height() - kBannerPixels + 3), kStripColour) << where;
    EXPECT_NE(png.Pixel(x, png.Height() - kBannerPixels - 3), kStripColour) << where << ": the content ends above the strip";
}

using BannerWindowTest = testsupport::WindowTest;

// A level-2 player in a real window: the banner strip under the Play section with the sections and the
// footer lifted above it, kept in the Skins section and under the shop.
TEST_F(BannerWindowTest, LobbySectionsAndTheShopKeepTheBanner) {
    BannerRoad road;
    ComputeRoad(dir / "twin", road);
    // An ASSERT that fails in the helper ends only the helper, so the test itself has to stop
    // before it uses a half-filled road.
    if (HasFatalFailure()) return;
    // Close to 50 / 640, about 0.078 of the window height; the tolerance is for floating point.
    EXPECT_NEAR(road.lowerAnchor, static_cast<float>(kBannerPixels) / testsupport::kWindowHeight, 1e-4f);
    // Indexing the map with a missing tab would silently add an empty point, and the click would
    // land there.
    ASSERT_EQ(road.tabs.count(Type::Skins), 1u);

    // The window game gets the player written afresh, in the state from which the twin started.
    WritePlayer(data);
    const auto shots = testsupport::ShotsFolder("BannerWindowTest_shots");
    // A click that fails marks the test as failed but leaves only this lambda; the waits that
    // follow still run.
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };

    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s));
    ASSERT_TRUE(WaitForLine(log, "[BannerAdService] Show Home", 20s)) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    // The window runs in real time and cannot be stepped, so the test sleeps until the lobby has
    // settled.
    std::this_thread::sleep_for(3s);
    ExpectStripAtTheBottom(Shot(shots, "01_play_section_banner.png", 20), "Play");

    click(road.tabs[Type::Skins]);
    std::this_thread::sleep_for(2s);
    ExpectStripAtTheBottom(Shot(shots, "02_skins_section_banner.png", 20), "Skins");

    // The shop over the section: its own switch, allowed by default, keeps the strip.
    click(road.coins);
    ASSERT_TRUE(WaitForLine(log, "[Shop] Enter main_shop", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    ExpectStripAtTheBottom(Shot(shots, "03_shop_banner.png", 20), "shop");
    // Checked at the end, so it covers the time in Play, in Skins and under the shop together.
    EXPECT_FALSE(WaitForLine(log, "[BannerAdService] Hide", 1s)) << "never hidden in the lobby";
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

// The same player buys the no-ads pack its header badge offers: the strip goes at once and stays gone.
TEST_F(BannerWindowTest, BuyingNoAdsInTheLobbyRemovesTheBanner) {
    BannerRoad road;
    ComputeNoAdsRoad(dir / "twin", road);
    if (HasFatalFailure()) return;
    WritePlayer(data);
    const auto shots = testsupport::ShotsFolder("BannerWindowTest_noads_shots");
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };

    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "[BannerAdService] Show Home", 60s)) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    click(road.noAds);
    std::this_thread::sleep_for(3s);
    // The strip must still be there under the open offer; otherwise its absence at the end would
    // not prove that the purchase removed it.
    ExpectStripAtTheBottom(Shot(shots, "01_no_ads_offer_before_buying.png", 20), "before");
    click(road.buyNoAds);
    ASSERT_TRUE(WaitForLine(log, "[OFFER SYSTEM] Popup buys", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    // One click more than the twin needed: there the script bought at once, while the window waits
    // for an answer in the store's sheet.
    click(testsupport::StoreSheetBuy());
    // The line that BannerChecker writes when it stops measuring, taken as the sign that the
    // purchase has gone through.
    ASSERT_TRUE(WaitForLine(log, "[SafeArea] StopChecking", 20s)) << testsupport::ReadFile(log);
    // The short limit is the check itself: the banner may not wait for another screen or section.
    EXPECT_TRUE(WaitForLine(log, "[BannerAdService] Hide", 2s)) << "at once";
    std::this_thread::sleep_for(2s);
    const testsupport::PngImage bought = Shot(shots, "02_no_ads_bought.png", 20);
    ASSERT_FALSE(bought.Empty());
    // The same point that had the strip's colour before the purchase.
    EXPECT_NE(bought.Pixel(bought.Width() / 2, bought.Height() - 4), kStripColour) << "no strip left";
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

// The same player in a level: hidden under the loading curtain, shown again as it lifts.
TEST_F(BannerWindowTest, ALevelKeepsTheBanner) {
    BannerRoad road;
    ComputeRoad(dir / "twin", road);
    if (HasFatalFailure()) return;
    WritePlayer(data);
    const auto shots = testsupport::ShotsFolder("BannerWindowTest_level_shots");
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };
    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "[BannerAdService] Show Home", 60s)) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    click(road.play);
    ASSERT_TRUE(WaitForLine(log, "Starting loading Level", 30s));
    // The 2 asks for the second such line. The lobby's "Show Home" also fits this shorter text, so
    // waiting for the first would end at once.
    ASSERT_TRUE(WaitForLine(log, "[BannerAdService] Show ", 30s, 2)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    ExpectStripAtTheBottom(Shot(shots, "01_level_banner.png", 20), "level");
    // The hiding came before the second showing, so this finds a line already in the log; the wait
    // is only a margin.
    EXPECT_TRUE(WaitForLine(log, "[BannerAdService] Hide", 1s)) << "the curtain hid it";
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

// A player at level 7 past the first hour of play, whose interstitials always fill and last 3 s, with one
// offer popup at "AfterInterstitial".
void WriteWinner(const std::filesystem::path& data, const std::filesystem::path& config) {
    const int64_t now = engine::Clock::System().UtcNow().ToUnixSeconds();
    // The first login is put 7200 s back from the system clock, twice the hour that has to be
    // past, and stored as text.
    testsupport::WritePrefs(data, engine::Json{{"PrefKey_LevelLinear", 7}, {"first_login_time", std::to_string(now - 2 * 3600)}}.dump());
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 3}})");
    testsupport::WriteOfferConfig(config, {"AfterInterstitial"});
}

using testsupport::OpenVictory;

// Null both when the offer service is not initialized and when no popup is visible, so it can be
// polled on every step of a run.
BaseOfferPopup* OfferPopup() {
    auto* offers = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
    return offers && offers->IsPopupVisible() ? offers->CurrentPopup() : nullptr;
}

struct WinRoad {
    WindowPoint play, offerClose, victoryAction;
    // One inner list for each drag, with its points in order; the lists are in the order in which
    // the moves were played.
    std::vector<std::vector<WindowPoint>> winningDrags;
};

// The same player headless: level 7 won from the lobby, the interstitial on screen with no offer over it,
// the offer only once it has closed, then the victory view's button.
void ComputeWinRoad(const std::filesystem::path& data, const std::filesystem::path& config, WinRoad& road) {
    WriteWinner(data, config);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    ASSERT_TRUE(twin.StepUntil([] { return sdk::ads::AdMediation::Current().IsBannerShown(); }, 60 * 10));
    // A second for the lobby to settle before the play button's position is read.
    twin.Step(60);
    road.play = InWindow(twin.ScreenOf(LobbyRoot()->PlayWindow().Get()->playButton->button));
    twin.Tap(twin.ScreenOf(LobbyRoot()->PlayWindow().Get()->playButton->button));
    ASSERT_TRUE(twin.StepUntilPlayable());
    auto& mediation = sdk::ads::AdMediation::Current();
    // Plays until the win shows itself, by the advertisement or by an open victory view. The limit
    // of 100 turns keeps a level that cannot be won from running for ever.
    for (int moves = 0; moves < 100 && !mediation.IsShowing() && !OpenVictory(); ++moves) {
        auto right = twin.NextMove(true);
        // There may be no move to make at the moment; then nothing is recorded for this turn.
        if (right.first) {
            std::vector<WindowPoint> path;
            // The path is taken before the move is played, as the pieces are no longer in the same
            // place afterwards.
            for (engine::Vec2 p : twin.DragPath(*right.first, *right.second)) path.push_back(InWindow(p));
            road.winningDrags.push_back(std::move(path));
        }
        // When nothing was played the board gets half a second, and the next turn asks for a move
        // again.
        if (!twin.Play(right, 60)) twin.Step(30);
    }
    // The loop can also end at its limit or at the victory view, so reaching this point does not
    // yet prove that an advertisement is showing.
    ASSERT_TRUE(twin.StepUntil([&] { return mediation.IsShowing(); }, 60 * 10)) << "the win shows an interstitial";
    EXPECT_EQ(GlobalLifetimeScope::Current()->Resolve<IntAdService>().CurrentPlacement(), "game_win");
    bool offerDuringAd = false;
    // The predicate runs on each step and so watches the whole advertisement. Once it has closed
    // the predicate returns before looking for an offer, so one that opens at that moment is not
    // counted as being over it.
    ASSERT_TRUE(twin.StepUntil([&] {
        if (!mediation.IsShowing()) return true;
        offerDuringAd |= OfferPopup() != nullptr;
        return false;
    }, 60 * 10));
    EXPECT_FALSE(offerDuringAd) << "no offer over the interstitial";
    ASSERT_TRUE(twin.StepUntil([] { return OfferPopup() != nullptr; }, 60 * 5)) << "the offer once it closed";
    EXPECT_EQ(OfferPopup()->GetSceneObject().GetName(), "OfferPopup tlo_AfterInterstitial");
    // Together with the wait below this fixes the order: advertisement, offer, victory.
    EXPECT_EQ(OpenVictory(), nullptr) << "the victory view waits for the offer";
    auto* close = engine::ui::FindInView<engine::ui::Button>(OfferPopup()->GetSceneObject(), "Close");
    ASSERT_NE(close, nullptr);
    road.offerClose = InWindow(twin.ScreenOf(engine::Ref<engine::ui::Button>(close)));
    twin.Tap(twin.ScreenOf(engine::Ref<engine::ui::Button>(close)));
    // The view can be open before its button is shown, so both are required; the first test also
    // guards the second against a null view.
    ASSERT_TRUE(twin.StepUntil([] { return OpenVictory() && menutest::OldRoadRun::IsShown(OpenVictory()->_actionButton); }, 60 * 20))
        << "the victory view's button after the offer";
    twin.Step(60);
    road.victoryAction = InWindow(twin.ScreenOf(OpenVictory()->_actionButton));
}

// Level 7 won in a real window: the "game_win" interstitial placeholder, then the after-interstitial offer,
// then the victory view, with the banner strip kept in the level.
TEST_F(BannerWindowTest, ALevelSevenWinShowsTheInterstitialAndThenItsOffer) {
    WinRoad road;
    ComputeWinRoad(dir / "twin", dir / "twin_config.json", road);
    if (HasFatalFailure()) return;
    const auto config = dir / "config.json";
    WriteWinner(data, config);
    const auto shots = testsupport::ShotsFolder("BannerWindowTest_win_shots");
    // The event file of the window game, read as text while the game is running.
    const auto mobile = Mobile();
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };

    testsupport::StartInWindow(session, Game(config, kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "[BannerAdService] Show Home", 60s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    click(road.play);
    // The event shows that level 7 itself has begun; the pause after it lets the board become
    // playable before the first drag.
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(mobile, R"("level_start","parameters":{"level":"main_7")", 30s));
    std::this_thread::sleep_for(4s);
    // The recorded drags win only because the seed and player are the twin's; no position is
    // looked up again here.
    for (const auto& path : road.winningDrags) {
        testsupport::DragAlong(session, path);
        // The twin gave each move 60 steps, a second; the window gets half a second more so that
        // the next drag meets a board at rest.
        std::this_thread::sleep_for(1500ms);
    }
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(mobile, R"("ad_show","parameters":{"ad_type":"interstitial","placement":"game_win")", 30s))
        << "the win shows the interstitial";
    std::this_thread::sleep_for(1s);
    // Only that a picture was taken is checked; that it was the right advertisement is known from
    // the event above.
    EXPECT_FALSE(Shot(shots, "01_win_interstitial.png", 20).Empty());
    // The 3 s advertisement closes by itself; the offer comes after it.
    std::this_thread::sleep_for(5s);
    EXPECT_FALSE(Shot(shots, "02_after_interstitial_offer.png", 20).Empty());
    // The place of the twin's close button, for the same offer in a window of the same size.
    click(road.offerClose);
    std::this_thread::sleep_for(5s);
    // A pixel check again: with the offer gone, the strip must still be at the bottom under the
    // victory view.
    ExpectStripAtTheBottom(Shot(shots, "03_victory.png", 20), "victory");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
