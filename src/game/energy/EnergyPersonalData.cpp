#include "game/energy/EnergyPersonalData.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/Json.h"

namespace kinloom {

std::string EnergyPersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j[KeyCurrEnergy] = _currEnergy;
    j[KeyRegenStartEpoch] = _regenStartEpoch;
    return engine::json::Dump(j);
}

void EnergyPersonalData::Deserialize(const std::string& value) {
    auto j = engine::json::Parse(value);
    if (!j || !j->is_object()) throw std::runtime_error("EnergyPersonalData: the record is not an object");
    int32_t energy = engine::json::GetInt(*j, KeyCurrEnergy, _currEnergy);
    int32_t start = engine::json::GetInt(*j, KeyRegenStartEpoch, _regenStartEpoch);
    _currEnergy = energy;
    _regenStartEpoch = start;
}

}  // namespace kinloom
