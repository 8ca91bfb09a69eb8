#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "foundation/config/EventSchema.h"

namespace engine {
class Registry;
}

namespace kinloom {

class EventWindow;

// The event windows of the old generation, made on first request under this object (which the game core
// keeps across scenes) and reused afterwards. A window is the registered window "<type>/<key>".
class EventWindowManager : public engine::Component {
public:
    static constexpr const char* CalendarTransitionKey = "calendar_transition";

    static std::string WindowKey(config::EventType type, const std::string& key);
    // The asset key of a window for an event: "<window>_<event>" for the windows the event dresses itself.
    static std::string GetWindowAddressKey(const std::string& eventKey, const std::string& windowKey);
    // A key from data may only name a catalogue entry: no path separators, no "..".
    static bool IsSafeAddressKey(const std::string& key);

    // The window's component T, made when first asked for; a null Ref (logged) when no such window is
    // registered or it has no T. Answers at the next frame at the earliest; a cancelled token ends the wait.
    template <class T>
    engine::Task<engine::Ref<T>> GetOrCreateWindow(config::EventType type, std::string key, engine::CancelToken token) {
        co_await engine::NextFrame(token);
        engine::SceneObject* window = FindOrCreate(type, key);
        co_return engine::Ref<T>(window ? window->GetComponentInChildren<T>(true) : nullptr);
    }

    // Prepares and opens the event window of the running event of that type; the result is the window, or a
    // null Ref (logged) when there is no running event or no such window, in which case `onHide` runs at once
    // so that whoever waits for the window to close goes on.
    engine::Task<engine::Ref<EventWindow>> OpenWindow(config::EventType type, std::string key, std::function<void()> onHide);
    template <class T>
    engine::Task<engine::Ref<T>> OpenWindow(config::EventType type, std::string key, std::function<void()> onHide) {
        engine::Ref<EventWindow> window = co_await OpenWindow(type, std::move(key), std::move(onHide));
        co_return engine::Ref<T>(dynamic_cast<T*>(window.Get()));
    }
    // Any event window made so far is showing.
    bool AnyWindowActive() const;

    // The calendar event's own curtain and its windows.
    static void Register(engine::Registry& registry);

private:
    engine::SceneObject* FindOrCreate(config::EventType type, const std::string& key);

    std::map<std::string, engine::Ref<engine::SceneObject>> _windows;
};

}  // namespace kinloom
