/*
 * Maintains the list of valid running events and works out which remembered ones have ended. Each
 * refresh rebuilds the list from the live configuration, records every current occurrence in a
 * cache kept in the preferences, then compares that cache with the list. Because the cache is
 * stored, an event that ended between two sessions is still noticed. A finished event stays
 * reported until ClearEventCache removes its entry.
 */
#include "features/events/EventDataService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/events/EventExtensions.h"
#include "foundation/util/DateTimeExtension.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSmartObjectsEvents.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Events";
}  // namespace

std::string EventCacheData::ToJson() const {
    engine::Json states = engine::Json::array();
    for (const auto& s : EventStates) states.push_back({{"EventDataId", s.EventDataId}, {"EventId", s.EventId}});
    engine::Json j = engine::Json::object();
    j["EventStates"] = std::move(states);
    return engine::json::Dump(j);
}

// Text that isn't a JSON object gives nothing, while an object without a usable list gives an
// empty cache. Bad rows are skipped one by one, so the good ones survive. The start must be a
// whole number: 12 is accepted, 12.0 is not.
std::optional<EventCacheData> EventCacheData::FromJson(const std::string& text) {
    auto j = engine::json::Parse(text);
    if (!j || !j->is_object()) return std::nullopt;
    EventCacheData cache;
    auto list = j->find("EventStates");
    if (list == j->end() || !list->is_array()) return cache;
    for (const auto& e : *list) {
        if (!e.is_object()) continue;
        auto id = e.find("EventDataId");
        auto start = e.find("EventId");
        if (id == e.end() || !id->is_string() || start == e.end() || !start->is_number_integer()) continue;
        cache.EventStates.push_back({id->get<std::string>(), start->get<int64_t>()});
    }
    return cache;
}

EventDataService* EventDataService::Get() { return QelEventSystem::TryGet<EventDataService>(); }

void EventDataService::Install(std::shared_ptr<EventDataService> service) {
    if (auto* system = engine::Engine::CurrentModuleToWrite<QelEventSystem>(kTag, "installing the event data service"))
        system->Replace(std::move(service));
}

EventDataService::EventDataService(EventValidator validator) : eventValidator(validator) {
    auto* liveOps = LiveOpsSystem::FindIfInitialized<LiveOpsService>();
    // Without the live service nothing is subscribed, and the list stays empty until
    // SetActiveEvents or a direct refresh fills it.
    if (!liveOps) return;
    LiveOpsSmartObjectsEvents& notices = LiveOpsSmartObjectsEvents::Current();
    notices.OnSmartObjectInitialized.Add(lifetime_, [this] { UpdateEvents(); });
    notices.OnEventsUpdated.Add(lifetime_, [this] { UpdateEvents(); });
    // If the service is already initialized, its notice may have passed, so the first refresh runs
    // at once instead of waiting for it.
    if (liveOps->IsInitialized) UpdateEvents();
    else liveOps->OnLiveOpsInitialized.Add(lifetime_, [this] { UpdateEvents(); });
}

// An occurrence is identified by its start time as an epoch value. Before the event's first start
// there is none.
std::optional<int64_t> EventDataService::CurrentOccurrence(const sdk::liveops::GameEvent& event, int64_t now) {
    if (now < event.StartTime) return std::nullopt;
    return DateTimeExtension::ToEpoch(EventExtensions::GetEventStartTime(event, now));
}

void EventDataService::UpdateEvents() {
    _activeEvents.clear();
    // The time is read once per refresh. If caching and the finished check used different times,
    // an event crossing into its next occurrence between them could be cached under one start and
    // compared with another.
    _now = EventExtensions::ServerNow();
    for (const auto& gameEvent : sdk::liveops::ConfigService::Instance().ActiveGameEvents()) {
        auto event = std::dynamic_pointer_cast<config::LiveGameEvent>(gameEvent);
        if (!event) continue;
        auto data = event->EventData.Get();
        if (!data || !eventValidator.IsValid(*data)) continue;
        _activeEvents.push_back(event);
        // An event that has no occurrence yet is still listed as active, but leaves no trace in
        // the cache and so can't be reported as finished.
        if (auto occurrence = CurrentOccurrence(*event, _now)) CacheEvent(*occurrence, data.get());
    }
    // Needs the complete list: run any earlier, it would take events not yet added for finished
    // ones.
    CheckFinishedEvents();
    OnEventsUpdated.InvokeCatching();
}

// Replaces the list and notifies listeners without validating the events, touching the cache or
// recomputing the finished ones.
void EventDataService::SetActiveEvents(std::vector<std::shared_ptr<config::LiveGameEvent>> events) {
    _activeEvents = std::move(events);
    OnEventsUpdated.InvokeCatching();
}

void EventDataService::WriteCache(const EventCacheData& cache) {
    auto& prefs = engine::Prefs::Current();
    prefs.SetString(EVENT_CACHE, cache.ToJson());
    prefs.Save();
}

void EventDataService::CacheEvent(int64_t eventId, const config::EventData* eventData) {
    if (!eventData) return;
    auto& prefs = engine::Prefs::Current();
    EventCacheData cache;
    if (prefs.HasKey(EVENT_CACHE)) {
        // An unreadable cache is logged and then overwritten with one that holds just this
        // occurrence.
        if (auto read = EventCacheData::FromJson(prefs.GetString(EVENT_CACHE))) cache = std::move(*read);
        else engine::Log::Error(kTag, "Failed to Deserialize EventCacheData!");
    }
    // The pair names the occurrence: two events may well start in the same second.
    const std::string& id = eventData->GetId();
    // Refreshes repeat while an event runs, so a known occurrence returns here without another
    // write to the preferences.
    for (const auto& s : cache.EventStates)
        if (s.EventId == eventId && s.EventDataId == id) return;
    cache.EventStates.push_back({id, eventId});
    WriteCache(cache);
}

void EventDataService::CheckFinishedEvents() {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(EVENT_CACHE)) return;
    _finishedEvents.clear();
    auto cache = EventCacheData::FromJson(prefs.GetString(EVENT_CACHE));
    if (!cache) return;
    for (const auto& entry : cache->EventStates) {
        auto data = config::Resolve<config::EventData>(entry.EventDataId);
        // An entry whose configuration no longer resolves is skipped but stays in the cache, so it
        // is logged again on later checks.
        if (!data) {
            engine::Log::Error(kTag, "Couldn't get event " + entry.EventDataId);
            continue;
        }
        // Both the id and the start must match. If an event was cached at start 1000 and now runs
        // from 2000, the 1000 entry counts as finished although the same event is active; the 2000
        // entry counts as running. An event with no occurrence matches no entry.
        const bool running = std::any_of(_activeEvents.begin(), _activeEvents.end(), [&](const auto& e) {
            return e->EventData.id == entry.EventDataId && CurrentOccurrence(*e, _now) == entry.EventId;
        });
        if (running) continue;
        engine::Log::Info(kTag, "<color=cyan>Event Ended! " + data->EventKey + "</color>");
        _finishedEvents.push_back(std::move(data));
    }
}

// Each call removes at most one entry from the cache and one from the finished list. New entries
// go to the end, so with starts 1000 and 2000 cached in that order for one id, the first call
// drops 1000.
void EventDataService::ClearEventCache(const std::string& id) {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(EVENT_CACHE)) return;
    auto cache = EventCacheData::FromJson(prefs.GetString(EVENT_CACHE));
    if (!cache) return;
    auto entry = std::find_if(cache->EventStates.begin(), cache->EventStates.end(),
                              [&](const EventState& s) { return s.EventDataId == id; });
    auto finished = std::find_if(_finishedEvents.begin(), _finishedEvents.end(),
                                 [&](const auto& d) { return d && d->GetId() == id; });
    // Done before the cache test below, so the finished event goes even when no cached entry
    // matches.
    if (finished != _finishedEvents.end()) _finishedEvents.erase(finished);
    if (entry == cache->EventStates.end()) return;
    cache->EventStates.erase(entry);
    WriteCache(*cache);
}

// The first match in list order wins. On failure the output is reset, so the caller can't go on
// using an event left there by an earlier call.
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
