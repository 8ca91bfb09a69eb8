/*
 * Keeps the set of processed non-consumables in step with its two JSON sources, the local record
 * and the cloud section. Both go through ReadKeys, which reports either a complete set or the key
 * it could not take, so a half-read list never reaches the live set. A set that was read replaces
 * the current one; nothing is merged.
 */
#include "features/stories_skins_shop/ShopPersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Shop";
}  // namespace

std::string ShopPersonalData::Serialize() const {
    engine::Json ids = engine::Json::array();
    for (const auto& id : ProcessedNonConsumables) ids.push_back(id);
    engine::Json j = engine::Json::object();
    j[KeyProcessed] = std::move(ids);
    return engine::json::Dump(j);
}

ShopPersonalData::Read ShopPersonalData::ReadKeys(const engine::Json& j) {
    Read read;
    // The current key wins whenever it is present: if its value is unreadable, the earlier key is
    // not tried.
    const char* key = j.contains(KeyProcessed) ? KeyProcessed : j.contains(KeyProcessedEarlier) ? KeyProcessedEarlier : nullptr;
    if (!key) return read;
    const engine::Json& list = j[key];
    if (!list.is_array()) {
        read.wrongType = key;
        return read;
    }
    std::set<std::string> ids;
    for (const auto& v : list) {
        auto id = engine::json::TryString(v);
        // One element that is no string rejects the whole list.
        if (!id) {
            read.wrongType = key;
            return read;
        }
        ids.insert(*id);
    }
    // An empty list still counts as read and empties the record, unlike a missing key, which
    // leaves it alone.
    read.processed = std::move(ids);
    return read;
}

void ShopPersonalData::Deserialize(const std::string& value) {
    Read read = ReadKeys(ReadObject(value, "ShopPersonalData"));
    if (!read.wrongType.empty()) engine::Log::Error(kTag, "Shop.dat: \"" + read.wrongType + "\" of the wrong type, read as missing");
    if (read.processed) ProcessedNonConsumables = std::move(*read.processed);
}

void ShopPersonalData::ProcessCloudSave(const engine::Json& cloudSaveData) {
    // Checked here because ReadKeys finds no key in a non-object and would report nothing wrong.
    if (!cloudSaveData.is_object()) {
        engine::Log::Error(kTag, "the cloud section " + CloudSaveKey() + " is no object; the shop record stays as it is");
        return;
    }
    Read read = ReadKeys(cloudSaveData);
    if (!read.wrongType.empty()) {
        engine::Log::Error(kTag, "the cloud section " + CloudSaveKey() + " has \"" + read.wrongType +
                                     "\" of the wrong type; the shop record stays as it is");
        return;
    }
    if (read.processed) ProcessedNonConsumables = std::move(*read.processed);
}

}  // namespace kinloom
