#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/WindowSession.h"

namespace testsupport {

// How a window test starts the built game: the player's data folder, a configuration (empty: the shipped
// one), the window's size and the seed, the same start its headless twin run made.
struct WindowGame {
    std::filesystem::path data;
    std::filesystem::path config;
    std::string size = "540x960";
    uint64_t seed = 0;
    // The game clock's start (--now), UTC; empty: the system clock.
    std::string now;

    std::vector<std::string> Args() const;
    // SDL's X11 start keeps a few allocations until exit; the headless runs check leaks.
    static std::map<std::string, std::string> Env();
};

// A fresh data folder `data` holding the player's saved preferences `prefs` (JSON text).
void WritePrefs(const std::filesystem::path& data, const std::string& prefs);

// A folder for a test's screenshots under the temporary directory, made.
std::filesystem::path ShotsFolder(const std::string& name);

// Starts the game in the session's window and waits for the window and, when `line` is given, for that line in
// `log` (a scene loaded) within `bound`; then lets the screen settle for `settle`. Its failures are fatal: the
// caller checks HasFatalFailure().
void StartInWindow(WindowSession& session, const WindowGame& game, const std::filesystem::path& log, const std::string& line = "",
                   std::chrono::milliseconds settle = std::chrono::milliseconds(0), std::chrono::milliseconds bound = std::chrono::seconds(60));

// A drag along window pixels as a player's finger makes it: down at the first, short pauses along the path, up
// at the last.
void DragAlong(WindowSession& session, const std::vector<WindowPoint>& path);

}  // namespace testsupport
