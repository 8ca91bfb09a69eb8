/*
 * Turns the energy record into JSON text and back, with the same two keys on both sides so that
 * each reads what the other writes.
 */
#include "game/energy/EnergyPersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace kinloom {

std::string EnergyPersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j[KeyCurrEnergy] = _currEnergy;
    j[KeyRegenStartEpoch] = _regenStartEpoch;
    return engine::json::Dump(j);
}

void EnergyPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "EnergyPersonalData");
    int32_t energy = engine::json::GetInt(j, KeyCurrEnergy, _currEnergy);
    int32_t start = engine::json::GetInt(j, KeyRegenStartEpoch, _regenStartEpoch);
    // The fields are assigned together, after both reads are done.
    _currEnergy = energy;
    _regenStartEpoch = start;
}

}  // namespace kinloom
