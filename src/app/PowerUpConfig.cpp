#include "app/PowerUpConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "PowerUp";
}

PowerUpConfig PowerUpConfig::Parse(std::string_view text, std::string_view name) {
    PowerUpConfig config;
    std::string error;
    std::optional<engine::Json> doc = engine::json::Parse(text, &error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error(kTag, std::string(name) + " is no power-up configuration: " +
                                     (error.empty() ? "not an object" : error));
        return config;
    }
    for (const engine::Json& entry : engine::json::GetArray(*doc, "PowerUps")) {
        if (!entry.is_object()) continue;
        SimplePowerUpData data;
        data.PowerUp = static_cast<kinloom::PowerupType>(engine::json::GetInt(entry, "PowerUp"));
        data.PowerUpValue = engine::json::GetFloat(entry, "PowerUpValue");
        data.UnlockPrefKey = engine::json::GetString(entry, "UnlockPrefKey");
        for (const engine::Json& unlock : engine::json::GetArray(entry, "UnlockConfig")) {
            if (!unlock.is_object()) continue;
            data.UnlockConfig.push_back({static_cast<ProgressionMode>(engine::json::GetInt(unlock, "Mode")),
                                         engine::json::GetInt(unlock, "Level")});
        }
        data.CoinCost = engine::json::GetInt(entry, "CoinCost");
        config.PowerUps.push_back(std::move(data));
    }
    return config;
}

PowerUpConfig PowerUpConfig::Load(std::string_view resource) {
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error(kTag, std::string(resource) + " is missing; no power-up is offered");
        return {};
    }
    return Parse(*text, resource);
}

}  // namespace kinloom
