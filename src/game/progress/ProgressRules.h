#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

// The main-level rules both generations keep alike, so that progress carries over when the remote flag
// switches generations: the first-start migration, the cloud section, the offer schedules and what a level pays.
namespace ProgressRules {

inline constexpr const char* kPrefKeyLevelLinear = "PrefKey_LevelLinear";
inline constexpr const char* kCloudSaveKey = "cloud_progress";

// The level number of a first start (no "PrefKey_LevelLinear" yet): the sum of the earlier versions' keys, at
// least 1. Nothing when the level number is already stored.
std::optional<int> FirstStartLevelNumber();
// A level number below 1 has no record, so every launch would fail: raised to 1, with a log naming `source`.
int ValidLevelNumber(int value, std::string_view source);
// The stored level number, made valid; `fallback` when there is none.
int StoredLevelNumber(int fallback);

engine::Json CloudSaveData(int levelNumber);
// The level number a cloud section restores: nothing when the section lacks the key or its value is not a
// whole number (logged); a valid one otherwise.
std::optional<int> CloudLevelNumber(const engine::Json& cloudSaveData);

// A level is on a schedule from `start` on, every `interval` levels; a start or interval below 1 is no schedule.
bool IsOnSchedule(int levelNumber, int start, int interval);
// Challenge levels unlocked once `levelNumber` is reached.
int UnlockedCount(int levelNumber, int start, int interval);
// The level number at which challenge level `k` unlocks.
int UnlockLevelNumber(int k, int start, int interval);

// The hammers of level n: the n-th entry, 1-based, clamped to the list; 0 for an empty list.
int LevelHammers(int levelNumber, const std::vector<int>& hammerRewards);
// What winning main level n pays: a remote override as it stands; else the level's coins (the hard-level
// amount when `isHard()` says so) when above 0, or what `withoutCoins` adds instead, then always its hammers.
std::vector<SimpleGameItem> LevelRewards(int levelNumber, const std::function<bool()>& isHard,
                                         const std::vector<int>& hammerRewards, bool& isSpecial,
                                         const std::function<void(std::vector<SimpleGameItem>&, bool&)>& withoutCoins = {});

}  // namespace ProgressRules

}  // namespace kinloom
