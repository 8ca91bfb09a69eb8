#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "features/events/EventValidator.h"
#include "features/events/QelEventSystem.h"
#include "foundation/config/EventSchema.h"

namespace kinloom {

// One occurrence of an event seen running: the record id of its data and the start of its cycle.
struct EventState {
    std::string EventDataId;
    int64_t EventId = 0;
};

// The occurrences seen so far, as kept under "qel_event_cache".
struct EventCacheData {
    std::vector<EventState> EventStates;
    std::string ToJson() const;
    // None when the text is not a cache.
    static std::optional<EventCacheData> FromJson(const std::string& text);
};

// The live events that run now, rebuilt from the live-ops service's active game events whenever it reports a
// change; every occurrence seen is remembered in the prefs, so one that ended is reported (also after a
// restart) until its owner clears it.
class EventDataService : public IQelEventSystemService {
public:
    static constexpr const char* EVENT_CACHE = "qel_event_cache";

    // None before the event registry has made one.
    static EventDataService* Get();
    // For fixtures: this service in place of the registry's.
    static void Install(std::shared_ptr<EventDataService> service);

    // Follows the live-ops service when its registry is up: rebuilt now when that service is initialised,
    // else once it is.
    explicit EventDataService(EventValidator validator = {});
    EventDataService(const EventDataService&) = delete;
    EventDataService& operator=(const EventDataService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Rebuilds the active and finished events and tells OnEventsUpdated, also when nothing changed.
    void UpdateEvents();
    // For fixtures: these events as the active ones, without the cache.
    void SetActiveEvents(std::vector<std::shared_ptr<config::LiveGameEvent>> events);
    engine::Callback<> OnEventsUpdated;
    // In the live-ops service's order.
    const std::vector<std::shared_ptr<config::LiveGameEvent>>& AllEvents() const { return _activeEvents; }
    // Ended occurrences not cleared yet; a record may be listed once per occurrence.
    const std::vector<std::shared_ptr<config::EventData>>& FinishedEvents() const { return _finishedEvents; }
    bool HaveFinishedEvents() const { return !_finishedEvents.empty(); }
    // The first active event whose data is of `type`.
    bool GetActiveEventByType(config::EventType type, std::shared_ptr<config::LiveGameEvent>& eventData) const;
    // Forgets one occurrence of the event data with that record id.
    void ClearEventCache(const std::string& id);

    // The start of the event's running cycle in epoch seconds; none while `now` is before its first start
    // (an event listed early has no occurrence yet).
    static std::optional<int64_t> CurrentOccurrence(const sdk::liveops::GameEvent& event, int64_t now);

private:
    void CacheEvent(int64_t eventId, const config::EventData* eventData);
    void CheckFinishedEvents();
    static void WriteCache(const EventCacheData& cache);

    EventValidator eventValidator;
    std::vector<std::shared_ptr<config::LiveGameEvent>> _activeEvents;
    std::vector<std::shared_ptr<config::EventData>> _finishedEvents;
    // The server time of the last rebuild.
    int64_t _now = 0;
    engine::Lifetime lifetime_;
    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
