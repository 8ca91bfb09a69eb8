// A gameplay frame of the largest shipped main level (most persons) in the old gameplay scene at 720x1280 on
// the software renderer: one where nothing moves, and one while a card is dragged over the board.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/RegisterAll.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "foundation/config/DataEditor.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GameplayScene.h"
#include "level/board/Person.h"
#include "level/drag/PersonDragger.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "sdk/liveops/ConfigService.h"

#include "DrawMode.h"

namespace {

using namespace kinloom;

// The level with the most persons among the shipped records.
constexpr int kLargestLevel = 108;

// Brings the game up to a running level for one benchmark run. Each run makes its own, so the
// constructor clears what an earlier one left in the process and the destructor takes the engine
// down again.
struct Gameplay {
    Gameplay() {
        engine::Log::SetConsoleEnabled(false);
        const auto dir = std::filesystem::temp_directory_path() / "kinloom-bench-gameplay";
        std::filesystem::remove_all(dir);
        engine::DataFolder::Set(dir);
        // These outlive an engine, so they are reset after the empty folder is set and before the
        // new engine starts; otherwise a second run would begin with the first one's state.
        PersonalDataManager::ResetInstance();
        sdk::liveops::ConfigService::ResetInstance();
        DataEditor::Reset();
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{.seed = 5});
        PrepareEngine(*engine);
        engine->RunInitializers();
        engine->Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        GameManager* gm = GameManager::Instance();
        gm->Initialize();
        Until([&] { return gm->LiveOpsInitialized(); });
        // The level number is set before the scene is loaded, so that the scene starts with it.
        gm->ProgressManager()->SetLevelNumber(kLargestLevel, false);
        engine::SceneManager::Current().LoadScene(GameplayScene::kSceneName);
        // A level alone is not enough: the dragger must also be enabled, or a press would come too
        // early to pick up a card.
        Until([&] {
            auto* dragger = engine->GetWorld().FindFirstObjectOfType<PersonDragger>();
            auto* manager = engine->GetWorld().FindFirstObjectOfType<GameplayManager>();
            return manager && manager->CurrentLevel() && dragger && dragger->IsEnabled();
        });
        level = engine->GetWorld().FindFirstObjectOfType<GameplayManager>()->CurrentLevel();
        // Sixty more frames let the motion of the level's start run out before anything is timed.
        engine->GetApplication().Step(60);
    }
    ~Gameplay() {
        // The engine goes first, by hand: as a member it would be destroyed only after this body,
        // when the data folder has already been reset.
        engine.reset();
        DataEditor::Reset();
        engine::DataFolder::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    template <class F>
    void Until(F done) {
        // The condition is tested before each frame, so none is run if it already holds. After
        // 2000 frames the wait ends without a report, which is why the benchmarks test the level
        // themselves.
        for (int i = 0; i < 2000 && !done(); ++i) engine->GetApplication().Step(1);
    }
    void Step() { engine->GetApplication().Step(1); }

    std::unique_ptr<engine::Engine> engine;
    // Not owned: it belongs to the engine's world and is valid only while the engine lives.
    Level* level = nullptr;
};

// The argument: the drawing mode (DrawMode.h).
void BM_GameplayFrameStill(benchmark::State& state) {
    Gameplay g;
    if (!g.level) return state.SkipWithError("the level did not start");
    auto& render = g.engine->Module<engine::RenderSystem>();
    SetDrawMode(render, state.range(0));
    state.counters["persons"] = static_cast<double>(g.level->Persons().size());
    for (auto _ : state) g.Step();
    // These counters describe the last frame drawn, not a mean over the run.
    state.counters["hidden"] = render.LastFrame().hidden;
    state.counters["draws"] = render.LastFrame().draws;
    state.counters["still"] = render.LastFrame().still;
}
BENCHMARK(BM_GameplayFrameStill)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameDraggingACard(benchmark::State& state) {
    Gameplay g;
    if (!g.level) return state.SkipWithError("the level did not start");
    SetDrawMode(g.engine->Module<engine::RenderSystem>(), state.range(0));
    Person* card = g.level->ActiveSublevel()->GetPersonDrawer()->DrawerPersons().front().Get();
    engine::Camera* camera = engine::Camera::Main();
    engine::Input& input = g.engine->Module<engine::Input>();
    // The starting position is copied before the press; later points are measured from it and not
    // from the card, which moves with the pointer.
    const engine::Vec3 from = card->GetTransform().GetPosition();
    // Input is scripted for the next frame and the step then plays that frame, so each event needs
    // its own step after it. The press and the first small move are done here, outside the timed
    // loop.
    input.Script().Press(input.NextFrame(), *camera, from);
    g.Step();
    input.Script().Move(input.NextFrame(), *camera, from + engine::Vec3{0, 0.5f, 0});
    g.Step();
    int i = 0;
    for (auto _ : state) {
        // Back and forth over the board, so the card keeps moving and crosses slots.
        const float t = static_cast<float>(i++ % 120) / 60.f;
        // Rises from 0 to 1 and falls back over 120 frames, without a jump. At i = 0 the offset is
        // (-3, 3), at 30 it is (0, 4), at 60 (3, 5), and at 90 it is (0, 4) again.
        const float x = t < 1 ? t : 2 - t;
        input.Script().Move(input.NextFrame(), *camera, from + engine::Vec3{-3 + 6 * x, 3 + 2 * x, 0});
        g.Step();
    }
    state.counters["still"] = g.engine->Module<engine::RenderSystem>().LastFrame().still;
    // Shows 1 if the card was still held at the end, so a run in which the drag never took hold
    // can be told apart; an empty answer counts as 0.
    state.counters["dragging"] = g.engine->GetWorld().FindFirstObjectOfType<PersonDragger>()->IsDragPerson().value_or(false);
}
BENCHMARK(BM_GameplayFrameDraggingACard)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
