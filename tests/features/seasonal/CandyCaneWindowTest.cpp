#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "features/seasonal/PersonSlotXmas23Model.h"
#include "gameplay/WinResultView.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

constexpr uint64_t kSeed = 20231210;
constexpr const char* kNow = "2023-12-10T12:00:00Z";
// The main level the player is at: its stages have eight puttable slots, one of them a candy-cane slot on this seed.
constexpr int kLevel = 16;
const std::string kXmasRecord =
    R"({"owned_sm_part_ids":["sm_head_hat_top"],"used_sm_part_id_map":{"Head":"sm_head_hat_top"},"is_gifts_claimed":[],"claimed_calendar_days":[3]})";

using Pixel = testsupport::WindowPoint;
using testsupport::InWindow;

std::vector<Pixel> InWindow(const std::vector<engine::Vec2>& path) {
    std::vector<Pixel> out;
    for (auto p : path) out.push_back(InWindow(p));
    return out;
}

void SeedPlayer(const std::filesystem::path& data) {
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":)" + std::to_string(kLevel) + R"(,"PrefKey_CurrencyVersion":7})");
    testsupport::WriteFile(data / "Xmas23.dat", kXmasRecord);
}

// Where the road's taps and drags land, from a headless run of the same start on the same date: play, the
// winning drags (one of them onto the candy-cane slot), the win's action.
struct RoadPoints {
    Pixel play, winAction;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    int candyDragIndex = -1;
    // Only the drags that placed their card: one the twin made while a stage was still coming in did nothing
    // there, and repeated in the window it would land one drag late.
    std::vector<std::vector<Pixel>> winningDrags;
    // The first drag of each stage, which waits for the stage's entrance.
    std::vector<bool> opensStage;
    int canes = 0;
};

void ComputeRoad(const std::filesystem::path& data, const std::filesystem::path& config, RoadPoints& points) {
    SeedPlayer(data);
    engine::ManualClock clock(*engine::DateTime::Parse(kNow));
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed, &clock);
    kinloom::MainMenuManager* menu = nullptr;
    ASSERT_TRUE(twin.StepUntil([&] { return (menu = twin.Find<kinloom::MainMenuManager>()) && menu->IsStartUpDone(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &points.arrivalOffers));
    auto* play = twin.Find<kinloom::HomePlayButton>();
    points.play = InWindow(twin.ScreenOf(play->_button));
    ASSERT_TRUE(twin.TapWhenShown(play->_button));
    ASSERT_TRUE(twin.StepUntilPlayable());
    kinloom::Level& level = *twin.PlayableLevel();
    kinloom::PersonSlot* candy = nullptr;
    for (const auto& slot : level.GetPuttableSlots())
        if (slot->ActiveModel()->ModelName() == kinloom::PersonSlotXmas23Model::kModelName) {
            candy = slot.Get();
            ++points.canes;
        }
    ASSERT_TRUE(candy) << "level " << kLevel << " deals a candy-cane slot on this seed";
    // The drags in the tray's order; the one that fills the candy-cane slot is remembered for its screenshot.
    auto* win = twin.Find<kinloom::WinResultView>();
    const kinloom::Sublevel* lastStage = nullptr;
    for (int moves = 0; moves < 100 && !(win && win->IsButtonShown(win->_actionButton)); ++moves) {
        auto move = twin.NextMove(true);
        const kinloom::Sublevel* stage = level.ActiveSublevel().Get();
        std::vector<Pixel> path;
        if (move.first) path = InWindow(twin.DragPath(*move.first, *move.second));
        const int before = level.EventCurrencyReward();
        const bool open = candy->IsPuttable();
        const bool target = move.second && move.second->IsPuttable();
        if (!twin.Play(move, 60)) twin.Step(30);
        if (target && !move.second->IsPuttable()) {
            points.winningDrags.push_back(std::move(path));
            points.opensStage.push_back(stage != lastStage);
            lastStage = stage;
        }
        if (open && !candy->IsPuttable()) {
            EXPECT_EQ(move.second, candy);
            EXPECT_EQ(level.EventCurrencyReward(), before + 1) << "the candy-cane slot pays one cane";
            points.candyDragIndex = static_cast<int>(points.winningDrags.size()) - 1;
        } else {
            EXPECT_EQ(level.EventCurrencyReward(), before) << "no cane without the candy-cane slot";
        }
        win = twin.Find<kinloom::WinResultView>();
    }
    ASSERT_GE(points.candyDragIndex, 0) << "the candy-cane slot was filled";
    ASSERT_TRUE(twin.StepUntil([&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20));
    points.winAction = InWindow(twin.ScreenOf(win->_actionButton));
}

using CandyCaneWindowTest = testsupport::WindowTest;

// On 10 December 2023 (the game clock started there) a player plays a level with a candy-cane slot by drags in a
// real window: the right drop on it and the win pay the candy cane, and a restart keeps the Christmas record.
TEST_F(CandyCaneWindowTest, ADecemberLevelPaysItsCandyCanesAndTheRecordOutlivesARestart) {
    const auto config = OldConfig();
    RoadPoints road;
    ComputeRoad(dir / "twin", config, road);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("kinloom-candy-cane-window");
    const auto game = data / sdk::EventLog::kFolder / "game.jsonl";
    testsupport::WindowGame start = Game(config, kSeed);
    start.now = kNow;
    auto shot = [&](const char* name) { Shot(shots, name, 300); };

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s)) << "a player past level 1 boots to the menu";
    EXPECT_TRUE(testsupport::WaitForLine(log, "game clock starts at 2023-12-10T12:00:00", 1s)) << "the start date is logged";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(3s);
    shot("01_menu.png");
    ASSERT_TRUE(session.Click(road.play.x, road.play.y));
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded GameplayScene", 30s)) << "play opens the level";
    std::this_thread::sleep_for(4s);
    shot("02_level_with_candy_slot.png");
    for (size_t i = 0; i < road.winningDrags.size(); ++i) {
        const bool candy = static_cast<int>(i) == road.candyDragIndex;
        // A new stage's entrance takes longer than the pause between drags.
        if (road.opensStage[i]) std::this_thread::sleep_for(2500ms);
        if (candy) shot("03_candy_slot_open.png");
        testsupport::DragAlong(session, road.winningDrags[i]);
        std::this_thread::sleep_for(candy ? 2500ms : 1500ms);
        if (candy) shot("04_candy_slot_filled.png");
    }
    const std::string complete = R"("Complete","progression01":"level_0)" + std::to_string(kLevel) + "\"";
    ASSERT_TRUE(testsupport::WaitForLine(game, complete, 30s)) << "the drags win the level";
    std::this_thread::sleep_for(5s);
    shot("05_won.png");
    bool menu = false;
    for (int tap = 0; tap < 6 && !menu; ++tap) {
        ASSERT_TRUE(session.Click(road.winAction.x, road.winAction.y));
        menu = testsupport::WaitForLine(log, "loaded MainMenuScene", 5s, 2);
    }
    ASSERT_TRUE(menu) << "the win's action opens the menu";
    std::this_thread::sleep_for(2s);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_EventCurrency", 0), road.canes) << "the win paid the candy canes";
    EXPECT_EQ(prefs.value("PrefKey_LevelLinear", 0), kLevel + 1);

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s, 3)) << "the second start boots to the menu";
    std::this_thread::sleep_for(3s);
    shot("06_second_start.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame());
    EXPECT_EQ(testsupport::ReadFile(data / "Xmas23.dat"), kXmasRecord) << "the Christmas record is kept as it was";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.rfind("tmp_", 0) == 0 || name.ends_with(".bad")) << entry.path();
    }
    const engine::Json after = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(after.value("PrefKey_EventCurrency", 0), road.canes) << "and the canes";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
