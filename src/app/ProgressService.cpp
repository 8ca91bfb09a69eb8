/*
 * Keeps the number of the next main level and answers what a level pays and offers. The number
 * enters from the stored preference, a first-start value, a cloud save or a direct set, and all
 * but the first go through SetLevelNumber, which announces it on the bus. Level queries read one
 * configuration shared for the run and leave the arithmetic to ProgressRules. Initialize must run
 * before the stored number is visible.
 */
#include "app/ProgressService.h"

#include <algorithm>
#include <optional>

#include "app/signals/LevelIncreasedSignal.h"
#include "engine/Engine.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "foundation/config/DataEditor.h"

namespace kinloom {

namespace {

// The empty optional means "not loaded yet", so a configuration set before the first read is kept
// and the resource is not loaded over it.
struct LevelConfigSlot {
    std::optional<GameLevelConfig> config;
};

// Returns a copy, empty when there is no general economy data.
std::vector<int> LevelHammerRewards() {
    auto general = DataEditor::Economy::General;
    return general ? general->LevelHammerRewards : std::vector<int>{};
}

}  // namespace

const GameLevelConfig& ProgressService::gameLevelConfig() {
    auto* slot = engine::Engine::CurrentModuleToWrite<LevelConfigSlot>("Progress", "reading the level configuration");
    if (!slot) {
        // Without a slot to write to, callers get a default configuration. It is static so that
        // the returned reference stays valid, and it is not stored in a slot, so a later call can
        // still load the real one.
        static const GameLevelConfig kNone{};
        return kNone;
    }
    if (!slot->config) slot->config = GameLevelConfig::Load(GAME_LEVEL_CONFIG);
    return *slot->config;
}

void ProgressService::SetGameLevelConfig(GameLevelConfig config) {
    if (auto* slot = engine::Engine::CurrentModuleToWrite<LevelConfigSlot>("Progress", "setting the level configuration"))
        slot->config = std::move(config);
}

void ProgressService::Initialize() {
    // Must come first: on a first start it stores the number that the next line reads back.
    CheckToInitProgress();
    _levelNumber = ProgressRules::StoredLevelNumber(_levelNumber);
    // Both start from the loaded number. Later level changes don't move them, so the session start
    // stays fixed for comparison.
    _lastHomeNodeSeen = _levelNumber;
    _sessionStartLevelNumber = _levelNumber;
}

bool ProgressService::CheckToInitProgress() {
    auto first = ProgressRules::FirstStartLevelNumber();
    if (!first) return false;
    // A first start thus publishes the signal, while on later starts Initialize loads the number
    // without announcing it.
    SetLevelNumber(*first, true);
    return true;
}

void ProgressService::SetLevelNumber(int value, bool autoSave) {
    _levelNumber = value;
    // With autoSave false the number changes in memory only. When saving, the preference is
    // written before the signal, so a listener that reads it finds the new value.
    if (autoSave) {
        auto& prefs = engine::Prefs::Current();
        prefs.SetInt(prefKeyLevelLinear, value);
        prefs.Save();
    }
    levelIncreased->Publish(LevelIncreasedSignal(_levelNumber));
}

bool ProgressService::HasSavedLevelNumbers() const { return engine::Prefs::Current().HasKey(prefKeyLevelLinear); }

// The stored number is the next level to play: 5 means 4 completed, and 1 or anything lower gives
// 0.
int ProgressService::GetCompleteLevelCount() const { return std::max(_levelNumber - 1, 0); }

const SimpleProgressLevelData* ProgressService::GetProgressLevelData(int n) const {
    return gameLevelConfig().GetProgressLevelData(n);
}

std::vector<SimpleGameItem> ProgressService::GetRewards(int n, bool& isSpecial) const {
    // Passed as a function, so the record is looked up only if the rules ask for it. A level
    // without a record counts as not hard.
    auto isHard = [this, n] {
        const SimpleProgressLevelData* record = GetProgressLevelData(n);
        return record && record->NodeType == ProgressNodeType::Hard;
    };
    return ProgressRules::LevelRewards(n, isHard, LevelHammerRewards(), isSpecial);
}

int ProgressService::GetUnlockedChallengeCount(int n) const {
    const auto& c = gameLevelConfig();
    return ProgressRules::UnlockedCount(n, c.ChallengeStartLevelNumber, c.ChallengeRepeatLevelInterval);
}

int ProgressService::GetChallengeUnlockLevelNumber(int k) const {
    const auto& c = gameLevelConfig();
    return ProgressRules::UnlockLevelNumber(k, c.ChallengeStartLevelNumber, c.ChallengeRepeatLevelInterval);
}

// This and the two offers below share one schedule rule; each supplies its own start level and
// interval from the configuration.
bool ProgressService::IsOfferChallengeLevel(int n) const {
    const auto& c = gameLevelConfig();
    return ProgressRules::IsOnSchedule(n, c.ChallengeStartLevelNumber, c.ChallengeRepeatLevelInterval);
}

bool ProgressService::IsOfferStoryLevel(int n) const {
    const auto& c = gameLevelConfig();
    return ProgressRules::IsOnSchedule(n, c.StoryStartLevelNumber, c.StoryRepeatLevelInterval);
}

bool ProgressService::IsOfferExclusiveSkin(int n) const {
    const auto& c = gameLevelConfig();
    return ProgressRules::IsOnSchedule(n, c.SkinStartLevelNumber, c.SkinRepeatLevelInterval);
}

engine::Json ProgressService::GetCloudSaveData() { return ProgressRules::CloudSaveData(_levelNumber); }

void ProgressService::ProcessCloudSave(const engine::Json& data) {
    // Data without a level number changes nothing. One that is found replaces the current number
    // even if it is lower, and is saved and announced.
    if (auto value = ProgressRules::CloudLevelNumber(data)) SetLevelNumber(*value, true);
}

}  // namespace kinloom
