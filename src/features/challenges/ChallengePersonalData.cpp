/*
 * Keeps one entry per challenge id in a vector and converts that list to and from JSON. Wins and
 * losses go through GetOrCreateData, so the first result of an unknown challenge also creates its
 * entry. Lookups scan the list from the front.
 */
#include "features/challenges/ChallengePersonalData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Json.h"

namespace kinloom {

// The reference points into the vector: a later call that appends an entry, or a Deserialize, can
// invalidate it, so don't hold on to it.
ChallengeData& ChallengePersonalData::GetOrCreateData(const std::string& challengeId) {
    auto it = std::find_if(_challengesData.begin(), _challengesData.end(), [&](const ChallengeData& d) { return d.ChallengeId == challengeId; });
    if (it != _challengesData.end()) return *it;
    ChallengeData& added = _challengesData.emplace_back();
    added.ChallengeId = challengeId;
    return added;
}

// Unlike GetOrCreateData this adds nothing and returns nullptr for an unknown id. The pointer is
// just as short-lived.
const ChallengeData* ChallengePersonalData::Find(const std::string& challengeId) const {
    auto it = std::find_if(_challengesData.begin(), _challengesData.end(), [&](const ChallengeData& d) { return d.ChallengeId == challengeId; });
    return it == _challengesData.end() ? nullptr : &*it;
}

void ChallengePersonalData::RecordWin(const std::string& challengeId, int starCount, int timeLeft) {
    ChallengeData& d = GetOrCreateData(challengeId);
    ++d.AttemptCount;
    // Stars and time are raised independently, so the two bests may come from different wins.
    d.StarCount = std::max(d.StarCount, starCount);
    d.TimeLeft = std::max(d.TimeLeft, timeLeft);
}

void ChallengePersonalData::RecordLose(const std::string& challengeId) { ++GetOrCreateData(challengeId).AttemptCount; }

// Sums the best stars of each challenge, so repeating a win with no more stars adds nothing: bests
// of 3, 2 and 0 give 5.
int ChallengePersonalData::GetCollectedStarCount() const {
    int sum = 0;
    for (const auto& d : _challengesData) sum += d.StarCount;
    return sum;
}

std::string ChallengePersonalData::Serialize() const {
    engine::Json list = engine::Json::array();
    for (const auto& d : _challengesData)
        list.push_back({{"id", d.ChallengeId}, {"is_unlocked", d.IsUnlocked}, {"attempt_count", d.AttemptCount},
                        {"star_count", d.StarCount}, {"time_left", d.TimeLeft}});
    engine::Json j = engine::Json::object();
    j["challenge_items"] = list;
    return engine::json::Dump(j);
}

void ChallengePersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "ChallengePersonalData");
    if (!j.contains("challenge_items")) return;
    // Filled aside and moved in at the end, so the loaded list replaces the old entries instead of
    // merging with them. An empty list therefore clears the record.
    std::vector<ChallengeData> challenges;
    for (const auto& c : engine::json::GetArray(j, "challenge_items")) {
        ChallengeData d;
        d.ChallengeId = engine::json::GetString(c, "id");
        // One entry per id: a repeated id is the same challenge.
        if (std::any_of(challenges.begin(), challenges.end(), [&](const ChallengeData& e) { return e.ChallengeId == d.ChallengeId; })) continue;
        d.IsUnlocked = engine::json::GetBool(c, "is_unlocked");
        d.AttemptCount = engine::json::GetInt(c, "attempt_count");
        d.StarCount = engine::json::GetInt(c, "star_count");
        d.TimeLeft = engine::json::GetInt(c, "time_left");
        challenges.push_back(d);
    }
    _challengesData = std::move(challenges);
}

}  // namespace kinloom
