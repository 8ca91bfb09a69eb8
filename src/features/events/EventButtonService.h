#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/events/EventButtonSpawner.h"
#include "features/events/QelEventSystem.h"
#include "foundation/config/EventSchema.h"

namespace kinloom {

class EventDataService;

// Spawns the buttons of every running event into every spawner that accepts its kind, reuses them on later
// passes, hides those of events that ended, and tells OnButtonsUpdated when a pass has set every button.
class EventButtonService : public IQelEventSystemService {
public:
    static constexpr const char* CalendarTownButtonKey = "calendar_town_btn";
    static constexpr const char* CalendarButtonKey = "calendar_btn";
    static constexpr const char* TownCollectButtonKey = "towncollect_btn";

    // None before the event system has made one.
    static EventButtonService* Get();
    static void Install(std::shared_ptr<EventButtonService> service);

    explicit EventButtonService(EventDataService& eventService);
    EventButtonService(const EventButtonService&) = delete;
    EventButtonService& operator=(const EventButtonService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void AddSpawner(EventButtonSpawner& spawner);
    void RemoveSpawner(int index);

    // The T of every button made under that key, over all spawners in order, hidden ones included.
    template <class T>
    std::vector<T*> GetEventButtons(const std::string& buttonKey) const {
        std::vector<T*> out;
        for (const auto& s : spawners) {
            auto* spawner = s.Get();
            if (!spawner) continue;
            auto it = spawner->buttons.find(buttonKey);
            if (it == spawner->buttons.end()) continue;
            if (engine::SceneObject* button = it->second.Get())
                if (T* t = button->GetComponent<T>()) out.push_back(t);
        }
        return out;
    }

    engine::Callback<> OnButtonsUpdated;

    static std::vector<std::string> GetButtonKeysToSpawn(config::EventType type);

private:
    void OnEventsUpdated();
    engine::Task<> UpdateEventButtons();
    engine::Task<> SetOrSpawnEventButtons(engine::Ref<EventButtonSpawner> spawner, std::shared_ptr<config::LiveGameEvent> gameEvent,
                                          engine::CancelToken token);
    void ReIndexSpawners();
    void CancelSpawn();

    EventDataService* eventService;
    std::vector<engine::Ref<EventButtonSpawner>> spawners;
    engine::CancelSource cts;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
