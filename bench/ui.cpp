// A window of 100 rows (emoji icon and text each) on the software renderer at 540x960.
#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "../tests/engine/ui/TestWindow.h"

namespace {

struct Window {
    engine::Engine engine;
    engine::SceneObject* root = nullptr;
    Window() {
        engine::Log::SetConsoleEnabled(false);
        engine.Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
        root = &uitest::BuildTestWindow(100);
        engine.GetApplication().Step(2);  // art and texts cached
    }
};

// Layout of every row from scratch, then the frame drawn.
void BM_UiLayoutAndRender(benchmark::State& state) {
    Window w;
    auto& render = w.engine.Module<engine::RenderSystem>();
    for (auto _ : state) {
        engine::ui::LayoutRebuilder::ForceRebuild(*w.root->GetRectTransform());
        render.RenderFrame();
    }
}
BENCHMARK(BM_UiLayoutAndRender)->Unit(benchmark::kMillisecond);

// A whole engine frame where nothing changes: events, the layout check, the render pass.
void BM_UiStillFrame(benchmark::State& state) {
    Window w;
    for (auto _ : state) w.engine.GetApplication().Step();
}
BENCHMARK(BM_UiStillFrame)->Unit(benchmark::kMillisecond);

}  // namespace
