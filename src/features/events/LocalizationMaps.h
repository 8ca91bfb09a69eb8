#pragma once
#include <string>
#include <unordered_map>

#include "features/events/StringHash.h"
#include "sdk/liveops/ServiceModels.h"

namespace engine {
class Engine;
}

namespace kinloom {

namespace config {
struct LocalizationMap;
}

// The event texts of the configuration's localisation maps, each turned into a hashed map on its first
// lookup and kept for the run.
class LocalizationMaps {
public:
    LocalizationMaps() = default;
    explicit LocalizationMaps(engine::Engine&) {}

    // Found: the entry's text in the current language ("" when it has none) and true; else "" and false.
    static bool TryGetEntry(const config::LocalizationMap& map, const StringHash& key, std::string& value);
    // A later entry of an equal key replaces an earlier one.
    using Map = std::unordered_map<StringHash, sdk::liveops::LocalizedString>;
    static Map CreateLocalizationMap(const config::LocalizationMap& map);

private:
    // By the map's record id. The texts stay keys, so a lookup gives the language of its moment.
    std::unordered_map<std::string, Map> localizationMaps;
};

}  // namespace kinloom
