#include "features/events/EventWindowManager.h"

#include "engine/Engine.h"
#include "features/events/EventDataService.h"
#include "features/events/EventWindow.h"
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

engine::Task<engine::Ref<EventWindow>> EventWindowManager::OpenWindow(config::EventType type, std::string key, std::function<void()> onHide) {
    auto fail = [&](const std::string& why) {
        engine::Log::Error("Events", "Event window " + WindowKey(type, key) + " not opened: " + why);
        if (onHide) onHide();
    };
    std::shared_ptr<config::LiveGameEvent> gameEvent;
    auto* events = EventDataService::Get();
    if (!events || !events->GetActiveEventByType(type, gameEvent)) {
        fail("no running event");
        co_return engine::Ref<EventWindow>();
    }
    engine::SceneObject* object = FindOrCreate(type, key);
    engine::Ref<EventWindow> window(object ? object->GetComponentInChildren<EventWindow>(true) : nullptr);
    if (!window) {
        fail("no window");
        co_return window;
    }
    engine::Task<> prepared = window->SetWindow(gameEvent);
    co_await prepared;
    if (!window) {
        fail("the window is gone");
        co_return window;
    }
    window->OpenWindow(std::move(onHide));
    window->GetSceneObject().GetTransform().SetAsLastSibling();
    co_return window;
}

bool EventWindowManager::AnyWindowActive() const {
    for (const auto& [key, object] : _windows) {
        auto* o = object.Get();
        auto* window = o ? o->GetComponentInChildren<EventWindow>(true) : nullptr;
        if (window && window->IsActive()) return true;
    }
    return false;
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
    registry.AddWindow({.key = WindowKey(config::EventType::CalendarEvent, "calendar_welcome"), .build = &CalendarWelcomeWindow::BuildInto, .uiRoot = true});
    registry.AddWindow({.key = WindowKey(config::EventType::CalendarEvent, "calendar_event"), .build = &CalendarEventWindow::BuildInto, .uiRoot = true});
}

}  // namespace kinloom
