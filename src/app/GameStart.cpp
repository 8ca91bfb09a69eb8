#include "app/GameStart.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "app/AppRegistration.h"
#include "app/RegisterAll.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

// The render backend is chosen from the options (null when headless, off-screen PNG for --screenshot, else the
// SDL window); until one is installed the frame loop runs without drawing.
void InstallBackend(engine::Engine& engine, const StartOptions& options) {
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

// The game clock of a run started with --now: that date plus the time the run has been going.
class StartDateClock : public engine::Clock {
public:
    void Start(engine::DateTime utcStart) {
        start_ = utcStart.WithKind(engine::DateTimeKind::Utc);
        systemStart_ = engine::Clock::System().UtcNow();
    }
    engine::DateTime UtcNow() const override { return start_ + (engine::Clock::System().UtcNow() - systemStart_); }

private:
    engine::DateTime start_, systemStart_;
};

// Kept by the engine, so the clock lives as long as the run that reads it.
struct StartDateClockSlot {
    StartDateClock clock;
};

bool InstallStartDate(engine::Engine& engine, const std::string& text) {
    if (text.empty()) return true;
    auto date = engine::DateTime::Parse(text);
    if (!date) {
        engine::Log::Error("Boot", "--now " + text + " is not a date (yyyy-MM-dd[ HH:mm[:ss]], UTC)");
        return false;
    }
    // A date without a zone is read as UTC; one with an offset is taken at that instant.
    const engine::DateTime utc = date->Kind() == engine::DateTimeKind::Local ? date->ToUniversalTime() : *date;
    auto& slot = engine.Module<StartDateClockSlot>();
    slot.clock.Start(utc);
    engine::Clock::SetGame(&slot.clock);
    engine::Log::Info("Boot", "game clock starts at " + utc.ToIso8601());
    return true;
}

}  // namespace

std::optional<int> ParseStartOptions(int argc, char** argv, StartOptions& o) {
    CLI::App app{"Kinloom: a puzzle game about family trees"};
    app.add_option("--data-dir", o.dataDir, "Folder of save files and settings");
    app.add_option("--config", o.configFile, "Game configuration file overriding the shipped one");
    app.add_flag("--headless", o.headless, "Run without a window (null backend, fixed step)");
    app.add_option("--frames", o.frames, "Stop after this many frames");
    app.add_option("--screenshot", o.screenshot, "Render off-screen and write a PNG when stopping");
    app.add_option("--size", o.size, "Window size, WxH");
    app.add_option("--seed", o.seed, "Seed of the run's random draws (the same seed deals the same levels)");
    app.add_option("--now", o.now, "UTC date the game clock starts at, yyyy-MM-dd[ HH:mm[:ss]]");
    app.set_version_flag("--version", std::string("kinloom ") + KINLOOM_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}

engine::Engine::Options EngineOptionsFor(const StartOptions& o) {
    engine::Engine::Options options;
    options.fixedStep = o.headless || !o.screenshot.empty();
    options.seed = o.seed;
    return options;
}

bool StartGame(engine::Engine& engine, const StartOptions& o) {
    engine::Log::Info("Boot", std::string("kinloom ") + KINLOOM_VERSION);
    engine::DataFolder::Set(engine::DataFolder::Resolve(o.dataDir));
    sdk::liveops::ConfigService::SetCommandLineConfig(o.configFile);
    PrepareEngine(engine);
    if (!InstallStartDate(engine, o.now)) return false;
    InstallBackend(engine, o);
    // Input polls the window's events (quit, focus) even on screens without UI.
    engine.Module<engine::Input>();
    engine.RunInitializers();
    // The boot scene's start-up picks the generation from the configuration; the old one is reached from there.
    return engine.GetScenes().LoadScene(app::kBootScene);
}

int RunGame(const StartOptions& o) {
    engine::Engine engine(EngineOptionsFor(o));
    if (!StartGame(engine, o)) return 1;
    return engine.GetApplication().Run(o.frames);
}

}  // namespace kinloom
