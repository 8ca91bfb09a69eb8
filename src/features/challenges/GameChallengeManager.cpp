/*
 * Turns the challenge settings into registered level assets and answers for a challenge its cost,
 * free attempts, rewards and state. LoadSettings filters the entries and passes the good ones to
 * SetLevels, which replaces _levelRefs and _levelData together and registers an asset per
 * challenge; the level itself is built when the asset's build function runs. Challenge numbers
 * count from 1, the lists behind them from 0. Attempts, stars and unlocks are kept in
 * ChallengePersonalData and not in the manager.
 */
#include "features/challenges/GameChallengeManager.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/challenges/ChallengeLevel.h"
#include "features/challenges/ChallengePersonalData.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/config/ModelReference.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAsset.h"
#include "level/build/LevelBuilder.h"
#include "level/build/BuildTemplates.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Challenge";

// The 1-based lookup: below 1 the first entry, beyond the list the last.
int ByNumber(const std::vector<int>& list, int number) {
    // An empty list gives 0, which callers take as no cost or no coins. For {10, 20, 30}, number 0
    // gives 10, number 2 gives 20 and number 9 gives 30, so a short list also serves all later
    // challenges.
    if (list.empty()) return 0;
    return list[std::clamp(number - 1, 0, static_cast<int>(list.size()) - 1)];
}

// Negative numbers become 0, and entries that are not integers are dropped without leaving a gap:
// 10, "x", -5 gives {10, 0}.
std::vector<int> Ints(const engine::Json& settings, const char* key) {
    std::vector<int> out;
    for (const auto& c : engine::json::GetArray(settings, key))
        if (c.is_number_integer()) out.push_back(std::max(0, c.get<int>()));
    return out;
}

// The asset registration, the level data and the prefab all take their key from here, which is
// what keeps them pointing at the same level.
std::string LevelKey(int challengeNumber) { return GameChallengeManager::kLevelKeyPrefix + std::to_string(challengeNumber); }

// Challenge n's level: its shipped record built as a challenge level with its star bounds and rewards.
std::shared_ptr<LevelAsset> LoadLevel(int number, GameChallengeManager::LevelRef ref, std::vector<SimpleGameItem> rewards) {
    auto record = config::Resolve<config::Levels>(ref.levelKey);
    if (!record || record->JsonData.empty()) {
        engine::Log::Error(kTag, engine::Format("challenge {0}: {1} has no level record", number, ref.levelKey));
        return nullptr;
    }
    auto asset = std::make_shared<LevelAsset>();
    // The clock runs as long as the one-star limit, the largest of the three.
    asset->levelDuration = ref.star1MaxDuration;
    asset->prefab.key = LevelKey(number);
    // The function can run long after LoadLevel has returned, so it owns copies of the limits, the
    // rewards and the record's text; the string_view passed to the builder looks into that
    // captured text.
    asset->prefab.build = [number, ref, rewards, text = record->JsonData](engine::SceneObject& root) {
        LevelBuilder* builder = LevelBuilder::Instance();
        if (!builder) builder = &root.AddComponent<LevelBuilder>();
        // The setup callback puts a ChallengeLevel on the level's object, and that is the type the
        // cast below looks for.
        LevelBuildResult result = builder->BuildLevelFrom(std::string_view{text}, {"ChallengeLevel", [](engine::SceneObject& r) {
                                                              r.AddComponent<ChallengeLevel>();
                                                              BuildTemplates::AddPersonFactory(r);
                                                          }});
        // A failed build and a level of another type both end as null here, so one check covers
        // them, and the root is then left without a level.
        auto* level = result ? dynamic_cast<ChallengeLevel*>(result.level.Get()) : nullptr;
        if (!level) {
            engine::Log::Error(kTag, engine::Format("challenge {0} could not be built: {1}", number, result.error));
            return;
        }
        level->_internalChallengeId = GameChallengeManager::GetChallengeId(number);
        level->_star3MaxDuration = ref.star3MaxDuration;
        level->_star2MaxDuration = ref.star2MaxDuration;
        level->_star1MaxDuration = ref.star1MaxDuration;
        level->SetLevelDuration(ref.star1MaxDuration);
        level->SetRewards(rewards);
        level->GetSceneObject().GetTransform().SetParent(&root.GetTransform(), false);
    };
    return asset;
}

}  // namespace

// Entries that are left out do not keep their number. If the second of three is dropped, the third
// becomes challenge 2 and takes the second cost, reward and attempt count.
void GameChallengeManager::LoadSettings(const engine::Json& settings) {
    std::vector<LevelRef> levels;
    int position = 0;
    for (const auto& l : engine::json::GetArray(settings, "levels")) {
        ++position;
        LevelRef ref;
        ref.levelKey = engine::json::GetString(l, "levelKey");
        ref.star3MaxDuration = engine::json::GetInt(l, "star3MaxDuration", ref.star3MaxDuration);
        ref.star2MaxDuration = engine::json::GetInt(l, "star2MaxDuration", ref.star2MaxDuration);
        ref.star1MaxDuration = engine::json::GetInt(l, "star1MaxDuration", ref.star1MaxDuration);
        if (ref.levelKey.empty()) {
            engine::Log::Error(kTag, engine::Format("challenge {0} names no level record; it is left out", static_cast<int>(levels.size()) + 1));
            continue;
        }
        // The stars and the clock need 0 < three-star <= two-star <= one-star seconds.
        if (!(0 < ref.star3MaxDuration && ref.star3MaxDuration <= ref.star2MaxDuration && ref.star2MaxDuration <= ref.star1MaxDuration)) {
            // Limits of 60/120/180 or 60/60/60 are accepted, while 0/60/120 and 120/60/180 end up
            // here.
            engine::Log::Error(kTag, engine::Format("challenge {0} ({1}) has star limits {2}/{3}/{4} s, not 0 < 3 stars <= 2 stars <= 1 star; it is left out",
                                                    position, ref.levelKey, ref.star3MaxDuration, ref.star2MaxDuration,
                                                    ref.star1MaxDuration));
            continue;
        }
        levels.push_back(std::move(ref));
    }
    _unlockCosts = Ints(settings, "unlockCosts");
    _hardCurrencyRewards = Ints(settings, "hardCurrencyRewards");
    // A missing or empty list keeps the attempt counts already set. Costs and rewards are replaced
    // even by an empty list, and then read as 0.
    if (auto free = Ints(settings, "freeAttemptCounts"); !free.empty()) _freeAttempCounts = std::move(free);
    // Comes last because registering the assets calls GetRewards, which needs the new coin list in
    // place.
    SetLevels(std::move(levels));
}

// Pointers given out earlier by GetLevelRef or GetLevelData must not be used after this call,
// since both lists are replaced.
void GameChallengeManager::SetLevels(std::vector<LevelRef> levels) {
    _levelRefs = std::move(levels);
    _levelData.clear();
    for (int n = 1; n <= ChallengeCount(); ++n)
        _levelData.emplace_back(ProgressNodeType::Normal, LevelKey(n), 0.f, _levelRefs[static_cast<size_t>(n - 1)].star1MaxDuration, false, 0, 0, 1);
    RegisterLevelAssets();
}

// Cuts the list or repeats its last level: with 3 levels, a count of 5 makes challenges 4 and 5
// copies of the third. A negative count gives no challenges, and an empty list grows from
// "level_1" with the default limits.
void GameChallengeManager::SetChallengeCount(int count) {
    std::vector<LevelRef> levels = _levelRefs;
    const LevelRef last = levels.empty() ? LevelRef{"level_1"} : levels.back();
    levels.resize(static_cast<size_t>(std::max(0, count)), last);
    SetLevels(std::move(levels));
}

void GameChallengeManager::RegisterLevelAssets() const {
    auto& assets = engine::Assets::Current();
    for (int n = 1; n <= ChallengeCount(); ++n) {
        const std::string key = LevelKey(n);
        // A test's own asset stays.
        if (assets.Contains(key)) continue;
        LevelRef ref = _levelRefs[static_cast<size_t>(n - 1)];
        std::vector<SimpleGameItem> rewards = GetRewards(n);
        // The loader captures copies of the level reference and the rewards, so it does not reach
        // back into the manager when it runs.
        assets.Add<LevelAsset>(key, [n, ref, rewards] { return LoadLevel(n, ref, rewards); });
    }
}

// Brings stored records in line with the rule that an attempted challenge is unlocked: a record
// with 2 attempts and no unlock flag gets the flag. The loop takes references, so it edits the
// records themselves, and it saves only if one of them changed.
void GameChallengeManager::Initialize() {
    _isInitialized = true;
    auto& records = PersonalDataManager::Instance();
    bool changed = false;
    for (ChallengeData& d : records.GetPersonalData<ChallengePersonalData>().ChallengesData())
        if (d.AttemptCount > 0 && !d.IsUnlocked) {
            d.IsUnlocked = true;
            changed = true;
        }
    if (changed) records.SavePersonalData<ChallengePersonalData>();
}

const GameChallengeManager::LevelRef* GameChallengeManager::GetLevelRef(int n) const {
    return n >= 1 && n <= ChallengeCount() ? &_levelRefs[static_cast<size_t>(n - 1)] : nullptr;
}

ProgressLevelData* GameChallengeManager::GetLevelData(int n) {
    return n >= 1 && n <= static_cast<int>(_levelData.size()) ? &_levelData[static_cast<size_t>(n - 1)] : nullptr;
}

// The inner max keeps the upper bound from falling below 1, which std::clamp does not allow;
// without challenges the result is 1.
int GameChallengeManager::PlayLevelNumber() const { return std::clamp(_playLevelNumber, 1, std::max(1, ChallengeCount())); }

std::string GameChallengeManager::GetChallengeId(int challengeNumber) { return engine::Format("challenge{0}", challengeNumber); }

int GameChallengeManager::GetUnlockCost(int challengeNumber) const { return ByNumber(_unlockCosts, challengeNumber); }

int GameChallengeManager::GetFreeAttemptCount(int challengeNumber) const { return ByNumber(_freeAttempCounts, challengeNumber); }

// A zero amount gives an empty list and not an item of zero coins, so the level has nothing to pay
// out.
std::vector<SimpleGameItem> GameChallengeManager::GetRewards(int challengeNumber) const {
    const int coins = ByNumber(_hardCurrencyRewards, challengeNumber);
    if (coins <= 0) return {};
    return {SimpleGameItem::Coins(coins)};
}

// The lock is checked first: with 3 unlocked, challenge 4 is Locked, and without a progress
// manager the count is 0. After that the attempts decide. With none, the stored flag separates
// Unlocked from Unlockable; with at least one, no stars means Fail and one or more means Win.
ChallengeState GameChallengeManager::GetChallengeState(int progressLevelNumber, int challengeNumber) const {
    const int unlocked = _progressManager ? _progressManager->GetUnlockedChallengeCount(progressLevelNumber) : 0;
    if (unlocked < challengeNumber) return ChallengeState::Locked;
    // Placed after the lock check, so no record is asked for while a challenge is still locked.
    const ChallengeData& data = PersonalDataManager::Instance().GetPersonalData<ChallengePersonalData>().GetOrCreateData(GetChallengeId(challengeNumber));
    if (data.AttemptCount < 1) return data.IsUnlocked ? ChallengeState::Unlocked : ChallengeState::Unlockable;
    return data.StarCount < 1 ? ChallengeState::Fail : ChallengeState::Win;
}

}  // namespace kinloom
