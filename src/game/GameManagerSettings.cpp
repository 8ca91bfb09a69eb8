/*
 * Loads and parses the game manager's bundled settings on each call, with failures told apart only
 * in the log.
 */
#include "game/GameManagerSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace kinloom {

engine::Json GameManagerSettings::Shipped() {
    constexpr const char* kPath = "Config/game_manager.json";
    auto text = engine::Resources::LoadText(kPath);
    std::string error;
    auto json = text ? engine::json::Parse(*text, &error) : std::nullopt;
    // Valid JSON that is an array or a bare value is refused too, so callers can look up members.
    if (!json || !json->is_object()) {
        engine::Log::Error(std::string("[GameManager] ") + kPath + " could not be read: " + (text ? error : "missing"));
        return engine::Json::object();
    }
    return *json;
}

}  // namespace kinloom
