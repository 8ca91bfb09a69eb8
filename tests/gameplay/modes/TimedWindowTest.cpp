#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/Countdowner.h"
#include "gameplay/modes/GameplayLifeTimeManager.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/FindActive.h"
#include "support/OldRoad.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261230;

// The old generation in the progression `mode` (whose table is `table`), its first level lasting `seconds` on a
// clock that runs from the level's start; a wrong drop costs a heart.
void WriteTimedConfig(const std::filesystem::path& file, ProgressionMode mode, const char* table, int seconds) {
    menutest::WriteOldGenerationConfig(file);
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(file));
    doc["models"]["ExperimentConfigs"][0]["ProgressionType"] = static_cast<int>(mode);
    doc["models"]["TimeGenConfig"][0]["StartCountImmediately"] = true;
    doc["models"]["TimeGenConfig"][0]["WrongMoveSeconds"] = 0;
    // No time table, so the generated-time progression too plays the entry's seconds.
    doc["models"]["TimeGenConfig"][0]["TimeGenerationJson"] = "";
    doc["progression"]["tables"][table]["ftue"][0]["durationConstant"] = seconds;
    testsupport::WriteFile(file, doc.dump());
}

// The loop of the switched-on group, when it is a `Loop`.
template <class Loop>
Loop* ActiveLoop(menutest::OldRoadRun& run) {
    return testsupport::FindActive<Loop>(run.GetEngine().GetWorld());
}

struct WindowRun {
    ProgressionMode mode;
    const char* table;
    const char* shots;
};

// The revive offer of a loss to the clock: the lives-and-time loop has one for time beside the hearts' one.
BaseReviveView* ClockOffer(TimedGameplayManager& loop) {
    if (auto* lifeTime = dynamic_cast<GameplayLifeTimeManager*>(&loop)) return lifeTime->_reviveTimeView.Get();
    return loop._reviveView.Get();
}

// A first level against the clock in a real window, left to it: the timer box in play, the danger edges near
// the end, the revive offer once the time is out and the fail view after it is declined.
class TimedWindowTest : public testsupport::WindowTest {
protected:
    void RunOutInAWindow(const WindowRun& w);
};

void TimedWindowTest::RunOutInAWindow(const WindowRun& w) {
    const auto config = dir / "timed_config.json";
    constexpr int kSeconds = 24;
    WriteTimedConfig(config, w.mode, w.table, kSeconds);
    const std::string size = Size();
    // Where the revive offer's decline button stands, from a headless run of the same start.
    testsupport::WindowPoint decline;
    {
        menutest::OldRoadRun run(dir / "probe", config, size, kSeed);
        ASSERT_TRUE(run.StepUntilPlayable()) << run.ActiveScene();
        auto* loop = ActiveLoop<TimedGameplayManager>(run);
        ASSERT_NE(loop, nullptr) << "the clock's loop plays";
        auto* revive = ClockOffer(*loop);
        loop->_countdowner->SetTimeLeft(0.1f);
        ASSERT_TRUE(run.StepUntil([&] { return revive->TakesInput() && revive->GroupAlpha() > 0.99f; }, 60 * 10));
        auto& cancel = revive->IsCancelUseEnergy() ? revive->_cancelEnergyButton : revive->_cancelButton;
        const engine::Vec2 at = run.ScreenOf(cancel);
        decline = testsupport::InWindow(at.x, at.y, testsupport::kWindowHeight);
        run.Quit();
    }
    const auto shots = testsupport::ShotsFolder(w.shots);
    // The mobile events carry no fail reason; the publisher's do.
    const auto publisher = data / sdk::EventLog::kFolder / "publisher.jsonl";
    auto shot = [&](const char* name) { return Shot(shots, name, 100); };

    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded GameplayScene", 4s);
    if (::testing::Test::HasFatalFailure()) return;
    shot("01_timed_level.png");
    // The clock runs from the start: the danger look from 15 s left.
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds - 15 + 2));
    shot("02_danger.png");
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(publisher, "out_of_time", 30s)) << "lost to the clock";
    std::this_thread::sleep_for(3s);
    shot("03_revive.png");
    ASSERT_TRUE(session.Click(decline.x, decline.y));
    std::this_thread::sleep_for(3s);
    shot("04_fail.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
}

TEST_F(TimedWindowTest, ATimedLevelRunsOutInARealWindow) {
    RunOutInAWindow({ProgressionMode::Time, "Time", "kinloom-timed-window"});
}

// The hearts stay while the clock runs out: the time offer, and the fail view's time title.
TEST_F(TimedWindowTest, ALivesAndTimeLevelRunsOutInARealWindow) {
    RunOutInAWindow({ProgressionMode::GeneratedTime, "GeneratedTime", "kinloom-lifetime-window"});
}

}  // namespace
