/*
 * Holds the player's level number and the level tables, and answers what a level offers and pays.
 * The settings fill one table per mode, and the level queries go through CurrentTable, which picks
 * the table for the present mode. SetTable pairs each table with a lifetime that ends when the
 * table is replaced, so a running WaitRoutine can tell that its entry is gone. The level number is
 * kept in the preferences, with ProgressRules deciding the values for first start, loading and
 * cloud saves.
 */
#include "game/progress/GameProgressManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/task/Awaitables.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/progress/ProgressRules.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

using Mode = ProgressionMode;

engine::Prefs& Prefs() { return engine::Prefs::Current(); }

// Kept as a module of the current engine and not as a member of the manager, so it belongs to that
// engine.
struct HomeNodeState {
    int lastHomeNodeSeen = 0;
};

// The table a mode plays; every other value (Normal, Unknown) plays the normal table.
Mode TableOf(Mode mode) {
    switch (mode) {
    case Mode::BlendChallenge:
    case Mode::BlendHard:
    case Mode::Time:
    case Mode::TimeAndBlendChallenge:
    case Mode::GeneratedTime: return mode;
    default: return Mode::Normal;
    }
}

constexpr std::pair<const char*, Mode> kTableNames[] = {{"Normal", Mode::Normal},
                                                         {"BlendChallenge", Mode::BlendChallenge},
                                                         {"BlendHard", Mode::BlendHard},
                                                         {"Time", Mode::Time},
                                                         {"TimeAndBlendChallenge", Mode::TimeAndBlendChallenge},
                                                         {"GeneratedTime", Mode::GeneratedTime}};

}  // namespace

// Can run more than once. A mode missing from the section keeps the table it had, and so do the
// coin interval and range, while the town currency rewards are replaced as a whole.
void GameProgressManager::LoadSettings(const engine::Json& section) {
    const auto& tables = engine::json::GetObject(section, "tables");
    for (auto [name, mode] : kTableNames)
        if (engine::json::Has(tables, name)) SetTable(mode, ProgressLevelHandler::FromJson(tables[name]));
    std::vector<int> hammers;
    for (const auto& v : engine::json::GetArray(section, "winTownCurrencyRewards")) hammers.push_back(engine::json::AsInt(v, 0, "hammer reward"));
    _winTownCurrencyRewards = std::move(hammers);
    _winHardCurrencyLevelInterval = engine::json::GetInt(section, "winHardCurrencyLevelInterval", _winHardCurrencyLevelInterval);
    if (engine::json::Has(section, "winHardCurrencyRewardRange"))
        _winHardCurrencyRewardRange = RandomRangeInt::FromJson(section["winHardCurrencyRewardRange"]);
    // Sets the field directly, so ProgressionModeChangedCallback is not invoked. A number that
    // matches no listed mode ends up at the normal table through TableOf.
    _progressionMode = static_cast<Mode>(engine::json::GetInt(section, "progressionMode", static_cast<int>(_progressionMode)));
}

void GameProgressManager::LoadSettingsFromConfiguration() {
    const auto& document = sdk::liveops::ConfigService::Instance().Models().Document();
    if (engine::json::Has(document, "progression")) {
        LoadSettings(document["progression"]);
        return;
    }
    // A configuration of its own without tables (an override file, say) plays the shipped ones.
    engine::Log::Warning("[Progress] The configuration has no progression section; the shipped tables are used");
    // A text that is absent or does not parse leaves shipped empty, and both cases end in the
    // error below with the settings unchanged.
    auto text = engine::Resources::LoadText(sdk::liveops::ConfigService::kDefaultConfig);
    auto shipped = text ? engine::json::Parse(*text) : std::nullopt;
    if (shipped && engine::json::Has(*shipped, "progression"))
        LoadSettings((*shipped)["progression"]);
    else
        engine::Log::Error("[Progress] The shipped configuration has no progression section either");
}

// Collects the keys of all modes, with each table's _ftueLevelsData before its _levelsData. Empty
// keys are skipped and a repeated key keeps its first place: a, b, a gives a, b.
std::vector<std::string> GameProgressManager::LevelKeys() const {
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const auto& [mode, table] : _tables)
        for (const auto* list : {&table._ftueLevelsData, &table._levelsData})
            for (const auto& entry : *list)
                if (!entry.LevelKey().empty() && seen.insert(entry.LevelKey()).second) keys.push_back(entry.LevelKey());
    return keys;
}

void GameProgressManager::SetTable(Mode mode, ProgressLevelHandler table) {
    // Replaced before the table is moved in, so handles are already dead when the old entries are
    // destroyed.
    _tableLifetimes[mode] = std::make_unique<engine::Lifetime>();  // the old table's entries read as gone
    _tables[mode] = std::move(table);
}

// Finds the table that owns the entry by its address, so the caller must pass the element itself.
// A copy lies in no table and gets the manager's own lifetime, which does not end when a table is
// replaced.
engine::Lifetime& GameProgressManager::LifetimeOfEntry(const ProgressLevelData& entry) {
    auto holds = [&entry](const std::vector<ProgressLevelData>& list) {
        // The entry may belong to another array, and std::less orders such pointers reliably where
        // the plain operator does not promise to.
        std::less<const ProgressLevelData*> before;
        return !list.empty() && !before(&entry, list.data()) && before(&entry, list.data() + list.size());
    };
    for (auto& [mode, table] : _tables)
        if (holds(table._ftueLevelsData) || holds(table._levelsData))
            if (auto it = _tableLifetimes.find(mode); it != _tableLifetimes.end()) return *it->second;
    return _lifetime;
}

// An interval of 0 or less turns these extra coins off, as GetRewards tests for it.
void GameProgressManager::SetWinHardCurrency(int levelInterval, RandomRangeInt range) {
    _winHardCurrencyLevelInterval = levelInterval;
    _winHardCurrencyRewardRange = range;
}

void GameProgressManager::Initialize() {
    // Comes before the stored number is read, and saves at once, so a first start already has its
    // number in the preferences.
    if (auto first = ProgressRules::FirstStartLevelNumber()) SetLevelNumber(*first, true);
    _levelNumber = ProgressRules::StoredLevelNumber(_levelNumber);
    SetLastHomeNodeSeen(_levelNumber);
}

// Without autoSave only the value in memory changes, and the preferences keep the older number.
void GameProgressManager::SetLevelNumber(int value, bool autoSave) {
    _levelNumber = value;
    if (!autoSave) return;
    Prefs().SetInt(_prefKeyLevelLinear, value);
    Prefs().Save();
}

// The level number names the level to play next: 7 means 6 completed, and both 1 and 0 mean none.
int GameProgressManager::GetCompleteLevelCount() const { return std::max(_levelNumber - 1, 0); }

bool GameProgressManager::HasSavedLevelNumbers() const { return Prefs().HasKey(_prefKeyLevelLinear); }

void GameProgressManager::SetProgressionMode(Mode mode) {
    _progressionMode = mode;
    ProgressionModeChangedCallback.Invoke(mode);
}

ProgressLevelHandler& GameProgressManager::CurrentTable() { return _tables[TableOf(_progressionMode)]; }

ProgressLevelData* GameProgressManager::GetProgressLevelData(int levelNumber) { return CurrentTable().GetProgressLevelData(levelNumber); }

void GameProgressManager::WaitProgressLevelDataReady(ProgressLevelData& entry, ReadyCallback onReady, ReadyCallback onFailed) {
    WaitProgressLevelDataReady(engine::TaskOwner(_lifetime), entry, std::move(onReady), std::move(onFailed));
}

// Calls back at once when the asset is present or when there is nothing to load; otherwise
// WaitRoutine polls. It starts no load of its own. Callers must therefore expect a callback before
// this method returns, and either callback may be empty.
void GameProgressManager::WaitProgressLevelDataReady(engine::TaskOwner owner, ProgressLevelData& entry, ReadyCallback onReady,
                                                     ReadyCallback onFailed) {
    if (entry.LevelAsset()) {
        if (onReady) onReady(entry);
        return;
    }
    // An entry whose load failed is let through, because WaitRoutine releases the failed load
    // before it reports it.
    if (entry.IsLevelEmpty() && !entry.LoadFailed()) {
        engine::Log::Error(engine::Format("[Progress] Level \"{0}\" has no asset to load", entry.LevelKey()));
        if (onFailed) onFailed(entry);
        return;
    }
    // The handle is tied to the lifetime of the entry's table, so replacing that table during the
    // wait is noticed.
    WaitRoutine(owner, engine::WeakHandle<ProgressLevelData>(entry, LifetimeOfEntry(entry)), std::move(onReady),
                std::move(onFailed))
        .Forget();
}

// Polls until the asset appears, the load fails or kWaitAttempts waits have passed. If the entry's
// table is replaced meanwhile, it ends silently with neither callback, so a caller must not count
// on one of them always coming.
engine::Task<> GameProgressManager::WaitRoutine(engine::TaskOwner owner, engine::WeakHandle<ProgressLevelData> handle,
                                                ReadyCallback onReady, ReadyCallback onFailed) {
    (void)owner;  // owns this frame: the caller's end ends the wait
    ProgressLevelData* entry = handle.Get();
    if (!entry) co_return;
    for (int attempt = 0; attempt < kWaitAttempts; ++attempt) {
        // Tested before the wait, so a load that has already failed is reported without a delay.
        if (entry->LoadFailed()) break;
        co_await engine::Delay(GameConstants::WFS01);
        entry = handle.Get();  // never a pointer across an await
        if (!entry) co_return;
        if (entry->LevelAsset()) {
            if (onReady) onReady(*entry);
            co_return;
        }
    }
    engine::Log::Error(engine::Format("[Progress] Level \"{0}\" could not be loaded", entry->LevelKey()));
    // Reached both after a failed load and after the last attempt. The release comes before
    // onFailed, so the callback sees the entry after it.
    entry->ReleaseFailedLoad();
    if (onFailed) onFailed(*entry);
}

int GameProgressManager::GetUnlockedChallengeCount(int n) { return CurrentTable().GetUnlockedChallengeCount(n); }
int GameProgressManager::GetChallengeUnlockLevelNumber(int k) { return CurrentTable().GetChallengeUnlockLevelNumber(k); }
bool GameProgressManager::IsOfferChallengeLevel(int n) { return CurrentTable().IsOfferChallengeLevel(n); }
bool GameProgressManager::IsOfferStoryLevel(int n) { return CurrentTable().IsOfferStoryLevel(n); }
bool GameProgressManager::IsOfferExclusiveSkin(int n) { return CurrentTable().IsOfferExclusiveSkin(n); }

// The coin amount is drawn at random in each call, so asking twice for the same level can give two
// different results.
std::vector<SimpleGameItem> GameProgressManager::GetRewards(int n, bool& isSpecial) {
    // A level without an entry counts as not hard.
    auto isHard = [this, n] {
        ProgressLevelData* entry = GetProgressLevelData(n);
        return entry && entry->NodeType() == ProgressNodeType::Hard;
    };
    // A level without coins pays coins of its own every few levels.
    auto withoutCoins = [this, n](std::vector<SimpleGameItem>& rewards, bool& special) {
        // The first test also keeps the remainder from dividing by 0. With an interval of 5, level
        // 10 pays and level 12 does not.
        if (_winHardCurrencyLevelInterval <= 0 || n % _winHardCurrencyLevelInterval != 0) return;
        special = true;
        rewards.push_back(SimpleGameItem::Coins(_winHardCurrencyRewardRange.Get(engine::Engine::Current().GetRandom())));
    };
    return ProgressRules::LevelRewards(n, isHard, _winTownCurrencyRewards, isSpecial, withoutCoins);
}

// Reads 0 when the engine has no such state yet.
int GameProgressManager::LastHomeNodeSeen() {
    auto* state = engine::Engine::CurrentModule<HomeNodeState>();
    return state ? state->lastHomeNodeSeen : 0;
}

void GameProgressManager::SetLastHomeNodeSeen(int levelNumber) {
    // Without a state to write to, the value is dropped.
    if (auto* state = engine::Engine::CurrentModuleToWrite<HomeNodeState>("Progress", "setting the last home node seen"))
        state->lastHomeNodeSeen = levelNumber;
}

engine::Json GameProgressManager::GetCloudSaveData() { return ProgressRules::CloudSaveData(_levelNumber); }

// Data without a usable number changes nothing. A number that is found replaces the current one
// and is saved at once, while the last home node seen stays as it was.
void GameProgressManager::ProcessCloudSave(const engine::Json& data) {
    if (auto value = ProgressRules::CloudLevelNumber(data)) SetLevelNumber(*value, true);
}

}  // namespace kinloom
