#include "features/challenges/ChallengeStarPersonalData.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace kinloom {

std::string ChallengeStarPersonalData::Serialize() const {
    engine::Json j = engine::Json::object();
    j["last_claimed_star"] = _lastClaimedStar;
    return engine::json::Dump(j);
}

void ChallengeStarPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "ChallengeStarPersonalData");
    // A text without the key (a cloud section lacking it) keeps what the record has.
    if (j.contains("last_claimed_star")) _lastClaimedStar = engine::json::GetInt(j, "last_claimed_star");
}

}  // namespace kinloom
