#pragma once
#include <string>
#include <vector>

#include "app/GameLevelConfig.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/persistence/ICloudSaveClient.h"
#include "game/ProgressionMode.h"
#include "game/progress/ProgressRules.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

// The newer generation's main-level progress: the number of the next main level (kept under
// "PrefKey_LevelLinear" and in the cloud section "cloud_progress", as the old generation keeps it), the
// progression mode the remote configuration chose, what each level number plays and pays, and the offer
// schedules. Every change of the level number is announced with LevelIncreasedSignal.
class ProgressService : public ICloudSaveClient {
public:
    static constexpr const char* prefKeyLevelLinear = ProgressRules::kPrefKeyLevelLinear;
    static constexpr const char* GAME_LEVEL_CONFIG = GameLevelConfig::kResource;

    explicit ProgressService(engine::MessageBus& levelIncreased) : levelIncreased(&levelIncreased) {}

    // The first-start migration, then the stored level number.
    void Initialize();

    int LevelNumber() const { return _levelNumber; }
    int SessionStartLevelNumber() const { return _sessionStartLevelNumber; }
    int LastHomeNodeSeen() const { return _lastHomeNodeSeen; }
    kinloom::ProgressionMode ProgressionMode() const { return _progressionMode; }

    // Always announces the number, whether it went up or not.
    void SetLevelNumber(int value, bool autoSave);
    void SetLevelNumberCheat(int value) { SetLevelNumber(value, true); }
    void SetLastHomeNodeSeen(int value) { _lastHomeNodeSeen = value; }
    // Not saved: the remote configuration chooses it again each run.
    void SetProgressionMode(kinloom::ProgressionMode mode) { _progressionMode = mode; }
    bool HasSavedLevelNumbers() const;
    // True when it ran (no level number was stored yet).
    bool CheckToInitProgress();
    int GetCompleteLevelCount() const;

    // None for a number without a record.
    const SimpleProgressLevelData* GetProgressLevelData(int levelNumber) const;
    std::vector<SimpleGameItem> GetRewards(int levelNumber, bool& isSpecial) const;
    int GetUnlockedChallengeCount(int levelNumber) const;
    int GetChallengeUnlockLevelNumber(int challengeLevelNumber) const;
    bool IsOfferChallengeLevel(int levelNumber) const;
    bool IsOfferStoryLevel(int levelNumber) const;
    bool IsOfferExclusiveSkin(int levelNumber) const;

    std::string CloudSaveKey() const override { return ProgressRules::kCloudSaveKey; }
    std::string PrefKeyLevelLinear() const { return prefKeyLevelLinear; }
    engine::Json GetCloudSaveData() override;
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;

    // The progression configuration, read on first use and kept for the run.
    static const GameLevelConfig& gameLevelConfig();
    // Replaces it for the rest of the run (tests and debug tools).
    static void SetGameLevelConfig(GameLevelConfig config);

private:
    engine::MessageBus* levelIncreased;
    int _lastHomeNodeSeen = 1;
    int _levelNumber = 1;
    int _sessionStartLevelNumber = 1;
    kinloom::ProgressionMode _progressionMode = kinloom::ProgressionMode::Normal;
};

}  // namespace kinloom
