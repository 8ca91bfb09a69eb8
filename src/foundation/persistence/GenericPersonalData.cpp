/*
 * Converts the popup history to and from its save text and decides which no-ads reminder is due.
 * The text is JSON inside JSON: Deserialize parses the outer object, parses the string under
 * "generic" again, and gives that tree to ReadPlayerData. RecordDueNoAdsReminder takes the shared
 * record from PersonalDataManager, asks DueNoAdsReminder, then marks and saves the answer.
 */
#include "foundation/persistence/GenericPersonalData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "app/RuntimeData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameConstants.h"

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

// Fills a fresh value instead of the record, so a throw halfway loses nothing. A level that is
// missing or null gives an empty history, while one of the wrong type throws.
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
    // Dumped to text first, so the outer object holds a string with escaped quotes; Deserialize
    // rejects a nested object here.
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
    // Both parses finish before the assignment, so a throw from either leaves playerData
    // untouched.
    playerData = ReadPlayerData(Parsed(generic->get<std::string>(), "\"generic\""));
}

std::optional<std::string> GenericPersonalData::DueNoAdsReminder(bool noAdsActive, engine::TimeSpan left,
                                                                  const std::map<std::string, bool>& given) {
    // A key stored as false counts as not given.
    auto has = [&](std::string_view key) {
        auto it = given.find(std::string(key));
        return it != given.end() && it->second;
    };
    const bool expired = has(GameConstants::NoAdsReminderExpired);
    const bool threeDays = has(GameConstants::NoAdsReminderThreeDays);
    if (!noAdsActive && !expired) return std::string(GameConstants::NoAdsReminderExpired);
    // The shorter limit is tested first: with 20 hours left and nothing given, this one is due,
    // and its flag then blocks the 72-hour one below. Once the expired key is set, no branch can
    // match.
    if (left.TotalHours() < 24 && !threeDays && !expired) return std::string(GameConstants::NoAdsReminderThreeDays);
    if (left.TotalHours() < 72 && !has(GameConstants::NoAdsReminderOneDay) && !expired && !threeDays)
        return std::string(GameConstants::NoAdsReminderOneDay);
    return std::nullopt;
}

bool GenericPersonalData::RecordDueNoAdsReminder(bool noAdsActive, engine::TimeSpan left) {
    auto& records = PersonalDataManager::Instance();
    // A reference into the stored record, not a copy, so the mark set below is what the save
    // serialises.
    auto& reminders = records.GetPersonalData<GenericPersonalData>().GetPlayerData().PopupHistory.NoAdsReminders;
    const std::optional<std::string> due = DueNoAdsReminder(noAdsActive, left, reminders);
    if (!due) return false;
    RuntimeData::SetNoAdsExpireNotif(true);
    reminders[*due] = true;
    records.SavePersonalData<GenericPersonalData>();
    return true;
}

}  // namespace kinloom
