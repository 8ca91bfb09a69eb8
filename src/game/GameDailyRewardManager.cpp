/*
 * Pairs the claim times and day count kept in _claims with the choice of reward. Initialize loads
 * the claims, and LoadSettings or SetGenerators supplies the tables that the reward getters fall
 * back on. To claim, a caller takes a reward from GetClaimReward and hands that same item to
 * RecordClaimReward, which announces it to listeners.
 */
#include "game/GameDailyRewardManager.h"

#include "engine/Engine.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "foundation/util/DateTimeExtension.h"
#include "game/EconomyDataService.h"
#include "game/GameItemExtension.h"

namespace kinloom {

void GameDailyRewardManager::SetGenerators(CurrencyItemGenerator normal, CurrencyItemGenerator special) {
    _normalCurrencyGenerator = std::move(normal);
    _specialCurrencyGenerator = std::move(special);
}

int32_t GameDailyRewardManager::NowEpoch() {
    return static_cast<int32_t>(DateTimeExtension::ToEpoch(engine::DateTime::Now()));
}

void GameDailyRewardManager::Initialize() { _claims.Load(NowEpoch()); }

bool GameDailyRewardManager::CanClaim() const { return CanClaim(engine::DateTime::Now()); }

bool GameDailyRewardManager::CanClaim(const engine::DateTime& time) const { return _claims.CanClaim(DateTimeExtension::ToEpoch(time)); }

int GameDailyRewardManager::GetCurrentDayIndex() const { return _claims.GetCurrentDayIndex(); }

GameItem GameDailyRewardManager::GetClaimReward(int dayIndex) const {
    return DailyRewardClaims::IsSpecialDay(dayIndex) ? GetSpecialReward() : GetNormalReward();
}

GameItem GameDailyRewardManager::GetNormalReward() const {
    std::vector<SimpleGameItem> items;
    // Without a remote reward each call makes a new draw, so two calls can return different items;
    // keep the first result if it is to be both shown and claimed.
    if (EconomyDataService::GetDailyLoginReward(items)) return GameItemExtension::ToGameItem(items);
    return _normalCurrencyGenerator.GenerateCurrencyItem(engine::Engine::Current().GetRandom());
}

GameItem GameDailyRewardManager::GetSpecialReward() const {
    std::vector<SimpleGameItem> items;
    if (EconomyDataService::GetSpecialDailyReward(items)) return GameItemExtension::ToGameItem(items);
    return _specialCurrencyGenerator.GenerateCurrencyItem(engine::Engine::Current().GetRandom());
}

bool GameDailyRewardManager::RecordClaimReward(int claimDayIndex, const GameItem& reward) {
    // The claim is recorded before listeners run, so they see the new state. claimDayIndex is
    // passed in because the current index may have moved on by then.
    if (!_claims.RecordClaim(NowEpoch())) return false;
    ClaimedCallback.Invoke(claimDayIndex, reward);
    return true;
}

// Raises no callback, unlike RecordClaimReward.
void GameDailyRewardManager::RecordClaimTimestamp() { _claims.RecordClaimTimestamp(NowEpoch()); }

void GameDailyRewardManager::LoadSettings(const engine::Json& settings) {
    const auto& tables = engine::json::GetObject(settings, "dailyReward");
    SetGenerators(CurrencyItemGenerator::FromJson(engine::json::GetObject(tables, "normal")),
                  CurrencyItemGenerator::FromJson(engine::json::GetObject(tables, "special")));
}

}  // namespace kinloom
