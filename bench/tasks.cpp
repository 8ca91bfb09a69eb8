#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/task/Awaitables.h"

namespace {

engine::Task<> EveryFrame(engine::TaskOwner owner, int64_t* resumes) {
    for (;;) {
        co_await engine::NextFrame();
        ++*resumes;
    }
}

// One frame in which 10,000 tasks waiting on NextFrame all resume (and wait again).
void BM_TenThousandNextFrameTasks(benchmark::State& state) {
    engine::Engine engine;
    engine::Lifetime owner;
    int64_t resumes = 0;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) EveryFrame(owner, &resumes).Forget();
    engine.GetApplication().Step();
    for (auto _ : state) engine.GetApplication().Step();
    if (resumes != count * static_cast<int64_t>(state.iterations() + 1)) state.SkipWithError("a task did not resume");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TenThousandNextFrameTasks)->Arg(10000);

// The same frame with no task, for the engine's own share.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::TaskScheduler::Current();
    for (auto _ : state) engine.GetApplication().Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
