#include "platform/SafeAreaService.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace kinloom {

namespace {
struct State {
    bool banner = false;
    engine::Callback<bool> updateSafeArea;
};
std::unique_ptr<State> state;

State& Current() {
    if (!state) {
        state = std::make_unique<State>();
        engine::Engine::AddResetHook([] { state.reset(); });
    }
    return *state;
}
}  // namespace

bool SafeAreaService::Banner() { return state && state->banner; }

engine::Callback<bool>& SafeAreaService::UpdateSafeArea() { return Current().updateSafeArea; }

void SafeAreaService::RefreshSafeArea(bool banner) {
    Current().banner = banner;
    engine::Log::Info("[SafeArea] RefreshSafeArea");
    Current().updateSafeArea.Invoke(banner);
}

}  // namespace kinloom
