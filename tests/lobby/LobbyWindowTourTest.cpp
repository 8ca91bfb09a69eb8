#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/SceneLoader.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "features/challenges/CalendarWindow.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "features/town/AddPersonButton.h"
#include "features/town/Building.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingSelectionWindow.h"
#include "features/town/CostTypeButton.h"
#include "features/town/PersonSelectionWindow.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/TownPersonalData.h"
#include "features/town/TownSectionHandler.h"
#include "features/town/TownWindow.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "features/town/TownLot.h"
#include "features/town/Town.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/World.h"
#include "engine/Engine.h"
#include "lobby/BuildButton.h"
#include "lobby/FooterArea.h"
#include "lobby/MenuButton.h"
#include "lobby/PlayWindow.h"
#include "lobby/UIRoot.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;
using Type = SectionWindow::SectionType;

namespace {

constexpr uint64_t kSeed = 20261231;

using testsupport::WaitForLine;
using testsupport::WindowPoint;

using testsupport::InWindow;

// A player who has won level 1: the game opens the lobby.
void WritePlayer(const std::filesystem::path& data, int hammers = 0) {
    engine::Json prefs{{"PrefKey_LevelLinear", 2}};
    if (hammers > 0) prefs["PrefKey_TownCurrency"] = hammers;
    testsupport::WritePrefs(data, prefs.dump());
}

using testsupport::LobbyRoot;
bool LobbyReady() { return LobbyRoot() && testsupport::LobbyReady(); }

struct TourRoad {
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    std::map<Type, WindowPoint> tabs;
    WindowPoint calendarPlay;
};

// Where the presses land, from a headless run of the same player, seed and size.
void ComputeRoad(const std::filesystem::path& data, TourRoad& road) {
    WritePlayer(data);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    for (const auto& tab : LobbyRoot()->Footer().Get()->footerItems) road.tabs[tab->SectionType] = InWindow(twin.ScreenOf(tab->button));
    for (const auto& tab : LobbyRoot()->Footer().Get()->footerItems)
        if (tab->SectionType == Type::Calendar) twin.Tap(twin.ScreenOf(tab->button));
    twin.Step(60);
    CalendarWindow& calendar = *LobbyRoot()->CalendarWindow().Get();
    ASSERT_NE(calendar.SelectedItem(), nullptr) << "today is selected";
    road.calendarPlay = InWindow(twin.ScreenOf(calendar._playButton->_button));
}

class LobbyWindowTourTest : public testsupport::WindowTest {
protected:
    // A click, time for a loaded machine to draw the moves that follow, and a screenshot.
    void ClickAndShoot(const std::filesystem::path& shots, WindowPoint p, const char* name) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(4s);
        Shot(shots, name);
    }
    // The game in the window on the test's data, landed in the lobby, past the offers its twin closed there.
    void StartInTheLobby(const std::vector<testsupport::ClosedOffer>& offers) {
        testsupport::StartInWindow(session, Game("", kSeed), log);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s)) << "a returning player lands in the lobby";
        ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, offers)) << testsupport::ReadFile(log);
        std::this_thread::sleep_for(4s);
    }
    // The game started again on the same data, a new session whose offers come again, and the town section
    // opened by its build button.
    void RestartIntoTheTown(const std::filesystem::path& shots, WindowPoint build, const char* name,
                            const std::vector<testsupport::ClosedOffer>& offers) {
        const auto again = dir / "restart.log";
        testsupport::StartInWindow(session, Game("", kSeed), again);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitForLine(again, "loaded LobbyScene", 60s));
        ASSERT_TRUE(testsupport::CloseOffersInWindow(session, again, offers)) << testsupport::ReadFile(again);
        std::this_thread::sleep_for(4s);
        ASSERT_NO_FATAL_FAILURE(ClickAndShoot(shots, build, name));
        ASSERT_NO_FATAL_FAILURE(CloseGame(again));
        std::cout << "screenshots in " << shots << "\n";
    }
};

// A returning player in a real window: the footer opens the stories, the skins, the play section with its town
// summary and the calendar with today selected, whose play button opens today's level.
TEST_F(LobbyWindowTourTest, EverySectionAndTodaysChallengeInARealWindow) {
    TourRoad road;
    ComputeRoad(dir / "twin", road);
    if (HasFatalFailure()) return;
    ASSERT_EQ(road.tabs.size(), 5u);

    WritePlayer(data);
    const auto shots = testsupport::ShotsFolder("kinloom-lobby-tour-window");
    auto shot = [&](const char* name) { Shot(shots, name); };
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };

    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s)) << "a returning player lands in the lobby";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    shot("01_play_with_town.png");
    const std::pair<Type, const char*> tour[] = {
        {Type::Story, "02_stories.png"}, {Type::Skins, "03_skins.png"}, {Type::Play, "04_play.png"}, {Type::Calendar, "05_calendar.png"}};
    for (const auto& [type, name] : tour) {
        click(road.tabs[type]);
        std::this_thread::sleep_for(2s);
        shot(name);
    }
    click(road.calendarPlay);
    ASSERT_TRUE(WaitForLine(log, "Starting loading Level", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(5s);
    shot("06_todays_level.png");
    EXPECT_EQ(testsupport::ReadFile(log).find("Failed to Launch"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

// A player who finished and claimed the first town: the play section's summary shows the second town.
TEST_F(LobbyWindowTourTest, TheSecondTownsSummaryAfterTheFirstIsClaimed) {
    WritePlayer(data);
    TownPersonalData record;
    record.AddOrUpdateTownData(TownData("town1", true, true, {}, 9));
    record.AddOrUpdateTownData(TownData("town2", false, false, {BuildingData("cabin", true, "", {})}, 1));
    testsupport::WriteFile(data / TownPersonalData::kFileName, record.Serialize());
    const auto shots = testsupport::ShotsFolder("kinloom-lobby-town2-window");
    // The session's offers in front of the summary, closed where a headless twin on a copy of the data closed them.
    std::vector<testsupport::ClosedOffer> offers;
    std::filesystem::copy(data, dir / "twin", std::filesystem::copy_options::recursive);
    {
        menutest::OldRoadRun twin(dir / "twin", "", testsupport::kWindowSize, kSeed);
        ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &offers));
    }

    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s)) << "a returning player lands in the lobby";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, offers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    Shot(shots, "01_play_with_town2.png");
    EXPECT_EQ(testsupport::ReadFile(log).find("No town to build"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

struct TownRoad {
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    WindowPoint build, site, next, prev, close;
};

// The town section's buttons, from a headless twin that walks the same way: the build button, then the arrows.
void ComputeTownRoad(const std::filesystem::path& data, TownRoad& road) {
    WritePlayer(data);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    PlayWindow& play = *LobbyRoot()->PlayWindow().Get();
    road.build = InWindow(twin.ScreenOf(play.buildButton->button));
    twin.Tap(twin.ScreenOf(play.buildButton->button));
    twin.Step(90);
    TownWindow& town = *LobbyRoot()->TownWindow().Get();
    // The first site as the town camera's picture shows it.
    Town* shown = engine::Engine::Current().GetWorld().FindFirstObjectOfType<Town>(false);
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(shown->TownLots.empty());
    engine::RectTransform& root = *town.GetSceneObject().GetRectTransform();
    engine::Vec2 site;
    ASSERT_TRUE(engine::ui::LocalToScreenPoint(root, town._townViewporter->GetTownPos(shown->TownLots[0]->GetTransform().GetPosition()), site));
    road.site = InWindow(site);
    road.next = InWindow(twin.ScreenOf(town._nextTownButton));
    road.close = InWindow(twin.ScreenOf(town._closeButton));
    twin.Tap(twin.ScreenOf(town._nextTownButton));
    twin.Step(90);
    road.prev = InWindow(twin.ScreenOf(town._prevTownButton));
}

// A new player's way through the town section in a real window: the build button opens town1, a tap on its
// first site opens the balloon, the next arrow shows the locked town2, the previous arrow comes back and the
// close button returns to the play section; a restart opens the same town.
TEST_F(LobbyWindowTourTest, TheTownSectionByItsButtonsInARealWindow) {
    TownRoad road;
    ComputeTownRoad(dir / "twin", road);
    if (HasFatalFailure()) return;

    WritePlayer(data);
    const auto shots = testsupport::ShotsFolder("TheTownSectionByItsButtonsInARealWindow_shots");
    auto step = [&](WindowPoint p, const char* name) { ClickAndShoot(shots, p, name); };
    ASSERT_NO_FATAL_FAILURE(StartInTheLobby(road.arrivalOffers));
    step(road.build, "01_town1.png");
    step(road.site, "02_site_balloon.png");
    EXPECT_NE(testsupport::ReadFile(log).find("Selected town lot Lot_"), std::string::npos) << "the tap reached the town";
    step(road.next, "03_town2_locked.png");
    step(road.prev, "04_town1_again.png");
    step(road.close, "05_play.png");
    EXPECT_EQ(testsupport::ReadFile(log).find("Init town load error"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    RestartIntoTheTown(shots, road.build, "06_town1_after_restart.png", road.arrivalOffers);
}

// Enough hammers for a birth and the cottage's build.
constexpr int kHammers = 40;

struct FirstBuildingRoad {
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    WindowPoint build, addPerson, candidate, cottage, barPerson, slot, buildAction, normalLook;
};

TownSectionHandler& LobbyTownHandler() {
    auto* global = GlobalLifetimeScope::Current();
    return engine::di::LifetimeScope::Of(global->Resolve<SceneLoader>().LobbyScene())->Resolve<TownSectionHandler>();
}

// The first building's road, walked by a headless twin with the same player, seed and size: the birth by the
// add-person button, the cottage's balloon by a tap on the town's picture, the drag from the bar into its slot,
// the build button and the normal look; the twin checks the cottage is built at its end.
void ComputeFirstBuildingRoad(const std::filesystem::path& data, FirstBuildingRoad& road) {
    WritePlayer(data, kHammers);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    PlayWindow& play = *LobbyRoot()->PlayWindow().Get();
    road.build = InWindow(twin.ScreenOf(play.buildButton->button));
    twin.Tap(twin.ScreenOf(play.buildButton->button));
    TownSectionHandler& handler = LobbyTownHandler();
    ASSERT_TRUE(twin.StepUntil([&] { return handler.IsReady(); }, 240));
    twin.Step(90);
    TownWindow& town = *LobbyRoot()->TownWindow().Get();
    const engine::Ref<engine::ui::Button>& add = town._addPersonButton->costTypeButton->actionButton;
    road.addPerson = InWindow(twin.ScreenOf(add));
    twin.Tap(twin.ScreenOf(add));
    twin.Step(90);
    PersonSelectionWindow* choice = LobbyRoot()->PersonSelection()->Get();
    ASSERT_TRUE(choice && choice->GetSceneObject().IsActiveInHierarchy()) << "the candidates show";
    // A plain candidate: a special one would cost its own price on top of the birth.
    auto plain = std::find_if(choice->_items.begin(), choice->_items.end(), [](const auto& item) { return menutest::OldRoadRun::IsShown(item->_pickNormalButton); });
    ASSERT_NE(plain, choice->_items.end());
    road.candidate = InWindow(twin.ScreenOf((*plain)->_pickNormalButton));
    twin.Tap(twin.ScreenOf((*plain)->_pickNormalButton));
    twin.Step(150);
    ASSERT_EQ(handler.Persons().size(), 1u) << "born into the bar";

    Town* shown = handler.GetLatestTown();
    ASSERT_NE(shown, nullptr);
    TownLot* cottage = nullptr;
    for (const auto& lot : shown->TownLots)
        if (lot && lot->Building && lot->Building->BuildingId == "house2") cottage = lot.Get();
    ASSERT_NE(cottage, nullptr);
    engine::Vec2 site;
    engine::RectTransform& root = *town.GetSceneObject().GetRectTransform();
    ASSERT_TRUE(engine::ui::LocalToScreenPoint(root, town._townViewporter->GetTownPos(cottage->GetTransform().GetPosition()), site));
    road.cottage = InWindow(site);
    twin.Tap(site);
    twin.Step(60);
    ASSERT_EQ(handler.FocusLot(), cottage) << "the tap opened the cottage's balloon";
    BuildingDescView& balloon = *town._buildDescView;
    const engine::Vec2 from = twin.ScreenOf(*handler.Persons().back()->GetSceneObject().GetRectTransform());
    const engine::Vec2 to = twin.ScreenOf(*balloon.Slots()[0]->GetSceneObject().GetRectTransform());
    road.barPerson = InWindow(from);
    road.slot = InWindow(to);
    std::vector<engine::Vec2> path;
    for (int i = 0; i <= 10; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / 10));
    twin.Drag(path);
    twin.Step(60);
    ASSERT_TRUE(handler.Persons().empty()) << "the person left the bar for the slot";
    road.buildAction = InWindow(twin.ScreenOf(*balloon.ActionButton()->GetSceneObject().GetRectTransform()));
    twin.Tap(twin.ScreenOf(*balloon.ActionButton()->GetSceneObject().GetRectTransform()));
    twin.Step(90);
    BuildingSelectionWindow* looks = LobbyRoot()->BuildingSelection()->Get();
    ASSERT_TRUE(looks && looks->GetSceneObject().IsActiveInHierarchy()) << "the cottage's looks show";
    road.normalLook = InWindow(twin.ScreenOf(looks->_items[0]->_pickNormalButton));
    twin.Tap(twin.ScreenOf(looks->_items[0]->_pickNormalButton));
    twin.Step(90);
    ASSERT_TRUE(cottage->Building->IsBuilt()) << "the twin's road builds the cottage";
}

// A new player's first building in a real window, by clicks and an xdotool drag: the build button, the
// add-person button and a candidate, a click on the cottage's site, its new neighbour dragged from the bar into
// the balloon's slot, the build button and the normal look; a restart finds the cottage built.
TEST_F(LobbyWindowTourTest, TheFirstBuildingByADragFromTheBarInARealWindow) {
    FirstBuildingRoad road;
    ComputeFirstBuildingRoad(dir / "twin", road);
    if (HasFatalFailure()) return;

    WritePlayer(data, kHammers);
    const auto shots = testsupport::ShotsFolder("TheFirstBuildingByADragFromTheBarInARealWindow_shots");
    auto step = [&](WindowPoint p, const char* name) { ClickAndShoot(shots, p, name); };
    ASSERT_NO_FATAL_FAILURE(StartInTheLobby(road.arrivalOffers));
    step(road.build, "01_town1.png");
    step(road.addPerson, "02_candidates.png");
    step(road.candidate, "03_born_into_the_bar.png");
    step(road.cottage, "04_cottage_balloon.png");
    ASSERT_TRUE(session.Drag(road.barPerson.x, road.barPerson.y, road.slot.x, road.slot.y, 12));
    std::this_thread::sleep_for(4s);
    Shot(shots, "05_neighbour_in_the_slot.png");
    step(road.buildAction, "06_cottage_looks.png");
    step(road.normalLook, "07_cottage_built.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    TownPersonalData saved;
    saved.Deserialize(testsupport::ReadFile(data / TownPersonalData::kFileName));
    const TownData* town1 = saved.GetTownData("town1");
    ASSERT_NE(town1, nullptr) << "the town was saved";
    EXPECT_EQ(town1->BirthCount, 1);
    auto cottage = std::find_if(town1->BuildingsData.begin(), town1->BuildingsData.end(), [](const BuildingData& b) { return b.BuildingId == "house2"; });
    ASSERT_NE(cottage, town1->BuildingsData.end());
    EXPECT_TRUE(cottage->IsBuilt) << "built by the clicks and the drag";
    EXPECT_EQ(cottage->BuiltModelName, "default");
    EXPECT_TRUE(saved.GetPersonsData().empty()) << "the neighbour lives in the cottage, not the bar";
    RestartIntoTheTown(shots, road.build, "08_cottage_built_after_restart.png", road.arrivalOffers);
}

}  // namespace
