// Laying out a couple board at level start: Arrange for 3, 4 and 9 couples on a phone screen, each
// iteration a fresh seed (median and worst case over the seeds show in the spread), plus the worst cases the
// layout search can meet, where every one of its layouts is tried: a board too small for its cards, and one
// where no layout can be joined.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "gameplay/modes/CoupleArranger.h"
#include "level/board/BoardTemplates.h"
#include "level/board/Person.h"

namespace {

using namespace kinloom;

struct Board {
    explicit Board(int couples) : engine(engine::Engine::Options{.seed = 5}) {
        engine::Log::SetConsoleEnabled(false);
        engine.Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({720, 1280}));
        engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        arranger = &engine::SceneObject::Create("Arranger").AddComponent<CoupleArranger>();
        for (int i = 0; i < 2 * couples; ++i) {
            engine::SceneObject& card = engine::SceneObject::Create("Card");
            BoardTemplates::BuildPerson(card);
            persons.emplace_back(card.GetComponent<Person>());
        }
    }
    ~Board() { engine::Log::SetConsoleEnabled(true); }
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    CoupleArranger* arranger = nullptr;
    std::vector<engine::Ref<Person>> persons;
};

void BM_Arrange(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    uint64_t seed = 1;
    for (auto _ : state) {
        engine::Random random(seed++);
        board.arranger->Arrange(*board.camera, board.persons, {}, random);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Arrange)->Arg(3)->Arg(4)->Arg(9)->Unit(benchmark::kMicrosecond);

// Nine couples that cannot keep their distance: all layouts fail and the last is shown.
void BM_ArrangeNoLayoutFits(benchmark::State& state) {
    Board board(9);
    board.arranger->_minPersonDistance = 6;
    uint64_t seed = 1;
    for (auto _ : state) {
        engine::Random random(seed++);
        board.arranger->Arrange(*board.camera, board.persons, {}, random);
    }
}
BENCHMARK(BM_ArrangeNoLayoutFits)->Unit(benchmark::kMillisecond);

// Nine couples of which the first two stand fixed across each other's lines, so no layout can be joined:
// each layout is drawn in full and tested.
void BM_ArrangeNoLayoutSolvable(benchmark::State& state) {
    Board board(9);
    const std::vector<engine::Vec3> crossed{{-2, 0, 0}, {0, 0, 0}, {2, 0.2f, 0}, {-4, -0.2f, 0}};
    uint64_t seed = 1;
    for (auto _ : state) {
        engine::Random random(seed++);
        board.arranger->Arrange(*board.camera, board.persons, crossed, random);
    }
}
BENCHMARK(BM_ArrangeNoLayoutSolvable)->Unit(benchmark::kMillisecond);

}  // namespace
