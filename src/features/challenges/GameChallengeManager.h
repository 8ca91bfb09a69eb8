#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"

namespace kinloom {

// The old generation's challenge levels, as far as the game core uses them: their ids, their unlock costs
// and the challenge to play next.
class GameChallengeManager {
public:
    // The "challenges" member of the game manager settings: {"count": n, "unlockCosts": [coins...]}.
    void LoadSettings(const engine::Json& settings);
    void SetUnlockCosts(std::vector<int> costs) { _unlockCosts = std::move(costs); }
    void SetChallengeCount(int count) { _challengeCount = count; }

    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    int ChallengeCount() const { return _challengeCount; }
    // Clamped to 1 .. ChallengeCount.
    int PlayLevelNumber() const;
    void SetPlayLevelNumber(int number) { _playLevelNumber = number; }
    static std::string GetChallengeId(int challengeNumber);
    // Coins, by 1-based number clamped to the cost list; 0 without a list.
    int GetUnlockCost(int challengeNumber) const;

    int _playLevelNumber = 1;

private:
    std::vector<int> _unlockCosts;
    int _challengeCount = 0;
    bool _isInitialized = false;
};

}  // namespace kinloom
