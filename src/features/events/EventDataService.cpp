#include "features/events/EventDataService.h"

#include "engine/Engine.h"

namespace kinloom {

namespace {
struct RunSlot {
    std::shared_ptr<EventDataService> service{};
};
}  // namespace

EventDataService* EventDataService::Get() {
    auto* slot = engine::Engine::CurrentModule<RunSlot>();
    return slot ? slot->service.get() : nullptr;
}

void EventDataService::Install(std::shared_ptr<EventDataService> service) {
    if (auto* slot = engine::Engine::CurrentModuleToWrite<RunSlot>("Events", "installing the event data service"))
        slot->service = std::move(service);
}

void EventDataService::SetActiveEvents(std::vector<std::shared_ptr<config::LiveGameEvent>> events) {
    _activeEvents = std::move(events);
    OnEventsUpdated.InvokeCatching();
}

bool EventDataService::GetActiveEventByType(config::EventType type,
                                            std::shared_ptr<config::LiveGameEvent>& eventData) const {
    for (const auto& e : _activeEvents) {
        if (!e) continue;
        auto data = e->EventData.Get();
        if (data && data->EventType == type) {
            eventData = e;
            return true;
        }
    }
    eventData.reset();
    return false;
}

}  // namespace kinloom
