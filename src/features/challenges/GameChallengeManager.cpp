#include "features/challenges/GameChallengeManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Format.h"

namespace kinloom {

void GameChallengeManager::LoadSettings(const engine::Json& settings) {
    _challengeCount = std::max(0, engine::json::GetInt(settings, "count"));
    _unlockCosts.clear();
    for (const auto& c : engine::json::GetArray(settings, "unlockCosts"))
        if (c.is_number_integer()) _unlockCosts.push_back(std::max(0, c.get<int>()));
}

int GameChallengeManager::PlayLevelNumber() const {
    return std::clamp(_playLevelNumber, 1, std::max(1, _challengeCount));
}

std::string GameChallengeManager::GetChallengeId(int challengeNumber) {
    return engine::Format("challenge{0}", challengeNumber);
}

int GameChallengeManager::GetUnlockCost(int challengeNumber) const {
    if (_unlockCosts.empty()) return 0;
    const int index = std::clamp(challengeNumber - 1, 0, static_cast<int>(_unlockCosts.size()) - 1);
    return _unlockCosts[index];
}

}  // namespace kinloom
