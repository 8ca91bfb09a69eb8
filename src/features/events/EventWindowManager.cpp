#include "features/events/EventWindowManager.h"

#include "engine/Engine.h"
#include "features/events/EventWindowExtensions.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/ui/transitions/BasicScreenTransition.h"
#include "foundation/ui/transitions/TransitionViews.h"

namespace kinloom {

std::string EventWindowManager::WindowKey(config::EventType type, const std::string& key) {
    return std::to_string(static_cast<int>(type)) + "/" + key;
}

std::string EventWindowManager::GetWindowAddressKey(const std::string& eventKey, const std::string& windowKey) {
    if (EventWindowExtensions::HaveSuffix(StringHash(eventKey), StringHash(windowKey))) return windowKey + "_" + eventKey;
    return windowKey;
}

bool EventWindowManager::IsSafeAddressKey(const std::string& key) {
    return !key.empty() && key.find('/') == std::string::npos && key.find('\\') == std::string::npos &&
           key.find("..") == std::string::npos;
}

engine::SceneObject* EventWindowManager::FindOrCreate(config::EventType type, const std::string& key) {
    const std::string windowKey = WindowKey(type, key);
    if (auto it = _windows.find(windowKey); it != _windows.end() && it->second) return it->second.Get();
    const engine::Prefab* prefab = engine::Engine::Current().GetRegistry().FindWindow(windowKey);
    if (!prefab) {
        engine::Log::Error("Events", "No event window " + windowKey);
        return nullptr;
    }
    engine::SceneObject* window = engine::Instantiate(*prefab, &GetSceneObject());
    if (window) _windows[windowKey] = engine::Ref<engine::SceneObject>(window);
    return window;
}

void EventWindowManager::Register(engine::Registry& registry) {
    // The event's curtain: the default fade in the calendar's warm red.
    registry.AddWindow({.key = WindowKey(config::EventType::CalendarEvent, CalendarTransitionKey),
                        .build =
                            [](engine::SceneObject& root) {
                                auto& t = TransitionViews::BuildBasicScreenTransition(root);
                                if (auto* image = t._image.Get()) image->SetColor(engine::Color{0.62f, 0.16f, 0.2f, 1});
                            },
                        .uiRoot = true});
}

}  // namespace kinloom
