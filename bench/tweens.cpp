// 10,000 running tweens for one frame: the cost of the tween step alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

constexpr int kTweens = 10'000;
// One frame at 60 Hz, in nanoseconds.
constexpr int64_t kFrameNs = 16'666'667;

// Steps the tween manager directly instead of the application, so no other engine work is timed.
// The caller's engine and tweens must exist before this runs.
void StepFrames(benchmark::State& state, std::vector<float>& values) {
    auto& tweens = tween::TweenManager::Current();
    for (auto _ : state) {
        tweens.Step(kFrameNs, kFrameNs);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_StepTenThousandFloatTweens(benchmark::State& state) {
    Engine engine;
    Lifetime owner;
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        // The setter keeps a raw pointer into values, which must not be resized while the tweens
        // run. Endless loops keep them all busy: a single 2 s pass would be over after about 120
        // steps, leaving nothing to measure.
        tween::To<float>(owner, [v] { return *v; }, [v](float x) { *v = x; }, 100.f + i, 2.f)
            .SetEase(tween::Ease::InOutQuad)
            .SetLoops(-1, tween::LoopType::Yoyo);
    }
    StepFrames(state, values);
}
BENCHMARK(BM_StepTenThousandFloatTweens);

// The same count spread over sequences of four moves each, with a callback.
void BM_StepTenThousandTweensInSequences(benchmark::State& state) {
    Engine engine;
    Lifetime owner;
    std::vector<float> values(kTweens);
    int callbacks = 0;
    for (int i = 0; i < kTweens; i += 4) {
        auto seq = tween::MakeSequence(owner);
        for (int k = 0; k < 4; ++k) {
            float* v = &values[i + k];
            // Appended moves run one after another, so a sequence lasts 4 x 0.5 = 2 s per loop and
            // its callback fires about once in 120 steps.
            seq.Append(tween::To<float>(owner, [v] { return *v; }, [v](float x) { *v = x; }, 10.f * (k + 1), 0.5f));
        }
        seq.AppendCallback(owner, [&callbacks] { ++callbacks; }).SetLoops(-1);
    }
    StepFrames(state, values);
}
BENCHMARK(BM_StepTenThousandTweensInSequences);

}  // namespace
