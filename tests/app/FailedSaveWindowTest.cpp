#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

using FailedSaveWindowTest = testsupport::WindowTest;

// A new player whose data folder is read-only: the alert is on screen over the first level, and the game
// plays on and closes cleanly.
TEST_F(FailedSaveWindowTest, AReadOnlyDataFolderShowsTheAlertAndTheGamePlaysOn) {
    std::filesystem::create_directories(data);
    // A private mount namespace in which the data folder is read-only, even for root.
    const std::string script = "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"";
    if (std::system(("unshare -m sh -c '" + script + " && ! touch \"$0/probe\"' " + data.string() + " true >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "no private mount namespace here to make a folder read-only";

    const testsupport::WindowGame game{data, {}, Size(), 20261229};
    // Where a right drop of the first level lands, from a headless run of the same start on a writable folder.
    std::vector<testsupport::WindowPoint> drop;
    {
        menutest::OldRoadRun twin(dir / "twin", "", Size(), game.seed);
        ASSERT_TRUE(twin.StepUntilPlayable());
        auto move = twin.NextMove(true);
        ASSERT_TRUE(move.first && move.second);
        for (auto p : twin.DragPath(*move.first, *move.second)) drop.push_back(testsupport::InWindow(p.x, p.y, height));
    }

    std::vector<std::string> args = {"-m", "sh", "-c", script, data.string(), testsupport::WindowSession::GameBinary().string()};
    for (const auto& a : game.Args()) args.push_back(a);
    ASSERT_TRUE(session.StartProgram("/usr/bin/unshare", args, log, testsupport::WindowGame::Env()));
    ASSERT_TRUE(session.WaitForWindow()) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::WaitForLine(log, "I [Saves] alert shown: Progress cannot be saved", 60s)) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::WaitForLine(log, "I Finished loading Level", 60s)) << "the game goes on\n" << testsupport::ReadFile(log);

    const auto shots = testsupport::ShotsFolder("kinloom-failed-save-window");
    std::this_thread::sleep_for(1500ms);
    Shot(shots, "01_alert.png", 40);
    // The bubble hides by itself, and the level takes a card as it would with a writable folder.
    std::this_thread::sleep_for(10s);
    const auto before = Shot(shots, "02_after_alert.png", 40);
    testsupport::DragAlong(session, drop);
    std::this_thread::sleep_for(2s);
    const auto after = Shot(shots, "03_card_placed.png", 40);
    EXPECT_TRUE(session.ProgramRunning());
    const auto [x, y] = drop.back();
    EXPECT_NE(before.Pixel(x - 25, y - 25), after.Pixel(x - 25, y - 25)) << "the card now fills the slot it was dropped on";

    const std::string text = testsupport::ReadFile(log);
    EXPECT_NE(text.find("E [Saves] Progress cannot be saved in " + data.string() + ": Read-only file system"), std::string::npos) << text;
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.json")) << "nothing was written";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
