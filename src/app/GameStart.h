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
    long frames = -1;
    // A fixed seed for the run's draws, so a test can compute the board a run shows.
    std::optional<uint64_t> seed;
    // A UTC date the game clock starts at and runs on from (tests of dated events); empty: the system clock.
    std::string now;
};

// Reads the command line into `options`; an exit code when the program should stop (help, version, errors).
std::optional<int> ParseStartOptions(int argc, char** argv, StartOptions& options);

// The engine a run with these options is made with.
engine::Engine::Options EngineOptionsFor(const StartOptions& options);

// kinloom's own start, on an engine made with EngineOptionsFor: the data folder and configuration file, every
// registration, the render backend, input, the before-the-first-scene initialisers and the boot scene.
// False when the boot scene cannot be loaded.
bool StartGame(engine::Engine& engine, const StartOptions& options);

// The whole program after parsing: start, run the frames, end; the exit code.
int RunGame(const StartOptions& options);

}  // namespace kinloom
