/*
 * Stores the race under the "race" key of a JSON object and reads it back, falling back to a
 * default RaceData when that key is missing, does not hold an object or fails the limits check.
 */
#include "features/race/RacePersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace kinloom {

std::string RacePersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j["race"] = _raceData.ToJson();
    return engine::json::Dump(j);
}

void RacePersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "RacePersonalData");
    auto it = j.find("race");
    if (it == j.end() || !it->is_object()) {
        _raceData = RaceData();
        return;
    }
    RaceData race = RaceData::FromJson(*it);
    if (!race.IsWithinLimits()) {
        engine::Log::Error("RacePersonalData", "The race's level numbers or times run past what the game can count; read as no race");
        race = RaceData();
    }
    _raceData = std::move(race);
}

}  // namespace kinloom
