/*
 * Launches the game in a window session and drags the pointer across it. Preferences go into the
 * data folder first; StartInWindow then turns the WindowGame fields into a command line, starts
 * the program and blocks until it is up. DragAlong acts on that running session.
 */
#include "support/WindowGame.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/Prefs.h"
#include "support/AdFill.h"
#include "support/FileText.h"

namespace testsupport {

// Empty config and now leave their flags out; size and seed are passed every time, even a seed of
// 0.
std::vector<std::string> WindowGame::Args() const {
    std::vector<std::string> args{"--data-dir", data.string()};
    if (!config.empty()) args.insert(args.end(), {"--config", config.string()});
    args.insert(args.end(), {"--size", size, "--seed", std::to_string(seed)});
    if (!now.empty()) args.insert(args.end(), {"--now", now});
    return args;
}

std::map<std::string, std::string> WindowGame::Env() { return {{"ASAN_OPTIONS", "detect_leaks=0"}, {"SDL_AUDIODRIVER", "dummy"}}; }

void WritePrefs(const std::filesystem::path& data, const std::string& prefs) {
    std::filesystem::create_directories(data);
    WriteFile(data / engine::Prefs::kFileName, prefs);
}

// An existing folder is reused with its contents, so shots of an earlier run stay until one of the
// same name replaces them.
std::filesystem::path ShotsFolder(const std::string& name) {
    const auto shots = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(shots);
    return shots;
}

void StartInWindow(WindowSession& session, const WindowGame& game, const std::filesystem::path& log, const std::string& line,
                   std::chrono::milliseconds settle, std::chrono::milliseconds bound) {
    if (!game.data.empty()) ScriptNoFillUnlessSet(game.data);
    ASSERT_TRUE(session.StartProgram(WindowSession::GameBinary(), game.Args(), log, WindowGame::Env())) << WindowSession::GameBinary();
    ASSERT_TRUE(session.WaitForWindow()) << ReadFile(log);
    // An empty line skips this wait. The bound limits this wait alone, and settle is slept on top
    // of it.
    if (!line.empty()) ASSERT_TRUE(WaitForLine(log, line, bound)) << "waiting for \"" << line << "\"\n" << ReadFile(log);
    std::this_thread::sleep_for(settle);
}

void DragAlong(WindowSession& session, const std::vector<WindowPoint>& path) {
    using namespace std::chrono_literals;
    ASSERT_GE(path.size(), 2u);
    ASSERT_TRUE(session.MoveTo(path.front().x, path.front().y));
    std::this_thread::sleep_for(80ms);
    ASSERT_TRUE(session.Press());
    // Starts at 1 because the press was made at point 0. A path of three points sleeps 80 + 2 * 60
    // + 120 = 320 ms in all.
    for (size_t i = 1; i < path.size(); ++i) {
        std::this_thread::sleep_for(60ms);
        session.MoveTo(path[i].x, path[i].y);
    }
    std::this_thread::sleep_for(120ms);
    ASSERT_TRUE(session.Release());
}

}  // namespace testsupport
