/*
 * Turns a JSON town list into TownConfig records, with two levels of strictness. An entry without
 * an id is dropped alone, while a path-like town key or a repeated id, found by Problem once the
 * entries are read, empties the whole list. Towns keep the order of the document; Index is stored
 * but not used to sort.
 */
#include "features/town/TownConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "foundation/config/BuiltInConfig.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";

// Why the list cannot be used (empty when it can): town keys are looked up in the town catalogue, so one that
// reads like a path is refused, and two towns of one id would share a save record.
std::string Problem(const TownConfigs& configs) {
    for (size_t i = 0; i < configs.Configs.size(); ++i) {
        const TownConfig& config = configs.Configs[i];
        const std::string& key = config.TownKey;
        // Two dots in a row are refused wherever they stand, so "a..b" fails like "../b".
        if (key.find_first_of("/\\") != std::string::npos || key.find("..") != std::string::npos)
            return config.Id + " names the town key '" + key + "', which is no catalogue key";
        // Compares with earlier entries only, which is enough to meet each pair once.
        for (size_t j = 0; j < i; ++j)
            if (configs.Configs[j].Id == config.Id) return "the town id " + config.Id + " is listed twice";
    }
    return {};
}
}  // namespace

TownConfigs TownConfigs::Parse(std::string_view text, std::string_view name) {
    TownConfigs configs;
    std::optional<engine::Json> doc = builtin_config::ParseObject(text, name, kTag, "town list");
    if (!doc) return configs;
    for (const engine::Json& entry : engine::json::GetArray(*doc, "Configs")) {
        TownConfig config;
        // An entry that is not an object keeps the empty id, so the check below handles both
        // cases.
        if (entry.is_object()) config.Id = engine::json::GetString(entry, "Id");
        if (config.Id.empty()) {
            engine::Log::Error(kTag, std::string(name) + ": a town without an id is left out");
            continue;
        }
        config.Index = engine::json::GetInt(entry, "Index");
        config.TitleKey = engine::json::GetString(entry, "TitleKey");
        config.TownKey = engine::json::GetString(entry, "TownKey");
        // Costs that are not integers are skipped and later ones move up: [10, null, 30] gives 10
        // and 30.
        for (const engine::Json& cost : engine::json::GetArray(entry, "Costs"))
            if (std::optional<int> value = engine::json::TryInt(cost)) config.Costs.push_back(*value);
        if (auto it = entry.find("Rewards"); it != entry.end())
            config.Rewards = SimpleGameItem::ListFromJson(*it, config.Id + " reward");
        config.BackgroundKey = engine::json::GetString(entry, "BackgroundKey");
        configs.Configs.push_back(std::move(config));
    }
    if (std::string problem = Problem(configs); !problem.empty()) {
        engine::Log::Error(kTag, std::string(name) + ": " + problem + "; the lobby shows no town");
        // Returns a fresh empty list, so callers never get one with a refused town in it.
        return {};
    }
    return configs;
}

TownConfigs TownConfigs::Load(std::string_view resource) {
    return builtin_config::Load<TownConfigs>(resource, kTag, "the lobby shows no town");
}

}  // namespace kinloom
