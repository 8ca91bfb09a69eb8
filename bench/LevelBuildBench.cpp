// Building levels: every shipped main level generated and built through the level source as at level
// start (median, 90th percentile and largest over the list), a thousand builds in a row with no frame
// between them (resident memory before and after), and a large level of 200 persons from its text.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "foundation/config/DataEditor.h"
#include "level/build/LevelBuilder.h"
#include "level/build/SampleLevel.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/generator/LevelGeneratorManager.h"
#include "sdk/liveops/ConfigService.h"

namespace {

using namespace kinloom;

// A headless engine with the shipped configuration, a builder and the level source.
struct ShippedLevels {
    ShippedLevels() : engine(engine::Engine::Options{.seed = 5}) {
        engine::Log::SetConsoleEnabled(false);
        engine::DataFolder::Set(std::filesystem::temp_directory_path() / "kinloom-bench-build");
        engine.RunInitializers();
        DataEditor::Reset();
        DataEditor::Init();
        sdk::liveops::ConfigService::Instance().Start();
        engine::SceneObject::Create("LevelBuilder").AddComponent<LevelBuilder>();
        manager = &engine::SceneObject::Create("Gameplay").AddComponent<LevelGeneratorManager>();
        manager->SetOverrideLevelList();
        for (const auto& record : DataEditor::Configs::GenerativeLevel->LevelList.Get()) {
            numbers.push_back(record->LevelNumber);
            auto data = ParseLevelRecord(record->JsonData, record->GetId());
            persons.push_back(data ? static_cast<int>(PersonCount(*data)) : 0);
        }
    }
    ~ShippedLevels() {
        DataEditor::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    engine::Engine engine;
    LevelGeneratorManager* manager = nullptr;
    std::vector<int> numbers;
    std::vector<int> persons;
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5))];
}

// Each level's median time over the iterations; then the median, 90th percentile and largest of those.
void BM_GenerateAndBuildShippedMainLevels(benchmark::State& state) {
    ShippedLevels shipped;
    std::vector<std::vector<double>> times(shipped.numbers.size());
    for (auto _ : state) {
        for (size_t i = 0; i < shipped.numbers.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (!shipped.manager->GenerateLevel(shipped.numbers[i])) state.SkipWithError("a shipped level was refused");
            times[i].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // A frame between levels, as in play, outside the measure.
            state.PauseTiming();
            shipped.engine.GetApplication().Step(1);
            state.ResumeTiming();
        }
    }
    std::vector<double> medians;
    for (const auto& t : times) medians.push_back(Percentile(t, 0.5));
    const size_t largest = std::max_element(shipped.persons.begin(), shipped.persons.end()) - shipped.persons.begin();
    state.counters["levels"] = static_cast<double>(medians.size());
    state.counters["median_ms"] = Percentile(medians, 0.5);
    state.counters["p90_ms"] = Percentile(medians, 0.9);
    state.counters["max_ms"] = *std::max_element(medians.begin(), medians.end());
    state.counters["largest_persons"] = shipped.persons[largest];
    state.counters["largest_ms"] = medians[largest];
}
BENCHMARK(BM_GenerateAndBuildShippedMainLevels)->Unit(benchmark::kMillisecond)->Iterations(15);

double HeapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The shipped main levels built one after another, 1,000 builds, with no frame in between: the memory a
// replaced level holds must not pile up until a frame comes.
void BM_ThousandBuildsWithoutFrames(benchmark::State& state) {
    ShippedLevels shipped;
    for (int n : shipped.numbers) shipped.manager->GenerateLevel(n);  // warm: catalogues, pools
    for (auto _ : state) {
        const double before = ResidentMegabytes(), heapBefore = HeapMegabytes();
        double atHundred = 0, heapAtHundred = 0;
        for (int i = 0; i < 1000; ++i) {
            if (!shipped.manager->GenerateLevel(shipped.numbers[i % shipped.numbers.size()]))
                state.SkipWithError("a shipped level was refused");
            if (i == 99) {
                atHundred = ResidentMegabytes();
                heapAtHundred = HeapMegabytes();
            }
        }
        const double after = ResidentMegabytes(), heapAfter = HeapMegabytes();
        state.counters["rss_before_MB"] = before;
        state.counters["rss_after_100_MB"] = atHundred;
        state.counters["rss_after_1000_MB"] = after;
        state.counters["heap_before_MB"] = heapBefore;
        state.counters["heap_after_100_MB"] = heapAtHundred;
        state.counters["heap_after_1000_MB"] = heapAfter;
        // From the hundredth build on, when every level has been built once.
        state.counters["heap_growth_per_build_KB"] = (heapAfter - heapAtHundred) * 1024.0 / 900.0;
        state.PauseTiming();
        shipped.engine.GetApplication().Step(1);
        state.counters["heap_after_a_frame_MB"] = HeapMegabytes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThousandBuildsWithoutFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BuildLargeLevel(benchmark::State& state) {
    engine::Engine engine;
    engine.RunInitializers();
    engine::Log::SetConsoleEnabled(false);
    auto& builder = engine::SceneObject::Create("LevelBuilder").AddComponent<LevelBuilder>();
    const std::string text = MakeSampleLevel(200, 8, 4).ToJson();
    for (auto _ : state) {
        if (!builder.BuildLevel(std::string_view{text})) state.SkipWithError("the level was refused");
        // The previous level is reclaimed at the frame's destroy phase.
        state.PauseTiming();
        engine.GetApplication().Step(1);
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_BuildLargeLevel)->Unit(benchmark::kMillisecond);

}  // namespace
