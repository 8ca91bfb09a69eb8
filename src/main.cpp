#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/AppRegistration.h"
#include "app/RegisterAll.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "sdk/liveops/ConfigService.h"

namespace {

struct Options {
    std::string dataDir, configFile, screenshot, size = "540x960";
    bool headless = false;
    long frames = -1;
};

// The render backend is chosen here from the options (null when headless, off-screen PNG for --screenshot,
// else the SDL window); until one is installed the frame loop runs without drawing.
void InstallBackend(engine::Engine& engine, const Options& options) {
    engine::PixelSize size{540, 960};
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(options.size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && (x == 'x' || x == 'X') && w > 0 &&
        h > 0 && w <= 8192 && h <= 8192)
        size = {w, h};
    else
        engine::Log::Warning("Boot", "--size " + options.size + " is not WxH; using 540x960");
    std::unique_ptr<engine::RenderBackend> backend;
    if (!options.screenshot.empty()) backend = engine::MakeOffscreenBackend(size);
    else if (!options.headless) backend = engine::MakeWindowBackend("Kinloom", size);
    if (!backend) {
        if (!options.headless) engine::Log::Warning("Boot", "no window or off-screen renderer; running without drawing");
        backend = engine::MakeNullBackend(size);
    }
    engine::Log::Info("Boot", fmt::format("render backend: {} {}x{}", backend->Name(), size.width, size.height));
    auto& render = engine.Module<engine::RenderSystem>();
    render.SetBackend(std::move(backend));
    if (options.screenshot.empty()) return;
    // After the last frame has been drawn.
    engine.GetApplication().AddQuitListener(engine.GetLifetime(), [&render, path = options.screenshot] {
        if (render.SaveScreenshot(path)) engine::Log::Info("Boot", "screenshot written to " + path);
    });
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kinloom: a puzzle game about family trees"};
    Options o;
    app.add_option("--data-dir", o.dataDir, "Folder of save files and settings");
    app.add_option("--config", o.configFile, "Game configuration file overriding the shipped one");
    app.add_flag("--headless", o.headless, "Run without a window (null backend, fixed step)");
    app.add_option("--frames", o.frames, "Stop after this many frames");
    app.add_option("--screenshot", o.screenshot, "Render off-screen and write a PNG when stopping");
    app.add_option("--size", o.size, "Window size, WxH");
    app.set_version_flag("--version", std::string("kinloom ") + KINLOOM_VERSION);
    CLI11_PARSE(app, argc, argv);
    engine::Log::Info("Boot", std::string("kinloom ") + KINLOOM_VERSION);

    engine::DataFolder::Set(engine::DataFolder::Resolve(o.dataDir));
    if (!o.configFile.empty()) sdk::liveops::ConfigService::SetCommandLineConfig(o.configFile);

    int code = 0;
    {
        engine::Engine::Options engineOptions;
        engineOptions.fixedStep = o.headless || !o.screenshot.empty();
        engine::Engine engine(engineOptions);
        kinloom::PrepareEngine(engine);
        InstallBackend(engine, o);
        // Input polls the window's events (quit, focus) even on screens without UI.
        engine.Module<engine::Input>();
        engine.RunInitializers();
        // The boot scene's start-up picks the generation from the configuration; the old one is reached from there.
        if (!engine.GetScenes().LoadScene(kinloom::app::kBootScene)) return 1;
        code = engine.GetApplication().Run(o.frames);
    }
    return code;
}
