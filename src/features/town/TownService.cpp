#include "features/town/TownService.h"

#include "app/CurrencyService.h"
#include "engine/di/LifetimeScope.h"
#include "features/town/Town.h"
#include "foundation/config/BuiltInConfig.h"

namespace kinloom {

TownService::TownService(CurrencyService* currencyService, TownRecordLookup townRecord)
    : currencyService(currencyService), townRecord(std::move(townRecord)) {}

std::unique_ptr<TownService> TownService::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<TownService>(scope.TryResolve<CurrencyService>());
}

const TownConfigs& TownService::townConfigs() {
    return builtin_config::ForRun<TownConfigs>([] { return TownConfigs::Load(TOWN_CONFIG); });
}

const TownConfig* TownService::GetLatestTownConfig() const {
    for (const TownConfig& config : townConfigs().Configs) {
        std::optional<TownProgress> record = townRecord ? townRecord(config.Id) : std::nullopt;
        if (!record || !record->IsComplete || !record->IsClaimed) return &config;
    }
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
    list.insert(list.end(), configs.begin(), configs.end());
}

}  // namespace kinloom
