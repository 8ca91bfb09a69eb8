#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceConfigRepo.h"
#include "gameplay/WinResultView.h"
#include "level/model/Level.h"
#include "menu/HomePlayButton.h"
#include "engine/ui/Text.h"
#include "platform/RVAdManager.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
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

// A race of two levels, made and saved in `folder` before the window opens: one won level then places the
// player with this seed, so the result pays and flies its coins.
void MakeShortRace(const std::filesystem::path& folder, const std::filesystem::path& config) {
    engine::ManualClock clock{kStartTime};
    menutest::OldRoadRun prep(folder, config, testsupport::kWindowSize, kSeed, &clock);
    ASSERT_TRUE(prep.StepUntil([&] { return prep.MenuReady(); }, 60 * 30));
    kinloom::GameRaceManager& races = *kinloom::GameManager::Current()->RaceManager();
    kinloom::RaceConfigRepo repo = kinloom::RaceConfigRepo::Load();
    repo._raceLevelCount = 2;
    races.SetRaceConfig(std::move(repo));
    races.SkipRaceCooldown();
    ASSERT_EQ(races.GetCurrentRace()._raceLevelCount, 2);
    prep.Quit();
}

// Where the race's taps land in the window, from a headless run of the same folder, seed and size.
struct RacePoints {
    bool offerByItself = false;
    Pixel raceButton, join, progressClose, play, winContinue, resultClose, cooldownSkip;
    std::vector<std::vector<Pixel>> winningDrags;
    // The offers of the session's start, and those between the win and the menu's race button.
    std::vector<testsupport::ClosedOffer> arrivalOffers, returnOffers;
};

void ComputeRace(const std::filesystem::path& data, const std::filesystem::path& config, engine::ManualClock& clock, RacePoints& at) {
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed, &clock);
    kinloom::MainMenuManager* menu = nullptr;
    ASSERT_TRUE(twin.StepUntil([&] { return (menu = twin.Find<kinloom::MainMenuManager>()) && menu->IsStartUpDone(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 240, &at.arrivalOffers));
    auto button = [&]() -> kinloom::RaceHomeButton& { return *menu->_homeManager->_raceButton; };
    at.raceButton = testsupport::InWindow(twin.ScreenOf(button()._button));
    at.offerByItself = menu->_raceOfferPopup->IsShow();
    if (!at.offerByItself) twin.Tap(twin.ScreenOf(button()._button));
    ASSERT_TRUE(twin.StepUntil([&] { return menu->_raceOfferPopup->IsShow(); }, 120));
    twin.Step(60);
    ASSERT_TRUE(menu->_raceOfferPopup->JoinButton());
    at.join = testsupport::InWindow(twin.ScreenOf(engine::Ref<engine::ui::Button>(menu->_raceOfferPopup->JoinButton())));
    ASSERT_TRUE(twin.TapWhenShown(engine::Ref<engine::ui::Button>(menu->_raceOfferPopup->JoinButton())));
    kinloom::RaceProgressPopup& progress = *menu->_raceProgressPopup;
    ASSERT_TRUE(twin.StepUntil([&] { return progress.IsShow() && !progress.IsMatchmaking() && progress.IsRefreshing(); }, 60 * 10));
    at.progressClose = testsupport::InWindow(twin.ScreenOf(progress._closeButton));
    ASSERT_TRUE(twin.TapWhenShown(progress._closeButton));
    ASSERT_TRUE(twin.StepUntil([&] { return !progress.IsShow(); }, 60));

    // Level 13 from the home tab's Play, won by right drops; its win goes straight back home.
    auto* play = twin.Find<kinloom::HomePlayButton>();
    ASSERT_TRUE(play && play->_button);
    ASSERT_TRUE(twin.StepUntil([&] { return play->_button->IsActiveAndEnabled() && play->_button->IsInteractable(); }, 60 * 10));
    twin.Step(60);
    at.play = testsupport::InWindow(twin.ScreenOf(play->_button));
    twin.Tap(twin.ScreenOf(play->_button));
    ASSERT_TRUE(twin.StepUntilPlayable());
    for (int moves = 0; moves < 100 && twin.PlayableLevel() && !twin.PlayableLevel()->IsCompleted; ++moves) {
        auto right = twin.NextMove(true);
        if (right.first) {
            std::vector<Pixel> path;
            for (engine::Vec2 p : twin.DragPath(*right.first, *right.second)) path.push_back(testsupport::InWindow(p));
            at.winningDrags.push_back(std::move(path));
        }
        if (!twin.Play(right, 60)) twin.Step(30);
    }
    auto win = [&] { return twin.Find<kinloom::WinResultView>(); };
    ASSERT_TRUE(twin.StepUntil([&] { return win() && win()->IsButtonShown(win()->_actionButton); }, 60 * 20)) << "the level is won";
    at.winContinue = testsupport::InWindow(twin.ScreenOf(win()->_actionButton));
    twin.Tap(twin.ScreenOf(win()->_actionButton));
    ASSERT_TRUE(testsupport::StepUntilPastOffers(
        twin, [&] { return (menu = twin.Find<kinloom::MainMenuManager>()) && menu->IsStartUpDone() && button().IsShown(); }, 60 * 30,
        &at.returnOffers));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 60, &at.returnOffers));
    EXPECT_EQ(kinloom::GameManager::Current()->RaceManager()->GetCurrentRace()._playerLastCompleteLevel, 13);

    // Past the race's end: the result, its close once the coins have landed, then the cooldown's skip.
    clock.Advance(engine::TimeSpan::FromHours(5) + engine::TimeSpan::FromMinutes(10));
    kinloom::RaceResultPopup& result = *menu->_raceResultPopup;
    ASSERT_TRUE(twin.StepUntil([&] { return result.IsShow() || button()._text->GetText() == "FINISHED"; }, 60 * 5));
    if (!result.IsShow()) ASSERT_TRUE(twin.TapWhenShown(button()._button));
    ASSERT_TRUE(twin.StepUntil([&] { return result.IsShow(); }, 120));
    EXPECT_TRUE(result.IsWin()) << "rank " << result.Rank;
    ASSERT_TRUE(twin.StepUntil([&] { return menutest::OldRoadRun::IsShown(result._button); }, 60 * 10));
    twin.Step(30);
    at.resultClose = testsupport::InWindow(twin.ScreenOf(result._button));
    twin.Tap(twin.ScreenOf(result._button));
    ASSERT_TRUE(twin.StepUntil([&] { return !result.IsShow(); }, 60));
    ASSERT_TRUE(twin.StepUntil([&] { return kinloom::GameManager::Current()->RVAdManager()->IsReady(); }, 60 * 5));
    twin.Step(60);
    ASSERT_TRUE(twin.TapWhenShown(button()._button));
    kinloom::RaceCooldownPopup& cooldown = *menu->_raceCooldownPopup;
    ASSERT_TRUE(twin.StepUntil([&] { return cooldown.IsShow(); }, 120));
    twin.Step(60);
    at.cooldownSkip = testsupport::InWindow(twin.ScreenOf(cooldown._button));
}

kinloom::RaceStatus StatusIn(const std::filesystem::path& data, const std::filesystem::path& config, engine::DateTime now, int* coins = nullptr,
                             int* lastLevel = nullptr) {
    engine::ManualClock clock{now};
    menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed, &clock);
    EXPECT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
    kinloom::GameManager& gm = *kinloom::GameManager::Current();
    const kinloom::RaceData& race = gm.RaceManager()->GetCurrentRace();
    const kinloom::RaceStatus status = race.GetRaceStatus();
    if (coins) *coins = gm.CurrencyManager()->HardCurrency();
    if (lastLevel) *lastLevel = race._playerLastCompleteLevel;
    run.Quit();
    return status;
}

using RaceMenuWindowTest = testsupport::WindowTest;

// The old menu's race in a real window: the offer, the join paid in coins, the matchmaking and the running
// race, a main level won by drags from the home tab's Play that moves the player's line; then a start after
// the race's five hours shows the result from the home queue with its coins flying into the counter, and the
// cooldown is skipped after an advertisement back to READY.
TEST_F(RaceMenuWindowTest, TheOldMenusRaceIsJoinedInTheWindowAndItsResultShowsAfterTheRace) {
    const auto config = OldConfig();
    WritePlayer(data);
    MakeShortRace(data, config);
    if (HasFatalFailure()) return;
    std::filesystem::copy(data, dir / "twin", std::filesystem::copy_options::recursive);
    engine::ManualClock twinClock{kStartTime};
    RacePoints at;
    ComputeRace(dir / "twin", config, twinClock, at);
    if (HasFatalFailure()) return;
    int coinsBefore = 0;
    StatusIn(data, config, kStartTime, &coinsBefore);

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
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, at.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("01_home_ready.png");
    if (!at.offerByItself) click(at.raceButton, 1500ms);
    std::this_thread::sleep_for(1s);
    shot("02_offer.png");
    click(at.join, 1500ms);
    shot("03_matchmaking.png");
    std::this_thread::sleep_for(6s);
    shot("04_progress.png");
    click(at.progressClose, 1500ms);

    click(at.play, 0ms);
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded GameplayScene", 30s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    for (const auto& path : at.winningDrags) {
        testsupport::DragAlong(session, path);
        std::this_thread::sleep_for(1500ms);
    }
    // The celebration runs before the win view's button; a press that came too early is repeated.
    std::this_thread::sleep_for(8s);
    shot("05_level_won.png");
    const int shown = testsupport::CountInFile(log, "Shows OfferPopup");
    click(at.winContinue, 0ms);
    if (!testsupport::WaitForLine(log, "loaded MainMenuScene", 10s, 2) && testsupport::CountInFile(log, "Shows OfferPopup") == shown)
        click(at.winContinue, 0ms);
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, at.returnOffers)) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 30s, 2)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(5s);
    click(at.raceButton, 2500ms);
    shot("06_progress_after_the_win.png");
    click(at.progressClose, 1s);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    int coinsJoined = 0, lastLevel = 0;
    EXPECT_EQ(StatusIn(data, config, kStartTime.AddSeconds(600), &coinsJoined, &lastLevel), kinloom::RaceStatus::InProgress)
        << "joined in the window";
    EXPECT_LT(coinsJoined, coinsBefore) << "the join paid";
    EXPECT_EQ(lastLevel, 13) << "the level won in the window counts";

    // A new session five hours on: its offers come again, before the race's result; a twin of that start on a
    // copy of the folder tells which (the no-ads offer joins them now).
    engine::ManualClock afterClock{kAfterRaceTime};
    const auto afterOffers = testsupport::ArrivalOffersOfAStart(data, dir / "twin_after", config, testsupport::kWindowSize, kSeed, &afterClock);
    start.now = kAfterRace;
    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s, 3));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, afterOffers)) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::WaitForLine(log, "[Race] The prize flies to the counters", 30s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(150ms);
    Shot(shots, "07_result_coins_in_flight.png", 300, 1);
    std::this_thread::sleep_for(3s);
    shot("08_result_landed.png");
    click(at.resultClose, 2s);
    click(at.raceButton, 2s);
    shot("09_cooldown.png");
    click(at.cooldownSkip, 0ms);
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(Mobile(), "skip_race_cooldown", 20s)) << "the skip's advertisement";
    std::this_thread::sleep_for(4s);
    shot("10_ready_after_the_skip.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame());

    int coinsAfter = 0;
    EXPECT_EQ(StatusIn(data, config, kAfterRaceTime.AddSeconds(120), &coinsAfter), kinloom::RaceStatus::Ready)
        << "the skip made the next race";
    EXPECT_GT(coinsAfter, coinsJoined) << "the prize was paid";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
