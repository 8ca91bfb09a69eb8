#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/seasonal/EventItem.h"
#include "features/seasonal/Easter24EventWindow.h"
#include "features/seasonal/EventManager.h"
#include "features/seasonal/TownCollectMenuButton.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownManagerService.h"
#include "menu/HomeManager.h"
#include "features/seasonal/EggHuntPlay.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowTest.h"

using namespace kinloom;
using namespace std::chrono_literals;
using engine::Json;
using testsupport::WindowPoint;

namespace {

constexpr uint64_t kSeed = 20261229;
constexpr int64_t kDay = 86400;

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

using eggtest::PlacedEgg;
using eggtest::SavedProgress;

class EggHuntWindowTest : public testsupport::WindowTest {
protected:
    // The shipped old-generation configuration with the hunt's window moved onto today.
    std::filesystem::path HuntConfig() const {
        const auto config = OldConfig();
        Json doc = Json::parse(testsupport::ReadFile(config));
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
        engine::ManualClock earlier(engine::DateTime::FromUnixSeconds(Now() - 3600));
        menutest::OldRoadRun start(data, config, testsupport::kWindowSize, kSeed, &earlier);
        ASSERT_TRUE(start.StepUntil([&] { return start.MenuReady(); }, 60 * 30));
        EventManager* hunt = start.Find<EventManager>();
        ASSERT_TRUE(hunt && start.StepUntil([&] { return hunt->eventItems.size() == 10; }, 60 * 5));
        hunt->OnEasterInfoActionClicked(Easter24InfoPopup::WindowState::Unlock);
        ASSERT_TRUE(start.StepUntil([&] { return PlacedEgg() != nullptr; }, 60 * 5));
        start.Quit();
    }
    engine::Clock::SetGame(nullptr);
    ASSERT_EQ(SavedProgress(data)["EventProgress"], 0);

    WindowPoint townButton, egg;
    std::vector<testsupport::ClosedOffer> offers;
    {
        const auto twinData = dir / "twin";
        std::filesystem::copy(data, twinData, std::filesystem::copy_options::recursive);
        menutest::OldRoadRun twin(twinData, config, testsupport::kWindowSize, kSeed);
        ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30));
        ASSERT_TRUE(twin.StepUntil([&] { return PlacedEgg() != nullptr; }, 60 * 5)) << "the hour since lets the next egg out";
        ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 240, &offers));
        HomeManager* home = twin.Find<HomeManager>();
        ASSERT_TRUE(home && home->_townBuildButton);
        twin.Step(120);
        townButton = testsupport::InWindow(twin.ScreenOf(home->_townBuildButton->_button));
        twin.Tap(twin.ScreenOf(home->_townBuildButton->_button));
        ASSERT_TRUE(twin.StepUntil([&] { return home->IsOnTown(); }, 60 * 5));
        twin.Step(60);
        EventManager* hunt = twin.Find<EventManager>();
        egg = testsupport::InWindow(twin.ScreenOf(*hunt->eventItems[static_cast<size_t>(PlacedEgg()->PoolIndex)]->GetSceneObject().GetRectTransform()));
        ASSERT_TRUE(testsupport::InView(egg));
    }

    const auto shots = testsupport::ShotsFolder("EggHuntWindowTest_shots");
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, offers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    Shot(shots, "01_home.png", 300);
    ASSERT_TRUE(session.Click(townButton.x, townButton.y));
    std::this_thread::sleep_for(2s);
    Shot(shots, "02_town_with_egg.png", 300);
    ASSERT_TRUE(session.Click(egg.x, egg.y));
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
    ASSERT_TRUE(session.Click(townButton.x, townButton.y));
    std::this_thread::sleep_for(2s);
    Shot(shots, "04_after_restart.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    EXPECT_EQ(SavedProgress(data)["EventProgress"], 1) << "a restart keeps the progress";
}

// A player new to the hunt in a real window: the home tab's egg button opens the invitation, "LET'S GO!"
// opens the ladder and starts the hunt. A headless twin on a copy of the folder finds where each button is.
TEST_F(EggHuntWindowTest, TheEggButtonItsInvitationAndTheLadderInARealWindow) {
    const auto config = HuntConfig();
    WritePlayer(data);
    WindowPoint eggButton, letsGo;
    {
        const auto twinData = dir / "twin";
        std::filesystem::copy(data, twinData, std::filesystem::copy_options::recursive);
        menutest::OldRoadRun twin(twinData, config, testsupport::kWindowSize, kSeed);
        ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30));
        TownCollectMenuButton* button = nullptr;
        ASSERT_TRUE(twin.StepUntil([&] { return (button = twin.Find<TownCollectMenuButton>(false)) != nullptr; }, 60 * 10));
        twin.Step(120);
        eggButton = testsupport::InWindow(twin.ScreenOf(button->button));
        EventManager* hunt = twin.Find<EventManager>();
        Easter24InfoPopup* popup = hunt->easterInfoPopup.Get();
        ASSERT_TRUE(twin.TapWhenShown(button->button));
        ASSERT_TRUE(twin.StepUntil([&] { return popup->GetSceneObject().IsActiveSelf(); }, 60 * 2));
        twin.Step(60);
        letsGo = testsupport::InWindow(twin.ScreenOf(popup->mainActionButton));
        ASSERT_TRUE(twin.TapWhenShown(popup->mainActionButton));
        ASSERT_TRUE(twin.StepUntil([&] { return hunt->easterEventWindow->GetSceneObject().IsActiveSelf(); }, 60 * 2));
    }
    ASSERT_TRUE(testsupport::InView(eggButton));
    ASSERT_TRUE(testsupport::InView(letsGo));

    const auto shots = testsupport::ShotsFolder("EggHuntWindowTest_shots");
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    Shot(shots, "05_home_egg_button.png", 300);
    ASSERT_TRUE(session.Click(eggButton.x, eggButton.y));
    std::this_thread::sleep_for(2s);
    Shot(shots, "06_invitation.png", 300);
    ASSERT_TRUE(session.Click(letsGo.x, letsGo.y));
    std::this_thread::sleep_for(2s);
    Shot(shots, "07_ladder.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    EXPECT_NE(SavedProgress(data).value("LastSpawnTime", 0), 0) << "LET'S GO! started the hunt and placed an egg";
}

}  // namespace
