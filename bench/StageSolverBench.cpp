// The stage solver on the largest stage of the shipped main levels, and one drop's narrowing.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/Resources.h"
#include "level/relations/StageSolver.h"

namespace {

using namespace kinloom;

struct Largest {
    LevelData level;
    int stage = 0;
};

// The shipped stage with the most cards.
const Largest& LargestStage() {
    static const auto found = [] {
        Largest out;
        size_t mostCards = 0;
        const auto config = nlohmann::json::parse(engine::Resources::LoadText("Config/game_config.json").value_or("{}"));
        for (const auto& record : config["models"]["Levels"]) {
            const std::string text = record.value("JsonData", "");
            auto level = LevelData::FromJson(text);
            if (!level) continue;
            const LevelRelations relations(*level);
            for (int s = 0; s < relations.StageCount(); ++s)
                if (relations.NewPersons(s).size() > mostCards) {
                    mostCards = relations.NewPersons(s).size();
                    out = {*level, s};
                }
        }
        return out;
    }();
    return found;
}

void BM_SolveLargestShippedStage(benchmark::State& state) {
    const Largest& largest = LargestStage();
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
    const Largest& largest = LargestStage();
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

}  // namespace
