/*
 * Loads a window prefab by key, makes one instance through the scope and keeps it for later calls.
 * GetWindowAsync returns the existing window, waits for a load under way or runs Create itself,
 * with the `loading` flag deciding between the last two. GetWindow never waits: without a window
 * it logs, starts the creation and returns null.
 */
#include "lobby/AddressableUI.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "engine/task/LoadAwaitables.h"

namespace kinloom {

namespace {
// Clears the loading flag however the load ends (a failure, an exception, the handle's end), so a later call
// retries instead of waiting for a load that will never finish.
struct LoadingGuard {
    bool& loading;
    ~LoadingGuard() { loading = false; }
};
}  // namespace

AddressableWindow::AddressableWindow(std::string key, engine::Ref<engine::SceneObject> parent,
                                     engine::di::LifetimeScope* resolver)
    : key(std::move(key)), parent(std::move(parent)), resolver(resolver) {}

bool AddressableWindow::IsOpen() const {
    engine::Component* w = window.Get();
    return w && w->GetSceneObject().IsActiveInHierarchy();
}

void AddressableWindow::ToFront() {
    if (engine::Component* w = window.Get()) w->GetSceneObject().GetTransform().SetAsLastSibling();
}

engine::Task<engine::Ref<engine::Component>> AddressableWindow::GetWindowAsync(Pick pick) {
    if (!window) {
        // A caller that waited does not try again itself: if that load failed, it gets the empty
        // Ref, and the next call starts a new load.
        if (loading) co_await engine::WaitWhile([this] { return loading; });
        else co_await Create(pick);
    }
    ToFront();
    co_return window;
}

engine::Component* AddressableWindow::GetWindow(Pick pick) {
    if (engine::Component* w = window.Get()) {
        ToFront();
        return w;
    }
    engine::Log::Error("Can't Get an Addressable window before it is created, Please use GetAsync");
    GetWindowAsync(pick).Forget();
    return nullptr;
}

engine::Task<> AddressableWindow::Create(Pick pick) {
    // Set before the first suspension, so a call arriving during the load waits instead of making
    // a second instance.
    loading = true;
    LoadingGuard guard{loading};
    engine::AssetHandle<engine::Prefab> handle =
        co_await engine::Await(engine::Assets::Current().LoadAsync<engine::Prefab>(key));
    std::shared_ptr<engine::Prefab> asset = handle.Get();
    if (!asset) {
        engine::Log::Error("UIRoot", "No window asset for \"" + key + "\" (" + engine::AssetStatusName(handle.Status()) + ")");
        co_return;
    }
    engine::di::LifetimeScope* scope = resolver.Get();
    // A resolver that was never set passes this test, makes no instance and ends at the error
    // below; only a scope that has gone away stops quietly.
    if (resolver.IsSet() && (!scope || scope->IsTornDown())) co_return;  // the scene is going: nothing to make
    engine::SceneObject* instance = nullptr;
    if (scope) {
        try {
            instance = scope->Instantiate(*asset, parent.Get(), asset->key);
        } catch (const std::exception& e) {
            // The exception ends here: `instance` stays null, so the window counts as not made.
            engine::Log::Exception("window " + asset->key, e);
        }
    }
    engine::Component* made = instance ? pick(*instance) : nullptr;
    if (!made) engine::Log::Error("Failed To Instantiate Window - " + asset->key);
    if (instance) instance->SetActive(false);  // hidden until its owner shows it
    window = made;
}

}  // namespace kinloom
