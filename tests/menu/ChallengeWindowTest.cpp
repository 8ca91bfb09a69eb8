#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/challenges/ChallengeItem.h"
#include "gameplay/BaseWinResultView.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "level/model/Level.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WaitForText.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

constexpr uint64_t kSeed = 20261228;

using Pixel = testsupport::WindowPoint;
using testsupport::InWindow;

// A player at main level 13 (two challenges unlocked by the progression, neither bought) with 500 coins, in
// today's coins (a balance without the currency version is an old one and worth eight times as much).
void SeedPlayer(const std::filesystem::path& data) {
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":13,"PrefKey_CurrencyVersion":7,"PrefKey_HardCurrency":500})");
}

template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// Where the challenge tab's button, the first challenge's unlock and then its play button are, from a
// headless run of the same start.
struct TabPoints {
    Pixel nav, unlock, play;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

void ComputeTab(const std::filesystem::path& data, const std::filesystem::path& config, TabPoints& points) {
    SeedPlayer(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([&] { auto* m = Find<kinloom::MainMenuManager>(twin); return m && m->IsStartUpDone(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 90, &points.arrivalOffers));
    auto* menu = Find<kinloom::MainMenuManager>(twin);
    auto* nav = menu->GetNavButton("nav_challenge");
    ASSERT_TRUE(nav && nav->GetSceneObject().IsActiveInHierarchy());
    points.nav = InWindow(twin.ScreenOf(nav->_button));
    twin.Tap(twin.ScreenOf(nav->_button));
    twin.Step(30);
    kinloom::ChallengeItem& item = *menu->_challengeManager->_challengeItems.front();
    ASSERT_TRUE(item._unlockable.go->IsActiveInHierarchy());
    points.unlock = InWindow(twin.ScreenOf(item._unlockable.button));
    twin.Tap(twin.ScreenOf(item._unlockable.button));
    twin.Step(30);
    ASSERT_TRUE(item._unlocked.go->IsActiveInHierarchy()) << "the twin's tap unlocks it";
    points.play = InWindow(twin.ScreenOf(item._unlocked.button));
}

using ChallengeWindowTest = testsupport::WindowTest;

TEST_F(ChallengeWindowTest, APlayerUnlocksAChallengeStartsItAndLaterOpensTheStarBox) {
    const auto config = OldConfig();
    TabPoints points;
    ComputeTab(dir / "twin", config, points);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("kinloom-challenge-window");
    const testsupport::WindowGame game = Game(config, kSeed);
    auto shot = [&](const char* name) { Shot(shots, name); };

    testsupport::StartInWindow(session, game, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s)) << "a player past level 1 boots to the menu";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, points.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(session.Click(points.nav.x, points.nav.y));
    std::this_thread::sleep_for(2s);
    shot("01_challenge_tab.png");
    ASSERT_TRUE(session.Click(points.unlock.x, points.unlock.y));
    std::this_thread::sleep_for(2s);
    shot("02_unlocked.png");
    ASSERT_TRUE(session.Click(points.play.x, points.play.y));
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded GameplayScene", 30s)) << "play starts the challenge's level";
    std::this_thread::sleep_for(2s);
    shot("03_challenge_started.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", 0), 400) << "the first challenge costs 100";
    const engine::Json record = engine::Json::parse(testsupport::ReadFile(data / "Challenge.dat"));
    ASSERT_FALSE(record["challenge_items"].empty());
    EXPECT_EQ(record["challenge_items"][0]["id"], "challenge1");
    EXPECT_EQ(record["challenge_items"][0]["is_unlocked"], true);

    // The challenge won with three stars and a story with two: the first milestone (5) is reached, and the
    // challenge tab opens its box.
    engine::Json won = record;
    won["challenge_items"][0]["attempt_count"] = 1;
    won["challenge_items"][0]["star_count"] = 3;
    won["challenge_items"][0]["time_left"] = 40;
    testsupport::WriteFile(data / "Challenge.dat", won.dump());
    testsupport::WriteFile(data / "Story.dat", R"({"stories":[{"id":"story_1","attempt_count":1,"is_unlocked":true,"star_count":2}]})");
    testsupport::StartInWindow(session, game, log, "", 5s);
    if (HasFatalFailure()) return;
    // A new session: its offers come again.
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, points.arrivalOffers)) << testsupport::ReadFile(log);
    ASSERT_TRUE(session.Click(points.nav.x, points.nav.y));
    std::this_thread::sleep_for(3s);
    shot("04_star_box.png");
    ASSERT_TRUE(session.Click(testsupport::kWindowWidth / 2, testsupport::kWindowHeight / 2));
    std::this_thread::sleep_for(5s);
    shot("05_box_paid.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame());

    prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", 0), 405) << "the milestone pays the star reward";
    const engine::Json stars = engine::Json::parse(testsupport::ReadFile(data / "ChallengeStar.dat"));
    EXPECT_EQ(stars.value("last_claimed_star", 0), 5);
    std::cout << "screenshots in " << shots << "\n";
}

std::chrono::milliseconds Frames(int frames) { return std::chrono::milliseconds(frames * 1000 / 60); }

struct PlannedDrop {
    std::vector<Pixel> path;
    int settleFrames = 0;
};

// The first challenge unlocked, started and won by right drags in a headless run, each drop's points taken
// once the board has settled; then the win's action button, which goes back to the challenge tab.
struct ChallengeWinPlan {
    TabPoints tab;
    int entranceFrames = 0;
    std::vector<PlannedDrop> drops;
    int winFrames = 0;
    Pixel start, winAction;
    int startFrames = 0;
    // The offers before the win's interstitial, which come over the win before its buttons, and those the menu
    // shows on the way back.
    std::vector<testsupport::ClosedOffer> winOffers, menuOffers;
};

void RecordChallengeWin(const std::filesystem::path& data, const std::filesystem::path& config, ChallengeWinPlan& plan) {
    SeedPlayer(data);
    menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 90, &plan.tab.arrivalOffers));
    auto* menu = Find<kinloom::MainMenuManager>(run);
    auto tap = [&](const engine::Ref<engine::ui::Button>& button, Pixel& at) {
        at = InWindow(run.ScreenOf(button));
        run.Tap(run.ScreenOf(button));
        run.Step(30);
    };
    tap(menu->GetNavButton("nav_challenge")->_button, plan.tab.nav);
    kinloom::ChallengeItem& item = *menu->_challengeManager->_challengeItems.front();
    tap(item._unlockable.button, plan.tab.unlock);
    ASSERT_TRUE(item._unlocked.go->IsActiveInHierarchy()) << "the twin's tap unlocks it";
    tap(item._unlocked.button, plan.tab.play);
    int frames = 0;
    ASSERT_TRUE(run.StepUntil([&] {
        auto* intro = run.Find<kinloom::ChallengeIntroPopup>(false);
        return ++frames, intro && intro->_button && intro->_button->GetSceneObject().IsActiveInHierarchy();
    }, 60 * 30)) << "the challenge's intro card";
    // Its card comes in.
    run.Step(120);
    plan.startFrames = frames + 120;
    plan.start = InWindow(run.ScreenOf(run.Find<kinloom::ChallengeIntroPopup>(false)->_button));
    run.Tap(run.ScreenOf(run.Find<kinloom::ChallengeIntroPopup>(false)->_button));
    frames = 0;
    ASSERT_TRUE(run.StepUntil([&] { return ++frames, run.PlayableLevel() != nullptr; }, 60 * 30)) << "the challenge starts";
    run.Step(120);
    plan.entranceFrames = frames + 120;
    kinloom::Level& level = *run.PlayableLevel();
    for (int drops = 0; drops < 200 && !level.IsCompleted; ++drops) {
        auto move = run.NextMove(true);
        ASSERT_TRUE(move.first && move.second) << "a right move after " << drops << " drops";
        PlannedDrop& drop = plan.drops.emplace_back();
        const auto path = run.DragPath(*move.first, *move.second);
        for (auto p : path) drop.path.push_back(InWindow(p));
        run.Drag(path);
        int settle = 0;
        run.StepUntil([&] { return level.IsCompleted || settle++ > 90; }, 60 * 5);
        drop.settleFrames = settle;
    }
    ASSERT_TRUE(level.IsCompleted) << "won by drags";
    // The challenge's own win view: the scene holds others whose buttons rest shown.
    auto* win = Find<kinloom::WinChallengeResultView>(run);
    ASSERT_TRUE(win);
    frames = 0;
    auto* popups = kinloom::LiveOpsSystem::FindIfInitialized<kinloom::OfferPopupService>();
    ASSERT_TRUE(testsupport::StepUntilPastOffers(run, [&] {
        return ++frames, win->IsButtonShown(win->_actionButton) && !(popups && popups->IsRequestRunning());
    }, 60 * 30, &plan.winOffers)) << "the win's buttons";
    plan.winFrames = frames;
    plan.winAction = InWindow(run.ScreenOf(win->_actionButton));
    run.Tap(run.ScreenOf(win->_actionButton));
    ASSERT_TRUE(testsupport::StepUntilPastOffers(run, [&] { return run.MenuReady(); }, 60 * 30, &plan.menuOffers))
        << "back to the menu; in " << run.ActiveScene() << ", offer request running " << (popups && popups->IsRequestRunning())
        << ", shown " << (popups && popups->IsPopupVisible()) << ", closed " << plan.menuOffers.size();
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 90, &plan.menuOffers));
}

// A challenge won in a real window, drag by drag: its action button goes back to the challenge tab, where the
// won stars fly into the star bar.
TEST_F(ChallengeWindowTest, AChallengeWonFromTheTabFliesItsStarsIntoTheBar) {
    const auto config = OldConfig();
    ChallengeWinPlan plan;
    RecordChallengeWin(dir / "twin", config, plan);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("ChallengeWindowTest_stars_shots");
    auto shot = [&](const char* name) { Shot(shots, name, 300); };
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 3s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, plan.tab.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(session.Click(plan.tab.nav.x, plan.tab.nav.y));
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(session.Click(plan.tab.unlock.x, plan.tab.unlock.y));
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(session.Click(plan.tab.play.x, plan.tab.play.y));
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded GameplayScene", 30s));
    std::this_thread::sleep_for(Frames(plan.startFrames) + 1s);
    ASSERT_TRUE(session.Click(plan.start.x, plan.start.y));
    std::this_thread::sleep_for(Frames(plan.entranceFrames) + 1s);
    shot("01_challenge_in_play.png");
    for (const PlannedDrop& drop : plan.drops) {
        ASSERT_NO_FATAL_FAILURE(testsupport::DragAlong(session, drop.path));
        std::this_thread::sleep_for(Frames(drop.settleFrames) + 250ms);
    }
    // The window's frames run slower than the twin's: the win's buttons come later.
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, plan.winOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(Frames(plan.winFrames) + 6s);
    shot("02_challenge_won.png");
    // The win's buttons come in after its coins count up, later on a loaded machine: pressed where the action
    // button shows until the menu loads again.
    bool back = false;
    for (int tries = 0; tries < 20 && !back; ++tries) {
        ASSERT_TRUE(session.Click(plan.winAction.x, plan.winAction.y));
        back = testsupport::WaitForLine(log, "loaded MainMenuScene", 2s, 2);
    }
    ASSERT_TRUE(back) << "back to the menu";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, plan.menuOffers)) << testsupport::ReadFile(log);
    // Pictures to look at: the stars fly once the tab is back, sooner or later on a loaded machine.
    for (int i = 0; i < 8; ++i) {
        std::this_thread::sleep_for(300ms);
        (void)session.Screenshot(shots / ("03_stars_flying_" + std::to_string(i) + ".png"));
    }
    std::this_thread::sleep_for(3s);
    shot("04_stars_in_the_bar.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    const engine::Json record = engine::Json::parse(testsupport::ReadFile(data / "Challenge.dat"));
    ASSERT_FALSE(record["challenge_items"].empty());
    EXPECT_GT(record["challenge_items"][0].value("star_count", 0), 0) << "won with stars";
    std::cout << plan.drops.size() << " drops; screenshots in " << shots << "\n";
}

}  // namespace
