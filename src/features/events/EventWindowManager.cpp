/*
 * Makes event windows on request, keeps one per address key and opens them for the running event.
 * A request finds its event, derives the address key, takes the cached window or waits for the one
 * creation in progress, and then has the window prepared, shown and raised. Windows are held by
 * reference and can go away during a wait, so Open looks its window up again after preparing it.
 * When there is no window to open, the hide callback runs at once.
 */
#include "features/events/EventWindowManager.h"

#include <exception>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/task/LoadAwaitables.h"
#include "engine/ui/Image.h"
#include "features/events/CalEventClaimView.h"
#include "features/events/CalendarEventWindow.h"
#include "features/events/CalendarTutorialPopup.h"
#include "features/events/CalendarWelcomeWindow.h"
#include "features/events/EventDataService.h"
#include "features/events/EventWindow.h"
#include "features/events/EventWindowExtensions.h"
#include "foundation/ui/transitions/BasicScreenTransition.h"
#include "foundation/ui/transitions/TransitionViews.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Events";
}  // namespace

// "cny" with "calendar_event" gives "calendar_event_cny", while "cny" with "calendar_welcome"
// stays "calendar_welcome" because that window has no variant per event.
std::string EventWindowManager::GetWindowAddressKey(const std::string& eventKey, const std::string& windowKey) {
    if (EventWindowExtensions::HaveSuffix(StringHash(eventKey), StringHash(windowKey))) return windowKey + "_" + eventKey;
    return windowKey;
}

// Compares plain character ranges, so the result does not depend on the locale and an accented
// letter is refused. "a.b" passes; "a..b" and an empty key do not.
bool EventWindowManager::IsSafeAddressKey(const std::string& key) {
    if (key.empty() || key.find("..") != std::string::npos) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Null both when there is no event service yet and when no event of the type is active, so callers
// need only one test.
std::shared_ptr<config::LiveGameEvent> EventWindowManager::RunningEvent(config::EventType type) {
    std::shared_ptr<config::LiveGameEvent> gameEvent;
    auto* events = EventDataService::Get();
    if (events && events->GetActiveEventByType(type, gameEvent) && gameEvent) return gameEvent;
    return nullptr;
}

std::string EventWindowManager::AddressKeyFor(const config::LiveGameEvent& gameEvent, const std::string& windowKey) {
    auto data = gameEvent.EventData.Get();
    const std::string eventKey = data ? data->EventKey : std::string();
    // An empty key fails the check but only means that the event names none, so it is let through
    // without the error below.
    if (eventKey.empty() || IsSafeAddressKey(eventKey)) return GetWindowAddressKey(eventKey, windowKey);
    // A key from data that could reach outside the catalogue: the window's default asset.
    if (!refusedKeys[eventKey]) {
        // Remembered so that a refused key is logged once per manager and not at every request for
        // a window.
        refusedKeys[eventKey] = true;
        engine::Log::Error(kTag, "Event key '" + eventKey + "' is not a usable asset key: default event windows are used");
    }
    return windowKey;
}

engine::Task<engine::Ref<engine::Component>> EventWindowManager::CreateWindow(std::string addressKey, engine::CancelToken token) {
    engine::AssetHandle<engine::Prefab> handle =
        co_await engine::Await(engine::Assets::Current().LoadAsync<engine::Prefab>(addressKey), token);
    std::shared_ptr<engine::Prefab> asset = handle.Get();
    if (!asset) {
        engine::Log::Error(kTag, "Event window " + addressKey + " not made: its asset is " + engine::AssetStatusName(handle.Status()));
        co_return engine::Ref<engine::Component>();
    }
    engine::SceneObject* parent = spawnArea.Get();
    engine::SceneObject* object = engine::Instantiate(*asset, parent ? parent : &GetSceneObject());
    if (!object) {
        engine::Log::Error(kTag, "Event window " + addressKey + " not made: its asset built nothing");
        co_return engine::Ref<engine::Component>();
    }
    auto* window = object->GetComponent<IEventWindow>();
    // Crosses from the interface to the component of the same object. A null `window` gives null
    // too, so one test covers an instance without the interface and one that is no component.
    auto* component = dynamic_cast<engine::Component*>(window);
    if (!component) {
        engine::Log::Error(kTag, "Event window " + addressKey + " has no IEventWindow: the instance is destroyed");
        engine::Destroy(*object);
        co_return engine::Ref<engine::Component>();
    }
    // Hidden before it is handed out, so a window that is only prepared does not show; OpenWindow
    // activates it.
    object->SetActive(false);
    co_return engine::Ref<engine::Component>(component);
}

engine::Task<engine::Ref<engine::Component>> EventWindowManager::FindOrCreate(std::string addressKey) {
    // An entry whose reference no longer holds a window counts as missing, and the window is made
    // anew under the same key.
    if (auto it = windows.find(addressKey); it != windows.end() && it->second) co_return it->second;
    auto it = creating.find(addressKey);
    const bool first = it == creating.end();
    // Entered before the creation starts, so a request that arrives during the load finds it and
    // waits for the same window instead of building a second one.
    if (first) it = creating.emplace(addressKey, engine::CompletionSource<engine::Ref<engine::Component>>()).first;
    // Copied out of the map because MakeOnce erases the entry when it ends; `it` must not be used
    // once that has started.
    engine::CompletionSource<engine::Ref<engine::Component>> pending = it->second;
    // The creation belongs to the manager, not to the first caller: a caller that ends leaves it running for
    // the others.
    if (first) MakeOnce(addressKey, pending).Forget();
    engine::Ref<engine::Component> made = co_await pending;
    co_return made;
}

engine::Task<> EventWindowManager::MakeOnce(std::string addressKey, engine::CompletionSource<engine::Ref<engine::Component>> done) {
    engine::Ref<engine::Component> made;
    std::exception_ptr error;
    try {
        made = co_await CreateWindow(addressKey, engine::CancelToken());
    } catch (...) {
        // Kept for the waiting requests: this task is started with Forget, so an exception leaving
        // it would not reach them.
        error = std::current_exception();
    }
    // The window is cached and the pending entry dropped before the waiters are told. A waiter
    // that asks again at once then finds the cached window, or after a failure starts a new
    // attempt, and never meets the finished source.
    if (made) windows[addressKey] = made;
    creating.erase(addressKey);
    if (error) done.TrySetException(error);
    else done.TrySetResult(made);
}

// Does the untyped work for the OpenWindow template, which then only casts the result. The task
// ends once the window is open; its closing is told through `onHide` alone.
engine::Task<engine::Ref<engine::Component>> EventWindowManager::OpenAny(config::EventType type, std::string key, std::function<void()> onHide) {
    std::shared_ptr<config::LiveGameEvent> gameEvent = RunningEvent(type);
    engine::Ref<engine::Component> window;
    if (!gameEvent) {
        engine::Log::Error(kTag, "Event window " + key + " not opened: no running event of type " + std::to_string(static_cast<int>(type)));
    } else {
        // A failed creation still ends the request through onHide below.
        try {
            window = co_await FindOrCreate(AddressKeyFor(*gameEvent, key));
        } catch (const std::exception& e) {
            engine::Log::Error(kTag, "Event window " + key + " not made: " + e.what());
        }
        if (!window) engine::Log::Error(kTag, "Event window " + key + " not opened: it cannot be made");
    }
    // A missing event and a failed creation meet here. `onHide` has not been moved away yet, so it
    // can still be called.
    if (!window) {
        if (onHide) onHide();
        co_return window;
    }
    engine::Task<> opening = Open(gameEvent, window, std::move(onHide));
    co_await opening;
    co_return window;
}

engine::Task<> EventWindowManager::Open(std::shared_ptr<config::LiveGameEvent> gameEvent, engine::Ref<engine::Component> window,
                                        std::function<void()> onHide) {
    IEventWindow* view = AsEventWindow(window.Get());
    if (!view) {
        if (onHide) onHide();
        co_return;
    }
    engine::Task<> prepared = view->SetWindow(gameEvent);
    co_await prepared;
    // SetWindow may suspend and the window may be destroyed meanwhile, so the pointer from before
    // the wait is not used again.
    view = AsEventWindow(window.Get());
    if (!view) {
        if (onHide) onHide();
        co_return;
    }
    view->OpenWindow(std::move(onHide));
    // A reused window still has its old place among its siblings, so it is raised at each opening
    // and not just when made.
    BringToFront(*window);
}

void EventWindowManager::BringToFront(engine::Component& window) { window.GetSceneObject().GetTransform().SetAsLastSibling(); }

bool EventWindowManager::AnyWindowActive() const {
    // Entries stay in the map after their window is gone; they give a null view here and are
    // passed over.
    for (const auto& [key, window] : windows)
        if (IEventWindow* view = AsEventWindow(window.Get()); view && view->IsActive()) return true;
    return false;
}

void EventWindowManager::Register(engine::Registry& registry) {
    // Registered under the bare window keys, since neither this window nor the welcome window
    // below ever gets an event suffix in GetWindowAddressKey.
    registry.AddWindow({.key = EventWindowExtensions::CalendarTransitionWindow,
                        .build = [](engine::SceneObject& root) { CalendarScreenTransition::BuildInto(root); },
                        .uiRoot = true});
    registry.AddWindow({.key = EventWindowExtensions::CalendarWelcome,
                        .build = [](engine::SceneObject& root) { CalendarWelcomeWindow::BuildInto(root); },
                        .uiRoot = true});
    // The lantern festival dresses its calendar in an asset of its own.
    CalendarEventWindow::Register(registry);
    CalEventClaimView::Register(registry);
    CalendarTutorialPopup::Register(registry);
}

}  // namespace kinloom
