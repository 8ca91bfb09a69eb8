#include "features/stories_skins_shop/ShopPersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace kinloom {

std::string ShopPersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j["processed_non_consumables"] = engine::Json::array();
    for (const auto& id : _processed) j["processed_non_consumables"].push_back(id);
    return engine::json::Dump(j);
}

void ShopPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "ShopPersonalData");
    std::set<std::string> processed;
    for (const auto& v : engine::json::GetArray(j, "processed_non_consumables"))
        if (auto id = engine::json::TryString(v)) processed.insert(*id);
    _processed = std::move(processed);
}

}  // namespace kinloom
