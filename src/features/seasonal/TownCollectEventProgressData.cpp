/*
 * Turns the egg hunt's progress into JSON and back, and looks up which reward steps a track has
 * claimed. ToJson and FromJson depend on the same key strings and track names, so changing one
 * side alone makes a save fall back to defaults or lose its claims.
 */
#include "features/seasonal/TownCollectEventProgressData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kinloom {

namespace {
// Whatever is not Premium is written as Regular, so a further track needs its own name here and in
// TrackFromName, or it would share Regular's key and one list would replace the other.
const char* TrackName(EventRewardType type) { return type == EventRewardType::Premium ? "Premium" : "Regular"; }
std::optional<EventRewardType> TrackFromName(const std::string& name) {
    if (name == "Regular") return EventRewardType::Regular;
    if (name == "Premium") return EventRewardType::Premium;
    return std::nullopt;
}
}  // namespace

void TownCollectEventProgressData::GetClaimedRewardIndexes(EventRewardType type, std::vector<int>& buffer) const {
    // Uses find because operator[] would insert an empty list and cannot be called on a const map;
    // an unclaimed track leaves the buffer as it was.
    if (auto it = claimedRewards.find(type); it != claimedRewards.end()) buffer.insert(buffer.end(), it->second.begin(), it->second.end());
}

bool TownCollectEventProgressData::IsClaimed(EventRewardType type, int index) const {
    auto it = claimedRewards.find(type);
    return it != claimedRewards.end() && std::find(it->second.begin(), it->second.end(), index) != it->second.end();
}

engine::Json TownCollectEventProgressData::ToJson() const {
    engine::Json claimed = engine::Json::object();
    for (const auto& [type, indexes] : claimedRewards) claimed[TrackName(type)] = indexes;
    return engine::Json{{"EventProgress", EventProgress}, {"PremiumPurchased", PremiumPurchased}, {"LastSpawnTime", LastSpawnTime},
                        {"LastLevel", LastLevel},         {"EggsFinished", EggsFinished},         {"claimedRewards", claimed}};
}

std::optional<TownCollectEventProgressData> TownCollectEventProgressData::FromJson(const engine::Json& j) {
    using namespace engine::json;
    if (!j.is_object()) return std::nullopt;
    // The fresh object supplies the fallbacks: each getter is handed the field's own default.
    TownCollectEventProgressData d;
    d.EventProgress = GetInt(j, "EventProgress", d.EventProgress);
    d.PremiumPurchased = GetBool(j, "PremiumPurchased", d.PremiumPurchased);
    d.LastSpawnTime = GetInt64(j, "LastSpawnTime", d.LastSpawnTime);
    d.LastLevel = GetInt(j, "LastLevel", d.LastLevel);
    d.EggsFinished = GetBool(j, "EggsFinished", d.EggsFinished);
    for (const auto& [name, indexes] : GetObject(j, "claimedRewards").items()) {
        auto type = TrackFromName(name);
        if (!type || !indexes.is_array()) continue;
        // The track's entry is created before its indexes are read, so a saved empty array comes
        // back as an empty list. {"Regular":[0,"x",2]} loads as {0, 2}.
        std::vector<int>& list = d.claimedRewards[*type];
        for (const auto& v : indexes)
            if (auto index = TryInt(v)) list.push_back(*index);
    }
    return d;
}

}  // namespace kinloom
