/*
 * Opens the debug panel in a real game window with F9, clicks through it and checks that adding a
 * live-ops day reaches the log. The click positions come from a headless twin, started first with
 * the same config, window size, seed and player prefs, which opens the same panel and reports
 * where its buttons lie. The Info tab's text is asserted in the twin; the window run records it as
 * a screenshot.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/Json.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "menu/MainMenuManager.h"
#include "sdk/debug/OptionsPanel.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/WaitForText.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

// Shared by the twin and the window run, so that both games start alike.
constexpr uint64_t kSeed = 9090;
using Pixel = testsupport::WindowPoint;
using sdk::debug::OptionsPanel;

// Wipes the folder first, so nothing from an earlier run survives. The twin and the window game
// each get a folder of their own, seeded with the same prefs.
void SeedPlayer(const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear": 5, "PrefKey_CurrencyVersion": 7})");
}

// The panel's button of that name (an option's row or a tab) on the screen, from a headless run.
Pixel PanelButton(menutest::OldRoadRun& run, const std::string& name) {
    engine::SceneObject* view = OptionsPanel::Current().View();
    if (!view) {
        ADD_FAILURE() << "the panel is not shown";
        return {};
    }
    for (engine::ui::Button* button : view->GetComponentsInChildren<engine::ui::Button>(true))
        if (button->GetSceneObject().GetName() == name) return testsupport::InWindow(run.ScreenOf(engine::Ref<engine::ui::Button>(button)));
    ADD_FAILURE() << "no panel button " << name;
    return {};
}

struct PanelPoints {
    Pixel addDay, infoTab;
};

// Hands the points back through a reference because the ASSERT macros need a void function. A
// failed ASSERT leaves only this function, so the caller has to check HasFatalFailure() before it
// uses the points. The twin is destroyed on return, before the window game starts.
void ComputePanel(const std::filesystem::path& data, const std::filesystem::path& config, PanelPoints& points) {
    SeedPlayer(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30));
    twin.Step(60);
    OptionsPanel::Current().ShowDebugPanel(sdk::debug::PanelTab::Options);
    twin.Step(5);
    points.addDay = PanelButton(twin, "Option AddLiveOpsDay");
    points.infoTab = PanelButton(twin, "Tab Info");
    // A row outside these bounds would be covered by the tab bar or lie off the screen, and the
    // click in the window would miss it.
    ASSERT_GT(points.addDay.y, 110) << "below the tab bar";
    ASSERT_LT(points.addDay.y, testsupport::kWindowHeight) << "on the screen without scrolling";
    ASSERT_TRUE(OptionsPanel::Current().infoText);
    const std::string info = OptionsPanel::Current().infoText();
    EXPECT_NE(info.find("User ID: "), std::string::npos) << info;
    EXPECT_EQ(info.find("Not initialized"), std::string::npos) << info;
    // Of the three tests in the config, those with status 1 and 4 are listed and the one with
    // status 2 is left out. The numbers are positions in the full list, so start_coins keeps its 3
    // although shop_look is skipped.
    EXPECT_NE(info.find("Experiments:\n1. ads_freq: b\n3. start_coins: c\n"), std::string::npos) << info;
}

using DebugPanelWindowTest = testsupport::WindowTest;

// F9 in a real window opens the debug options; the live-ops day moves the live-ops clock, and the Info tab shows
// the player's live-ops id and the running A/B tests.
TEST_F(DebugPanelWindowTest, F9OpensTheOptionsAndTheInfoTabShowsTheIdAndExperiments) {
    // Starts from the ordinary old config and replaces only its "liveops" block, so the rest of
    // the game is configured as usual.
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(OldConfig()));
    doc["liveops"] = engine::Json::parse(R"({"abTests": [{"name": "ads_freq", "status": 1, "variant": "b"},
                                                        {"name": "shop_look", "status": 2, "variant": "a"},
                                                        {"name": "start_coins", "status": 4, "variant": "c"}]})");
    const auto config = dir / "panel_config.json";
    testsupport::WriteFile(config, doc.dump());
    PanelPoints points;
    ComputePanel(dir / "twin", config, points);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("kinloom-debug-panel-window");
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 3s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(session.MoveTo(testsupport::kWindowWidth / 2, testsupport::kWindowHeight / 2));
    ASSERT_EQ(session.RunTool({"xdotool", "key", "F9"}), 0);
    std::this_thread::sleep_for(2s);
    Shot(shots, "01_options.png", 8);
    ASSERT_TRUE(session.Click(points.addDay.x, points.addDay.y));
    // The log line is the proof that the click hit the option and the clock moved. It is an
    // EXPECT, so a miss still lets the run go on to the Info screenshot and close the game.
    EXPECT_TRUE(testsupport::WaitForLine(log, "The live-ops clock runs 24 hours ahead", 10s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    Shot(shots, "02_day_added.png", 8);
    ASSERT_TRUE(session.Click(points.infoTab.x, points.infoTab.y));
    std::this_thread::sleep_for(2s);
    Shot(shots, "03_info.png", 8);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
