// The stage solver on the largest stage of the shipped main levels, one drop's narrowing, and the build of
// the largest shipped level (which solves its first stage).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "level/build/LevelBuilder.h"
#include "level/relations/StageSolver.h"

namespace {

using namespace kinloom;

struct Largest {
    std::string text;
    LevelData level;
    int stage = 0;
};

// The shipped stage with the most cards, and the shipped level with the most persons.
const Largest& LargestStage(bool wholeLevel) {
    static const auto found = [] {
        std::pair<Largest, Largest> out;
        size_t mostCards = 0, mostPersons = 0;
        const auto config = nlohmann::json::parse(engine::Resources::LoadText("Config/game_config.json").value_or("{}"));
        for (const auto& record : config["models"]["Levels"]) {
            const std::string text = record.value("JsonData", "");
            auto level = LevelData::FromJson(text);
            if (!level) continue;
            const LevelRelations relations(*level);
            if (static_cast<size_t>(relations.PersonCount()) > mostPersons) {
                mostPersons = relations.PersonCount();
                out.second = {text, *level, 0};
            }
            for (int s = 0; s < relations.StageCount(); ++s)
                if (relations.NewPersons(s).size() > mostCards) {
                    mostCards = relations.NewPersons(s).size();
                    out.first = {text, *level, s};
                }
        }
        return out;
    }();
    return wholeLevel ? found.second : found.first;
}

void BM_SolveLargestShippedStage(benchmark::State& state) {
    const Largest& largest = LargestStage(false);
    const LevelRelations relations(largest.level);
    const Placement placed = relations.RecordPlacement(largest.stage);
    size_t arrangements = 0;
    for (auto _ : state) {
        StageSolver solver(relations);  // fresh: nothing remembered from the last round
        arrangements = solver.Solve(largest.stage, placed).arrangements.size();
        benchmark::DoNotOptimize(arrangements);
    }
    state.counters["cards"] = static_cast<double>(relations.NewPersons(largest.stage).size());
    state.counters["arrangements"] = static_cast<double>(arrangements);
}
BENCHMARK(BM_SolveLargestShippedStage)->Unit(benchmark::kMicrosecond);

void BM_NarrowOneDrop(benchmark::State& state) {
    const Largest& largest = LargestStage(false);
    const LevelRelations relations(largest.level);
    StageSolver solver(relations);
    const StageSolution solved = solver.Solve(largest.stage, relations.RecordPlacement(largest.stage));
    const int person = solved.persons.front(), place = solved.arrangements.front().front();
    for (auto _ : state) {
        StageSolution solution = solved;
        solution.Narrow(person, place);
        benchmark::DoNotOptimize(solution.AcceptedPersons(relations.PersonCount()));
    }
}
BENCHMARK(BM_NarrowOneDrop)->Unit(benchmark::kMicrosecond);

void BM_BuildLargestShippedLevel(benchmark::State& state) {
    engine::Engine engine;
    engine.RunInitializers();
    engine::Log::SetConsoleEnabled(false);
    auto& builder = engine::SceneObject::Create("LevelBuilder").AddComponent<LevelBuilder>();
    const std::string& text = LargestStage(true).text;
    for (auto _ : state) {
        if (!builder.BuildLevel(std::string_view{text})) state.SkipWithError("the level was refused");
        state.PauseTiming();
        engine.GetApplication().Step(1);
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_BuildLargestShippedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
