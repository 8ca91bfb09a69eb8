#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace kinloom {

// What the kinloom command line chooses.
struct StartOptions {
    std::string dataDir, configFile, screenshot, size = "540x960";
    bool headless = false;
    // -1: no limit.
    long frames = -1;
    // A fixed seed for the run's draws, so a test can compute the board a run shows.
    std::optional<uint64_t> seed;
    // A UTC date the game clock starts at and runs on from (tests of dated events); empty: the system clock.
    std::string now;
    // The window's renderer: "auto", "software" or "accelerated".
    std::string renderer = "auto";
};

// Exit codes beyond 0 and 1 (the boot scene could not load).
inline constexpr int kBadCommandLine = 2;
inline constexpr int kSavesFailed = 3;

// Reads the command line into `options`; an exit code when the program should stop (help, version, errors).
// A bad value is refused with one line on stderr naming the option and the value, and kBadCommandLine.
std::optional<int> ParseStartOptions(int argc, char** argv, StartOptions& options);

// The engine a run with these options is made with.
engine::Engine::Options EngineOptionsFor(const StartOptions& options);

// kinloom's own start, on an engine made with EngineOptionsFor: the data folder and configuration file, every
// registration, the render backend, input, the before-the-first-scene initialisers and the boot scene.
// False when the boot scene cannot be loaded.
bool StartGame(engine::Engine& engine, const StartOptions& options);

// The whole program after parsing: start, run the frames, end; the exit code (kSavesFailed after a headless run
// in which a save failed).
int RunGame(const StartOptions& options);

}  // namespace kinloom
