#pragma once
#include <map>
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

    // The calendar event's own curtain.
    static void Register(engine::Registry& registry);

private:
    engine::SceneObject* FindOrCreate(config::EventType type, const std::string& key);

    std::map<std::string, engine::Ref<engine::SceneObject>> _windows;
};

}  // namespace kinloom
