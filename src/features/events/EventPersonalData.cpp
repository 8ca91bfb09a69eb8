/*
 * Writes the saved event states as JSON nested in strings and reads them back. The record holds
 * its list as text, each list element holds a state as text, and the state holds its progress as
 * text again, so a load parses level by level. Text that does not parse in the outer two levels
 * throws to the caller, while a failure inside one element is caught and costs only that element.
 */
#include "features/events/EventPersonalData.h"

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace kinloom {
using engine::Json;

namespace {
// `what` names the nesting level in the exception text, which is also what the log shows when an
// element is skipped.
Json Parsed(const std::string& text, const char* what) {
    std::string error;
    auto j = engine::json::Parse(text, &error);
    if (!j) throw std::runtime_error(std::string("EventPersonalData: ") + what + " is not JSON: " + error);
    return std::move(*j);
}
}  // namespace

Json EventStateData::Serialize() const {
    Json j = Json::object();
    j[KeyEventType] = static_cast<int>(Type);
    j[KeyEventId] = ID;
    j[KeyEventStarted] = EventStarted;
    j[KeyEventKey] = EventKey;
    // Progress held as an object goes first, since its owner may have changed it after the load;
    // otherwise the loaded JSON is written back unconverted. With neither, the text "null" is
    // written, which Deserialize reads as no progress.
    if (typed_) j[KeyEventData] = engine::json::Dump(typed_->toJson(typed_->object.get()));
    else j[KeyEventData] = eventData ? engine::json::Dump(*eventData) : std::string("null");
    return j;
}

EventStateData EventStateData::Deserialize(const Json& j) {
    EventStateData state;
    if (!j.is_object()) throw std::runtime_error("EventPersonalData: a state is not an object");
    // From here on a member that is missing or cannot be read keeps its default; only progress
    // text that does not parse fails the state.
    if (auto it = j.find(KeyEventType); it != j.end())
        if (auto v = engine::json::TryInt(*it)) state.Type = static_cast<config::EventType>(*v);
    if (auto it = j.find(KeyEventId); it != j.end())
        if (auto v = engine::json::TryString(*it)) state.ID = *v;
    if (auto it = j.find(KeyEventStarted); it != j.end())
        if (auto v = engine::json::TryBool(*it)) state.EventStarted = *v;
    if (auto it = j.find(KeyEventKey); it != j.end())
        if (auto v = engine::json::TryString(*it)) state.EventKey = *v;
    if (auto it = j.find(KeyEventData); it != j.end())
        if (auto v = engine::json::TryString(*it)) {
            Json data = Parsed(*v, "\"event_data\"");
            if (!data.is_null()) state.eventData = std::move(data);
        }
    return state;
}

std::string EventPersonalData::Serialize() const {
    std::vector<EventSerializedObj> objects;
    // The map iterates in key order, so the list is sorted by type whatever order the states were
    // set in.
    for (const auto& [type, state] : eventStates) objects.emplace_back(type, engine::json::Dump(state.Serialize()));
    Json list = Json::array();
    for (const auto& o : objects) list.push_back({{"Type", static_cast<int>(o.Type)}, {"Data", o.Data}});
    Json outer = Json::object();
    outer[KeyEvents] = engine::json::Dump(list);
    return engine::json::Dump(outer);
}

namespace {
// The element's state, or why it cannot be read.
std::optional<EventSerializedObj> ReadElement(const Json& element, std::string& why) {
    if (!element.is_object()) {
        why = "it is not an object";
        return std::nullopt;
    }
    auto type = element.find("Type");
    auto data = element.find("Data");
    if (type == element.end() || data == element.end() || !type->is_number_integer() || !data->is_string()) {
        why = "it lacks its type or data";
        return std::nullopt;
    }
    auto typeValue = engine::json::TryInt(*type);
    if (!typeValue) {
        why = "its type is out of range";
        return std::nullopt;
    }
    // The cast takes any int, so a number that matches no enumerator is kept under its own key and
    // written again by the next save.
    return EventSerializedObj(static_cast<config::EventType>(*typeValue), data->get<std::string>());
}
}  // namespace

void EventPersonalData::Deserialize(const std::string& value) {
    Json j = Parsed(value, "the record");
    if (!j.is_object()) return;
    auto events = j.find(KeyEvents);
    if (events == j.end()) return;
    auto text = engine::json::TryString(*events);
    std::optional<Json> list;
    if (text) list = Parsed(*text, "\"events\"");
    // Read into a new map first: a throw leaves the states as they were.
    std::map<config::EventType, EventStateData> read;
    if (list && list->is_array()) {
        for (size_t index = 0; index < list->size(); ++index) {
            std::string why;
            try {
                if (auto obj = ReadElement((*list)[index], why)) {
                    // The right side is evaluated before `read[...]`, so a state that throws
                    // leaves no empty entry behind and an earlier state of the same type stays.
                    read[obj->Type] = EventStateData::Deserialize(Parsed(obj->Data, "a state"));
                    continue;
                }
            } catch (const std::runtime_error& e) {
                why = e.what();
            }
            engine::Log::Error("Events", "EventPersonalData: state " + std::to_string(index) + " skipped: " + why);
        }
    }
    // The whole map is replaced: types the record does not list are dropped, and an "events"
    // member that yields no array leaves no states.
    eventStates = std::move(read);
}

// The pointer leads into the map. It survives changes to other types, but not ClearEventState for
// this type or a new load.
EventStateData* EventPersonalData::TryGetEventData(config::EventType type) {
    auto it = eventStates.find(type);
    return it == eventStates.end() ? nullptr : &it->second;
}

void EventPersonalData::SetEventState(config::EventType type, EventStateData state) {
    // The key decides the type, so the saved element and the state inside it name the same one.
    state.Type = type;
    eventStates[type] = std::move(state);
}

}  // namespace kinloom
