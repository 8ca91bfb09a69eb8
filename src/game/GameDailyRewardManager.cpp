#include "game/GameDailyRewardManager.h"

#include "engine/Engine.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/Prefs.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/EconomyDataService.h"
#include "game/GameItemExtension.h"

namespace kinloom {

namespace {
engine::Prefs& Prefs() { return engine::Prefs::Current(); }
}  // namespace

void GameDailyRewardManager::SetGenerators(CurrencyItemGenerator normal, CurrencyItemGenerator special) {
    _normalCurrencyGenerator = std::move(normal);
    _specialCurrencyGenerator = std::move(special);
}

int32_t GameDailyRewardManager::NowEpoch() {
    return static_cast<int32_t>(DateTimeExtension::ToEpoch(engine::DateTime::Now()));
}

void GameDailyRewardManager::Initialize() {
    if (Prefs().HasKey(_prefKeyLastClaimTimestamp)) {
        _lastClaimTimestamp = Prefs().GetInt(_prefKeyLastClaimTimestamp);
    } else {
        // As if claimed so long ago that the first reward comes _firstTimeHourClaim hours from now.
        _lastClaimTimestamp = NowEpoch() + (_firstTimeHourClaim * 3600 - _claimInterval);
        Prefs().SetInt(_prefKeyLastClaimTimestamp, _lastClaimTimestamp);
        Prefs().Save();
    }
    _claimCount = Prefs().GetInt(_prefKeyClaimCount, 0);
}

bool GameDailyRewardManager::CanClaim() const { return CanClaim(engine::DateTime::Now()); }

bool GameDailyRewardManager::CanClaim(const engine::DateTime& time) const {
    return DateTimeExtension::ToEpoch(time) - _lastClaimTimestamp >= _claimInterval;
}

int GameDailyRewardManager::GetCurrentDayIndex() const { return ((_claimCount % kDays) + kDays) % kDays; }

GameItem GameDailyRewardManager::GetClaimReward(int dayIndex) const {
    return dayIndex == kDays - 1 ? GetSpecialReward() : GetNormalReward();
}

GameItem GameDailyRewardManager::GetNormalReward() const {
    std::vector<SimpleGameItem> items;
    if (EconomyDataService::GetDailyLoginReward(items)) return GameItemExtension::ToGameItem(items);
    return _normalCurrencyGenerator.GenerateCurrencyItem(engine::Engine::Current().GetRandom());
}

GameItem GameDailyRewardManager::GetSpecialReward() const {
    std::vector<SimpleGameItem> items;
    if (EconomyDataService::GetSpecialDailyReward(items)) return GameItemExtension::ToGameItem(items);
    return _specialCurrencyGenerator.GenerateCurrencyItem(engine::Engine::Current().GetRandom());
}

void GameDailyRewardManager::RecordClaimReward(int claimDayIndex, const GameItem& reward) {
    int32_t now = NowEpoch();
    _claimCount += 1;
    _lastClaimTimestamp = now;
    Prefs().SetInt(_prefKeyClaimCount, _claimCount);
    Prefs().SetInt(_prefKeyLastClaimTimestamp, _lastClaimTimestamp);
    Prefs().Save();
    ClaimedCallback.Invoke(claimDayIndex, reward);
}

void GameDailyRewardManager::RecordClaimTimestamp() {
    _lastClaimTimestamp = NowEpoch();
    Prefs().SetInt(_prefKeyLastClaimTimestamp, _lastClaimTimestamp);
    Prefs().Save();
}


void GameDailyRewardManager::LoadSettings(const engine::Json& settings) {
    const auto& tables = engine::json::GetObject(settings, "dailyReward");
    SetGenerators(CurrencyItemGenerator::FromJson(engine::json::GetObject(tables, "normal")),
                  CurrencyItemGenerator::FromJson(engine::json::GetObject(tables, "special")));
}

}  // namespace kinloom
