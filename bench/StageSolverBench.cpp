// The stage solver on the heaviest stage of the shipped main levels, on a generated stage large enough to hit
// the search's bound, and one drop's narrowing.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "foundation/util/ListExtension.h"
#include "level/generator/DynamicLevelGenerator.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/relations/StageSolver.h"

namespace {

using namespace kinloom;

// The level is held by value, so a Largest outlives the parsed config or the generator it came
// from. The stage index counts from 0.
struct Largest {
    LevelData level;
    int stage = 0;
};

// The shipped stage whose solving takes the most steps of search.
const Largest& LargestStage() {
    // The static is filled on the first call and kept for the process, so the two benchmarks that
    // use it share one search through the levels, made before their timed loops.
    static const auto found = [] {
        Largest out;
        size_t most = 0;
        const auto config = nlohmann::json::parse(engine::Resources::LoadText("Config/game_config.json").value_or("{}"));
        for (const auto& record : config["models"]["Levels"]) {
            const std::string text = record.value("JsonData", "");
            auto level = LevelData::FromJson(text);
            if (!level) continue;
            const LevelRelations relations(*level);
            for (int s = 0; s < relations.StageCount(); ++s) {
                // A new solver for each stage keeps Work() a figure for that stage alone, so the
                // stages can be compared.
                StageSolver solver(relations);
                solver.Solve(s, relations.RecordPlacement(s));
                // The comparison is strict: of stages with equal work the first one met stays.
                if (solver.Work() > most) {
                    most = solver.Work();
                    out = {*level, s};
                }
            }
        }
        return out;
    }();
    return found;
}

// The first stage of a generated level of about `persons` persons (six families a stage); from about 60
// persons on, its search passes the bound.
Largest GeneratedStage(size_t persons) {
    DynamicLevelTuner tuning;
    tuning.minFamilyCountPersSublevel = DynamicLevelTuner::kMaxFamiliesPerSublevel;
    tuning.maxFamilyCountPersSublevel = DynamicLevelTuner::kMaxFamiliesPerSublevel;
    tuning.minChildrenCountInFamily = 2;
    tuning.maxChildrenCountInFamily = DynamicLevelTuner::kMaxChildren;
    DynamicLevelGenerator generator;
    Largest best;
    size_t bestOff = SIZE_MAX;
    // Eight seeds are tried for each sublevel count, with a new Random each, so the same size asks
    // for the same candidates in every run.
    for (int sublevels = 1; sublevels <= DynamicLevelTuner::kMaxSublevels; ++sublevels)
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            tuning.sublevelCount = sublevels;
            generator.tuner = tuning;
            engine::Random random(seed);
            LevelData level = generator.GenerateLevelData(random);
            const size_t count = PersonCount(level);
            // The counts are unsigned, so the smaller is taken from the larger; a plain difference
            // would wrap. For 100 persons asked, a level of 93 is 7 off and one of 108 is 8 off,
            // so the 93 is kept.
            const size_t off = count > persons ? count - persons : persons - count;
            if (off < bestOff) bestOff = off, best = {std::move(level), 0};
        }
    return best;
}

// The relations and the placement are made once, outside the loop; the time covers the solver's
// construction and its Solve. Each round has the same input, so the figures kept from the last
// round stand for them all.
void Solve(benchmark::State& state, const Largest& largest) {
    const LevelRelations relations(largest.level);
    const Placement placed = relations.RecordPlacement(largest.stage);
    size_t arrangements = 0, work = 0;
    bool bounded = false;
    for (auto _ : state) {
        StageSolver solver(relations);  // fresh: nothing remembered from the last round
        const StageSolution solution = solver.Solve(largest.stage, placed);
        arrangements = solution.arrangements.size();
        work = solver.Work();
        bounded = solution.bounded;
        benchmark::DoNotOptimize(arrangements);
    }
    // Persons are counted over the whole level, cards only over the new persons of the solved
    // stage.
    state.counters["persons"] = static_cast<double>(relations.PersonCount());
    state.counters["cards"] = static_cast<double>(relations.NewPersons(largest.stage).size());
    state.counters["arrangements"] = static_cast<double>(arrangements);
    state.counters["steps"] = static_cast<double>(work);
    state.counters["bounded"] = bounded ? 1 : 0;
}

void BM_SolveLargestShippedStage(benchmark::State& state) { Solve(state, LargestStage()); }
BENCHMARK(BM_SolveLargestShippedStage)->Unit(benchmark::kMicrosecond);

void BM_SolveGeneratedFirstStage(benchmark::State& state) {
    Solve(state, GeneratedStage(static_cast<size_t>(state.range(0))));
}
BENCHMARK(BM_SolveGeneratedFirstStage)->Arg(60)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_NarrowOneDrop(benchmark::State& state) {
    const Largest& largest = LargestStage();
    const LevelRelations relations(largest.level);
    StageSolver solver(relations);
    const StageSolution solved = solver.Solve(largest.stage, relations.RecordPlacement(largest.stage));
    // The drop is read from the first arrangement found, so it is one that a solution contains.
    // This needs a stage with at least one person and one arrangement.
    const int person = solved.persons.front(), place = solved.arrangements.front().front();
    for (auto _ : state) {
        // Narrow changes the solution it is called on, so each round starts from a copy of the
        // full one; the copying is part of the measured time.
        StageSolution solution = solved;
        solution.Narrow(person, place);
        benchmark::DoNotOptimize(solution.AcceptedPersons(relations.PersonCount()));
    }
}
BENCHMARK(BM_NarrowOneDrop)->Unit(benchmark::kMicrosecond);

}  // namespace
