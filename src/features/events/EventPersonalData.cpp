#include "features/events/EventPersonalData.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace kinloom {
using engine::Json;

namespace {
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
    j[KeyEventData] = eventData ? engine::json::Dump(*eventData) : std::string("null");
    return j;
}

EventStateData EventStateData::Deserialize(const Json& j) {
    EventStateData state;
    if (!j.is_object()) throw std::runtime_error("EventPersonalData: a state is not an object");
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
    Json list = Json::array();
    for (const auto& [type, state] : eventStates)
        list.push_back({{"Type", static_cast<int>(type)}, {"Data", engine::json::Dump(state.Serialize())}});
    Json outer = Json::object();
    outer[KeyEvents] = engine::json::Dump(list);
    return engine::json::Dump(outer);
}

void EventPersonalData::Deserialize(const std::string& value) {
    Json j = Parsed(value, "the record");
    if (!j.is_object()) return;
    auto events = j.find(KeyEvents);
    if (events == j.end()) return;
    eventStates.clear();
    auto text = engine::json::TryString(*events);
    if (!text) return;
    Json list = Parsed(*text, "\"events\"");
    if (!list.is_array()) return;
    for (const Json& element : list) {
        if (!element.is_object()) throw std::runtime_error("EventPersonalData: an element is not an object");
        auto type = element.find("Type");
        auto data = element.find("Data");
        if (type == element.end() || data == element.end() || !type->is_number_integer() || !data->is_string())
            throw std::runtime_error("EventPersonalData: an element lacks its type or data");
        EventStateData state = EventStateData::Deserialize(Parsed(data->get<std::string>(), "a state"));
        eventStates[static_cast<config::EventType>(type->get<int>())] = std::move(state);
    }
}

EventStateData* EventPersonalData::TryGetEventData(config::EventType type) {
    auto it = eventStates.find(type);
    return it == eventStates.end() ? nullptr : &it->second;
}

void EventPersonalData::SetEventState(config::EventType type, EventStateData state) {
    state.Type = type;
    eventStates[type] = std::move(state);
}

}  // namespace kinloom
