/*
 * Converts the calendar event's progress to and from JSON, and holds the setters too long for the
 * header. ToJson and FromJson share their key names, so a key changed in one must change in the
 * other or the saved value is lost on load. Reading is lenient: a bad entry is dropped or replaced
 * by a default, and the rest still loads. The helpers below do the same for the nested town, its
 * buildings and their persons.
 */
#include "features/events/CalendarEventProgressData.h"

#include "features/town/TownPersonalData.h"

namespace kinloom {

namespace {
// An empty list gives an empty array, not null, because the value starts out as an array.
engine::Json PersonsToJson(const std::vector<SimpleTownPersonData>& persons) {
    engine::Json out = engine::Json::array();
    for (const auto& p : persons) out.push_back({{"Id", p.Id}, {"PortraitName", p.PortraitName}, {"PersonName", p.PersonName}});
    return out;
}
// Entries that are not objects are skipped, so the result can be shorter than the array.
std::vector<SimpleTownPersonData> PersonsFromJson(const engine::Json& j) {
    std::vector<SimpleTownPersonData> out;
    if (!j.is_array()) return out;
    for (const auto& p : j)
        if (p.is_object())
            out.push_back({engine::json::GetString(p, "Id"), engine::json::GetString(p, "PortraitName"), engine::json::GetString(p, "PersonName")});
    return out;
}
engine::Json TownToJson(const SimpleTownData& town) {
    engine::Json buildings = engine::Json::array();
    for (const auto& b : town.BuildingsData)
        buildings.push_back({{"BuildingId", b.BuildingId}, {"IsBuilt", b.IsBuilt}, {"BuiltModelName", b.BuiltModelName},
                             {"PersonsData", PersonsToJson(b.PersonsData)}});
    return {{"TownId", town.TownId}, {"IsComplete", town.IsComplete}, {"IsClaimed", town.IsClaimed},
            {"BirthCount", town.BirthCount}, {"BuildingsData", buildings}};
}
SimpleTownData TownFromJson(const engine::Json& j) {
    SimpleTownData town;
    town.TownId = engine::json::GetString(j, "TownId");
    town.IsComplete = engine::json::GetBool(j, "IsComplete");
    town.IsClaimed = engine::json::GetBool(j, "IsClaimed");
    town.BirthCount = engine::json::GetInt(j, "BirthCount");
    // Each building is filled by position, so the values must stay in the order of the struct's
    // fields: id, built flag, model name, persons.
    for (const auto& b : engine::json::GetArray(j, "BuildingsData"))
        if (b.is_object())
            town.BuildingsData.push_back({engine::json::GetString(b, "BuildingId"), engine::json::GetBool(b, "IsBuilt"),
                                          engine::json::GetString(b, "BuiltModelName"), PersonsFromJson(engine::json::GetArray(b, "PersonsData"))});
    return town;
}
}  // namespace

void CalendarEventProgressData::SetIsGiftClaimed(int index, bool value) {
    if (index < 0) return;
    // With 2 entries and index 4 the list grows to 5, and entries 2 and 3 read as not claimed.
    if (IsGiftsClaimed.size() <= static_cast<size_t>(index)) IsGiftsClaimed.resize(static_cast<size_t>(index) + 1, false);
    IsGiftsClaimed[static_cast<size_t>(index)] = value;
}

// Replaces the stored town as a whole, with no merging. The parameter type needs its namespace
// because the member TownData hides the class name here.
void CalendarEventProgressData::SetTownData(const kinloom::TownData& town) { TownData = SimpleTownData::From(&town); }

void CalendarEventProgressData::SetPersonsData(const std::vector<TownPersonData>& persons) {
    PersonsData = TownPersonData::ToSimpleTownPersons(persons);
}

engine::Json CalendarEventProgressData::ToJson() const {
    engine::Json j = engine::Json::object();
    // With no town the key is still written, as null. FromJson accepts just an object here, so the
    // optional comes back empty.
    j["TownData"] = TownData ? TownToJson(*TownData) : engine::Json(nullptr);
    j["PersonsData"] = PersonsToJson(PersonsData);
    j["IsGiftsClaimed"] = engine::Json::array();
    // The copy into a bool matters: vector<bool> yields proxy objects, not real bools.
    for (bool claimed : IsGiftsClaimed) j["IsGiftsClaimed"].push_back(claimed);
    j["ClaimedCalendarDays"] = engine::Json::array();
    // The set is ordered, so days are written ascending whatever order they were claimed in.
    for (int day : ClaimedCalendarDays) j["ClaimedCalendarDays"].push_back(day);
    j["IsTutorialPopupShown"] = IsTutorialPopupShown;
    j["IsPremiumPurchased"] = IsPremiumPurchased;
    j["BuildingBuildable"] = BuildingBuildable;
    j["RngSeed"] = RngSeed;
    j["FirstLevelMedalLevel"] = FirstLevelMedalLevel;
    j["FirstCalendarMedalReward"] = FirstCalendarMedalReward;
    return j;
}

std::optional<CalendarEventProgressData> CalendarEventProgressData::FromJson(const engine::Json& j) {
    if (!j.is_object()) return std::nullopt;
    CalendarEventProgressData data;
    if (auto it = j.find("TownData"); it != j.end() && it->is_object()) data.TownData = TownFromJson(*it);
    data.PersonsData = PersonsFromJson(engine::json::GetArray(j, "PersonsData"));
    // A value that is not a boolean becomes false and is not skipped, since position identifies
    // the gift: [true, "x", true] loads as true, false, true.
    for (const auto& claimed : engine::json::GetArray(j, "IsGiftsClaimed")) data.IsGiftsClaimed.push_back(claimed.is_boolean() && claimed.get<bool>());
    // Only real days count: a stray number would make the calendar look finished with days still open.
    for (const auto& day : engine::json::GetArray(j, "ClaimedCalendarDays"))
        if (day.is_number_integer() && day.get<int64_t>() >= 1 && day.get<int64_t>() <= kLastDay) data.ClaimedCalendarDays.insert(day.get<int>());
    data.IsTutorialPopupShown = engine::json::GetBool(j, "IsTutorialPopupShown");
    data.IsPremiumPurchased = engine::json::GetBool(j, "IsPremiumPurchased");
    data.BuildingBuildable = engine::json::GetBool(j, "BuildingBuildable");
    data.RngSeed = engine::json::GetInt(j, "RngSeed");
    data.FirstLevelMedalLevel = engine::json::GetBool(j, "FirstLevelMedalLevel");
    data.FirstCalendarMedalReward = engine::json::GetBool(j, "FirstCalendarMedalReward");
    return data;
}

}  // namespace kinloom
