/*
 * Measures the engine's own cost per frame: many objects, each with one component that turns its
 * transform a little, are stepped together without a scene.
 */
#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

class Spinner : public engine::Component {
protected:
    void Update() override {
        auto& t = GetTransform();
        t.SetLocalEulerAngles(t.GetLocalEulerAngles() + engine::Vec3{0, 0, 1});
    }
};

// One frame of 10,000 objects with one updating component each.
void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::SceneObject::Create("o").AddComponent<Spinner>();
    // One frame runs untimed, so first-frame work stays out of the figures.
    engine.GetApplication().Step();
    for (auto _ : state) engine.GetApplication().Step();
    // Items are object updates: 10,000 for each frame.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EngineFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
