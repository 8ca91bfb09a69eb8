#include "platform/SafeAreaService.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace kinloom {

namespace {
struct SafeAreaState {
    bool banner = false;
    engine::Callback<bool> updateSafeArea;
};

SafeAreaState& Current() { return engine::Engine::Current().Module<SafeAreaState>(); }
}  // namespace

bool SafeAreaService::Banner() {
    auto* state = engine::Engine::CurrentModule<SafeAreaState>();
    return state && state->banner;
}

engine::Callback<bool>& SafeAreaService::UpdateSafeArea() { return Current().updateSafeArea; }

void SafeAreaService::RefreshSafeArea(bool banner) {
    Current().banner = banner;
    engine::Log::Info("[SafeArea] RefreshSafeArea");
    Current().updateSafeArea.Invoke(banner);
}

}  // namespace kinloom
