// The game started as a player starts it, in a real window on a virtual display without a GPU (Xvfb): the time
// from its start to the first presented frame (the game's own log line, in manual time) and its peak resident
// memory over 600 frames into level 1 on a fresh data folder (/usr/bin/time -v). The argument picks the renderer:
// 0 the game's own choice, 1 --renderer accelerated (the OpenGL renderer, rasterising in software here), 2
// --renderer software. Skipped with a message where Xvfb or /usr/bin/time is missing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/TempDir.h"
#include "support/WindowSession.h"

namespace {

namespace fs = std::filesystem;

// The number after `label` on the last line of `text` that holds it.
std::optional<double> NumberAfter(const std::string& text, const std::string& label) {
    const size_t at = text.rfind(label);
    if (at == std::string::npos) return std::nullopt;
    std::istringstream rest(text.substr(at + label.size()));
    double value = 0;
    if (!(rest >> value)) return std::nullopt;
    return value;
}

}  // namespace

static void WindowStartToFirstPresent(benchmark::State& state) {
    const char* renderers[] = {"auto", "accelerated", "software"};
    const std::string renderer = renderers[state.range(0)];
    if (!fs::exists("/usr/bin/time")) {
        state.SkipWithError("/usr/bin/time is missing");
        return;
    }
    testsupport::WindowSession session(540, 960);
    if (!session.Ok()) {
        state.SkipWithError(session.SkipReason().c_str());
        return;
    }
    // A folder of its own (two runs at once must not share a data folder), removed when the benchmark ends.
    const testsupport::TempDir root;
    if (root.Path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double rssSum = 0, rssMax = 0, presentMax = 0;
    for (auto _ : state) {
        // A fresh data folder each run: level 1 for a new player.
        fs::remove_all(root / "data");
        const fs::path log = root / "log";
        fs::remove(log);
        const bool started = session.StartProgram(
            "/usr/bin/time",
            {"-v", testsupport::WindowSession::GameBinary().string(), "--frames", "600", "--data-dir",
             (root / "data").string(), "--renderer", renderer},
            log, {{"SDL_AUDIODRIVER", "dummy"}});
        const std::optional<int> code = started ? session.WaitForExit(std::chrono::minutes(2)) : std::nullopt;
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        const auto present = NumberAfter(text.str(), "first frame presented ");
        const auto rssKb = NumberAfter(text.str(), "Maximum resident set size (kbytes): ");
        if (code != 0 || !present || !rssKb) {
            state.SkipWithError(("the game did not run to its end:\n" + text.str()).c_str());
            break;
        }
        state.SetIterationTime(*present / 1000);
        rssSum += *rssKb / 1024;
        rssMax = std::max(rssMax, *rssKb / 1024);
        presentMax = std::max(presentMax, *present);
    }
    if (state.iterations() > 0) {
        state.counters["peak_rss_MB"] = rssSum / double(state.iterations());
        state.counters["peak_rss_max_MB"] = rssMax;
        state.counters["first_present_max_ms"] = presentMax;
    }
}
BENCHMARK(WindowStartToFirstPresent)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
