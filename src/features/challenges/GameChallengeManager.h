#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

class GameProgressManager;

// The state of one challenge as the menus show it.
enum class ChallengeState { None = 0, Locked = 10, Unlockable = 15, Unlocked = 20, Win = 30, Fail = 40 };

// The old generation's challenge levels, as far as the game core uses them: their ids, their unlock costs
// and the challenge to play next.
class GameChallengeManager {
public:
    // The "challenges" member of the game manager settings:
    // {"count": n, "unlockCosts": [coins...], "hardCurrencyRewards": [coins...]}.
    void LoadSettings(const engine::Json& settings);
    void SetUnlockCosts(std::vector<int> costs) { _unlockCosts = std::move(costs); }
    void SetChallengeCount(int count) { _challengeCount = count; }
    void SetHardCurrencyRewards(std::vector<int> rewards) { _hardCurrencyRewards = std::move(rewards); }
    // The main-level progress that says how many challenges are unlocked; owned by the game core.
    void SetProgressManager(GameProgressManager* progress) { _progressManager = progress; }

    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    int ChallengeCount() const { return _challengeCount; }
    // Clamped to 1 .. ChallengeCount.
    int PlayLevelNumber() const;
    void SetPlayLevelNumber(int number) { _playLevelNumber = number; }
    static std::string GetChallengeId(int challengeNumber);
    // Coins, by 1-based number clamped to the cost list; 0 without a list.
    int GetUnlockCost(int challengeNumber) const;
    // One coin item of the challenge's reward when it is above 0, else none.
    std::vector<SimpleGameItem> GetRewards(int challengeNumber) const;
    // Locked while the main level has not unlocked it; then by its entry of the challenge record (made when
    // missing): unattempted Unlocked or Unlockable, attempted Win or Fail.
    ChallengeState GetChallengeState(int progressLevelNumber, int challengeNumber) const;

    int _playLevelNumber = 1;

private:
    std::vector<int> _unlockCosts;
    std::vector<int> _hardCurrencyRewards;
    GameProgressManager* _progressManager = nullptr;
    int _challengeCount = 0;
    bool _isInitialized = false;
};

}  // namespace kinloom
