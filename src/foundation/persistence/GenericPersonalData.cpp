#include "foundation/persistence/GenericPersonalData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace kinloom {
using engine::Json;

namespace {

std::runtime_error Shape(const std::string& what) { return std::runtime_error("GenericPersonalData: " + what); }

Json Parsed(const std::string& text, const char* what) {
    std::string error;
    auto j = engine::json::Parse(text, &error);
    if (!j) throw Shape(std::string(what) + " is not JSON: " + error);
    return std::move(*j);  // never a copy: a copy of a tree recurses once per level
}

GenericPlayerData ReadPlayerData(const Json& j) {
    GenericPlayerData data;
    if (j.is_null()) return data;
    if (!j.is_object()) throw Shape("\"generic\" does not hold an object");
    auto history = j.find("PopupHistory");
    if (history == j.end() || history->is_null()) return data;
    if (!history->is_object()) throw Shape("\"PopupHistory\" is not an object");
    auto reminders = history->find("NoAdsReminders");
    if (reminders == history->end() || reminders->is_null()) return data;
    if (!reminders->is_object()) throw Shape("\"NoAdsReminders\" is not an object");
    for (const auto& [key, flag] : reminders->items()) {
        if (!flag.is_boolean()) throw Shape("reminder \"" + key + "\" is not a flag");
        data.PopupHistory.NoAdsReminders[key] = flag.get<bool>();
    }
    return data;
}

}  // namespace

std::string GenericPersonalData::Serialize() const {
    Json reminders = Json::object();
    for (const auto& [key, flag] : playerData.PopupHistory.NoAdsReminders) reminders[key] = flag;
    Json inner = {{"PopupHistory", {{"NoAdsReminders", reminders}}}};
    Json outer = Json::object();
    outer[KeyGeneric] = engine::json::Dump(inner);
    return engine::json::Dump(outer);
}

void GenericPersonalData::Deserialize(const std::string& value) {
    Json j = Parsed(value, "the record");
    if (!j.is_object()) throw Shape("the record is not an object");
    auto generic = j.find(KeyGeneric);
    if (generic == j.end()) return;
    if (generic->is_null()) {
        playerData = {};
        return;
    }
    if (!generic->is_string()) throw Shape("\"generic\" is not a string");
    playerData = ReadPlayerData(Parsed(generic->get<std::string>(), "\"generic\""));
}

}  // namespace kinloom
