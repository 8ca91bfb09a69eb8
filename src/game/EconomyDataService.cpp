/*
 * Answers the game's questions about prices, rewards and switches by reading configuration records
 * on demand. Most methods pass a small lambda to FromGeneral or FromTown, which run it only when
 * their record exists and otherwise give an empty value; the booster getters go through Booster
 * instead. Shared conversions from configuration references to items, costs and drawn rewards sit
 * in the helpers of the unnamed namespace. Methods that fill an output argument report success in
 * their result, and apart from the two login draws they reset that argument first.
 */
#include "game/EconomyDataService.h"

#include <algorithm>

#include "app/LiveOpsModelExtensions.h"
#include "app/RuntimeData.h"
#include "engine/Log.h"
#include "foundation/config/DataEditor.h"

namespace kinloom {

namespace {

using Economy = DataEditor::Economy;

// The return type is whatever the lambda returns, so the empty braces mean 0 for an int, false for
// a bool, and no content for an optional or a vector. A lambda that mixes return types has to
// spell its own out.
template <class Read>
auto FromGeneral(Read read) -> decltype(read(*Economy::General)) {
    if (auto general = Economy::General) return read(*general);
    return {};
}

// Same contract as FromGeneral for the Town record, so a missing Town leaves the General getters
// working.
template <class Read>
auto FromTown(Read read) -> decltype(read(*Economy::Town)) {
    if (auto town = Economy::Town) return read(*town);
    return {};
}

// The raw pointer is null when the reference resolves to nothing, and LiveOpsSimpleItem then
// decides the result. The pointer returned by Get lives until the end of the statement, which
// covers the call.
std::optional<SimpleGameItem> Convert(const config::ModelRef<config::SimpleGameItem>& ref) {
    return SimpleGameItem::LiveOpsSimpleItem(ref.Get().get());
}

std::optional<CostItem> Convert(const config::ModelRef<config::CostData>& ref) {
    if (auto cost = ref.Get()) return CostItem(*cost);
    return std::nullopt;
}

// Adds to the buffer without clearing it, so a second successful call leaves both batches in it;
// both early returns happen before the buffer is touched.
bool DrawInto(const config::ModelRef<config::RandomCurrencyGenerator>& ref, std::vector<SimpleGameItem>& buffer) {
    auto generator = ref.Get();
    if (!generator) return false;
    auto items = LiveOpsModelExtensions::GenerateCurrencyItems(*generator, -1);
    if (items.empty()) return false;
    buffer.insert(buffer.end(), items.begin(), items.end());
    return true;
}

// The member pointer selects which settings reference to resolve, so the three getters share one
// null check. The result is null without a Booster record, and callers have to test it.
EconomyDataService::BoosterSettingsPtr Booster(config::ModelRef<config::BoosterSettings> config::Booster::*which) {
    if (auto booster = Economy::Booster) return ((*booster).*which).Get();
    return nullptr;
}

}  // namespace

std::vector<SimpleGameItem> EconomyDataService::GetStartCurrency() {
    return FromGeneral([](const config::General& g) { return SimpleGameItem::LiveOpsSimpleItemList(g.StartCurrencies.Get()); });
}

// A result of 0 can mean a configured 0 or no General record; callers cannot tell the two apart.
// The same goes for the other number getters.
int EconomyDataService::GetLevelCoinReward() {
    return FromGeneral([](const config::General& g) { return g.StaticLevelCoinReward; });
}

int EconomyDataService::GetHardLevelCoinReward() {
    return FromGeneral([](const config::General& g) { return g.HardLevelCoinReward; });
}

int EconomyDataService::GetDailyChallengeCoinReward() {
    return FromGeneral([](const config::General& g) { return g.DailyChallengeCoinReward; });
}

int EconomyDataService::GetStarReward() {
    return FromGeneral([](const config::General& g) { return g.StarReward; });
}

int EconomyDataService::GetStoryCost() {
    return FromGeneral([](const config::General& g) { return g.StoryCoinCost; });
}

int EconomyDataService::GetStoryGraphCost() {
    return FromGeneral([](const config::General& g) { return g.GraphStoryCoinCost; });
}

std::optional<SimpleGameItem> EconomyDataService::GetStoryReward() {
    return FromGeneral([](const config::General& g) { return Convert(g.StoryReward); });
}

std::optional<SimpleGameItem> EconomyDataService::GetGraphStoryReward() {
    return FromGeneral([](const config::General& g) { return Convert(g.GraphStoryReward); });
}

// The lambda may hold the buffer by reference because FromGeneral runs it before returning.
bool EconomyDataService::GetDailyLoginReward(std::vector<SimpleGameItem>& buffer) {
    return FromGeneral([&](const config::General& g) { return DrawInto(g.DailyLoginReward, buffer); });
}

bool EconomyDataService::GetSpecialDailyReward(std::vector<SimpleGameItem>& buffer) {
    return FromGeneral([&](const config::General& g) { return DrawInto(g.SpecialDailyLoginReward, buffer); });
}

bool EconomyDataService::CanDoubleLevelCoins() {
    return FromGeneral([](const config::General& g) { return g.LevelCanDoubleCoins; });
}

bool EconomyDataService::CanDoubleDailyLoginRewards() {
    return FromGeneral([](const config::General& g) { return g.CanDoubleDailyRewards; });
}

bool EconomyDataService::CanDoubleStoryRewards() {
    return FromGeneral([](const config::General& g) { return g.StoryCanDoubleRewards; });
}

bool EconomyDataService::CanDoubleDailyChallengeRewards() {
    return FromGeneral([](const config::General& g) { return g.DailyChallengeCanDoubleRewards; });
}

// Outputs are reset first, so values from an earlier call do not survive a false result. True only
// says that an entry matched; its reward list may still be empty.
bool EconomyDataService::TryGetLevelOverrideRewards(int levelNumber, std::optional<std::vector<SimpleGameItem>>& rewards, bool& isSpecial) {
    rewards.reset();
    isSpecial = false;
    return FromGeneral([&](const config::General& g) {
        for (const auto& entry : g.LevelRewardOverrides.Get()) {
            if (!entry || entry->Level != levelNumber) continue;
            rewards = SimpleGameItem::LiveOpsSimpleItemList(entry->Rewards.Get());
            isSpecial = entry->SpecialReward;
            return true;
        }
        return false;
    });
}

// Milestones are used in stored order without sorting, so they have to be ascending for the ranges
// to make sense.
bool EconomyDataService::TryGetDailyChallengeMilestones(std::vector<DailyChallengeMilestoneOverride>& list) {
    list.clear();
    return FromGeneral([&](const config::General& g) {
        auto milestones = g.DailyChallangeMilestones.Get();
        if (milestones.empty()) return false;
        int previous = 0;
        for (const auto& entry : milestones) {
            // An id that names nothing still closes a range, so the others keep their bounds.
            int milestone = entry ? entry->Milestone : previous;
            // With milestones 3, an unresolved id and 27 the ranges are 1-3, 4-3 (empty, null
            // generator) and 4-27.
            list.push_back({previous + 1, milestone, entry ? entry->Generator.Get() : nullptr});
            previous = milestone;
        }
        return true;
    });
}

bool EconomyDataService::TryGetSkinCost(const std::string& skinId, std::optional<CostItem>& cost) {
    cost.reset();
    return FromGeneral([&](const config::General& g) {
        auto skins = g.SkinConfig.Get();
        if (!skins) return false;
        for (const auto& entry : skins->Skins.Get()) {
            if (!entry || entry->SkinId != skinId) continue;
            cost = Convert(entry->Cost);
            return cost.has_value();
        }
        return false;
    });
}

std::optional<CostItem> EconomyDataService::GetRaceCost() {
    return FromGeneral([](const config::General& g) { return Convert(g.RaceCost); });
}

// Bypasses FromGeneral because its fallback would be false; without a General record the banner is
// allowed.
bool EconomyDataService::IsBannerAdPlacement(const std::string& placement) {
    if (auto general = Economy::General) return general->IsBannerShownIn(placement);
    return true;
}

bool EconomyDataService::IsIntCDDefaultsOnly() {
    return FromGeneral([](const config::General& g) { return g.IntCDDefaultsOnly; });
}

int EconomyDataService::GetInterstitialStartHours() {
    return FromGeneral([](const config::General& g) { return g.InterstitialStartHours; });
}

std::optional<SimpleGameItem> EconomyDataService::GetPremiumBuildingReward() {
    return FromTown([](const config::Town& t) { return Convert(t.PremiumBuildingReward); });
}

std::vector<SimpleGameItem> EconomyDataService::GetTownCompleteRewards() {
    return FromTown([](const config::Town& t) { return SimpleGameItem::LiveOpsSimpleItemList(t.TownCompleteRewards.Get()); });
}

std::optional<CostItem> EconomyDataService::GetPremiumBuildingCost() {
    return FromTown([](const config::Town& t) -> std::optional<CostItem> {
        auto cost = t.PremiumBuildingCost.Get();
        if (!cost) return std::nullopt;
        // Plain cost data yields null here and keeps its normal price.
        auto fallback = std::dynamic_pointer_cast<config::CostDataWithFallback>(cost);
        // With a cap of 2 the normal price holds for 0 or 1 buildings bought and the fallback from
        // 2 on. A cap of 0 or a fallback currency of None switches the fallback off.
        if (fallback && fallback->Cap > 0 && fallback->FallbackType != config::CurrencyType::None &&
            RuntimeData::SessionBuildingsBought() >= fallback->Cap)
            return CostItem(fallback->FallbackType, fallback->FallbackAmount);
        return CostItem(*cost);
    });
}

bool EconomyDataService::TryGetPersonCost(int townId, int personIndex, std::optional<CostItem>& cost) {
    cost.reset();
    return FromTown([&](const config::Town& t) {
        for (const auto& entry : t.TownPersonCostOverrides.Get()) {
            if (!entry || entry->TownId != townId) continue;
            auto costs = entry->Costs.Get();
            // The first entry for the town decides: an index outside its prices gives false, and
            // later entries for the same town are not tried.
            if (personIndex < 0 || personIndex >= static_cast<int>(costs.size()) || !costs[personIndex]) return false;
            cost = CostItem(*costs[personIndex]);
            return true;
        }
        return false;
    });
}

std::optional<CostItem> EconomyDataService::GetClampedPersonCost(int townNumber, int personIndex) {
    return FromTown([&](const config::Town& t) -> std::optional<CostItem> {
        for (const auto& entry : t.TownPersonCostOverrides.Get()) {
            if (!entry || entry->TownId != townNumber) continue;
            auto costs = entry->Costs.Get();
            // An override without prices is no override.
            if (costs.empty()) continue;
            // The empty check above must come first: last would be -1, and clamp requires its
            // lower bound not to exceed the upper. With three prices, index 5 reads the third and
            // -1 the first.
            const int last = static_cast<int>(costs.size()) - 1;
            const auto& cost = costs[static_cast<size_t>(std::clamp(personIndex, 0, last))];
            // An unresolved price at the chosen index gives no result; neighbours are not tried.
            return cost ? std::optional<CostItem>(CostItem(*cost)) : std::nullopt;
        }
        return std::nullopt;
    });
}

int EconomyDataService::GetSpecialPersonCount() {
    return FromTown([](const config::Town& t) { return t.SpecialPersonCount; });
}

// Returns the whole cost, not just its type.
std::optional<CostItem> EconomyDataService::GetSpecialPersonCostType() {
    return FromTown([](const config::Town& t) { return Convert(t.SpecialPersonCost); });
}

std::optional<CostItem> EconomyDataService::GetShuffleCost() {
    return FromTown([](const config::Town& t) { return Convert(t.PersonReshuffleCost); });
}

EconomyDataService::BoosterSettingsPtr EconomyDataService::GetHintSettings() { return Booster(&config::Booster::HintSettings); }

EconomyDataService::BoosterSettingsPtr EconomyDataService::GetEraserSettings() { return Booster(&config::Booster::EraserSettings); }

EconomyDataService::BoosterSettingsPtr EconomyDataService::GetFreezeSettings() { return Booster(&config::Booster::FreezeSettings); }

EconomyDataService::BoosterSettingsPtr EconomyDataService::GetBoosterSettings(PowerupType type) {
    switch (type) {
        case PowerupType::Solve: return GetHintSettings();
        case PowerupType::Eraser: return GetEraserSettings();
        case PowerupType::Freeze: return GetFreezeSettings();
        default: break;
    }
    engine::Log::Error("Economy", "PowerupType not definer " + ToString(type));
    return GetHintSettings();
}

EconomyDataService::BoosterSettingsPtr EconomyDataService::GetBoosterSettings(GameItemType type) {
    switch (type) {
        case GameItemType::Hint: return GetHintSettings();
        case GameItemType::Eraser: return GetEraserSettings();
        case GameItemType::Freeze: return GetFreezeSettings();
        default: break;
    }
    engine::Log::Error("Economy", "GameItemType not definer " + ToString(type));
    return GetHintSettings();
}

// Free and Coins give the same result, so a caller has to look at the cost type itself to
// recognise a free item. The final return covers values outside the enumeration.
PaymentType EconomyDataService::ToPaymentType(config::CostType type) {
    switch (type) {
        case config::CostType::Ads: return PaymentType::Ads;
        case config::CostType::Hammers: return PaymentType::TownCurrency;
        case config::CostType::Coins:
        case config::CostType::Free: return PaymentType::HardCurrency;
    }
    return PaymentType::HardCurrency;
}

}  // namespace kinloom
