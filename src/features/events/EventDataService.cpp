#include "features/events/EventDataService.h"

#include "engine/Engine.h"

namespace kinloom {

namespace {
std::shared_ptr<EventDataService>& Slot() {
    struct RunSlot {
        std::shared_ptr<EventDataService> service{};
    };
    return engine::Engine::Current().Module<RunSlot>().service;
}
}  // namespace

EventDataService* EventDataService::Get() { return Slot().get(); }

void EventDataService::Install(std::shared_ptr<EventDataService> service) {
    Slot() = std::move(service);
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
