#pragma once
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/Json.h"
#include "foundation/config/EventSchema.h"
#include "foundation/persistence/CloudPersonalData.h"

namespace kinloom {

// An event's own progress class: written as a JSON object and read back from one (none when it cannot be).
template <class T>
concept EventProgress = requires(const T& t, const engine::Json& j) {
    { t.ToJson() } -> std::convertible_to<engine::Json>;
    { T::FromJson(j) } -> std::same_as<std::optional<T>>;
};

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
    // The progress as loaded, until its owner first reads it with its class; none for "null".
    std::optional<engine::Json> eventData;

    void SetEventStarted() { EventStarted = true; }
    engine::Json Serialize() const;
    // Each member only when present; a "event_data" text that is not JSON is a load error.
    static EventStateData Deserialize(const engine::Json& j);

    // Replaces the progress with an object of the owner's class.
    template <EventProgress T>
    void SetAdditionalData(T data) {
        eventData.reset();
        typed_ = Typed{std::make_shared<T>(std::move(data)), &typeid(T),
                       [](const void* object) { return engine::Json(static_cast<const T*>(object)->ToJson()); }};
    }
    void SetAdditionalData(std::optional<engine::Json> data) {
        typed_.reset();
        eventData = std::move(data);
    }
    // The progress as a T: the object held when it is one; else the loaded JSON object converted once, and from
    // then on held as that T (so later reads give the same object and saves write it). False, with nothing
    // changed, when there is none, it is not an object, it is of another class or it does not convert.
    template <EventProgress T>
    bool TryGetEventData(T*& data) {
        data = nullptr;
        if (typed_) {
            if (*typed_->type != typeid(T)) return false;
            data = static_cast<T*>(typed_->object.get());
            return true;
        }
        if (!eventData || !eventData->is_object()) return false;
        std::optional<T> converted = T::FromJson(*eventData);
        if (!converted) return false;
        SetAdditionalData(std::move(*converted));
        data = static_cast<T*>(typed_->object.get());
        return true;
    }

private:
    struct Typed {
        std::shared_ptr<void> object;
        const std::type_info* type = nullptr;
        std::function<engine::Json(const void*)> toJson;
    };
    std::optional<Typed> typed_;
};

// One saved state with its type, as the record lists them.
struct EventSerializedObj {
    config::EventType Type = config::EventType::None;
    // The state's JSON text.
    std::string Data;
    EventSerializedObj() = default;
    EventSerializedObj(config::EventType type, std::string data) : Type(type), Data(std::move(data)) {}
};

// The one save record of all live events: the state of each event type, at most one per type.
class EventPersonalData : public CloudPersonalData {
public:
    static constexpr const char* KeyEvents = "events";

    std::string FileName() const override { return "EventPersonalData.dat"; }
    std::string CloudSaveKey() const override { return "cloud_event_personal"; }
    std::string Serialize() const override;
    // Without "events" the states stay as they are; a later state of a type replaces an earlier one. A state
    // that cannot be read is logged and skipped, so the others survive the next save. A text that is not JSON
    // throws and leaves the states as they were.
    void Deserialize(const std::string& value) override;

    EventStateData* TryGetEventData(config::EventType type);
    // The state of that type and its progress as a T; false (progress none) without a state or when
    // the progress is not a T.
    template <EventProgress T>
    bool TryGetEventData(config::EventType type, EventStateData*& state, T*& progressData) {
        progressData = nullptr;
        state = TryGetEventData(type);
        return state && state->TryGetEventData(progressData);
    }
    void SetEventState(config::EventType type, EventStateData state);
    void ClearEventState(config::EventType type) { eventStates.erase(type); }

private:
    std::map<config::EventType, EventStateData> eventStates;
};

}  // namespace kinloom
