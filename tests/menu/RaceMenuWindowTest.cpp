#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/Clock.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHomeButton.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultPopup.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

constexpr uint64_t kSeed = 20261229;
constexpr const char* kStart = "2026-12-29 09:00";
const engine::DateTime kStartTime(2026, 12, 29, 9, 0, 0, engine::DateTimeKind::Utc);
// Past the race's five hours and the minute the window run took.
constexpr const char* kAfterRace = "2026-12-29 14:10";
const engine::DateTime kAfterRaceTime(2026, 12, 29, 14, 10, 0, engine::DateTimeKind::Utc);

using Pixel = testsupport::WindowPoint;

// A player at level 13 whose rewarded advertisements always fill, in `folder`.
void WritePlayer(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    testsupport::WriteFile(folder / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 13})");
    testsupport::WriteFile(folder / sdk::SdkSettings::kFileName, engine::Json{{"ads", {{"fill", "always"}, {"duration_s", 0}}}}.dump());
}

// Where the race's taps land in the window, from a headless run of the same folder, seed and size.
struct RacePoints {
    bool offerByItself = false;
    Pixel raceButton, join, progressClose;
};

void ComputeRace(const std::filesystem::path& data, const std::filesystem::path& config, const engine::Clock& clock, RacePoints& at) {
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed, &clock);
    kinloom::MainMenuManager* menu = nullptr;
    ASSERT_TRUE(twin.StepUntil([&] { return (menu = twin.Find<kinloom::MainMenuManager>()) && menu->IsStartUpDone(); }, 60 * 30));
    twin.Step(240);
    kinloom::RaceHomeButton& button = *menu->_homeManager->_raceButton;
    at.raceButton = testsupport::InWindow(twin.ScreenOf(button._button));
    at.offerByItself = menu->_raceOfferPopup->IsShow();
    if (!at.offerByItself) twin.Tap(twin.ScreenOf(button._button));
    ASSERT_TRUE(twin.StepUntil([&] { return menu->_raceOfferPopup->IsShow(); }, 120));
    twin.Step(60);
    ASSERT_TRUE(menu->_raceOfferPopup->JoinButton());
    at.join = testsupport::InWindow(twin.ScreenOf(engine::Ref<engine::ui::Button>(menu->_raceOfferPopup->JoinButton())));
    at.progressClose = testsupport::InWindow(twin.ScreenOf(menu->_raceProgressPopup->_closeButton));
}

using RaceMenuWindowTest = testsupport::WindowTest;

// The old menu's race in a real window: the offer, the join paid in coins, the matchmaking and the running
// race; then a start after the race's five hours shows the result from the home queue and the button cools down.
TEST_F(RaceMenuWindowTest, TheOldMenusRaceIsJoinedInTheWindowAndItsResultShowsAfterTheRace) {
    const auto config = OldConfig();
    WritePlayer(data);
    WritePlayer(dir / "twin");
    engine::ManualClock twinClock{kStartTime};
    RacePoints at;
    ComputeRace(dir / "twin", config, twinClock, at);
    if (HasFatalFailure()) return;

    const auto shots = testsupport::ShotsFolder("RaceMenuWindowTest_shots");
    testsupport::WindowGame start = Game(config, kSeed);
    start.now = kStart;
    auto click = [&](Pixel p, std::chrono::milliseconds settle) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    };
    auto shot = [&](const char* name) { Shot(shots, name, 300); };

    testsupport::StartInWindow(session, start, log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    shot("01_home_ready.png");
    if (!at.offerByItself) click(at.raceButton, 1500ms);
    std::this_thread::sleep_for(1s);
    shot("02_offer.png");
    click(at.join, 1500ms);
    shot("03_matchmaking.png");
    std::this_thread::sleep_for(6s);
    shot("04_progress.png");
    click(at.progressClose, 1s);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    int cost = 0;
    {
        engine::ManualClock clock{kStartTime.AddSeconds(60)};
        menutest::OldRoadRun again(data, config, testsupport::kWindowSize, kSeed, &clock);
        ASSERT_TRUE(again.StepUntil([&] { return again.MenuReady(); }, 60 * 30));
        kinloom::GameManager& gm = *kinloom::GameManager::Current();
        const kinloom::RaceData& race = gm.RaceManager()->GetCurrentRace();
        EXPECT_EQ(race.GetRaceStatus(), kinloom::RaceStatus::InProgress) << "joined in the window";
        cost = race._paymentCost;
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 200 - cost) << "the join paid";
        again.Quit();
    }

    start.now = kAfterRace;
    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s, 2));
    std::this_thread::sleep_for(5s);
    shot("05_result.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame());

    engine::ManualClock clock{kAfterRaceTime.AddSeconds(60)};
    menutest::OldRoadRun after(data, config, testsupport::kWindowSize, kSeed, &clock);
    ASSERT_TRUE(after.StepUntil([&] { return after.MenuReady(); }, 60 * 30));
    const kinloom::RaceData& race = kinloom::GameManager::Current()->RaceManager()->GetCurrentRace();
    EXPECT_EQ(race.GetRaceStatus(), kinloom::RaceStatus::InCooldown) << "the result was shown and the race ended";
    after.Quit();
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
