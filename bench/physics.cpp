#include <benchmark/benchmark.h>

#include <array>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A board of cards and slots: `count` 1 x 1.4 boxes in rows of ten, each with a renderer, nested two deep,
// and a point over a corner where four of them meet (what the card drag asks every frame).
void BM_PointQueryIntoFour(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    SceneObject& board = SceneObject::Create("board");
    for (int i = 0; i < count; ++i) {
        SceneObject& slot = SceneObject::Create("slot", &board);
        slot.GetTransform().SetPosition({float(i % 10) * 0.9f, float(i / 10) * 1.3f, 0});
        slot.AddComponent<BoxCollider2D>().SetSize({1, 1.4f});
        slot.AddComponent<SpriteRenderer>().SetSortingOrder(i % 3);
    }
    Physics2D& physics = engine.Module<Physics2D>();
    std::array<RaycastHit2D, 4> hits;
    for (auto _ : state) benchmark::DoNotOptimize(physics.OverlapPoint({4.95f, 6.5f}, hits));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointQueryIntoFour)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
