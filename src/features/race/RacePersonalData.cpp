#include "features/race/RacePersonalData.h"

#include <nlohmann/json.hpp>

namespace kinloom {

std::string RacePersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j["race"] = _raceData.ToJson();
    return engine::json::Dump(j);
}

void RacePersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "RacePersonalData");
    _raceData = RaceData::FromJson(engine::json::GetObject(j, "race"));
}

}  // namespace kinloom
