/*
 * Walks a returning player through the lobby's screens and then through a main level in a real
 * game window, taking a screenshot at the stops. Two headless twins run first, one per trip, and
 * collect the click positions in a shared NewerTour. The window then repeats the trips as two
 * separate game starts, each from freshly seeded data like its twin. Nothing in the window run
 * looks up a button: it clicks stored points and relies on log lines and pauses for timing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/GlobalLifetimeScope.h"
#include "app/SceneLoader.h"
#include "engine/Json.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "features/challenges/CalendarWindow.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "level/model/Level.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopButtons.h"
#include "lobby/FooterArea.h"
#include "lobby/HeaderArea.h"
#include "lobby/MenuButton.h"
#include "lobby/PlayButton.h"
#include "lobby/SettingsWindow.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/ReviveWindow.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TourCase.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;
using Type = SectionWindow::SectionType;
using testsupport::LevelRoot;
using testsupport::TourCase;
using testsupport::WaitForLine;
using testsupport::WindowPoint;

namespace {

// Shared by both twins and both windowed starts, so that the offers and the level's cards come out
// as recorded.
constexpr uint64_t kSeed = 20261230;

// Where the presses of both trips land, from headless runs of the same start, seed, size and language.
struct NewerTour {
    // The lobby: its offers, the footer's sections, the settings and today's challenge.
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    // A list of pairs and not a map, because its order is the order of the visit. The shop is left
    // out and has its own point.
    std::vector<std::pair<Type, WindowPoint>> tabs;
    WindowPoint shop, shopClose, settings, settingsClose, calendarPlay;
    // The main level: Play, the drags into its second stage, the wrong drags to the loss and the revive.
    std::vector<testsupport::ClosedOffer> secondArrivalOffers;
    // Play and revive are filled in by ComputeLevelTrip, the rest by the helper that plays the
    // level.
    testsupport::LevelTrip level;
};

// Opens the shop, the settings and the calendar in the twin to measure the buttons inside them.
// The other footer tabs are measured without being visited. Expects a fresh road, since offers and
// tabs are appended.
void ComputeLobbyTrip(const TourCase& c, NewerTour& road) {
    testsupport::SeedTourPlayer(c.twinData, c.setup.language);
    menutest::OldRoadRun twin(c.twinData, "", c.Size(), kSeed);
    ASSERT_TRUE(twin.StepUntil([] { return testsupport::LobbyRoot() && testsupport::LobbyReady(); }, 60 * 30));
    // Offers lie over the lobby, so they are closed and recorded before any other press.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers, c.setup.height));
    UIRoot& root = *testsupport::LobbyRoot();
    // Play after the sections, so the trip ends where it began; the shop opens over them with its own close.
    for (const auto& tab : root.Footer().Get()->footerItems)
        if (tab->SectionType != Type::Play && tab->SectionType != Type::Shop)
            road.tabs.emplace_back(tab->SectionType, c.InWindow(twin.ScreenOf(tab->button)));
    // A second pass puts Play last: a footer of Shop, Story, Play, Skins and Calendar gives the
    // tabs Story, Skins, Calendar, Play.
    for (const auto& tab : root.Footer().Get()->footerItems) {
        if (tab->SectionType == Type::Play) road.tabs.emplace_back(tab->SectionType, c.InWindow(twin.ScreenOf(tab->button)));
        if (tab->SectionType == Type::Shop) road.shop = c.InWindow(twin.ScreenOf(tab->button));
    }
    twin.Tap(c.ScreenOf(road.shop));
    // Gives the shop time to open; its close button is measured only after IsOpen has been
    // confirmed.
    twin.Step(90);
    RemoteShop& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
    ASSERT_TRUE(shop.IsOpen()) << "the shop tab opens the shop";
    road.shopClose = c.InWindow(twin.ScreenOf(shop.Window()->_closeButton));
    twin.Tap(twin.ScreenOf(shop.Window()->_closeButton));
    // The shop has to be gone again before the header's settings button below it can be pressed.
    twin.Step(90);
    const auto& settings = root.Header().Get()->settingsBtn;
    road.settings = c.InWindow(twin.ScreenOf(settings));
    // Pressed only after its position is stored; the close button can be measured once the window
    // is open and has had 30 more steps to settle.
    ASSERT_TRUE(twin.TapWhenShown(settings));
    ASSERT_TRUE(twin.StepUntil([&] { return root.Settings()->IsOpen(); }, 120));
    twin.Step(30);
    road.settingsClose = c.InWindow(twin.ScreenOf(root.Settings()->Get()->closeButton));
    twin.Tap(twin.ScreenOf(root.Settings()->Get()->closeButton));
    twin.Step(60);
    // The calendar comes last, as its play button has to be measured with the calendar section in
    // view.
    for (const auto& [type, at] : road.tabs)
        if (type == Type::Calendar) twin.Tap(c.ScreenOf(at));
    twin.Step(60);
    CalendarWindow& calendar = *root.CalendarWindow().Get();
    // The play button belongs to the selected day, so without a selection the recorded point would
    // lead nowhere.
    ASSERT_NE(calendar.SelectedItem(), nullptr) << "today is selected";
    // Stored but not pressed: the twin ends here, and the challenge itself is opened only in the
    // real window.
    road.calendarPlay = c.InWindow(twin.ScreenOf(calendar._playButton->_button));
}

// Seeds the player anew and starts its own twin, so nothing done on the lobby trip carries over.
// The first twin is local to ComputeLobbyTrip and is gone by now, so the two never exist side by
// side.
void ComputeLevelTrip(const TourCase& c, NewerTour& road) {
    testsupport::SeedTourPlayer(c.twinData, c.setup.language);
    menutest::OldRoadRun twin(c.twinData, "", c.Size(), kSeed);
    ASSERT_TRUE(twin.StepUntil([] { return testsupport::LobbyRoot() && testsupport::LobbyReady(); }, 60 * 30));
    // Kept apart from the first trip's offers, because the second windowed start closes its own
    // list.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.secondArrivalOffers, c.setup.height));
    auto* play = twin.Find<PlayButton>();
    ASSERT_TRUE(play && play->button);
    road.level.play = c.InWindow(twin.ScreenOf(play->button));
    twin.Tap(twin.ScreenOf(play->button));
    // Adds the level's drags to road.level while playing them; the loss at its end is what brings
    // up the revive offer.
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayIntoTheSecondStageAndLose(twin, c, road.level));
    UIRoot* root = LevelRoot();
    ASSERT_TRUE(root && root->ReviveWindow());
    // An open window is not enough: the coin button must be shown too, or its position could not
    // be trusted. IsOpen comes first, so Get is reached only with the window open.
    auto coinsShown = [&] { return root->ReviveWindow()->IsOpen() && menutest::OldRoadRun::IsShown(root->ReviveWindow()->Get()->_coinsButton); };
    ASSERT_TRUE(twin.StepUntil(coinsShown, 60 * 10)) << "the revive is offered";
    twin.Step(30);
    const auto& coins = root->ReviveWindow()->Get()->_coinsButton;
    road.level.revive = c.InWindow(twin.ScreenOf(coins));
    // Too few coins open the shop over the offer: either is a screen of the tour.
    ASSERT_TRUE(twin.TapWhenShown(coins));
    // No check follows, since both outcomes of the press are accepted.
    twin.Step(120);
}

// Adds nothing to the base, but gives the suite its own name and its own set of cases.
class NewerTourWindowTest : public testsupport::TourWindowTest {};

// A returning player's way through the newer generation in a real window: the lobby, every footer section,
// the shop and back, the settings and back, today's challenge from the calendar; then, started again, Play into
// the main level's second stage, wrong drops to the loss, the revive offer and its coin button.
TEST_P(NewerTourWindowTest, EveryScreenFromTheLobby) {
    const TourCase c = Case();
    NewerTour road;
    ComputeLobbyTrip(c, road);
    // A failed ASSERT in the helper does not end the test by itself. Stopping here avoids clicking
    // at points that were never filled in.
    if (HasFatalFailure()) return;
    ComputeLevelTrip(c, road);
    if (HasFatalFailure()) return;
    const auto shots = ShotsFor("NewerTourWindowTest");

    // The twins used c.twinData; the window's own data gets the same seeding, so the same offers
    // can be expected.
    testsupport::SeedTourPlayer(data, c.setup.language);
    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s)) << "a returning player lands in the lobby";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    Look(shots, "01_lobby.png");
    // Looked up with at, which throws for a section that is missing here, so a new footer section
    // needs a line in this map. The shop needs none, as it never enters road.tabs.
    const std::map<Type, const char*> names = {{Type::Story, "02_stories.png"}, {Type::Skins, "03_skins.png"},
                                               {Type::Calendar, "04_calendar.png"}, {Type::Play, "05_play.png"},
                                               {Type::Town, "05_town.png"}};
    for (const auto& [type, at] : road.tabs) {
        ASSERT_TRUE(session.Click(at.x, at.y));
        std::this_thread::sleep_for(3s);
        Look(shots, names.at(type));
    }
    ASSERT_TRUE(session.Click(road.shop.x, road.shop.y));
    // The log tells when the shop has been entered, while the pause after it covers the animation,
    // which the wait does not.
    ASSERT_TRUE(WaitForLine(log, "[Shop] Enter ", 30s)) << "the shop tab opens the shop";
    std::this_thread::sleep_for(1500ms);  // its zoom in
    Look(shots, "06_shop.png");
    ASSERT_TRUE(session.Click(road.shopClose.x, road.shopClose.y));
    ASSERT_TRUE(WaitForLine(log, "[Shop] Closed ", 30s)) << "the shop's close leads back";
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(session.Click(road.settings.x, road.settings.y));
    std::this_thread::sleep_for(3s);
    Look(shots, "07_settings.png");
    ASSERT_TRUE(session.Click(road.settingsClose.x, road.settingsClose.y));
    std::this_thread::sleep_for(2s);
    Look(shots, "08_settings_closed.png");
    // The tab loop ended on Play, so the calendar has to be brought back before its play button
    // can be clicked.
    for (const auto& [type, at] : road.tabs)
        if (type == Type::Calendar) {
            ASSERT_TRUE(session.Click(at.x, at.y));
        }
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(session.Click(road.calendarPlay.x, road.calendarPlay.y));
    // The twin did not try this press, so this wait is the one check that the point really opens a
    // level.
    ASSERT_TRUE(WaitForLine(log, "Starting loading Level", 20s)) << "today's challenge opens";
    std::this_thread::sleep_for(6s);
    Look(shots, "09_todays_challenge.png");
    // The second start uses the same session and reseeds the same data, so the first game has to
    // be closed before either happens.
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // In a fresh log the first start's "loaded LobbyScene" cannot pass for the second one's.
    const auto again = dir / "level.log";
    // Undoes what the first trip left in the player's data, so this start matches the one
    // ComputeLevelTrip measured.
    testsupport::SeedTourPlayer(data, c.setup.language);
    testsupport::StartInWindow(session, Game("", kSeed), again);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(again, "loaded LobbyScene", 60s));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, again, road.secondArrivalOffers)) << testsupport::ReadFile(again);
    std::this_thread::sleep_for(4s);
    ASSERT_TRUE(session.Click(road.level.play.x, road.level.play.y));
    ASSERT_NO_FATAL_FAILURE(PlayTheLevelTrip(shots, road.level, 10));
    ASSERT_NO_FATAL_FAILURE(CloseGame(again));
    std::cout << "screenshots in " << shots << "\n";
}

// Makes one test per tour case, each with both trips, named by TourCaseName.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, NewerTourWindowTest, testing::ValuesIn(testsupport::TourCases()),
                         testsupport::TourCaseName);

}  // namespace
