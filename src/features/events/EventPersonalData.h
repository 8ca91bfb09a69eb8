#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/Json.h"
#include "foundation/config/EventSchema.h"
#include "foundation/persistence/CloudPersonalData.h"

namespace kinloom {

// The saved state of the occurrence of one event type the player takes part in: its id (the calendar writes
// its start in epoch seconds), its event key, whether it was started and the event's own progress as JSON.
struct EventStateData {
    static constexpr const char* KeyEventType = "event_type";
    static constexpr const char* KeyEventId = "event_identifier";
    static constexpr const char* KeyEventStarted = "event_started";
    static constexpr const char* KeyEventKey = "event_key";
    static constexpr const char* KeyEventData = "event_data";

    config::EventType Type = config::EventType::CalendarEvent;
    std::string ID;
    std::string EventKey;
    bool EventStarted = false;
    // None for "null".
    std::optional<engine::Json> eventData;

    void SetEventStarted() { EventStarted = true; }
    engine::Json Serialize() const;
    // Each member only when present; a "event_data" text that is not JSON is a load error.
    static EventStateData Deserialize(const engine::Json& j);
};

// The one save record of all live events: the state of each event type, at most one per type.
class EventPersonalData : public CloudPersonalData {
public:
    static constexpr const char* KeyEvents = "events";

    std::string FileName() const override { return "EventPersonalData.dat"; }
    std::string CloudSaveKey() const override { return "cloud_event_personal"; }
    std::string Serialize() const override;
    // Without "events" the states stay as they are; a later state of a type replaces an earlier one.
    void Deserialize(const std::string& value) override;

    EventStateData* TryGetEventData(config::EventType type);
    void SetEventState(config::EventType type, EventStateData state);
    void ClearEventState(config::EventType type) { eventStates.erase(type); }

private:
    std::map<config::EventType, EventStateData> eventStates;
};

}  // namespace kinloom
