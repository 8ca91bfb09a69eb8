/*
 * Overlays the town settings on built-in defaults and answers what building or finishing a town
 * pays. A key that is absent leaves the present value, so LoadSettings can be given a partial
 * object.
 */
#include "features/town/GameTownManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "features/town/TownService.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";
}

void GameTownManager::LoadSettings(const engine::Json& settings) {
    _completeCountReq = engine::json::GetInt(settings, "completeCountReq", _completeCountReq);
    _buildDefaultHardCurrencyReward = engine::json::GetInt(settings, "buildDefaultHardCurrencyReward", _buildDefaultHardCurrencyReward);
    // A list in the settings replaces the held one instead of adding to it.
    if (engine::json::Has(settings, "townCompleteHardCurrencyRewards")) {
        _townCompleteHardCurrencyRewards.clear();
        for (const engine::Json& coins : engine::json::GetArray(settings, "townCompleteHardCurrencyRewards")) {
            // A dropped entry moves the later ones up a town: 10, null, 30 becomes 10, 30, and
            // index 1 pays 30.
            if (std::optional<int> value = engine::json::TryInt(coins))
                _townCompleteHardCurrencyRewards.push_back(*value);
            else
                engine::Log::Warning(kTag, "A town completion reward that is no number is left out");
        }
    }
}

SimpleGameItem GameTownManager::GetBuildHardCurrencyReward(bool isExclusive) const {
    if (isExclusive)
        if (std::optional<SimpleGameItem> reward = EconomyDataService::GetPremiumBuildingReward()) return *reward;
    return SimpleGameItem::Coins(_buildDefaultHardCurrencyReward);
}

int GameTownManager::GetCompleteHardCurrencyReward(int index) const {
    // Checked before clamping: with no entries the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (_townCompleteHardCurrencyRewards.empty()) {
        engine::Log::Warning(kTag, "The town completion coin list is empty; a finished town pays nothing");
        return 0;
    }
    const int last = static_cast<int>(_townCompleteHardCurrencyRewards.size()) - 1;
    // With three entries, index 5 pays the last and -1 the first.
    return _townCompleteHardCurrencyRewards[static_cast<size_t>(std::clamp(index, 0, last))];
}

bool GameTownManager::HasProgress() { return TownService::HasProgress(); }

}  // namespace kinloom
