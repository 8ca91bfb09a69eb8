#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Kinloom: a puzzle game about family trees"};
    std::string dataDir, configFile, screenshot, size = "540x960";
    bool headless = false;
    long frames = -1;
    app.add_option("--data-dir", dataDir, "Folder of save files and settings");
    app.add_option("--config", configFile, "Game configuration file overriding the shipped one");
    app.add_flag("--headless", headless, "Run without a window (null backend, fixed step)");
    app.add_option("--frames", frames, "Stop after this many frames");
    app.add_option("--screenshot", screenshot, "Render off-screen and write a PNG when stopping");
    app.add_option("--size", size, "Window size, WxH");
    app.set_version_flag("--version", std::string("kinloom ") + KINLOOM_VERSION);
    CLI11_PARSE(app, argc, argv);
    engine::Log::Info("Boot", std::string("kinloom ") + KINLOOM_VERSION);
    return 0;
}
