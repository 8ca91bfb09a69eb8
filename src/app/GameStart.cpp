#include "app/GameStart.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/AppRegistration.h"
#include "app/RegisterAll.h"
#include "app/SaveFailedAlert.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/SaveFailures.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/RenderSystem.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

constexpr int kMaxSide = 8192;

// A whole number written in decimal digits only (no sign, no spaces) that fits in T; nothing otherwise.
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    auto [at, err] = std::from_chars(text.data(), end, value);
    if (err != std::errc() || at != end) return std::nullopt;
    return value;
}

// "WxH" with both sides from 1 to kMaxSide; else why not, for the option's error line.
std::optional<engine::PixelSize> ParseSize(const std::string& text, std::string* why = nullptr) {
    const size_t x = text.find_first_of("xX");
    auto w = x == std::string::npos ? std::nullopt : WholeNumber<int>(text.substr(0, x));
    auto h = x == std::string::npos ? std::nullopt : WholeNumber<int>(text.substr(x + 1));
    std::string error;
    if (!w || !h) error = "is not WxH";
    else if (*w < 1 || *h < 1) error = "must be at least 1x1";
    else if (*w > kMaxSide || *h > kMaxSide) error = "must be at most " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide);
    if (error.empty()) return engine::PixelSize{*w, *h};
    if (why) *why = text + " " + error;
    return std::nullopt;
}

// An option's check: the value, and what is wrong with it, in the option's one error line.
CLI::Validator Check(std::string description, std::function<std::string(const std::string&)> why) {
    return CLI::Validator([why = std::move(why)](std::string& value) { return why(value); }, std::move(description));
}

// The render backend is chosen from the options (null when headless, off-screen PNG for --screenshot, else the
// SDL window); until one is installed the frame loop runs without drawing.
void InstallBackend(engine::Engine& engine, const StartOptions& options) {
    engine::PixelSize size{540, 960};
    std::string why;
    if (auto parsed = ParseSize(options.size, &why)) size = *parsed;
    else engine::Log::Warning("Boot", "--size " + why + "; using 540x960");
    std::unique_ptr<engine::RenderBackend> backend;
    if (!options.screenshot.empty()) backend = engine::MakeOffscreenBackend(size);
    else if (!options.headless)
        backend = engine::MakeWindowBackend("Kinloom", size,
                                            engine::ParseRendererChoice(options.renderer).value_or(engine::RendererChoice::Auto));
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
    app.add_option("--config", o.configFile, "Game configuration file overriding the shipped one")
        ->check(Check("FILE", [](const std::string& v) {
            std::error_code ec;
            return std::filesystem::is_regular_file(v, ec) ? std::string() : v + " is no readable file";
        }));
    app.add_flag("--headless", o.headless, "Run without a window (null backend, fixed step)");
    app.add_option("--frames", o.frames, "Stop after this many frames (at least 1; left out: no limit)")
        ->check(Check("N>=1", [](const std::string& v) {
            auto n = WholeNumber<long>(v);
            return n && *n >= 1 ? std::string() : v + " is not a whole number of at least 1";
        }));
    app.add_option("--screenshot", o.screenshot, "Render off-screen and write a PNG when stopping");
    app.add_option("--size", o.size, "Window size, WxH")->check(Check("WxH", [](const std::string& v) {
        std::string why;
        return ParseSize(v, &why) ? std::string() : why;
    }));
    app.add_option("--seed", o.seed, "Seed of the run's random draws (the same seed deals the same levels)")
        ->check(Check("0..2^64-1", [](const std::string& v) {
            return WholeNumber<uint64_t>(v) ? std::string() : v + " is not a whole number from 0 to 18446744073709551615";
        }));
    app.add_option("--now", o.now, "UTC date the game clock starts at, yyyy-MM-dd[ HH:mm[:ss]]")
        ->check(Check("DATE", [](const std::string& v) {
            return engine::DateTime::Parse(v) ? std::string() : v + " is not a date (yyyy-MM-dd[ HH:mm[:ss]], UTC)";
        }));
    app.add_option("--renderer", o.renderer, "The window's renderer: auto (default), software or accelerated")
        ->check(Check("auto|software|accelerated", [](const std::string& v) {
            return engine::ParseRendererChoice(v) ? std::string() : v + " is not a renderer (auto, software or accelerated)";
        }));
    app.set_version_flag("--version", std::string("kinloom ") + KINLOOM_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
        // One line naming the option and the value, whatever the option.
        std::cerr << "kinloom: " << e.what() << std::endl;
        return kBadCommandLine;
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
    SaveFailedAlert::Install(engine);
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
    int code = engine.GetApplication().Run(o.frames);
    // A script or a test that drives the game headless learns that progress was lost, not only the player.
    const auto* failures = engine.FindModule<engine::SaveFailures>();
    if (o.headless && failures && failures->Count() > 0 && code == 0) {
        engine::Log::Error(engine::SaveFailures::kTag, std::to_string(failures->Count()) + " saves failed in this run");
        code = kSavesFailed;
    }
    return code;
}

}  // namespace kinloom
