#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "engine/task/Task.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/persistence/ICloudSaveClient.h"
#include "foundation/util/RandomRangeInt.h"
#include "game/ProgressionMode.h"
#include "game/progress/ProgressLevelHandler.h"

namespace kinloom {

// The player's main-level number (the next main level to play), kept under "PrefKey_LevelLinear" and in the
// cloud section "cloud_progress", and every answer that depends on it: which progression entry a level plays,
// the challenge and offer schedules, and what a level pays. The progression mode picks the table.
class GameProgressManager : public ICloudSaveClient {
public:
    static constexpr const char* kCloudSaveKey = "cloud_progress";
    // The level asset is polled this often, this many times, before the wait reports a failure.
    static constexpr int kWaitAttempts = 250;

    using ReadyCallback = std::function<void(ProgressLevelData&)>;

    GameProgressManager() = default;
    // Ends waits before the tables they read go.
    ~GameProgressManager() { _lifetime.End(); }
    GameProgressManager(const GameProgressManager&) = delete;
    GameProgressManager& operator=(const GameProgressManager&) = delete;
    engine::Lifetime& GetLifetime() { return _lifetime; }

    // The tables and rewards of the "progression" section of a game configuration.
    void LoadSettings(const engine::Json& section);
    // The section of the running configuration.
    void LoadSettingsFromConfiguration();
    void SetTable(ProgressionMode mode, ProgressLevelHandler table);
    void SetWinTownCurrencyRewards(std::vector<int> rewards) { _winTownCurrencyRewards = std::move(rewards); }
    void SetWinHardCurrency(int levelInterval, RandomRangeInt range);

    void Initialize();

    int LevelNumber() const { return _levelNumber; }
    int GetLevelNumber() const { return _levelNumber; }
    void SetLevelNumber(int value, bool autoSave);
    int GetCompleteLevelCount() const;
    bool HasSavedLevelNumbers() const;
    const std::string& PrefKeyLevelLinear() const { return _prefKeyLevelLinear; }

    kinloom::ProgressionMode ProgressionMode() const { return _progressionMode; }
    // Stores the mode and hands it on (the live-ops profile's activity record listens here).
    void SetProgressionMode(kinloom::ProgressionMode mode);
    engine::Callback<kinloom::ProgressionMode> ProgressionModeChangedCallback;

    // Nothing only for an empty table.
    ProgressLevelData* GetProgressLevelData(int levelNumber);
    // The level keys of every table, each once, in table order.
    std::vector<std::string> LevelKeys() const;
    // Calls onReady once the entry's level asset is loaded (at once when it is). When the load fails, or the
    // asset is still missing after kWaitAttempts waits of 0.1 s, onFailed is called instead and the failed
    // load is forgotten, so the next start tries again. Nothing waits for ever.
    void WaitProgressLevelDataReady(ProgressLevelData& entry, ReadyCallback onReady, ReadyCallback onFailed = {});
    // The same with the callbacks tied to the caller: once `owner` ends (or this manager, or the table holding
    // the entry is replaced), neither is called.
    void WaitProgressLevelDataReady(engine::TaskOwner owner, ProgressLevelData& entry, ReadyCallback onReady,
                                    ReadyCallback onFailed = {});

    int GetUnlockedChallengeCount(int levelNumber);
    int GetChallengeUnlockLevelNumber(int challengeLevelNumber);
    bool IsOfferChallengeLevel(int levelNumber);
    bool IsOfferStoryLevel(int levelNumber);
    bool IsOfferExclusiveSkin(int levelNumber);

    // Coins first, hammers second; a remote override replaces the whole list. Random amounts are drawn anew on
    // each call.
    std::vector<SimpleGameItem> GetRewards(int levelNumber, bool& isSpecial);

    static int LastHomeNodeSeen();
    static void SetLastHomeNodeSeen(int levelNumber);

    std::string CloudSaveKey() const override { return kCloudSaveKey; }
    engine::Json GetCloudSaveData() override;
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;

private:
    ProgressLevelHandler& CurrentTable();
    // What an entry lives by: the lifetime of the table holding it (ended when SetTable replaces the table),
    // or, for an entry the caller keeps, the manager's.
    engine::Lifetime& LifetimeOfEntry(const ProgressLevelData& entry);
    static engine::Task<> WaitRoutine(engine::TaskOwner owner, engine::WeakHandle<ProgressLevelData> entry,
                                      ReadyCallback onReady, ReadyCallback onFailed);

    engine::Lifetime _lifetime;
    std::string _prefKeyLevelLinear = "PrefKey_LevelLinear";
    int _levelNumber = 1;
    kinloom::ProgressionMode _progressionMode = kinloom::ProgressionMode::Normal;
    std::map<kinloom::ProgressionMode, ProgressLevelHandler> _tables;
    // One per table set; replaced with the table, so waits on the old table's entries read them as gone.
    std::map<kinloom::ProgressionMode, std::unique_ptr<engine::Lifetime>> _tableLifetimes;
    std::vector<int> _winTownCurrencyRewards;
    int _winHardCurrencyLevelInterval = 5;
    RandomRangeInt _winHardCurrencyRewardRange{50, 75, 1};
};

}  // namespace kinloom
