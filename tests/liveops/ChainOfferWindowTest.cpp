/*
 * Plays the lobby's banner pages, the chain offer and a level's booster window twice: first
 * headless inside the test process, then in a real window with mouse input. The headless run
 * checks each move on the game's own objects and records where the presses land, which offers were
 * closed on arrival and, for the chain, how many coins remain. The window run repeats the presses
 * at those points and is judged by screenshots, log and event text and the saved preferences. The
 * points are good only if both runs start with the same player data, configuration, seed and date,
 * so each test computes its road first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/BoosterPurchaseView.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/PowerupManager.h"
#include "liveops/COPopup.h"
#include "menu/HomePlayButton.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferBanners.h"
#include "liveops/OfferButtons.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/ShopSlotViews.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

// Both runs get this seed; if just one of them changed, the recorded points might no longer fit.
constexpr uint64_t kSeed = 20261229;
// A Tuesday: the everyday offers run, the weekend ones do not.
constexpr const char* kNow = "2026-12-29T12:00:00Z";
// The lit dot's colour.
constexpr int kLit[3] = {232, 120, 150};

using testsupport::InWindow;
using testsupport::WindowPoint;

// A player at level 2; a headless store buys what is asked (a window's store asks its sheet).
void SeedPlayer(const std::filesystem::path& data) {
    testsupport::WritePrefs(data, engine::Json{{"PrefKey_LevelLinear", 2}}.dump());
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 2}, "store": {"purchase": {"script": ["buy"]}}})");
}

// The shipped configuration whose chain starts with a step of 100 coins and then one sold by the store.
void WriteChainConfig(const std::filesystem::path& file) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    // Only the first two prices are replaced. The chain's length, which the road checks as 0/6,
    // still comes from the shipped file.
    for (auto& item : doc["models"]["MyStoreItem"]) {
        if (item["id"] == "si_chain_1") item["Price"] = engine::Json::parse(R"({"Type": 1, "Items": [{"ItemId": "item_coins", "Count": 100}]})");
        if (item["id"] == "si_chain_2") item["Price"] = engine::Json::parse(R"({"Type": 0, "ProductId": "kinloom.coins_large"})");
    }
    testsupport::WriteFile(file, doc.dump());
}

// Null while the popup service is not initialised, while no popup is visible, and when the visible
// one is not a chain, so it can be polled at any moment.
COPopup* ChainPopup() {
    auto* popups = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
    return popups && popups->IsPopupVisible() ? dynamic_cast<COPopup*>(popups->CurrentPopup()) : nullptr;
}

// What the headless run hands to the window run. It is filled step by step, so after a failed
// assertion the later points are still unset.
struct ChainRoad {
    WindowPoint chainButton, coinStep, storeStep, pagesFrom, pagesTo;
    std::vector<WindowPoint> dots;
    // The session's offers on arrival in the lobby, closed before the banner pages.
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    int coinsAfter = 0;
};

// Where the presses land, from a headless run of the same player on the same date, which makes the same
// moves and checks what they do.
void ComputeRoad(const std::filesystem::path& data, const std::filesystem::path& config, ChainRoad& road) {
    SeedPlayer(data);
    // Set to the date the window game is started with, so both runs see the same offers. The
    // window size and seed passed below must match as well.
    engine::ManualClock clock(*engine::DateTime::Parse(kNow));
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed, &clock);
    ASSERT_TRUE(twin.StepUntil([] { return testsupport::LobbyRoot() && testsupport::LobbyReady(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    // If the chain were open already, the tap on its button further down would prove nothing.
    ASSERT_EQ(ChainPopup(), nullptr);

    // Two banner pages; a drag to the left brings the second and its dot.
    auto* pages = twin.Find<ScrollOfferBannerHolder>();
    ASSERT_TRUE(pages && pages->Area() && pages->Area()->IsActiveInHierarchy()) << "the lobby's banner pages show";
    int banners = 0;
    // A page may have no banner, so pages are counted by their banner and not by the size of the
    // list.
    for (const auto& page : pages->Pages()) banners += page.Banner() != nullptr;
    ASSERT_EQ(banners, 2);
    const engine::Vec2 centre = twin.ScreenOf(*pages->_scrollRect->GetSceneObject().GetRectTransform());
    const engine::Vec2 from = centre + engine::Vec2{150, 0}, to = centre - engine::Vec2{150, 0};
    road.pagesFrom = InWindow(from);
    road.pagesTo = InWindow(to);
    for (int i = 0; i < 2; ++i) road.dots.push_back(InWindow(twin.ScreenOf(*pages->_pagination->_toggles[i]->GetSceneObject().GetRectTransform())));
    std::vector<engine::Vec2> path;
    // Nine points with both ends included, since i / 8 runs from 0 to 1. The window run divides
    // its swipe in the same way.
    for (int i = 0; i <= 8; ++i) path.push_back(from + (to - from) * (i / 8.f));
    twin.Drag(path);
    twin.Step(90);
    ASSERT_EQ(pages->_scrollSnap->SelectedIndex(), 1) << "the drag turns the page";
    ASSERT_TRUE(pages->_pagination->_toggles[1]->IsOn());

    // The chain's button among the lobby's offer buttons.
    auto* buttons = twin.Find<OfferButtonHolder>();
    ASSERT_NE(buttons, nullptr);
    // The chain's button is found by the type of its offer, not by its place in the row, and empty
    // containers are passed over.
    OfferButton* chain = nullptr;
    for (const auto& container : buttons->_buttonContainers)
        if (container && std::dynamic_pointer_cast<COData>(container->Offer())) chain = container->Button();
    ASSERT_NE(chain, nullptr) << "the chain has a button in the lobby";
    road.chainButton = InWindow(twin.ScreenOf(chain->_button));
    twin.Tap(twin.ScreenOf(chain->_button));
    ASSERT_TRUE(twin.StepUntil([] { return ChainPopup() != nullptr; }, 60 * 5)) << "the button opens the chain";
    twin.Step(60);
    COPopup* popup = ChainPopup();
    ASSERT_EQ(popup->_counter->GetText(), "0/6");

    // The first step for coins, the second through the store.
    const auto buyOfFirst = [&] { return popup->Slots().front()->GetBuyButton()->_button; };
    const auto coins = [] { return engine::Prefs::Current().GetInt("PrefKey_HardCurrency", -1); };
    const int before = coins();
    road.coinStep = InWindow(twin.ScreenOf(buyOfFirst()));
    twin.Tap(twin.ScreenOf(buyOfFirst()));
    ASSERT_TRUE(twin.StepUntil([&] { return popup->_counter->GetText() == "1/6"; }, 60 * 5)) << "bought with coins";
    EXPECT_EQ(coins(), before - 100 + 50) << "its price paid, its reward given";
    const int afterCoinStep = coins();
    // The ladder moves after a purchase. The wait lets it settle, so the point recorded next is
    // where the second step's button comes to rest.
    twin.Step(60 * 4);
    road.storeStep = InWindow(twin.ScreenOf(buyOfFirst()));
    twin.Tap(twin.ScreenOf(buyOfFirst()));
    ASSERT_TRUE(twin.StepUntil([&] { return ChainPopup() && ChainPopup()->_counter->GetText() == "2/6"; }, 60 * 10)) << "bought through the store";
    twin.Step(60);
    // The game is ended before its saved file is read, and the window run reads its own file after
    // closing too, so the two amounts are comparable.
    twin.Quit();
    road.coinsAfter = engine::Json::parse(testsupport::ReadFile(data / "prefs.json")).value("PrefKey_HardCurrency", -1);
    EXPECT_EQ(road.coinsAfter, afterCoinStep) << "the store step is paid in money; its reward is a hint";
}

// Allows a difference of 16 in each colour channel, so a red of 216 to 248 passes for 232. An
// empty picture counts as not lit, which makes a missing screenshot fail the check for the lit
// dot.
bool IsLit(const testsupport::PngImage& png, WindowPoint p) {
    if (png.Empty()) return false;
    const uint32_t c = png.Pixel(p.x, p.y);
    const int rgb[3] = {static_cast<int>(c >> 16 & 0xff), static_cast<int>(c >> 8 & 0xff), static_cast<int>(c & 0xff)};
    for (int i = 0; i < 3; ++i)
        if (std::abs(rgb[i] - kLit[i]) > 16) return false;
    return true;
}

using ChainOfferWindowTest = testsupport::WindowTest;

// In a real window: the lobby's banner pages swipe with their dot, the chain's offer button opens the ladder,
// and its first step is bought with coins, the second through the store's sheet.
TEST_F(ChainOfferWindowTest, TheLobbyButtonOpensTheChainWhoseStepsAreBoughtOneAfterTheOther) {
    const auto config = dir / "chain_config.json";
    WriteChainConfig(config);
    ChainRoad road;
    ComputeRoad(dir / "twin", config, road);
    // A failed ASSERT in ComputeRoad ends that function but not this test, which would otherwise
    // click at points never recorded.
    if (HasFatalFailure()) return;

    // The window game has its own folder with the same starting data; the headless run's purchases
    // stay in the twin folder.
    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("ChainOfferWindowTest_shots");
    testsupport::WindowGame start = Game(config, kSeed);
    start.now = kNow;
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded LobbyScene", 60s));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    // The log line tells that the scene is loaded, not that the screen has settled. The window run
    // can't step frames as the headless one does, so it waits in real time.
    std::this_thread::sleep_for(4s);
    const auto lobby = Shot(shots, "01_lobby_buttons_and_pages.png", 300);
    // One dot must be lit and the other not, so a picture filled with the dot's colour would not
    // pass.
    EXPECT_TRUE(IsLit(lobby, road.dots[0])) << "the first page's dot";
    EXPECT_FALSE(IsLit(lobby, road.dots[1]));

    std::vector<WindowPoint> swipe;
    // The start's y is kept for each point, as the headless drag was level too.
    for (int i = 0; i <= 8; ++i)
        swipe.push_back({road.pagesFrom.x + (road.pagesTo.x - road.pagesFrom.x) * i / 8, road.pagesFrom.y});
    testsupport::DragAlong(session, swipe);
    std::this_thread::sleep_for(2s);
    const auto swiped = Shot(shots, "02_second_banner_page.png", 300);
    EXPECT_TRUE(IsLit(swiped, road.dots[1])) << "the dot follows the page";
    EXPECT_FALSE(IsLit(swiped, road.dots[0]));

    click(road.chainButton);
    std::this_thread::sleep_for(3s);
    Shot(shots, "03_chain_popup.png", 300);
    click(road.coinStep);
    std::this_thread::sleep_for(5s);
    Shot(shots, "04_first_step_bought_with_coins.png", 300);
    click(road.storeStep);
    std::this_thread::sleep_for(2s);
    Shot(shots, "05_store_sheet.png", 300);
    // One click more than in the headless run: there the store's script buys at once, while the
    // window's store asks on its sheet first.
    click(testsupport::StoreSheetBuy());
    std::this_thread::sleep_for(5s);
    Shot(shots, "06_second_step_bought_in_store.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / "prefs.json"));
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", -1), road.coinsAfter) << "the same purchases as the headless run";
    std::cout << "screenshots in " << shots << "\n";
}

// A player at level 9, the solve booster unlocked and none of it owned.
void SeedLevelPlayer(const std::filesystem::path& data) {
    // Owning none is what makes a tap on the solve booster open the purchase window.
    testsupport::WritePrefs(data, engine::Json{{"PrefKey_LevelLinear", 9}, {"PrefKey_SolveCurrency", 0}}.dump());
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 2}})");
}

struct BoosterRoad {
    WindowPoint play, solve;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// The same player headless, in the old generation whose booster window keeps room for a banner: into the level, where a tap on the solve booster opens its window with the banner.
void ComputeBoosterRoad(const std::filesystem::path& data, const std::filesystem::path& config, BoosterRoad& road) {
    SeedLevelPlayer(data);
    engine::ManualClock clock(*engine::DateTime::Parse(kNow));
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed, &clock);
    ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    auto* home = twin.Find<HomePlayButton>();
    ASSERT_NE(home, nullptr);
    const auto& play = home->_button;
    road.play = InWindow(twin.ScreenOf(play));
    auto* popups = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
    // A popup left open would lie over the lobby when the play button is tapped.
    ASSERT_FALSE(popups && popups->IsPopupVisible()) << "an offer popup over the lobby";
    ASSERT_TRUE(twin.TapWhenShown(play));
    ASSERT_TRUE(twin.StepUntilPlayable()) << twin.ActiveScene();
    twin.Step(120);
    auto* bar = twin.Find<PowerupManager>();
    ASSERT_NE(bar, nullptr);
    PowerupButton* solve = bar->GetPowerupButton(PowerupType::Solve);
    ASSERT_NE(solve, nullptr);
    // The point recorded next belongs to the idle button, so the booster has to be in that state.
    ASSERT_EQ(solve->State(), PowerupButtonState::Idle);
    road.solve = InWindow(twin.ScreenOf(solve->_idleButton));
    twin.Tap(twin.ScreenOf(solve->_idleButton));
    auto* view = twin.Find<BoosterPurchaseView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(twin.StepUntil([&] { return view->IsShown(); }, 60 * 5)) << "nothing owned: the booster window opens";
    twin.Step(60);
    // The cast gives null if the window's offer area is of another kind, and the assertion below
    // then ends the run before the banner is read.
    auto* holder = dynamic_cast<SingleOfferBannerHolder*>(view->offerArea.Get());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->Area()->IsActiveInHierarchy());
    EXPECT_NE(holder->Banner(), nullptr) << "its banner is made";
}

// The same in a real window: the booster window inside the level shows its banner.
TEST_F(ChainOfferWindowTest, TheBoosterWindowInALevelShowsItsBanner) {
    const auto config = OldConfig();
    BoosterRoad road;
    ComputeBoosterRoad(dir / "twin", config, road);
    if (HasFatalFailure()) return;
    SeedLevelPlayer(data);
    const auto shots = testsupport::ShotsFolder("ChainOfferWindowTest_booster_shots");
    testsupport::WindowGame start = Game(config, kSeed);
    start.now = kNow;
    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    // This configuration arrives in MainMenuScene, not in LobbyScene as the chain test does, so
    // another line is awaited.
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    ASSERT_TRUE(session.Click(road.play.x, road.play.y));
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(Mobile(), R"("level_start")", 30s)) << "play opens the level";
    // The event tells that the level has started, not that it takes input. The pause stands in for
    // the headless run's StepUntilPlayable and the frames after it.
    std::this_thread::sleep_for(6s);
    ASSERT_TRUE(session.Click(road.solve.x, road.solve.y));
    std::this_thread::sleep_for(3s);
    // That the banner exists is checked on the objects in the headless run; here the picture shows
    // the window as drawn.
    Shot(shots, "01_booster_window_with_banner.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
