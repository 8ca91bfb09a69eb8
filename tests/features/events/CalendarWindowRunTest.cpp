/*
 * Plays level 1 in a real game window and checks that event progress and currency survive a
 * restart. A headless run with the same seed and config first works out the winning drags, the
 * place of the win button and the expected currency. The windowed game then repeats those drags,
 * with log lines marking when each stage is reached. After each closing the saved files are read,
 * and the second reading must agree with the first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "features/events/EventPersonalData.h"
#include "features/events/PersonSlotCalendarModel.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "gameplay/WinResultView.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "sdk/core/EventLog.h"
#include "support/EventSlotPlay.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/WaitForText.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

// Shared by the headless run and the window, because recorded drags only fit a board that is laid
// out the same way.
constexpr uint64_t kSeed = 20261229;

// Counts the slots whose active model is the calendar one; a slot that merely holds such a model
// is not counted. Requiring an active model first keeps two nulls from comparing equal.
int CalendarSlots(const kinloom::Level& level) {
    int n = 0;
    for (const auto& slot : level.PersonSlots())
        if (auto* s = slot.Get(); s && s->ActiveModel() && s->ActiveModel().Get() == s->GetModelByType<kinloom::PersonSlotCalendarModel>()) ++n;
    return n;
}

// The saved calendar progress of a data folder.
engine::Json SavedProgress(const std::filesystem::path& data, std::string* id = nullptr) {
    kinloom::EventPersonalData record;
    record.Deserialize(testsupport::ReadFile(data / "EventPersonalData.dat"));
    kinloom::EventStateData* state = record.TryGetEventData(kinloom::config::EventType::CalendarEvent);
    // Without a calendar record the result is a JSON null and id is left untouched, which the
    // caller catches with is_object.
    if (!state) return nullptr;
    if (id) *id = state->ID;
    // The event data is a string that itself holds JSON, so it is parsed a second time.
    return engine::Json::parse(state->Serialize()[kinloom::EventStateData::KeyEventData].get<std::string>());
}

// Where level 1's winning drags and the win's button land, from a headless run of the same seed, with the
// event slots it carried and the event currency its win paid.
struct Twin {
    std::vector<std::vector<testsupport::WindowPoint>> drags;
    testsupport::WindowPoint winAction;
    int slots = 0;
    int eventCurrency = 0;
};

// Returns nothing because the ASSERT macros need a void function. A failed one leaves only this
// function, so the caller has to check HasFatalFailure before using the twin.
void RunTwin(const std::filesystem::path& data, const std::filesystem::path& config, Twin& twin) {
    menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(run.StepUntilPlayable());
    kinloom::Level* level = run.PlayableLevel();
    // Counted before the first move, while the board is as the level dealt it.
    twin.slots = CalendarSlots(*level);
    auto* win = run.Find<kinloom::WinResultView>();
    for (int moves = 0; moves < 100 && !(win && win->IsButtonShown(win->_actionButton)); ++moves) {
        auto right = run.NextMove(true);
        if (right.first) {
            // The path is taken before Play, as the move changes the board it was measured on. A
            // turn with no person to drag records nothing and is still played.
            std::vector<testsupport::WindowPoint> path;
            for (auto p : run.DragPath(*right.first, *right.second)) path.push_back(testsupport::InWindow(p));
            twin.drags.push_back(path);
        }
        if (!run.Play(right, 60)) run.Step(30);
        win = run.Find<kinloom::WinResultView>();
    }
    ASSERT_TRUE(run.StepUntil([&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20));
    twin.winAction = testsupport::InWindow(run.ScreenOf(win->_actionButton));
    // Read after the win button is shown, so the reward is that of a finished level.
    twin.eventCurrency = level->EventCurrencyReward();
}

using CalendarWindowRunTest = testsupport::WindowTest;

TEST_F(CalendarWindowRunTest, LevelOneCarriesEventSlotsItsWinPaysEventCurrencyAndARestartKeepsTheMedal) {
    const auto config = dir / "festival_config.json";
    testsupport::WriteFestivalNowConfig(config);
    Twin twin;
    // The twin saves into a folder of its own, so its progress does not end up in the data folder
    // of the windowed game.
    RunTwin(dir / "twin", config, twin);
    if (HasFatalFailure()) return;
    EXPECT_GE(twin.slots, 1) << "before any win during the event a level carries an event slot";
    EXPECT_GT(twin.eventCurrency, 0) << "the twin's win earned event currency";

    const auto shots = std::filesystem::path("/tmp/CalendarWindowRunTest_shots");
    std::filesystem::create_directories(shots);
    const auto game = data / sdk::EventLog::kFolder / "game.jsonl";
    const auto mobile = data / sdk::EventLog::kFolder / "mobile.jsonl";
    testsupport::StartInWindow(session, Game(config, kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(mobile, R"("level_start","parameters":{"level":"main_1")", 60s)) << "level 1 opens first";
    std::this_thread::sleep_for(4s);
    Shot(shots, "01_level1_with_event_slots.png", 300);
    for (const auto& path : twin.drags) {
        testsupport::DragAlong(session, path);
        std::this_thread::sleep_for(1500ms);
    }
    ASSERT_TRUE(testsupport::WaitForLine(game, R"("Complete","progression01":"level_001")", 30s)) << "the drags win level 1";
    std::this_thread::sleep_for(5s);
    Shot(shots, "02_won.png", 300);
    bool menu = false;
    // Up to six clicks at the same point, each given 5 s to bring up the menu; the loop ends at
    // the first that does.
    for (int tap = 0; tap < 6 && !menu; ++tap) {
        ASSERT_TRUE(session.Click(twin.winAction.x, twin.winAction.y));
        menu = testsupport::WaitForLine(log, "loaded MainMenuScene", 5s);
    }
    ASSERT_TRUE(menu);
    std::this_thread::sleep_for(4s);
    Shot(shots, "03_menu.png", 300);
    // The game is closed before its files are read, so the checks see what a finished session left
    // on disk.
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // The default of -1 cannot equal the twin's amount, which was checked to be above 0, so a
    // missing key fails.
    EXPECT_EQ(prefs.value("PrefKey_EventCurrency", -1), twin.eventCurrency) << "the win paid what the twin's did";
    std::string id;
    const engine::Json progress = SavedProgress(data, &id);
    ASSERT_TRUE(progress.is_object()) << "the calendar's progress is saved";
    EXPECT_EQ(progress.value("FirstLevelMedalLevel", false), true);
    const int seed = progress.value("RngSeed", 0);
    // A missing seed reads as 0, so this also shows that one was saved.
    EXPECT_GE(seed, 1);

    testsupport::StartInWindow(session, Game(config, kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s, 2)) << "the second start boots to the menu";
    std::this_thread::sleep_for(4s);
    Shot(shots, "04_second_start.png", 300);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::string againId;
    const engine::Json again = SavedProgress(data, &againId);
    EXPECT_EQ(againId, id) << "the same occurrence";
    EXPECT_EQ(again.value("FirstLevelMedalLevel", false), true) << "the medal kept";
    // Comparing with the first session's seed shows that the restart resumed the saved progress
    // and did not draw a new one.
    EXPECT_EQ(again.value("RngSeed", 0), seed) << "the seed kept";
    const engine::Json prefsAgain = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // No level is played in the second session, so the balance has to be exactly what the one win
    // paid.
    EXPECT_EQ(prefsAgain.value("PrefKey_EventCurrency", -1), twin.eventCurrency) << "the balance kept";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
