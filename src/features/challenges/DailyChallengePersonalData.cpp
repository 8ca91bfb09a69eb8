#include "features/challenges/DailyChallengePersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace kinloom {

std::string DailyChallengePersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j["pass_months"] = engine::Json::array();
    for (int month : _passMonths) j["pass_months"].push_back(month);
    return engine::json::Dump(j);
}

void DailyChallengePersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "DailyChallengePersonalData");
    std::set<int> months;
    for (const auto& v : engine::json::GetArray(j, "pass_months"))
        if (auto month = engine::json::TryInt(v)) months.insert(*month);
    _passMonths = std::move(months);
}

void DailyChallengePersonalData::SetHasPass(int monthYear, bool value) {
    if (value)
        _passMonths.insert(monthYear);
    else
        _passMonths.erase(monthYear);
}

}  // namespace kinloom
