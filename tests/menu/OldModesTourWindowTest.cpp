#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/MenuStoryManager.h"
#include "features/stories_skins_shop/StoryItem.h"
#include "game/ProgressionMode.h"
#include "gameplay/BaseGameplayLoop.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleLevel.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/FindActive.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TourCase.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;
using Mode = testsupport::TourMode;
using testsupport::ModeStart;
using testsupport::TourCase;
using testsupport::WaitForLine;
using testsupport::WindowPoint;

namespace {

constexpr uint64_t kSeed = 20261230;

// The old generation's modes besides the main levels: a story bought from its tab, the couple level of the
// progression (its own scene) and a level of the timed progression, each entered at the player's level.
const std::vector<ModeStart> kModes = {{Mode::Story, "story", 5}, {Mode::Couple, "couple", 23}, {Mode::Timed, "timed", 21}};

// Where one mode's presses land, from a headless run of the same start, seed, size and language.
struct ModeRoad {
    std::vector<WindowPoint> arrivalCloses;
    std::optional<WindowPoint> storyTab;
    WindowPoint entry, home, confirmQuit;
    // The first moves: a card's drag, or a couple's line from one person to the other.
    std::vector<std::vector<WindowPoint>> moves;
};

// The old generation's configuration for `m`: the timed one plays the progression on the clock.
void WriteModeConfig(const std::filesystem::path& file, const ModeStart& m) {
    menutest::WriteOldGenerationConfig(file);
    if (m.mode != Mode::Timed) return;
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(file));
    doc["models"]["ExperimentConfigs"][0]["ProgressionType"] = static_cast<int>(ProgressionMode::Time);
    testsupport::WriteFile(file, doc.dump());
}

BaseGameplayLoop* PlayingLoop(menutest::OldRoadRun& twin) { return testsupport::FindActive<BaseGameplayLoop>(twin.GetEngine().GetWorld()); }

void ComputeModeRoad(const TourCase& c, const std::filesystem::path& config, const ModeStart& m, ModeRoad& road) {
    testsupport::SeedTourPlayer(c.twinData, c.setup.language, m.level, 1000);
    menutest::OldRoadRun twin(c.twinData, config, c.Size(), kSeed);
    MainMenuManager* menu = nullptr;
    ASSERT_TRUE(twin.StepUntil([&] { return (menu = twin.Find<MainMenuManager>()) && menu->IsStartUpDone(); }, 60 * 30));
    testsupport::CloseHomeQueue(twin, road.arrivalCloses, 8, c.setup.height);
    engine::Ref<engine::ui::Button> entry;
    if (m.mode == Mode::Story) {
        MenuNavButton* tab = menu->GetNavButton("nav_story");
        ASSERT_TRUE(tab && menutest::OldRoadRun::IsShown(tab->_button)) << "the bar has the stories";
        road.storyTab = c.InWindow(twin.ScreenOf(tab->_button));
        twin.Tap(twin.ScreenOf(tab->_button));
        // The list scrolls to the story played last.
        twin.Step(150);
        auto* stories = twin.Find<MenuStoryManager>();
        ASSERT_TRUE(stories && !stories->_classicStoryItems.empty());
        const auto& first = stories->_classicStoryItems.front();
        entry = menutest::OldRoadRun::IsShown(first->_coinsActionButton) ? first->_coinsActionButton : first->_actionButton;
    } else {
        auto* play = twin.Find<HomePlayButton>();
        ASSERT_TRUE(play && play->_button);
        entry = play->_button;
    }
    road.entry = c.InWindow(twin.ScreenOf(entry));
    ASSERT_TRUE(twin.TapWhenShown(entry));
    if (m.mode == Mode::Couple) {
        ASSERT_TRUE(twin.StepUntil([&] {
            auto* connector = twin.Find<CoupleConnector>();
            return twin.ActiveScene() == "GameplayCoupleScene" && connector && connector->IsEnabled();
        }, 60 * 30)) << "the couple level opens in its own scene, scene " << twin.ActiveScene();
        twin.Step(60);
        auto* level = twin.Find<CoupleLevel>();
        ASSERT_TRUE(level);
        ASSERT_TRUE(testsupport::JoinAFreeCouple(twin, c, level->ActivePersons(), road.moves)) << "a couple joined by its line";
    } else {
        ASSERT_TRUE(twin.StepUntilPlayable()) << "the entry opens a level, scene " << twin.ActiveScene();
        ASSERT_NO_FATAL_FAILURE(testsupport::PlayRightMoves(twin, c, 2, road.moves));
    }
    BaseGameplayLoop* loop = PlayingLoop(twin);
    ASSERT_TRUE(loop && loop->_homeButton) << "the level has its way home";
    road.home = c.InWindow(twin.ScreenOf(loop->_homeButton));
    ASSERT_TRUE(twin.TapWhenShown(loop->_homeButton));
    auto* quit = twin.Find<QuitLevelPopup>();
    ASSERT_TRUE(quit && quit->_button);
    ASSERT_TRUE(twin.StepUntil([&] { return menutest::OldRoadRun::IsShown(quit->_button); }, 120)) << "leaving asks first";
    twin.Step(30);
    road.confirmQuit = c.InWindow(twin.ScreenOf(quit->_button));
    twin.Tap(twin.ScreenOf(quit->_button));
    ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30)) << "leaving leads back to the menu";
}

class OldModesTourWindowTest : public testsupport::TourWindowTest {
protected:
    void PlayMode(const ModeStart& m, const std::filesystem::path& shots);
};

void OldModesTourWindowTest::PlayMode(const ModeStart& m, const std::filesystem::path& shots) {
    const TourCase c{GetParam(), dir / (std::string("twin_") + m.name)};
    const auto config = dir / (std::string(m.name) + "_config.json");
    WriteModeConfig(config, m);
    ModeRoad road;
    ComputeModeRoad(c, config, m, road);
    if (HasFatalFailure()) return;
    const std::string prefix = m.name;
    const auto modeLog = dir / (prefix + ".log");
    auto click = [&](WindowPoint p, std::chrono::milliseconds settle) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    };
    testsupport::SeedTourPlayer(data, c.setup.language, m.level, 1000);
    testsupport::StartInWindow(session, Game(config, kSeed), modeLog, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    for (auto p : road.arrivalCloses) ASSERT_NO_FATAL_FAILURE(click(p, 2s));
    Look(shots, prefix + "_0_menu.png");
    if (road.storyTab) {
        ASSERT_NO_FATAL_FAILURE(click(*road.storyTab, 4s));
        Look(shots, prefix + "_1_stories.png");
    }
    ASSERT_NO_FATAL_FAILURE(click(road.entry, 0s));
    ASSERT_TRUE(WaitForLine(modeLog, "loaded Gameplay", 60s)) << "the entry opens the " << m.name << " level";
    std::this_thread::sleep_for(7s);
    Look(shots, prefix + "_2_level.png");
    ASSERT_NO_FATAL_FAILURE(PlayMoves(road.moves, m.mode == Mode::Couple));
    Look(shots, prefix + "_3_first_moves.png");
    ASSERT_NO_FATAL_FAILURE(click(road.home, 2s));
    Look(shots, prefix + "_4_leave.png");
    const int menus = testsupport::CountInFile(modeLog, "loaded MainMenuScene");
    ASSERT_NO_FATAL_FAILURE(click(road.confirmQuit, 0s));
    ASSERT_TRUE(WaitForLine(modeLog, "loaded MainMenuScene", 60s, menus + 1)) << "leaving leads back to the menu";
    std::this_thread::sleep_for(4s);
    Look(shots, prefix + "_5_menu.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(modeLog));
}

// Each mode of the old generation entered as a player would in a real window: a story bought from the stories
// tab, the couple level and a level on the clock from Play; the first moves played (a couple joined by its
// line), the level left through its home button, back on the menu.
TEST_P(OldModesTourWindowTest, EachModeFromTheMenuAndBack) {
    const auto shots = ShotsFor("OldModesTourWindowTest");
    PlayEachMode(kModes, shots, [&](const ModeStart& m) { PlayMode(m, shots); });
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, OldModesTourWindowTest, testing::ValuesIn(testsupport::TourCases()),
                         testsupport::TourCaseName);

}  // namespace
