/*
 * Turns the power-up JSON into a PowerUpConfig, keeping the order of the entries. Load fetches a
 * resource through the shared built-in loader, while Parse reads the text itself. Bad input
 * shrinks the result instead of raising an error to the caller: an unreadable document gives an
 * empty list, and an element that is not an object is skipped while the rest are still read.
 */
#include "app/PowerUpConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "foundation/config/BuiltInConfig.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "PowerUp";
}

PowerUpConfig PowerUpConfig::Parse(std::string_view text, std::string_view name) {
    PowerUpConfig config;
    std::optional<engine::Json> doc = builtin_config::ParseObject(text, name, kTag, "power-up configuration");
    if (!doc) return config;
    for (const engine::Json& entry : engine::json::GetArray(*doc, "PowerUps")) {
        if (!entry.is_object()) continue;
        SimplePowerUpData data;
        // The number is cast as it stands, so the configuration must use the enum's numeric
        // values. The same holds for Mode below.
        data.PowerUp = static_cast<kinloom::PowerupType>(engine::json::GetInt(entry, "PowerUp"));
        data.PowerUpValue = engine::json::GetFloat(entry, "PowerUpValue");
        data.UnlockPrefKey = engine::json::GetString(entry, "UnlockPrefKey");
        for (const engine::Json& unlock : engine::json::GetArray(entry, "UnlockConfig")) {
            if (!unlock.is_object()) continue;
            data.UnlockConfig.push_back({static_cast<ProgressionMode>(engine::json::GetInt(unlock, "Mode")),
                                         engine::json::GetInt(unlock, "Level")});
        }
        data.CoinCost = engine::json::GetInt(entry, "CoinCost");
        // Moving is fine because `data` is a fresh object on each turn, so no unlock points carry
        // over to the next entry.
        config.PowerUps.push_back(std::move(data));
    }
    return config;
}

PowerUpConfig PowerUpConfig::Load(std::string_view resource) {
    return builtin_config::Load<PowerUpConfig>(resource, kTag, "no power-up is offered");
}

}  // namespace kinloom
