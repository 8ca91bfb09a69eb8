/*
 * Works out which town is current by walking the configured list against the saved personal data,
 * and whether a building can be built by joining the wallet's balance with the building's own
 * person checks. The config lookups share the one list from townConfigs(), and its order decides
 * which town comes next. Progress is read from the saved data on each call, so an answer follows
 * the record as it changes.
 */
#include "features/town/TownService.h"

#include <algorithm>

#include "app/CurrencyService.h"
#include "engine/Log.h"
#include "engine/di/LifetimeScope.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownPersonalData.h"
#include "foundation/config/BuiltInConfig.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";
}

// The currency service is optional here; without one, HasHammersFor answers no for every building.
std::unique_ptr<TownService> TownService::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<TownService>(scope.TryResolve<CurrencyService>());
}

const TownConfigs& TownService::townConfigs() {
    return builtin_config::ForRun<TownConfigs>([] { return TownConfigs::Load(TOWN_CONFIG); });
}

bool TownService::IsTownDone(const std::string& townId) {
    const TownData* record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>().GetTownData(townId);
    // A town with no record counts as not done, and so does one complete but unclaimed.
    return record && record->IsComplete && record->IsClaimed;
}

const TownConfig* TownService::GetLatestTownConfig() const {
    // The loop binds by reference because the address of an entry is returned; a copy would
    // dangle. With A claimed and B complete but unclaimed, the result is B, and only claiming B
    // moves it on to C.
    for (const TownConfig& config : townConfigs().Configs)
        if (!IsTownDone(config.Id)) return &config;
    return nullptr;
}

const TownConfig* TownService::GetTownConfig(const std::string& townId) const {
    for (const TownConfig& config : townConfigs().Configs)
        if (config.Id == townId) return &config;
    return nullptr;
}

Town* TownService::FocusTown() const { return focusTown.Get(); }
void TownService::SetFocusTown(Town* town) { focusTown = town; }

int TownService::GetTownCount() const { return static_cast<int>(townConfigs().Configs.size()); }

void TownService::GetAllTowns(std::vector<TownConfig>& list) const {
    const auto& configs = townConfigs().Configs;
    // Appends without clearing: a list that already holds 2 entries ends with 7 when 5 towns are
    // configured.
    list.insert(list.end(), configs.begin(), configs.end());
}

bool TownService::HasHammersFor(const Building& building) const {
    // A balance equal to the cost is enough.
    return currencyService && currencyService->TownCurrency() >= building.BuildCost;
}

bool TownService::IsBuildingBuildable(Building& building, const std::vector<TownPersonData>& persons) const {
    return HasHammersFor(building) && building.IsPersonReqSolvable(persons);
}

bool TownService::IsBuildingReqFulfilled(Building& building) const {
    return HasHammersFor(building) && building.IsPersonReqValid();
}

SimpleGameItem TownService::GetBuildHardCurrencyReward(bool isExclusive) {
    // A premium build with no configured reward also falls through to 0 coins.
    if (isExclusive)
        if (std::optional<SimpleGameItem> reward = EconomyDataService::GetPremiumBuildingReward()) return *reward;
    return SimpleGameItem::Coins(0);
}

SimpleGameItem TownService::GetCompleteHardCurrencyReward(int index) {
    const std::vector<SimpleGameItem> rewards = EconomyDataService::GetTownCompleteRewards();
    // Must precede the clamp, whose upper bound would be -1 for an empty list.
    if (rewards.empty()) {
        engine::Log::Warning(kTag, "No town completion rewards are configured; a finished town pays nothing");
        return SimpleGameItem::Coins(0);
    }
    // With three rewards, index 5 gives the last one and index -1 the first.
    return rewards[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(rewards.size()) - 1))];
}

bool TownService::HasProgress() { return PersonalDataManager::Instance().GetPersonalData<TownPersonalData>().HasProgress(); }

}  // namespace kinloom
