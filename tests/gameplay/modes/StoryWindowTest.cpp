/*
 * Opens a story in a real window by mouse clicks and checks a screenshot of it. A headless run
 * comes first, on the same prefs, size and seed, and gives the click positions and the offers to
 * close; the window session then repeats its steps. The data folder is reset between the two, and
 * the window half waits in real time or on the game's log, as it cannot step frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/MenuStoryManager.h"
#include "features/stories_skins_shop/StoryItem.h"
#include "game/GameManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

// Shared by the headless run and the window game, so that both show the same offers and layout.
constexpr uint64_t kSeed = 7171;

using StoryWindowTest = testsupport::WindowTest;

// The first classic story opened from the menu's stories tab in a real window: its title, hearts and tree.
TEST_F(StoryWindowTest, AStoryInPlayInARealWindow) {
    const auto config = OldConfig();
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear": 2, "PrefKey_CurrencyVersion": 7, "PrefKey_HardCurrency": 1000})");
    const std::string size = Size();
    // Where the stories tab and the story's entry are, from a headless run of the same start.
    testsupport::WindowPoint nav, entry;
    // The offers closed in the headless run are noted here, so that the same ones can be closed by
    // clicks in the window.
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    {
        menutest::OldRoadRun run(data, config, size, kSeed);
        auto& world = run.GetEngine().GetWorld();
        // The scene's name alone is too early: the menu must also have finished its start-up and
        // be marked ready, or the positions may still change.
        ASSERT_TRUE(run.StepUntil([&] {
            auto* menu = world.FindFirstObjectOfType<MainMenuManager>(true);
            return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && GameManager::Current()->MenuReady;
        }, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 60, &arrivalOffers));
        for (auto* button : world.FindObjectsOfType<MenuNavButton>())
            if (button->_navName == "nav_story") {
                const auto p = run.ScreenOf(button->_button);
                nav = testsupport::InWindow(p.x, p.y, testsupport::kWindowHeight);
                // The tab is opened here as well, because the entry's position can be read only
                // with the tab showing.
                run.Tap(p);
            }
        run.Step(60);
        auto* tab = world.FindFirstObjectOfType<MenuStoryManager>(true);
        ASSERT_TRUE(tab && !tab->_classicStoryItems.empty());
        // The first story's price is the coins button; the player has its coins in both runs.
        const auto p = run.ScreenOf(tab->_classicStoryItems.front()->_coinsActionButton);
        entry = testsupport::InWindow(p.x, p.y, testsupport::kWindowHeight);
        run.Quit();
    }
    // The headless run has written its own progress here, so the folder is emptied and the prefs
    // written again; otherwise the window game would start from another state and the noted
    // positions might not fit.
    std::filesystem::remove_all(data);
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear": 2, "PrefKey_CurrencyVersion": 7, "PrefKey_HardCurrency": 1000})");

    const auto shots = testsupport::ShotsFolder("kinloom-story-window");
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 3s);
    // A fatal failure inside StartInWindow returns from that function only, so the test has to
    // stop itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, arrivalOffers)) << testsupport::ReadFile(log);
    ASSERT_TRUE(session.Click(nav.x, nav.y));
    // Real time for the tab to open; a click sent sooner could land before the entry is in place.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(session.Click(entry.x, entry.y));
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(log, "loaded GameplayScene", 30s)) << "the entry opens the story";
    // The log line says that the scene is loaded, not that the board has come in, so the picture
    // waits a little longer.
    std::this_thread::sleep_for(4s);
    const auto file = shots / "story_in_play.png";
    ASSERT_TRUE(session.Screenshot(file));
    auto png = testsupport::PngImage::Load(file.string());
    ASSERT_FALSE(png.Empty());
    EXPECT_GT(png.ColourCount(3), 100u) << "the board, its cards and the header, not a flat fill";

    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshot in " << file << "\n";
}

}  // namespace
