/*
 * Plays the egg hunt in a real game window and checks the progress it saves. The window is driven
 * by clicks at fixed points, so each test first walks the same steps in a headless twin, notes
 * where the buttons and the egg lie, and then replays those points. The replay fits only while
 * twin and window share configuration, seed, window size and starting folder, which is why the
 * twin works on its own copy of the player's folder. The window's progress is read from disk after
 * the game has closed, so the checks cover what was really saved.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "features/seasonal/EventItem.h"
#include "features/seasonal/Easter24EventWindow.h"
#include "features/seasonal/EventManager.h"
#include "features/seasonal/TownCollectMenuButton.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownManagerService.h"
#include "menu/HomeManager.h"
#include "features/seasonal/EggHuntPlay.h"
#include "menu/OldTownPlay.h"
#include "features/town/TownManager.h"
#include "features/town/TownTutorialManager.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowTest.h"

using namespace kinloom;
using namespace std::chrono_literals;
using engine::Json;
using testsupport::WindowPoint;

namespace {

// Goes to the headless twins and to the windowed game alike. With different seeds the egg or the
// offers could differ, and the recorded points would miss.
constexpr uint64_t kSeed = 20261229;
constexpr int64_t kDay = 86400;

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

using eggtest::PlacedEgg;
using eggtest::SavedProgress;

class EggHuntWindowTest : public testsupport::WindowTest {
protected:
    // The shipped old-generation configuration with the hunt's window moved onto today.
    std::filesystem::path HuntConfig() const {
        // The edited document goes back to the path it was read from, so this has to run before
        // any run or window is started with that configuration.
        const auto config = OldConfig();
        Json doc = Json::parse(testsupport::ReadFile(config));
        // Integer division cuts the time down to the start of the UTC day: 1000000 / 86400 is 11,
        // and 11 * 86400 is 950400. The window then runs from 864000 to 2073600, fourteen days
        // that contain the present whatever the hour.
        const int64_t today = Now() / kDay * kDay;
        for (auto& e : doc["models"]["LiveGameEvent"])
            if (e["id"] == "easter24_event") {
                e["StartTime"] = today - kDay;
                e["EndTime"] = today + 13 * kDay;
            }
        testsupport::WriteFile(config, doc.dump());
        return config;
    }
    static void WritePlayer(const std::filesystem::path& folder) {
        // The folder has to exist before the preferences can be written, and the preferences have
        // to be there before a run opens the folder. A folder that already exists is no error.
        std::filesystem::create_directories(folder);
        testsupport::WriteFile(folder / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear":2,"PrefKey_CurrencyVersion":7})");
    }
};

// The hunt started headless an hour ago on the player's folder; a twin of the window's run (same folder copy,
// seed and size) finds where the town button and the egg it places will be; the real window then opens the
// town, taps the egg and shows its burst, and a restart reads the egg collected.
TEST_F(EggHuntWindowTest, TheTownButtonThenTheEggInARealWindowCollectItAndARestartKeepsIt) {
    const auto config = HuntConfig();
    WritePlayer(data);
    {
        // Standing one hour back leaves the hunt's start an hour old by the time the twin and the
        // window run without this clock, so another egg is due.
        engine::ManualClock earlier(engine::DateTime::FromUnixSeconds(Now() - 3600));
        menutest::OldRoadRun start(data, config, testsupport::kWindowSize, kSeed, &earlier);
        ASSERT_TRUE(start.StepUntil([&] { return start.MenuReady(); }, 60 * 30));
        EventManager* hunt = start.Find<EventManager>();
        ASSERT_TRUE(hunt && start.StepUntil([&] { return hunt->eventItems.size() == 10; }, 60 * 5));
        // The hunt is started by calling the handler directly, with no popup opened or tapped. The
        // second test goes through the popup itself.
        hunt->OnEasterInfoActionClicked(Easter24InfoPopup::WindowState::Unlock);
        ASSERT_TRUE(start.StepUntil([&] { return PlacedEgg() != nullptr; }, 60 * 5));
        start.Quit();
    }
    // The manual clock ended with the block above, so the game clock is cleared before anything
    // below can read it.
    engine::Clock::SetGame(nullptr);
    // The baseline for the later checks: with 0 here, the 1 read after the window closes can only
    // come from the click.
    ASSERT_EQ(SavedProgress(data)["EventProgress"], 0);

    WindowPoint townButton, egg;
    std::vector<testsupport::ClosedOffer> offers;
    {
        // The twin writes into its own copy, so its visit to the town leaves the folder the window
        // will open untouched.
        const auto twinData = dir / "twin";
        std::filesystem::copy(data, twinData, std::filesystem::copy_options::recursive);
        menutest::OldRoadRun twin(twinData, config, testsupport::kWindowSize, kSeed);
        ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30));
        ASSERT_TRUE(twin.StepUntil([&] { return PlacedEgg() != nullptr; }, 60 * 5)) << "the hour since lets the next egg out";
        // The offers closed here are collected in offers, and the window uses that list to close
        // the same ones.
        ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 240, &offers));
        HomeManager* home = twin.Find<HomeManager>();
        ASSERT_TRUE(home && home->_townBuildButton);
        twin.Step(120);
        // Measured before the tap, since the tap leaves the home screen. ScreenOf gives the place
        // in the twin and InWindow turns it into a point of the real window.
        townButton = testsupport::InWindow(twin.ScreenOf(home->_townBuildButton->_button));
        twin.Tap(twin.ScreenOf(home->_townBuildButton->_button));
        ASSERT_TRUE(twin.StepUntil([&] { return home->IsOnTown(); }, 60 * 5));
        twin.Step(60);
        EventManager* hunt = twin.Find<EventManager>();
        // The placed egg names its scene item by its place in the pool: a PoolIndex of 3 means
        // eventItems[3]. The twin stops at measuring, and collecting the egg is left to the
        // window.
        egg = testsupport::InWindow(twin.ScreenOf(*hunt->eventItems[static_cast<size_t>(PlacedEgg()->PoolIndex)]->GetSceneObject().GetRectTransform()));
        ASSERT_TRUE(testsupport::InView(egg));
    }

    const auto shots = testsupport::ShotsFolder("EggHuntWindowTest_shots");
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    // A fatal assertion inside a helper ends only that helper, so the test has to ask for the
    // failure and return by itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, offers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    Shot(shots, "01_home.png", 300);
    ASSERT_TRUE(session.Click(townButton.x, townButton.y));
    std::this_thread::sleep_for(2s);
    Shot(shots, "02_town_with_egg.png", 300);
    ASSERT_TRUE(session.Click(egg.x, egg.y));
    // Kept short so that the burst is still on screen when the picture is taken.
    std::this_thread::sleep_for(150ms);
    Shot(shots, "03_claim_burst.png", 300);
    std::this_thread::sleep_for(1s);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    EXPECT_EQ(SavedProgress(data)["EventProgress"], 1) << "the click collected the egg";

    // The restart is a new session with its own offers, closed by a twin of that start first.
    const auto restartOffers = testsupport::ArrivalOffersOfAStart(data, dir / "twin_restart", config, testsupport::kWindowSize, kSeed);
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, restartOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    // The point found by the first twin serves again, which relies on the home screen having the
    // same layout after the restart.
    ASSERT_TRUE(session.Click(townButton.x, townButton.y));
    std::this_thread::sleep_for(2s);
    Shot(shots, "04_after_restart.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    EXPECT_EQ(SavedProgress(data)["EventProgress"], 1) << "a restart keeps the progress";
}

// A new player in a real window, on the folder a headless run leaves after winning the first fifteen levels by
// drags while the hunt runs: the home tab's egg button, its invitation, "LET'S GO!" and the ladder closed; the town
// opened from the home tab (its tutorial's cottage built first, the way it lets the player out), an egg tapped, and
// back home "+1" flies onto the egg button. A headless twin on a copy of the folder finds every point first.
TEST_F(EggHuntWindowTest, AfterFifteenWinsTheEggButtonStartsTheHuntAndAnEggTappedInTheTownFliesHome) {
    const auto config = HuntConfig();
    {
        // The fifteen wins are played once, in a folder of their own. The block ends that run
        // before the folder is copied, so the player and the twin start from the same files.
        const auto prepared = dir / "prepared";
        menutest::OldRoadRun newPlayer(prepared, config, testsupport::kWindowSize, kSeed);
        oldtown::WinLevelsUntil(newPlayer, 15);
        if (HasFatalFailure()) return;
    }
    const auto twinData = dir / "twin";
    for (const auto& to : {data, twinData})
        std::filesystem::copy(dir / "prepared", to, std::filesystem::copy_options::recursive);

    std::vector<WindowPoint> arrivalCloses, afterTutorialCloses;
    WindowPoint eggButton, letsGo, ladderClose, townButton, egg, townClose;
    // Stays empty when the town opens without its tutorial, and the window part then skips the
    // cottage clicks.
    std::optional<oldtown::CottagePoints> cottage;
    {
        menutest::OldRoadRun twin(twinData, config, testsupport::kWindowSize, kSeed);
        ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30));
        testsupport::CloseHomeQueue(twin, arrivalCloses);
        TownCollectMenuButton* button = nullptr;
        // The assignment inside the condition keeps the pointer once the button is found. It is
        // used again at the end, when the egg flies back to it.
        ASSERT_TRUE(twin.StepUntil([&] { return (button = twin.Find<TownCollectMenuButton>(false)) != nullptr; }, 60 * 10))
            << "the home tab's egg button";
        twin.Step(60);
        eggButton = testsupport::InWindow(twin.ScreenOf(button->button));
        EventManager* hunt = twin.Find<EventManager>();
        Easter24InfoPopup* popup = hunt->easterInfoPopup.Get();
        Easter24EventWindow* ladder = hunt->easterEventWindow.Get();
        ASSERT_TRUE(twin.TapWhenShown(button->button));
        ASSERT_TRUE(twin.StepUntil([&] { return popup->GetSceneObject().IsActiveSelf(); }, 60 * 2));
        EXPECT_EQ(popup->CurrentState(), Easter24InfoPopup::WindowState::Unlock);
        // The popup counts as active as soon as it is switched on. The extra steps let it settle
        // before its button is measured, and the ladder below is treated the same way.
        twin.Step(60);
        letsGo = testsupport::InWindow(twin.ScreenOf(popup->mainActionButton));
        ASSERT_TRUE(twin.TapWhenShown(popup->mainActionButton));
        ASSERT_TRUE(twin.StepUntil([&] { return ladder->GetSceneObject().IsActiveSelf(); }, 60 * 2));
        twin.Step(60);
        ladderClose = testsupport::InWindow(twin.ScreenOf(ladder->closePopupButton));
        ASSERT_TRUE(twin.TapWhenShown(ladder->closePopupButton));
        ASSERT_TRUE(twin.StepUntil([&] { return !ladder->GetSceneObject().IsActiveSelf(); }, 60 * 2));
        ASSERT_TRUE(twin.StepUntil([&] { return PlacedEgg() != nullptr; }, 60 * 5)) << "LET'S GO! placed the first egg";

        HomeManager& home = *twin.Find<HomeManager>();
        TownManager& town = *home._townManager;
        ASSERT_TRUE(twin.StepUntil([&] { return town.IsReady(); }, 240));
        townButton = testsupport::InWindow(twin.ScreenOf(home._townBuildButton->_button));
        twin.Tap(twin.ScreenOf(home._townBuildButton->_button));
        ASSERT_TRUE(twin.StepUntil([&] { return home.IsOnTown(); }, 60 * 5));
        twin.Step(60);
        // The window part repeats this branch by looking at cottage, not at the game, so the
        // twin's answer decides for both.
        if (town._tutorialManager->IsRunning()) {
            // The first town keeps a new player in until its cottage stands, built with the hammers the wins gave.
            cottage.emplace();
            oldtown::PlayTutorialCottage(twin, town, &*cottage);
            if (HasFatalFailure()) return;
            ASSERT_FALSE(home.IsOnTown()) << "the built cottage lets the player out";
            // Coming home from the tutorial can bring up further popups. Their closing points are
            // kept in a list apart from the arrival ones, because the window has to click them at
            // this later moment.
            testsupport::CloseHomeQueue(twin, afterTutorialCloses);
            twin.Tap(twin.ScreenOf(home._townBuildButton->_button));
            ASSERT_TRUE(twin.StepUntil([&] { return home.IsOnTown(); }, 60 * 5));
            twin.Step(60);
        }
        ASSERT_NE(PlacedEgg(), nullptr) << "the egg still lies in the town";
        // The place is read before the tap, because PlacedEgg has to be non-null to look up the
        // item and the tap collects the egg.
        egg = testsupport::InWindow(twin.ScreenOf(*hunt->eventItems[static_cast<size_t>(PlacedEgg()->PoolIndex)]->GetSceneObject().GetRectTransform()));
        twin.Tap(twin.ScreenOf(*hunt->eventItems[static_cast<size_t>(PlacedEgg()->PoolIndex)]->GetSceneObject().GetRectTransform()));
        // The twin is still running here, so this also shows that progress is written when the egg
        // is collected and not first at quitting.
        ASSERT_TRUE(twin.StepUntil([&] { return SavedProgress(twinData)["EventProgress"] == 1; }, 60 * 3)) << "the tap collected it";
        twin.Step(60);
        townClose = testsupport::InWindow(twin.ScreenOf(town._closeButton));
        ASSERT_TRUE(twin.TapWhenShown(town._closeButton));
        ASSERT_TRUE(twin.StepUntil([&] { return button->IsAnimating(); }, 60 * 5)) << "back home the egg flies in";
        EXPECT_EQ(button->addEggCount->GetText(), "+1");
        twin.Quit();
    }
    // Checked before the window starts: a point outside the view would turn a click into a miss
    // that is hard to trace later.
    for (WindowPoint p : {eggButton, letsGo, ladderClose, townButton, egg, townClose}) ASSERT_TRUE(testsupport::InView(p));

    const auto shots = testsupport::ShotsFolder("EggHuntWindowTest_shots");
    // The assertion returns from the lambda only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test at the first failed click. The settle time is waited after the click, before
    // the next step or picture.
    const auto click = [&](WindowPoint p, std::chrono::milliseconds settle) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    };
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    for (WindowPoint p : arrivalCloses) ASSERT_NO_FATAL_FAILURE(click(p, 2s));
    std::this_thread::sleep_for(1s);
    Shot(shots, "05_home_egg_button.png", 300);
    ASSERT_NO_FATAL_FAILURE(click(eggButton, 2s));
    Shot(shots, "06_invitation.png", 300);
    ASSERT_NO_FATAL_FAILURE(click(letsGo, 2s));
    Shot(shots, "07_ladder.png", 300);
    ASSERT_NO_FATAL_FAILURE(click(ladderClose, 2s));
    Shot(shots, "08_home_hunt_started.png", 300);
    ASSERT_NO_FATAL_FAILURE(click(townButton, 2500ms));
    // The cottage points are still in the twin's screen units, unlike the points above, so each
    // goes through InWindow before it is used.
    if (cottage) {
        Shot(shots, "09_town_tutorial.png", 300);
        ASSERT_NO_FATAL_FAILURE(click(testsupport::InWindow(cottage->site), 1500ms));
        std::vector<WindowPoint> drag;
        for (engine::Vec2 p : cottage->drag) drag.push_back(testsupport::InWindow(p));
        testsupport::DragAlong(session, drag);
        if (HasFatalFailure()) return;
        std::this_thread::sleep_for(1500ms);
        ASSERT_NO_FATAL_FAILURE(click(testsupport::InWindow(cottage->build), 2s));
        ASSERT_NO_FATAL_FAILURE(click(testsupport::InWindow(cottage->pickDefault), 3s));
        Shot(shots, "10_cottage_built.png", 300);
        ASSERT_NO_FATAL_FAILURE(click(testsupport::InWindow(cottage->close), 2s));
        for (WindowPoint p : afterTutorialCloses) ASSERT_NO_FATAL_FAILURE(click(p, 2s));
        ASSERT_NO_FATAL_FAILURE(click(townButton, 2500ms));
    }
    Shot(shots, "11_town_with_egg.png", 300);
    ASSERT_NO_FATAL_FAILURE(click(egg, 150ms));
    Shot(shots, "12_egg_burst.png", 300);
    std::this_thread::sleep_for(1500ms);
    // The pause has to be long enough for the town to close and short enough to catch "+1" before
    // it is gone. The second picture follows 350 ms later, while it flies.
    ASSERT_NO_FATAL_FAILURE(click(townClose, 600ms));
    Shot(shots, "13_plus_one.png", 300);
    std::this_thread::sleep_for(350ms);
    Shot(shots, "14_plus_one_flying.png", 300);
    std::this_thread::sleep_for(2s);
    Shot(shots, "15_home_after_egg.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    const Json saved = SavedProgress(data);
    // The fallback of 0 makes a record without the field fail in the same way as one where no egg
    // was placed.
    EXPECT_NE(saved.value("LastSpawnTime", 0), 0) << "LET'S GO! started the hunt and placed an egg";
    EXPECT_EQ(saved["EventProgress"], 1) << "the click in the town collected the egg";
}

}  // namespace
