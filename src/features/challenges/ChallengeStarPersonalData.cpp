#include "features/challenges/ChallengeStarPersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"

namespace kinloom {

std::string ChallengeStarPersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j["last_claimed_star"] = _lastClaimedStar;
    return engine::json::Dump(j);
}

void ChallengeStarPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "ChallengeStarPersonalData");
    // A text without the key (a cloud section lacking it) keeps what the record has.
    if (j.contains("last_claimed_star")) _lastClaimedStar = engine::json::GetInt(j, "last_claimed_star", _lastClaimedStar);
}

std::string ChallengeStarPersonalData::CloudProblem(const engine::Json& section) const {
    if (!section.is_object()) return "not an object";
    // Read as a default, a wrong-typed count would pay every milestone again.
    if (section.contains("last_claimed_star") && !engine::json::TryInt(section["last_claimed_star"]))
        return "last_claimed_star is not a whole number";
    return {};
}

void ChallengeStarPersonalData::ProcessCloudSave(const engine::Json& cloudSaveData) {
    if (std::string why = CloudProblem(cloudSaveData); !why.empty()) {
        engine::Log::Error("CloudSave", "cloud_star_personal refused: " + why);
        return;
    }
    CloudPersonalData::ProcessCloudSave(cloudSaveData);
}

}  // namespace kinloom
