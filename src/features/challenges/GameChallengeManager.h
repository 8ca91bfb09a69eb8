#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/progress/ProgressLevelData.h"

namespace kinloom {

class GameProgressManager;

// The state of one challenge as the menus show it.
enum class ChallengeState { None = 0, Locked = 10, Unlockable = 15, Unlocked = 20, Win = 30, Fail = 40 };

// The old generation's challenge levels: which exist, which one is played next, what each costs to unlock,
// how many attempts are free, what it pays, the state of each, and where its level asset comes from.
class GameChallengeManager {
public:
    // The level asset of challenge n is "challenge_level_n".
    static constexpr const char* kLevelKeyPrefix = "challenge_level_";

    // A challenge's shipped level record and its star bounds (seconds used).
    struct LevelRef {
        std::string levelKey;
        int star3MaxDuration = 60;
        int star2MaxDuration = 90;
        int star1MaxDuration = 120;
    };

    // The "challenges" member of the game manager settings: {"levels": [{"levelKey", "star3MaxDuration",
    // "star2MaxDuration", "star1MaxDuration"}...], "freeAttemptCounts", "unlockCosts", "hardCurrencyRewards"}
    // (lists by challenge number). Each level gets its asset in the running engine's catalogue.
    void LoadSettings(const engine::Json& settings);
    void SetLevels(std::vector<LevelRef> levels);
    // Keeps the first `count` challenges; more than there are repeat the last one (or "level_1").
    void SetChallengeCount(int count);
    void SetUnlockCosts(std::vector<int> costs) { _unlockCosts = std::move(costs); }
    void SetHardCurrencyRewards(std::vector<int> rewards) { _hardCurrencyRewards = std::move(rewards); }
    void SetFreeAttemptCounts(std::vector<int> counts) { _freeAttempCounts = std::move(counts); }
    // The main-level progress that says how many challenges are unlocked; owned by the game core.
    void SetProgressManager(GameProgressManager* progress) { _progressManager = progress; }

    // Entries attempted but never bought (an earlier version's) become unlocked; saved only when one changed.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    int ChallengeCount() const { return static_cast<int>(_levelRefs.size()); }
    const LevelRef* GetLevelRef(int challengeNumber) const;
    // Clamped to 1 .. ChallengeCount.
    int PlayLevelNumber() const;
    void SetPlayLevelNumber(int number) { _playLevelNumber = number; }
    static std::string GetChallengeId(int challengeNumber);
    // The per-number lists read the first entry below 1 and the last beyond their end; 0 without a list.
    int GetUnlockCost(int challengeNumber) const;
    int GetFreeAttemptCount(int challengeNumber) const;
    // One coin item of the challenge's reward when it is above 0, else none.
    std::vector<SimpleGameItem> GetRewards(int challengeNumber) const;
    // Locked while the main level has not unlocked it; then by its entry of the challenge record (made when
    // missing): unattempted Unlocked or Unlockable, attempted Win or Fail.
    ChallengeState GetChallengeState(int progressLevelNumber, int challengeNumber) const;
    // Where challenge n's level asset loads (once, and again after a failed load); null beyond the list.
    ProgressLevelData* GetLevelData(int challengeNumber);
    ProgressLevelData* GetPlayLevelData() { return GetLevelData(PlayLevelNumber()); }

    int _playLevelNumber = 1;

private:
    void RegisterLevelAssets() const;

    std::vector<LevelRef> _levelRefs;
    std::vector<ProgressLevelData> _levelData;
    std::vector<int> _freeAttempCounts{1, 1};
    std::vector<int> _unlockCosts;
    std::vector<int> _hardCurrencyRewards;
    GameProgressManager* _progressManager = nullptr;
    bool _isInitialized = false;
};

}  // namespace kinloom
