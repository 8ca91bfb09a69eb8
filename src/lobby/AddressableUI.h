#pragma once
#include <string>

#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/WeakHandle.h"
#include "engine/task/Task.h"

namespace engine {
class Component;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

// The part of an addressable window handle that does not depend on the window's type: the asset load by key,
// the one instance made under `parent` through the scope (injected before its Awake), kept for the scene's
// life and brought to the front on every get. Its frames end with the handle.
class AddressableWindow {
public:
    // The window's component on a new instance (nullptr when it has none).
    using Pick = engine::Component* (*)(engine::SceneObject& instance);

    AddressableWindow(std::string key, engine::Ref<engine::SceneObject> parent, engine::di::LifetimeScope* resolver);
    AddressableWindow(const AddressableWindow&) = delete;
    AddressableWindow& operator=(const AddressableWindow&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    const std::string& Key() const { return key; }
    bool IsLoading() const { return loading; }
    // Created and active with all its parents.
    bool IsOpen() const;

protected:
    // The window, made on the first call; concurrent calls wait for that one. An empty Ref when no window
    // could be made: the callers log and stop.
    engine::Task<engine::Ref<engine::Component>> GetWindowAsync(Pick pick);
    engine::Component* GetWindow(Pick pick);

private:
    engine::Task<> Create(Pick pick);
    void ToFront();

    std::string key;
    engine::Ref<engine::SceneObject> parent;
    // Held weakly: the scope can end (its scene unloading) while a load is still under way.
    engine::WeakHandle<engine::di::LifetimeScope> resolver;
    bool loading = false;
    engine::Ref<engine::Component> window;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

// A window that exists only as the window prefab registered under its key and is made on first use.
template <class T>
class AddressableUI : public AddressableWindow {
public:
    using AddressableWindow::AddressableWindow;

    engine::Task<engine::Ref<T>> GetAsync() {
        engine::Ref<engine::Component> made = co_await GetWindowAsync(&PickWindow);
        co_return engine::Ref<T>(static_cast<T*>(made.Get()));
    }
    // Meant for a window known to exist: before its creation it logs, starts creating it and returns nullptr.
    T* Get() { return static_cast<T*>(GetWindow(&PickWindow)); }
    bool IsOpen() const { return AddressableWindow::IsOpen(); }

private:
    static engine::Component* PickWindow(engine::SceneObject& instance) { return instance.GetComponent<T>(); }
};

}  // namespace kinloom
