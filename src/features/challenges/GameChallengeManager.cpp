#include "features/challenges/GameChallengeManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Format.h"
#include "features/challenges/ChallengePersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/progress/GameProgressManager.h"

namespace kinloom {

void GameChallengeManager::LoadSettings(const engine::Json& settings) {
    _challengeCount = std::max(0, engine::json::GetInt(settings, "count"));
    _unlockCosts.clear();
    for (const auto& c : engine::json::GetArray(settings, "unlockCosts"))
        if (c.is_number_integer()) _unlockCosts.push_back(std::max(0, c.get<int>()));
    _hardCurrencyRewards.clear();
    for (const auto& c : engine::json::GetArray(settings, "hardCurrencyRewards"))
        if (c.is_number_integer()) _hardCurrencyRewards.push_back(std::max(0, c.get<int>()));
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

namespace {
// The 1-based lookup: below 1 the first entry, beyond the list the last.
int ByNumber(const std::vector<int>& list, int number) {
    if (list.empty()) return 0;
    return list[std::clamp(number - 1, 0, static_cast<int>(list.size()) - 1)];
}
}  // namespace

std::vector<SimpleGameItem> GameChallengeManager::GetRewards(int challengeNumber) const {
    const int coins = ByNumber(_hardCurrencyRewards, challengeNumber);
    if (coins <= 0) return {};
    return {SimpleGameItem::Coins(coins)};
}

ChallengeState GameChallengeManager::GetChallengeState(int progressLevelNumber, int challengeNumber) const {
    const int unlocked = _progressManager ? _progressManager->GetUnlockedChallengeCount(progressLevelNumber) : 0;
    if (unlocked < challengeNumber) return ChallengeState::Locked;
    const ChallengeData& data = PersonalDataManager::Instance().GetPersonalData<ChallengePersonalData>().GetOrCreateData(GetChallengeId(challengeNumber));
    if (data.AttemptCount < 1) return data.IsUnlocked ? ChallengeState::Unlocked : ChallengeState::Unlockable;
    return data.StarCount < 1 ? ChallengeState::Fail : ChallengeState::Win;
}

}  // namespace kinloom
