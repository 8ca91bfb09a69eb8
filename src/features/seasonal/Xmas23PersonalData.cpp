/*
 * Holds the player's event progress in memory and converts it to and from JSON text. The cloud
 * section goes through the same Serialize and Deserialize as the saved text, so both share one
 * format. Owning a part and having it on the snowman are kept apart, and neither is checked
 * against the other here. The two callbacks are raised after the change is made, so listeners
 * already read the new state.
 */
#include "features/seasonal/Xmas23PersonalData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Log.h"
#include "foundation/persistence/PersonalDataManager.h"

namespace kinloom {

namespace {
// Reading and writing share these keys. After a rename, older saves would look as if the key were
// missing.
constexpr const char* kOwned = "owned_sm_part_ids";
constexpr const char* kUsed = "used_sm_part_id_map";
constexpr const char* kGifts = "is_gifts_claimed";
constexpr const char* kDays = "claimed_calendar_days";

void LogSkipped(const std::string& why) {
    engine::Log::Error("Load " + std::string(PersonalDataManager::kBaseTypeName) + " error: " + why);
}
}  // namespace

std::string Xmas23PersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j[kOwned] = _ownedSnowmanPartIds;
    engine::Json used = engine::Json::object();
    // Kinds are written by name, not by number, so ParseSnowmanPartType has to understand each
    // name written here.
    for (const auto& [kind, id] : _usedSnowmanPartIdMap) used[std::string(SnowmanPartTypeName(kind))] = id;
    j[kUsed] = std::move(used);
    engine::Json gifts = engine::Json::array();
    for (bool claimed : _isGiftsClaimed) gifts.push_back(claimed);
    j[kGifts] = std::move(gifts);
    j[kDays] = _claimedCalendarDays;
    return engine::json::Dump(j);
}

void Xmas23PersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "Xmas23PersonalData");
    // Everything is read before anything is assigned, so a text that throws leaves the record as it was.
    auto owned = _ownedSnowmanPartIds;
    auto used = _usedSnowmanPartIdMap;
    auto gifts = _isGiftsClaimed;
    auto days = _claimedCalendarDays;
    if (j.contains(kOwned)) {
        owned.clear();
        // Repeated ids are dropped and the first keeps its place: ["a", "b", "a"] becomes a, b.
        // The owned count is the size of this list, so a duplicate would count as progress.
        for (const auto& v : engine::json::GetArray(j, kOwned))
            if (auto id = engine::json::TryString(v); id && std::find(owned.begin(), owned.end(), *id) == owned.end())
                owned.push_back(*id);
    }
    if (j.contains(kUsed)) {
        used.clear();
        for (const auto& [name, v] : engine::json::GetObject(j, kUsed).items()) {
            auto kind = ParseSnowmanPartType(name);
            auto id = engine::json::TryString(v);
            if (!kind || !IsSnowmanPartKind(*kind) || !id) {
                // One bad member must not cost the rest of the record at the next save.
                LogSkipped("Xmas23PersonalData: skipped the used part \"" + name + "\"");
                continue;
            }
            used[*kind] = *id;
        }
    }
    if (j.contains(kGifts)) {
        gifts.clear();
        // An entry that is no boolean becomes false and is not dropped, because the position is
        // the gift's index: in [true, "x", true] the last must stay at 2.
        for (const auto& v : engine::json::GetArray(j, kGifts)) gifts.push_back(engine::json::TryBool(v).value_or(false));
    }
    if (j.contains(kDays)) {
        days.clear();
        for (const auto& v : engine::json::GetArray(j, kDays))
            if (auto day = engine::json::TryInt(v); day && std::find(days.begin(), days.end(), *day) == days.end())
                days.push_back(*day);
    }
    // The callbacks are not raised here, so views already on screen are not told of a loaded
    // record.
    _ownedSnowmanPartIds = std::move(owned);
    _usedSnowmanPartIdMap = std::move(used);
    _isGiftsClaimed = std::move(gifts);
    _claimedCalendarDays = std::move(days);
}

engine::Json Xmas23PersonalData::GetCloudSaveData() const {
    auto json = engine::json::Parse(Serialize());
    return json ? *json : engine::Json::object();
}

std::string Xmas23PersonalData::GetUsedSnowmanPartId(SnowmanPartType partType) const {
    auto it = _usedSnowmanPartIdMap.find(partType);
    return it == _usedSnowmanPartIdMap.end() ? std::string() : it->second;
}

bool Xmas23PersonalData::IsOwnSnowmanPart(const std::string& partId) const {
    return std::find(_ownedSnowmanPartIds.begin(), _ownedSnowmanPartIds.end(), partId) != _ownedSnowmanPartIds.end();
}

bool Xmas23PersonalData::OwnSnowmanPart(const std::string& partId) {
    if (IsOwnSnowmanPart(partId)) return false;
    _ownedSnowmanPartIds.push_back(partId);
    SnowmanPartOwnedCallback.Invoke(partId);
    return true;
}

void Xmas23PersonalData::UseSnowmanPart(SnowmanPartType partType, const std::string& partId) {
    // Taken before the map changes, since listeners get both the old and the new id.
    std::string old = GetUsedSnowmanPartId(partType);
    _usedSnowmanPartIdMap[partType] = partId;
    UsedSnowmanPartChangedCallback.Invoke(partType, old, partId);
}

void Xmas23PersonalData::UnuseSnowmanPart(SnowmanPartType partType) {
    std::string old = GetUsedSnowmanPartId(partType);
    // The entry is removed rather than set to an empty id, so the saved map names only kinds that
    // were given a part.
    _usedSnowmanPartIdMap.erase(partType);
    UsedSnowmanPartChangedCallback.Invoke(partType, old, std::string());
}

bool Xmas23PersonalData::IsGiftClaimed(int index) const {
    // The range tests must come first, as they keep the index from being read outside the list. A
    // gift that was never claimed may have no entry at all.
    return index >= 0 && index < static_cast<int>(_isGiftsClaimed.size()) && _isGiftsClaimed[index];
}

void Xmas23PersonalData::SetIsGiftClaimed(int index, bool value) {
    if (index < 0) return;
    // With an empty list, claiming index 2 gives false, false, true.
    if (static_cast<int>(_isGiftsClaimed.size()) <= index) _isGiftsClaimed.resize(index + 1, false);
    _isGiftsClaimed[index] = value;
}

bool Xmas23PersonalData::IsCalendarDayClaimed(int day) const {
    return std::find(_claimedCalendarDays.begin(), _claimedCalendarDays.end(), day) != _claimedCalendarDays.end();
}

bool Xmas23PersonalData::SetCalendarDayAsClaimed(int day) {
    // Keeps each day in the list once; the result tells the caller whether this claim was the
    // first.
    if (IsCalendarDayClaimed(day)) return false;
    _claimedCalendarDays.push_back(day);
    return true;
}

}  // namespace kinloom
