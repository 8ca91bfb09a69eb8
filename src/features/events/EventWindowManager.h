#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "features/events/IEventWindow.h"
#include "foundation/config/EventSchema.h"

namespace engine {
class Registry;
}

namespace kinloom {

class EventWindow;

// The event windows of the old generation: made from the asset of their address key on first request, under
// the spawn area (this object unless set; the game core keeps it across scenes), kept hidden there and reused.
class EventWindowManager : public engine::Component {
public:
    static constexpr const char* CalendarTransitionKey = "calendar_transition";

    engine::Ref<engine::SceneObject> spawnArea;

    // The asset key of a window for an event: "<window>_<event>" for the windows the event dresses itself.
    static std::string GetWindowAddressKey(const std::string& eventKey, const std::string& windowKey);
    // An event key from data may only name catalogue entries: letters, digits, "_", "." and "-", never "..".
    static bool IsSafeAddressKey(const std::string& key);

    // The window's T, prepared for the running event of that type (a cached window is prepared again) but not
    // opened; none when no such event runs, the window cannot be made, it is no T, or `token` was cancelled
    // meanwhile (the window made stays cached).
    template <class T>
    engine::Task<engine::Ref<T>> GetOrCreateWindow(config::EventType type, std::string key, engine::CancelToken token) {
        std::shared_ptr<config::LiveGameEvent> gameEvent = RunningEvent(type);
        if (!gameEvent) co_return engine::Ref<T>();
        engine::Ref<engine::Component> window = co_await FindOrCreate(AddressKeyFor(*gameEvent, key));
        if (!window) co_return engine::Ref<T>();
        engine::Task<> prepared = AsEventWindow(window.Get())->SetWindow(gameEvent);
        co_await prepared;
        if (token.IsCancellationRequested()) co_return engine::Ref<T>();
        co_return engine::Ref<T>(As<T>(window.Get()));
    }

    // Prepares and opens the window of the running event of that type, in front of the other windows. The
    // result is the window as a T (none when it is of another kind). When no event runs or the window cannot
    // be made, `onHide` runs at once so that whoever waits for the window to close goes on.
    template <class T = EventWindow>
    engine::Task<engine::Ref<T>> OpenWindow(config::EventType type, std::string key, std::function<void()> onHide) {
        engine::Task<engine::Ref<engine::Component>> opening = OpenAny(type, std::move(key), std::move(onHide));
        engine::Ref<engine::Component> window = co_await opening;
        co_return engine::Ref<T>(As<T>(window.Get()));
    }
    // Prepares `window` for `gameEvent`, opens it and brings it to the front.
    engine::Task<> Open(std::shared_ptr<config::LiveGameEvent> gameEvent, engine::Ref<engine::Component> window, std::function<void()> onHide);
    // Draws the window above the others under the spawn area.
    static void BringToFront(engine::Component& window);
    // Any event window made so far is showing.
    bool AnyWindowActive() const;

    // The window of that asset key, made hidden under the spawn area; none (logged) when the key has no asset,
    // its load fails, or the instance has no IEventWindow (then it is destroyed at once).
    engine::Task<engine::Ref<engine::Component>> CreateWindow(std::string addressKey, engine::CancelToken token);

    // The window's component, or the T beside it on its object.
    template <class T>
    static T* As(engine::Component* window) {
        if (!window) return nullptr;
        if (T* t = dynamic_cast<T*>(window)) return t;
        return window->GetSceneObject().GetComponent<T>();
    }
    static IEventWindow* AsEventWindow(engine::Component* window) { return dynamic_cast<IEventWindow*>(window); }

    // The calendar event's own curtain and its windows.
    static void Register(engine::Registry& registry);

private:
    static std::shared_ptr<config::LiveGameEvent> RunningEvent(config::EventType type);
    std::string AddressKeyFor(const config::LiveGameEvent& gameEvent, const std::string& windowKey);
    engine::Task<engine::Ref<engine::Component>> OpenAny(config::EventType type, std::string key, std::function<void()> onHide);
    // The cached window, or the one a single creation per address key makes, which every concurrent request
    // awaits.
    engine::Task<engine::Ref<engine::Component>> FindOrCreate(std::string addressKey);
    engine::Task<> MakeOnce(std::string addressKey, engine::CompletionSource<engine::Ref<engine::Component>> done);

    // By address key; never forgotten.
    std::map<std::string, engine::Ref<engine::Component>> windows;
    std::map<std::string, engine::CompletionSource<engine::Ref<engine::Component>>> creating;
    // Event keys already reported as unusable in asset keys.
    std::map<std::string, bool> refusedKeys;
};

}  // namespace kinloom
