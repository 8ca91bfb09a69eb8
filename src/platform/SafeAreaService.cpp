/*
 * Keeps the banner flag and its listeners in a module of the current engine, which the static
 * methods share.
 */
#include "platform/SafeAreaService.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace kinloom {

namespace {
struct SafeAreaState {
    bool banner = false;
    engine::Callback<bool> updateSafeArea;
};

SafeAreaState* Write(std::string_view what) { return engine::Engine::CurrentModuleToWrite<SafeAreaState>("SafeArea", what); }
}  // namespace

bool SafeAreaService::Banner() {
    // A plain read: with no module to look at, the answer is simply false.
    auto* state = engine::Engine::CurrentModule<SafeAreaState>();
    return state && state->banner;
}

engine::Callback<bool>* SafeAreaService::UpdateSafeArea() {
    auto* state = Write("the safe-area broadcast");
    return state ? &state->updateSafeArea : nullptr;
}

void SafeAreaService::RefreshSafeArea(bool banner) {
    auto* state = Write("refreshing the safe area");
    if (!state) return;
    // Stored before the broadcast, so a listener calling Banner() sees the new value. Refreshing
    // with an unchanged value still notifies.
    state->banner = banner;
    engine::Log::Info("[SafeArea] RefreshSafeArea");
    state->updateSafeArea.Invoke(banner);
}

}  // namespace kinloom
