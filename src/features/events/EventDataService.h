#pragma once
#include <memory>
#include <vector>

#include "engine/Callback.h"

#include "foundation/config/EventSchema.h"

namespace kinloom {

// The live-event registry's data service: which events run now. The event framework installs it and keeps
// its list current; until then there is none and callers go without an event.
class EventDataService {
public:
    // None before the registry has made one.
    static EventDataService* Get();
    static void Install(std::shared_ptr<EventDataService> service);

    // Replaces the active events and tells OnEventsUpdated.
    void SetActiveEvents(std::vector<std::shared_ptr<config::LiveGameEvent>> events);
    // Raised whenever the active events have been refreshed.
    engine::Callback<> OnEventsUpdated;
    const std::vector<std::shared_ptr<config::LiveGameEvent>>& AllEvents() const { return _activeEvents; }
    // The first active event whose data is of `type`.
    bool GetActiveEventByType(config::EventType type, std::shared_ptr<config::LiveGameEvent>& eventData) const;

private:
    std::vector<std::shared_ptr<config::LiveGameEvent>> _activeEvents;
};

}  // namespace kinloom
