/*
 * Turns the live-ops inventory JSON into a list that pairs catalogue ids with wallet kinds. Parse
 * drops bad entries one by one, so a single mistake does not cost the rest of the list. ForRun
 * hands out the run's shared copy, loaded from the built-in resource.
 */
#include "app/LiveOpsInventoryConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Format.h"
#include "engine/Log.h"
#include "foundation/config/BuiltInConfig.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Inventory";
}

LiveOpsInventoryConfig LiveOpsInventoryConfig::Parse(std::string_view text, std::string_view name) {
    LiveOpsInventoryConfig config;
    std::optional<engine::Json> doc = builtin_config::ParseObject(text, name, kTag, "live-ops inventory");
    if (!doc) return config;
    // Counts skipped entries too, so the logged number is the zero-based position in the JSON
    // array.
    size_t index = 0;
    for (const engine::Json& entry : engine::json::GetArray(*doc, "Items")) {
        std::string id = engine::json::GetString(entry, "UnnyId");
        // The object test comes first, and contains guards the lookup, because operator[] on a
        // const JSON value needs an existing key.
        std::optional<int> kind = entry.is_object() && entry.contains("GameItemType") ? engine::json::TryInt(entry["GameItemType"])
                                                                                     : std::nullopt;
        bool known = kind && *kind >= static_cast<int>(GameItemType::Coin) && *kind <= static_cast<int>(GameItemType::TemporaryNoAds);
        if (id.empty() || !known) {
            engine::Log::Error(kTag, engine::Format("{0}: item {1} needs an UnnyId and a GameItemType; skipped", name, index));
        } else {
            config.Items.push_back({std::move(id), static_cast<GameItemType>(*kind)});
        }
        ++index;
    }
    return config;
}

const LiveOpsInventoryConfig& LiveOpsInventoryConfig::ForRun() {
    return builtin_config::ForRun<LiveOpsInventoryConfig>([] {
        return builtin_config::Load<LiveOpsInventoryConfig>(kResource, kTag, "the live-ops inventory knows no items");
    });
}

}  // namespace kinloom
