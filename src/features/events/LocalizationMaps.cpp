/*
 * Looks up event texts by hashed key, converting a configuration map on its first lookup and
 * answering later ones from that copy, found by record id.
 */
#include "features/events/LocalizationMaps.h"

#include "engine/Engine.h"
#include "foundation/config/EconomySchema.h"

namespace kinloom {

LocalizationMaps::Map LocalizationMaps::CreateLocalizationMap(const config::LocalizationMap& map) {
    Map out;
    for (const auto& entry : map.Map.Get())
        if (entry) out[StringHash(entry->ID)] = entry->Localization;
    return out;
}

bool LocalizationMaps::TryGetEntry(const config::LocalizationMap& map, const StringHash& key, std::string& value) {
    value.clear();
    auto* self = engine::Engine::CurrentModuleToWrite<LocalizationMaps>("Events", "an event text lookup");
    if (!self) return false;
    auto it = self->localizationMaps.find(map.GetId());
    // A map already converted under this id is used as it stands, so entries changed later in the
    // record are not picked up.
    if (it == self->localizationMaps.end()) it = self->localizationMaps.emplace(map.GetId(), CreateLocalizationMap(map)).first;
    auto entry = it->second.find(key);
    if (entry == it->second.end()) return false;
    if (!entry->second.key.empty()) value = entry->second.Value();
    return true;
}

}  // namespace kinloom
