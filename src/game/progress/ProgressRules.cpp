/*
 * Holds the main-level rules as functions without state of their own; preferences are read here
 * but never written. Numbers from the preferences or the cloud section pass through
 * ValidLevelNumber on their way in. The schedule functions share one start and interval
 * convention, and LevelRewards combines the economy service's amounts with the caller's hammer
 * list.
 */
#include "game/progress/ProgressRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "game/EconomyDataService.h"

namespace kinloom::ProgressRules {

namespace {
// The level keys of earlier versions of the game, read once at a first start and never written.
constexpr const char* kLegacyLevelKeys[] = {"PrefKey_LevelEasy"};
}  // namespace

std::optional<int> FirstStartLevelNumber() {
    auto& prefs = engine::Prefs::Current();
    if (prefs.HasKey(kPrefKeyLevelLinear)) return std::nullopt;
    // The sum is kept in 64 bits so that large stored values cannot overflow before the clamp.
    // With no earlier keys it is 0, which the clamp raises to 1.
    int64_t sum = 0;
    for (const char* key : kLegacyLevelKeys) sum += prefs.GetInt(key, 0);
    return static_cast<int>(std::clamp<int64_t>(sum, 1, INT32_MAX));
}

int ValidLevelNumber(int value, std::string_view source) {
    if (value >= 1) return value;
    engine::Log::Warning(engine::Format("[Progress] The {0} level number {1} is below 1; level 1 is used", std::string(source), value));
    return 1;
}

int StoredLevelNumber(int fallback) {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(kPrefKeyLevelLinear)) return fallback;
    return ValidLevelNumber(prefs.GetInt(kPrefKeyLevelLinear, fallback), "stored");
}

engine::Json CloudSaveData(int levelNumber) {
    engine::Json j = engine::Json::object();
    j[kPrefKeyLevelLinear] = levelNumber;
    return j;
}

std::optional<int> CloudLevelNumber(const engine::Json& data) {
    if (!engine::json::Has(data, kPrefKeyLevelLinear)) return std::nullopt;
    auto value = engine::json::TryInt(data[kPrefKeyLevelLinear]);
    if (!value) {
        engine::Log::Warning("[Progress] The cloud level number is not a number; kept");
        return std::nullopt;
    }
    return ValidLevelNumber(*value, "cloud");
}

bool IsOnSchedule(int n, int start, int interval) {
    // Start 7 with interval 5 matches levels 7, 12 and 17. The interval is tested before the
    // remainder, so a zero interval never divides.
    return start >= 1 && interval >= 1 && n >= start && (n - start) % interval == 0;
}

int UnlockedCount(int n, int start, int interval) {
    if (start < 1 || interval < 1 || start >= n) return 0;
    // Level n itself does not count yet. With start 7 and interval 5, level 7 gives 0, level 8
    // gives 0 / 5 + 1 = 1, level 12 still gives 1 and level 13 gives 2.
    return (n - start - 1) / interval + 1;
}

// Here k counts from 1: with start 7 and interval 5, k = 3 gives 7 + 5 * 2 = 17, and a k of 0 or
// less gives the start.
int UnlockLevelNumber(int k, int start, int interval) { return start + interval * std::max(0, k - 1); }

int LevelHammers(int n, const std::vector<int>& hammerRewards) {
    if (hammerRewards.empty()) return 0;
    return hammerRewards[std::clamp(n, 1, static_cast<int>(hammerRewards.size())) - 1];
}

std::vector<SimpleGameItem> LevelRewards(int n, const std::function<bool()>& isHard, const std::vector<int>& hammerRewards,
                                         bool& isSpecial,
                                         const std::function<void(std::vector<SimpleGameItem>&, bool&)>& withoutCoins) {
    isSpecial = false;
    std::optional<std::vector<SimpleGameItem>> override;
    bool overrideSpecial = false;
    // An override returns at once, so isHard and withoutCoins are not called and no hammers are
    // added. An override without a list pays nothing.
    if (EconomyDataService::TryGetLevelOverrideRewards(n, override, overrideSpecial)) {
        isSpecial = overrideSpecial;
        return override.value_or(std::vector<SimpleGameItem>{});
    }
    std::vector<SimpleGameItem> rewards;
    int coins = isHard && isHard() ? EconomyDataService::GetHardLevelCoinReward() : EconomyDataService::GetLevelCoinReward();
    if (coins > 0)
        rewards.push_back(SimpleGameItem::Coins(coins));
    else if (withoutCoins)
        withoutCoins(rewards, isSpecial);
    // Added even when the amount is 0, so the list from this path is never empty.
    rewards.push_back(SimpleGameItem::Hammers(LevelHammers(n, hammerRewards)));
    return rewards;
}

}  // namespace kinloom::ProgressRules
