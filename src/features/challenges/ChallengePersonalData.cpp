#include "features/challenges/ChallengePersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace kinloom {

ChallengeData& ChallengePersonalData::GetOrCreateData(const std::string& challengeId) {
    auto [it, added] = _challenges.try_emplace(challengeId);
    if (added) it->second.ChallengeId = challengeId;
    return it->second;
}

const ChallengeData* ChallengePersonalData::Find(const std::string& challengeId) const {
    auto it = _challenges.find(challengeId);
    return it == _challenges.end() ? nullptr : &it->second;
}

std::string ChallengePersonalData::Serialize() const {
    engine::Json list = engine::Json::array();
    for (const auto& [id, d] : _challenges)
        list.push_back({{"ChallengeId", id}, {"IsUnlocked", d.IsUnlocked}, {"AttemptCount", d.AttemptCount},
                        {"StarCount", d.StarCount}, {"TimeLeft", d.TimeLeft}});
    engine::Json j = engine::Json::object();
    j["challenges"] = list;
    return engine::json::Dump(j);
}

void ChallengePersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "ChallengePersonalData");
    std::map<std::string, ChallengeData> challenges;
    for (const auto& c : engine::json::GetArray(j, "challenges")) {
        ChallengeData d;
        d.ChallengeId = engine::json::GetString(c, "ChallengeId");
        if (d.ChallengeId.empty()) continue;
        d.IsUnlocked = engine::json::GetBool(c, "IsUnlocked");
        d.AttemptCount = engine::json::GetInt(c, "AttemptCount");
        d.StarCount = engine::json::GetInt(c, "StarCount");
        d.TimeLeft = engine::json::GetInt(c, "TimeLeft");
        challenges[d.ChallengeId] = d;
    }
    _challenges = std::move(challenges);
}

}  // namespace kinloom
