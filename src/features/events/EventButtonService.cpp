/*
 * Keeps the event buttons in the registered spawners in step with the running events. Each change
 * of the events and each new spawner starts a pass that cancels the one before, hides every known
 * button, then shows or creates the ones still wanted. Loading a prefab suspends the pass, so
 * spawners are held by Ref and looked up again afterwards. Listeners hear of a pass only if it was
 * not replaced.
 */
#include "features/events/EventButtonService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/task/Awaitables.h"
#include "engine/task/LoadAwaitables.h"
#include "features/events/EventDataService.h"
#include "features/events/EventExtensions.h"
#include "features/events/IEventButton.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Events";

}  // namespace

EventButtonService* EventButtonService::Get() { return QelEventSystem::TryGet<EventButtonService>(); }

void EventButtonService::Install(std::shared_ptr<EventButtonService> service) {
    if (auto* system = engine::Engine::CurrentModuleToWrite<QelEventSystem>(kTag, "installing the event button service"))
        system->Replace(std::move(service));
}

EventButtonService::EventButtonService(EventDataService& events) : eventService(&events) {
    // The callback captures this, so it is tied to lifetime_ and must not be registered without
    // it.
    events.OnEventsUpdated.Add(lifetime_, [this] { OnEventsUpdated(); });
}

// One event type can need several buttons: a calendar event gives two keys. A type with no case
// gives an empty list, which SetOrSpawnEventButtons logs as an error.
std::vector<std::string> EventButtonService::GetButtonKeysToSpawn(config::EventType type) {
    switch (type) {
    case config::EventType::CalendarEvent: return {CalendarTownButtonKey, CalendarButtonKey};
    case config::EventType::TownCollectEvent: return {TownCollectButtonKey};
    default: return {};
    }
}

void EventButtonService::AddSpawner(EventButtonSpawner& spawner) {
    // The size before the insertion is the new position: with two spawners present, the third gets
    // index 2.
    spawner.SetIndex(static_cast<int>(spawners.size()));
    spawners.emplace_back(&spawner);
    UpdateEventButtons().Forget();
}

void EventButtonService::RemoveSpawner(int index) {
    if (index < 0 || index >= static_cast<int>(spawners.size())) return;
    // Erasing shifts the later spawners down, so their stored indices must be rewritten. After
    // removing 1 from 0, 1, 2, the last one sits at 1; left with index 2, its own removal would be
    // ignored as out of range.
    spawners.erase(spawners.begin() + index);
    ReIndexSpawners();
}

void EventButtonService::ReIndexSpawners() {
    for (size_t i = 0; i < spawners.size(); ++i)
        if (auto* s = spawners[i].Get()) s->SetIndex(static_cast<int>(i));
}

void EventButtonService::OnEventsUpdated() { UpdateEventButtons().Forget(); }

// A cancelled source stays cancelled, so a fresh one replaces it; otherwise the next pass would
// start with a cancelled token.
void EventButtonService::CancelSpawn() {
    cts.Cancel();
    cts.Dispose();
    cts = engine::CancelSource();
}

engine::Task<> EventButtonService::UpdateEventButtons() {
    if (spawners.empty()) co_return;
    // Must come before the token is taken: the older pass sees its own token cancelled while this
    // one gets a token from the new source.
    CancelSpawn();
    engine::CancelToken token = cts.Token();
    // Everything is hidden first and SetOrSpawnEventButtons shows what is still wanted, so buttons
    // of ended events stay hidden without a separate search for them.
    for (auto& s : spawners)
        if (auto* spawner = s.Get())
            for (auto& [key, button] : spawner->buttons)
                if (auto* b = button.Get()) b->SetActive(false);
    std::vector<engine::Task<>> tasks;
    // A spawner keeps one button set per event type: the first running event of a type dresses it.
    std::vector<std::pair<size_t, config::EventType>> dressed;
    for (const auto& gameEvent : eventService->AllEvents()) {
        auto data = gameEvent ? gameEvent->EventData.Get() : nullptr;
        if (!data) continue;
        for (size_t i = 0; i < spawners.size(); ++i) {
            auto* spawner = spawners[i].Get();
            if (!spawner || std::find(spawner->eventTypes.begin(), spawner->eventTypes.end(), data->EventType) == spawner->eventTypes.end())
                continue;
            // The pair is spawner position and type. With two calendar events, spawner 0 records
            // its pair for the first and refuses the second, while spawner 1 can still take the
            // first.
            const std::pair<size_t, config::EventType> set{i, data->EventType};
            if (std::find(dressed.begin(), dressed.end(), set) != dressed.end()) {
                engine::Log::Error(kTag, "A second running " + std::string(EventTypeName(data->EventType)) + " event (" + gameEvent->GetId() +
                                             ") gets no buttons: the first one shows them");
                continue;
            }
            dressed.push_back(set);
            tasks.push_back(SetOrSpawnEventButtons(spawners[i], gameEvent, token));
        }
    }
    // Waits for all the sets together, so listeners are told once per pass and not once per
    // button.
    co_await engine::WhenAll(std::move(tasks));
    // A pass a newer one replaced ends silently.
    if (token.IsCancellationRequested()) co_return;
    OnButtonsUpdated.InvokeCatching();
}

// The arguments are taken by value because the coroutine can outlive the caller's loop variables
// and the spawner list can change while it waits.
engine::Task<> EventButtonService::SetOrSpawnEventButtons(engine::Ref<EventButtonSpawner> spawnerRef,
                                                          std::shared_ptr<config::LiveGameEvent> gameEvent,
                                                          engine::CancelToken token) {
    auto data = gameEvent->EventData.Get();
    const std::vector<std::string> keys = GetButtonKeysToSpawn(data->EventType);
    if (keys.empty()) {
        engine::Log::Error(kTag, std::string("NoButton Addressable defined for event: ") + EventTypeName(data->EventType));
        co_return;
    }
    for (const std::string& key : keys) {
        auto* spawner = spawnerRef.Get();
        if (!spawner) co_return;
        engine::SceneObject* button = nullptr;
        // An entry whose object has been destroyed resolves to null, so it is treated like a
        // missing one and made again.
        if (auto it = spawner->buttons.find(key); it != spawner->buttons.end()) button = it->second.Get();
        if (!button) {
            engine::AssetHandle<engine::Prefab> handle =
                co_await engine::Await(engine::Assets::Current().LoadAsync<engine::Prefab>(key), token);
            // The spawner may have been destroyed during the load, so the pointer from before the
            // wait must not be used.
            spawner = spawnerRef.Get();
            if (!spawner) co_return;
            std::shared_ptr<engine::Prefab> asset = handle.Get();
            if (asset) button = engine::Instantiate(*asset, spawner->SpawnPoint());
            if (!button) {
                // The other buttons still come, and the pass still ends with OnButtonsUpdated.
                engine::Log::Error(kTag, "No event button made for " + key + " (" + engine::AssetStatusName(handle.Status()) + ")");
                continue;
            }
            // Recording the button lets later passes reuse and hide it, and GetEventButtons find
            // it; it also overwrites a dead entry.
            spawner->buttons[key] = engine::Ref<engine::SceneObject>(button);
        }
        if (auto* view = button->GetComponent<IEventButton>()) {
            button->SetActive(true);
            // A button that throws is logged and the loop goes on, so one bad view doesn't cost
            // the spawner its remaining buttons.
            try {
                view->SetButton(*gameEvent);
            } catch (const std::exception& e) {
                engine::Log::Error(kTag, "Event Button " + key + " was not set: " + e.what());
            }
        } else {
            engine::Log::Error(kTag, "Event Button " + key + " doesn't have interface IEventButton");
        }
    }
}

}  // namespace kinloom
