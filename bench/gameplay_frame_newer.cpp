// One frame of the newer gameplay scene at 720x1280 on the software renderer, for the shipped main level with
// the most slots, once its entrance is over and nothing moves. The goal is a quarter of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AppRegistration.h"
#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/ProgressService.h"
#include "app/RegisterAll.h"
#include "app/SceneLoader.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/config/ModelReference.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "level/board/PersonSlot.h"
#include "level/build/LevelData.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/model/Level.h"
#include "sdk/liveops/ConfigService.h"

#include "DrawMode.h"

namespace {

using namespace kinloom;

// The main level number with the most slots (one per distinct person of its families; the lowest number on a
// tie) over one pass of the progression: the first-time levels, then one cycle of the repeated ones.
int LevelWithMostSlots(const ProgressService& progress) {
    const LevelDatas& datas = ProgressService::gameLevelConfig().LevelDatas;
    const int count = static_cast<int>(datas.FtueLevels.size() + datas.Levels.size());
    int best = 0;
    size_t most = 0;
    for (int number = 1; number <= count; ++number) {
        const SimpleProgressLevelData* data = progress.GetProgressLevelData(number);
        const auto record = data ? config::Resolve<config::Levels>(data->LevelKey) : nullptr;
        const auto level = record ? ParseLevelRecord(record->JsonData, record->GetId()) : std::nullopt;
        if (const size_t slots = level ? PersonCount(*level) : 0; slots > most) {
            most = slots;
            best = number;
        }
    }
    return best;
}

struct NewerGameplay {
    NewerGameplay() {
        engine::Log::SetConsoleEnabled(false);
        const auto dir = std::filesystem::temp_directory_path() / "kinloom-bench-newer-gameplay";
        std::filesystem::remove_all(dir);
        engine::DataFolder::Set(dir);
        PersonalDataManager::ResetInstance();
        sdk::liveops::ConfigService::ResetInstance();
        DataEditor::Reset();
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{.seed = 5});
        PrepareEngine(*engine);
        engine->Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        engine->RunInitializers();
        engine->GetScenes().LoadScene(app::kBootScene);
        auto global = [] { return GlobalLifetimeScope::Current(); };
        Until([&] { return global() && global()->Resolve<SceneLoader>().GameScene(); });
        auto& holder = global()->Resolve<GameDataHolder>();
        // Level 1 is what a new player starts with; leave it for the largest one.
        Until([&] { return holder.State && holder.State->LevelState == GameplayState::Ready; });
        holder.State = nullptr;
        levelNumber = LevelWithMostSlots(global()->Resolve<ProgressService>());
        if (levelNumber < 1) return;
        global()->Resolve<ProgressService>().SetLevelNumber(levelNumber, false);
        global()->Resolve<GameService>().LaunchGame();
        Until([&] {
            return holder.State && holder.State->LevelState == GameplayState::Ready &&
                   !global()->Resolve<LoadingTransition>().AnyActive();
        });
        level = holder.State ? holder.State->CurrentLevel() : nullptr;
        engine->GetApplication().Step(120);
    }
    ~NewerGameplay() {
        engine.reset();
        DataEditor::Reset();
        engine::DataFolder::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    template <class F>
    void Until(F done) {
        for (int i = 0; i < 3000 && !done(); ++i) engine->GetApplication().Step(1);
    }

    std::unique_ptr<engine::Engine> engine;
    int levelNumber = 0;
    Level* level = nullptr;
};

// The argument: the drawing mode (DrawMode.h).
void BM_NewerGameplayFrameStill(benchmark::State& state) {
    NewerGameplay g;
    if (!g.level) return state.SkipWithError("the level did not start");
    auto& render = g.engine->Module<engine::RenderSystem>();
    SetDrawMode(render, state.range(0));
    state.counters["level"] = g.levelNumber;
    // All of the level's slots, and those of the sublevel on screen.
    state.counters["slots"] = static_cast<double>(g.level->GetSceneObject().GetComponentsInChildren<PersonSlot>(true).size());
    state.counters["shown"] = static_cast<double>(g.level->PersonSlots().size());
    for (auto _ : state) g.engine->GetApplication().Step(1);
    state.counters["hidden"] = render.LastFrame().hidden;
    state.counters["draws"] = render.LastFrame().draws;
    state.counters["still"] = render.LastFrame().still;
}
BENCHMARK(BM_NewerGameplayFrameStill)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
