#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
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
#include "features/town/TownTutorialManager.h"
#include "features/town/TownWindow.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "features/town/TownLot.h"
#include "features/town/TownCompleteViewNew.h"
#include "features/town/BuildingPersonReq.h"
#include "features/town/NotEnoughHammersWindow.h"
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
    WindowPoint build, cottage, barPerson, slot, buildAction, normalLook;
};

TownSectionHandler& LobbyTownHandler() {
    auto* global = GlobalLifetimeScope::Current();
    return engine::di::LifetimeScope::Of(global->Resolve<SceneLoader>().LobbyScene())->Resolve<TownSectionHandler>();
}

// The first building's road, walked by a headless twin with the same player, seed and size: the tutorial's
// birth as the town opens, the cottage's balloon by a tap on the town's picture, the drag from the bar into its slot,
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
    // A first visit is the tutorial: its person is born for the cottage as the section opens.
    ASSERT_EQ(handler.Persons().size(), 1u) << "the tutorial's birth";
    ASSERT_TRUE(town._tutorialManager && town._tutorialManager->IsRunning());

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

// A new player's first building in a real window, by clicks and an xdotool drag: the build button and the
// tutorial's birth, a click on the cottage's site, its new neighbour dragged from the bar into
// the balloon's slot, the build button and the normal look; a restart finds the cottage built.
TEST_F(LobbyWindowTourTest, TheFirstBuildingByADragFromTheBarInARealWindow) {
    FirstBuildingRoad road;
    ComputeFirstBuildingRoad(dir / "twin", road);
    if (HasFatalFailure()) return;

    WritePlayer(data, kHammers);
    const auto shots = testsupport::ShotsFolder("TheFirstBuildingByADragFromTheBarInARealWindow_shots");
    auto step = [&](WindowPoint p, const char* name) { ClickAndShoot(shots, p, name); };
    ASSERT_NO_FATAL_FAILURE(StartInTheLobby(road.arrivalOffers));
    step(road.build, "01_town1_tutorial_birth.png");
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

namespace {

// Hammers for every birth and build of the first town, as further wins would bring them.
constexpr int kTownHammers = 3000;

// One step of a window road: a click at `at`, a drag from `at` to `to`, or a wait; then a pause for the game
// in the window to draw what follows, and a screenshot when one is named.
struct RoadMove {
    // Restart: the game closed and started again on its data, the hammers granted in between. Offers: the
    // offer popups the twin closed there, closed the same way.
    enum class Kind { Click, Drag, Wait, Restart, Offers } kind = Kind::Click;
    WindowPoint at, to;
    std::string shot;
    // Unset: the time the twin stepped after it with a margin, or longer before a screenshot.
    std::chrono::milliseconds pause{0};
    int frames = 0;
    std::vector<testsupport::ClosedOffer> offers;

    std::chrono::milliseconds Pause() const {
        using namespace std::chrono_literals;
        if (pause > 0ms) return pause;
        if (!shot.empty()) return 4s;
        return std::max<std::chrono::milliseconds>(2s, std::chrono::milliseconds(frames * 1000 / 60) + 1500ms);
    }
};

// What the twin leaves behind, to be found again after the window's run.
struct FirstTownRoad {
    std::vector<RoadMove> moves;
    // The offers of the first run's arrival, and of the runs after the hammers' grant.
    std::vector<testsupport::ClosedOffer> arrivalOffers, grantedOffers;
    WindowPoint build;
    size_t barPersons = 0;
    int town2Births = -1;
    int coins = -1;
};

int SavedCoins(const std::filesystem::path& data) {
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName), nullptr, false);
    return prefs.is_object() ? prefs.value("PrefKey_HardCurrency", -1) : -1;
}

bool Shown(const engine::Ref<engine::ui::Button>& b) { return b && b->GetSceneObject().IsActiveInHierarchy(); }

// The headless twin's walk through town1 to town2, every tap and drag recorded where the window will get it.
class FirstTownTwin {
public:
    FirstTownTwin(menutest::OldRoadRun& twin, FirstTownRoad& road) : twin(twin), road(road) {}

    void Tap(engine::Vec2 screen, std::string shot = {}, int frames = 45) {
        road.moves.push_back({RoadMove::Kind::Click, InWindow(screen), {}, std::move(shot), {}, frames});
        twin.Tap(screen);
        twin.Step(frames);
    }
    void Tap(const engine::Ref<engine::ui::Button>& button, std::string shot = {}, int frames = 45) {
        ASSERT_TRUE(Shown(button)) << (button ? button->GetSceneObject().GetName() : std::string("no button")) << " after " << road.moves.size() << " moves";
        Tap(twin.ScreenOf(button), std::move(shot), frames);
    }
    void Drag(engine::Vec2 from, engine::Vec2 to, std::string shot = {}) {
        road.moves.push_back({RoadMove::Kind::Drag, InWindow(from), InWindow(to), std::move(shot), {}, 60});
        std::vector<engine::Vec2> path;
        for (int i = 0; i <= 10; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / 10));
        twin.Drag(path);
        twin.Step(60);
    }
    // Steps until `done`, the offer popups on the way closed and kept as a move of their own.
    bool PastOffers(const std::function<bool()>& done, int frames) {
        RoadMove move{RoadMove::Kind::Offers};
        const bool reached = testsupport::StepUntilPastOffers(twin, done, frames, &move.offers);
        if (!move.offers.empty()) road.moves.push_back(std::move(move));
        return reached;
    }
    engine::Vec2 SiteOnScreen(const TownLot& lot) {
        TownWindow& town = Window();
        engine::Vec2 site;
        engine::RectTransform& root = *town.GetSceneObject().GetRectTransform();
        EXPECT_TRUE(engine::ui::LocalToScreenPoint(root, town._townViewporter->GetTownPos(lot.GetTransform().GetPosition()), site));
        return site;
    }
    // A tap on the site unless its balloon is open already (a second tap would close it).
    void OpenBalloon(TownLot& lot, std::string shot = {}) {
        if (Handler().FocusLot() == &lot && Window().IsBuildShow()) return;
        Tap(SiteOnScreen(lot), std::move(shot), 60);
        ASSERT_EQ(Handler().FocusLot(), &lot) << "the tap opened the site's balloon";
        ASSERT_TRUE(Window().IsBuildShow());
    }
    // A birth by the add-person button and the candidate that fits `req`, else the first.
    void Birth(const BuildingPersonReq& req, bool shoot) {
        const size_t before = Handler().Persons().size();
        Tap(Window()._addPersonButton->costTypeButton->actionButton, "", 60);
        PersonSelectionWindow* choice = LobbyRoot()->PersonSelection()->Get();
        ASSERT_TRUE(choice && choice->GetSceneObject().IsActiveInHierarchy()) << "the candidates show";
        if (shoot) road.moves.back().shot = "candidates.png";
        // The special candidates have price buttons of their own: a plain one, the one that fits if any.
        TownBirthChoiceItem* picked = nullptr;
        for (const auto& item : choice->_items) {
            if (!item || !Shown(item->_pickNormalButton)) continue;
            if (!picked || req.IsMetBy(item->PersonData.Gender, item->PersonData.Occupation)) picked = item.Get();
            if (req.IsMetBy(item->PersonData.Gender, item->PersonData.Occupation)) break;
        }
        ASSERT_NE(picked, nullptr) << "a plain candidate";
        Tap(picked->_pickNormalButton, "", 90);
        ASSERT_EQ(Handler().Persons().size(), before + 1) << "born into the bar";
    }
    // Builds the balloon's building by its button and, when its looks are offered, the plain one.
    void Build(TownLot& lot, const std::string& shot) {
        ASSERT_NO_FATAL_FAILURE(OpenBalloon(lot));
        Tap(twin.ScreenOf(*Window()._buildDescView->ActionButton()->GetSceneObject().GetRectTransform()), "", 90);
        BuildingSelectionWindow* looks = LobbyRoot()->BuildingSelection()->Get();
        if (!lot.Building->IsBuilt() && looks && looks->GetSceneObject().IsActiveInHierarchy()) {
            road.moves.back().shot = "looks_" + lot.Building->BuildingId + ".png";
            Tap(looks->_items[0]->_pickNormalButton, "", 90);
        }
        ASSERT_TRUE(lot.Building->IsBuilt()) << lot.Building->BuildingId;
        road.moves.back().shot = shot;
    }
    static int OpenSlot(Building& building) {
        for (size_t i = 0; i < building.PersonReqs.size(); ++i)
            if (i >= building.PersonsData().size() || building.PersonsData()[i].Id().empty()) return static_cast<int>(i);
        return -1;
    }
    // Only the bar's persons in the window can be dragged there: the others stand beyond its edge.
    bool InTheWindow(const TownPerson& person) {
        const WindowPoint at = InWindow(twin.ScreenOf(*person.GetSceneObject().GetRectTransform()));
        return at.x > 30 && at.x < testsupport::kWindowWidth - 30 && testsupport::InView(at);
    }
    // Births, drops and builds until the town is complete: a site whose slots are full is built, else a bar
    // person in view goes into a slot it fits, else a birth for the first open slot.
    void FinishTown(Town& town) {
        bool shotBalloon = false, shotCandidates = false;
        for (int guard = 0; !town.IsComplete() && guard < 120; ++guard) {
            std::vector<TownLot*> sites;
            for (const auto& lot : town.TownLots)
                if (lot && !lot->Building->IsBuilt()) sites.push_back(lot.Get());
            ASSERT_FALSE(sites.empty());
            auto full = std::find_if(sites.begin(), sites.end(), [](TownLot* lot) { return OpenSlot(*lot->Building) < 0; });
            if (full != sites.end()) {
                ASSERT_NO_FATAL_FAILURE(Build(**full, "built_" + (*full)->Building->BuildingId + ".png"));
                continue;
            }
            TownLot* into = nullptr;
            TownPerson* who = nullptr;
            int slot = -1;
            for (TownLot* lot : sites) {
                for (size_t i = 0; i < lot->Building->PersonReqs.size() && !who; ++i) {
                    if (i < lot->Building->PersonsData().size() && !lot->Building->PersonsData()[i].Id().empty()) continue;
                    for (const auto& person : Handler().Persons())
                        if (person && InTheWindow(*person) && person->IsReqValid(lot->Building->PersonReqs[i])) {
                            into = lot, who = person.Get(), slot = static_cast<int>(i);
                            break;
                        }
                }
                if (who) break;
            }
            if (!who) {
                Building& first = *sites.front()->Building;
                ASSERT_NO_FATAL_FAILURE(Birth(first.PersonReqs[static_cast<size_t>(OpenSlot(first))], !shotCandidates));
                shotCandidates = true;
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(OpenBalloon(*into));
            const size_t before = Handler().Persons().size();
            Drag(twin.ScreenOf(*who->GetSceneObject().GetRectTransform()),
                 twin.ScreenOf(*Window()._buildDescView->Slots()[static_cast<size_t>(slot)]->GetSceneObject().GetRectTransform()),
                 shotBalloon ? "" : "balloon_person_placed.png");
            shotBalloon = true;
            ASSERT_EQ(Handler().Persons().size(), before - 1) << "dropped into " << into->Building->BuildingId;
        }
        ASSERT_TRUE(town.IsComplete());
    }

    TownSectionHandler& Handler() { return LobbyTownHandler(); }
    TownWindow& Window() { return *LobbyRoot()->TownWindow().Get(); }

private:
    menutest::OldRoadRun& twin;
    FirstTownRoad& road;
};

// Hammers for the tutorial's birth and cottage with one to spare: the next birth asks for more.
constexpr int kFewHammers = 5;

// The hammers the saved wallet holds, set as a grant between two runs would leave them.
void SetSavedHammers(const std::filesystem::path& data, int hammers) {
    engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName), nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    prefs["PrefKey_TownCurrency"] = hammers;
    testsupport::WritePrefs(data, prefs.dump());
}

// The tutorial's cottage with few hammers, the close it asks for, the town opened again and a birth refused
// by the not-enough-hammers window, closed.
void WalkTheTutorialToTooFewHammers(const std::filesystem::path& data, FirstTownRoad& road) {
    WritePlayer(data, kFewHammers);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.arrivalOffers));
    FirstTownTwin walk(twin, road);
    PlayWindow& play = *LobbyRoot()->PlayWindow().Get();
    road.build = InWindow(twin.ScreenOf(play.buildButton->button));
    walk.Tap(play.buildButton->button, "tutorial_birth.png", 0);
    road.moves.back().pause = std::chrono::seconds(6);
    TownSectionHandler& handler = walk.Handler();
    ASSERT_TRUE(twin.StepUntil([&] { return handler.IsReady(); }, 240));
    twin.Step(90);
    ASSERT_EQ(handler.Persons().size(), 1u) << "the tutorial's birth";
    TownWindow& window = walk.Window();
    ASSERT_TRUE(window._tutorialManager && window._tutorialManager->IsRunning());
    Town& town = *handler.GetLatestTown();
    TownLot* cottage = nullptr;
    for (const auto& lot : town.TownLots)
        if (lot && lot->Building && lot->Building->BuildingId == "house2") cottage = lot.Get();
    ASSERT_NE(cottage, nullptr);
    ASSERT_NO_FATAL_FAILURE(walk.OpenBalloon(*cottage, "tutorial_finger_on_the_site.png"));
    walk.Drag(twin.ScreenOf(*handler.Persons().back()->GetSceneObject().GetRectTransform()),
              twin.ScreenOf(*window._buildDescView->Slots()[0]->GetSceneObject().GetRectTransform()), "tutorial_person_in_the_slot.png");
    ASSERT_NO_FATAL_FAILURE(walk.Build(*cottage, "built_house2.png"));
    // The tutorial's last hint: the close button; the town opened again from the play section.
    walk.Tap(window._closeButton, "tutorial_close.png", 60);
    walk.Tap(play.buildButton->button, "", 120);
    ASSERT_FALSE(window._tutorialManager->IsRunning());
    walk.Tap(window._addPersonButton->costTypeButton->actionButton, "not_enough_hammers.png", 60);
    NotEnoughHammersWindow* short_ = LobbyRoot()->NotEnoughHammers()->Get();
    ASSERT_TRUE(short_ && short_->GetSceneObject().IsActiveInHierarchy()) << "the birth asks for more hammers";
    EXPECT_TRUE(handler.Persons().empty()) << "nobody born";
    walk.Tap(short_->closeBtn, "", 60);
    twin.Quit();
}

// A new player's first town, walked headless in two runs: to the hammers running short, then, with hammers
// granted between the runs, births, drops and builds to the end, the completion view opened and claimed,
// town2 shown.
void ComputeFirstTownRoad(const std::filesystem::path& data, FirstTownRoad& road) {
    ASSERT_NO_FATAL_FAILURE(WalkTheTutorialToTooFewHammers(data, road));
    ASSERT_NO_FATAL_FAILURE(SetSavedHammers(data, kTownHammers));
    road.moves.push_back({RoadMove::Kind::Restart, {}, {}, "", std::chrono::seconds(4)});
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.grantedOffers));
    FirstTownTwin walk(twin, road);
    walk.Tap(LobbyRoot()->PlayWindow().Get()->buildButton->button, "town1_after_the_grant.png", 0);
    TownSectionHandler& handler = walk.Handler();
    ASSERT_TRUE(twin.StepUntil([&] { return handler.IsReady(); }, 240));
    twin.Step(90);
    TownWindow& window = walk.Window();
    Town& town = *handler.GetLatestTown();
    ASSERT_EQ(town.TownId, "town1");
    ASSERT_NO_FATAL_FAILURE(walk.FinishTown(town));
    // The completion plays out by itself: pictures along its wait, the fireworks among them.
    TownCompleteViewNew& view = *window._townCompleteView;
    road.moves.back().pause = std::chrono::seconds(1);
    // A loaded machine draws it slower than the twin steps it: the box's button is waited for generously.
    for (int second = 1; second <= 9; ++second)
        road.moves.push_back({RoadMove::Kind::Wait, {}, {}, "complete_" + std::to_string(second) + "s.png", std::chrono::seconds(1)});
    ASSERT_TRUE(walk.PastOffers([&] { return Shown(view.actionBtn); }, 600)) << "the completion view's box";
    twin.Step(30);
    walk.Tap(view.actionBtn, "complete_view_rewards.png", 0);
    ASSERT_TRUE(walk.PastOffers([&] { return Shown(view.claimBtn); }, 300)) << "the claim button";
    twin.Step(30);
    walk.Tap(view.claimBtn, "town2_after_claim.png", 0);
    road.moves.back().pause = std::chrono::seconds(7);
    ASSERT_TRUE(walk.PastOffers([&] { return handler.GetLatestTown() && handler.GetLatestTown()->TownId == "town2" && !handler.IsCompleting(); }, 600));
    walk.PastOffers([] { return false; }, 60);  // town2 settles; an offer of the completion shown meanwhile is closed
    road.barPersons = handler.Persons().size();
    road.town2Births = handler.GetLatestTown()->BirthCount;
    twin.Quit();
    road.coins = SavedCoins(data);
}

// A new player's first town in a real window, by the twin's clicks and xdotool drags: the tutorial's cottage,
// a birth refused for want of hammers, hammers granted across a restart, the births, drops and builds of the
// other sites, the completion with its fireworks, the box opened and claimed, town2 shown; a restart opens
// town2 with the bar as left and the rewards in the wallet.
TEST_F(LobbyWindowTourTest, TheFirstTownToItsClaimAndTheSecondTownInARealWindow) {
    FirstTownRoad road;
    ComputeFirstTownRoad(dir / "twin", road);
    if (HasFatalFailure()) return;
    ASSERT_GT(road.coins, 0);

    WritePlayer(data, kFewHammers);
    const auto shots = testsupport::ShotsFolder("TheFirstTownToItsClaimAndTheSecondTownInARealWindow_shots");
    ASSERT_NO_FATAL_FAILURE(StartInTheLobby(road.arrivalOffers));
    std::filesystem::path runLog = log;
    int index = 0;
    for (const RoadMove& move : road.moves) {
        ++index;
        if (move.kind == RoadMove::Kind::Click) {
            ASSERT_TRUE(session.Click(move.at.x, move.at.y)) << index;
        } else if (move.kind == RoadMove::Kind::Drag) {
            // On a loaded machine an xdotool call can time out before the drag has begun: once more from the top.
            if (!session.Drag(move.at.x, move.at.y, move.to.x, move.to.y, 12)) {
                session.Release();
                std::this_thread::sleep_for(1s);
                ASSERT_TRUE(session.Drag(move.at.x, move.at.y, move.to.x, move.to.y, 12)) << index;
            }
        } else if (move.kind == RoadMove::Kind::Restart) {
            ASSERT_NO_FATAL_FAILURE(CloseGame(runLog));
            ASSERT_NO_FATAL_FAILURE(SetSavedHammers(data, kTownHammers));
            runLog = dir / "granted.log";
            testsupport::StartInWindow(session, Game("", kSeed), runLog);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(WaitForLine(runLog, "loaded LobbyScene", 60s));
            ASSERT_TRUE(testsupport::CloseOffersInWindow(session, runLog, road.grantedOffers)) << testsupport::ReadFile(runLog);
            std::this_thread::sleep_for(4s);
        } else if (move.kind == RoadMove::Kind::Offers) {
            ASSERT_TRUE(testsupport::CloseOffersInWindow(session, runLog, move.offers)) << index << "\n" << testsupport::ReadFile(runLog);
        }
        std::this_thread::sleep_for(move.Pause());
        if (!move.shot.empty()) {
            char number[8];
            std::snprintf(number, sizeof number, "%02d_", index);
            Shot(shots, (number + move.shot).c_str());
        }
    }
    ASSERT_NO_FATAL_FAILURE(CloseGame(runLog));

    TownPersonalData saved;
    saved.Deserialize(testsupport::ReadFile(data / TownPersonalData::kFileName));
    const TownData* town1 = saved.GetTownData("town1");
    ASSERT_NE(town1, nullptr);
    EXPECT_TRUE(town1->IsComplete && town1->IsClaimed) << "completed and claimed by the clicks";
    if (const TownData* town2 = saved.GetTownData("town2")) {
        EXPECT_EQ(town2->BirthCount, road.town2Births);
    }
    EXPECT_EQ(saved.GetPersonsData().size(), road.barPersons) << "the bar as the twin left it";
    EXPECT_EQ(SavedCoins(data), road.coins) << "the town's rewards in the wallet";
    RestartIntoTheTown(shots, road.build, "99_town2_after_restart.png", road.grantedOffers);
}

}  // namespace
