#include "foundation/config/EconomySchema.h"

#include <nlohmann/json.hpp>

namespace kinloom::config {

void CostData::Load(const engine::Json& j) {
    Reader r(j, "CostData", GetId());
    r.Get("Type", Type);
    r.Get("Amount", Amount);
}

void CostDataWithFallback::Load(const engine::Json& j) {
    CostData::Load(j);
    Reader r(j, "CostDataWithFallback", GetId());
    r.Get("Cap", Cap);
    r.Get("FallbackType", FallbackType);
    r.Get("FallbackAmount", FallbackAmount);
}

void SimpleGameItem::Load(const engine::Json& j) {
    Reader r(j, "SimpleGameItem", GetId());
    r.Get("Type", Type);
    r.Get("Count", Count);
    r.Get("Target", Target);
    r.Get("StringTarget", StringTarget);
}

void StringBool::Load(const engine::Json& j) {
    Reader r(j, "StringBool", GetId());
    r.Get("Name", Name);
    r.Get("Value", Value);
}

int RandomRange::Draw(engine::Random& random) const {
    int span = Max - Min;
    if (Multiple > 1) span /= Multiple;
    int k = random.Range(0, span + 1);
    return Min + k * Multiple;
}

void RandomRange::Load(const engine::Json& j) {
    Reader r(j, "RandomRange", GetId());
    r.Get("Min", Min);
    r.Get("Max", Max);
    r.Get("Multiple", Multiple);
}

void RandomCurrencyAmount::Load(const engine::Json& j) {
    Reader r(j, "RandomCurrencyAmount", GetId());
    r.Get("Range", Range);
    r.Get("Type", Type);
}

void WeightedCurrencyReward::Load(const engine::Json& j) {
    Reader r(j, "WeightedCurrencyReward", GetId());
    r.Get("RandomCurrencies", RandomCurrencies);
    r.Get("Weight", Weight);
}

std::vector<std::pair<CurrencyType, int>> RandomCurrencyGenerator::Generate(engine::Random& random) const {
    std::vector<std::pair<CurrencyType, int>> out;
    auto add = [&](const std::vector<std::shared_ptr<RandomCurrencyAmount>>& amounts) {
        for (const auto& a : amounts) {
            if (!a) continue;
            auto range = a->Range.Get();
            out.emplace_back(a->Type, range ? range->Draw(random) : 0);
        }
    };
    add(FixedRewards.Get());
    auto sets = AdditionalRandomRewards.Get();
    std::erase(sets, nullptr);
    if (sets.size() == 1) {
        add(sets[0]->RandomCurrencies.Get());
    } else if (!sets.empty()) {
        float total = 0;
        for (const auto& s : sets) total += std::max(0.0f, s->Weight);
        float roll = random.Range(0.0f, total);
        for (const auto& s : sets) {
            roll -= std::max(0.0f, s->Weight);
            if (roll <= 0 || &s == &sets.back()) {
                add(s->RandomCurrencies.Get());
                break;
            }
        }
    }
    return out;
}

void RandomCurrencyGenerator::Load(const engine::Json& j) {
    Reader r(j, "RandomCurrencyGenerator", GetId());
    r.Get("FixedRewards", FixedRewards);
    r.Get("AdditionalRandomRewards", AdditionalRandomRewards);
}

void MilestoneReward::Load(const engine::Json& j) {
    Reader r(j, "MilestoneReward", GetId());
    r.Get("Generator", Generator);
    r.Get("Milestone", Milestone);
}

void RewardMilestone::Load(const engine::Json& j) {
    Reader r(j, "RewardMilestone", GetId());
    r.Get("Rewards", Rewards);
    r.Get("Milestone", Milestone);
}

void LevelRewardOverride::Load(const engine::Json& j) {
    Reader r(j, "LevelRewardOverride", GetId());
    r.Get("Rewards", Rewards);
    r.Get("Level", Level);
    r.Get("SpecialReward", SpecialReward);
}

void TownPersonCostOverride::Load(const engine::Json& j) {
    Reader r(j, "TownPersonCostOverride", GetId());
    r.Get("Costs", Costs);
    r.Get("TownId", TownId);
}

void SkinConfigData::Load(const engine::Json& j) {
    Reader r(j, "SkinConfigData", GetId());
    r.Get("Cost", Cost);
    r.Get("SkinId", SkinId);
}

void SkinConfig::Load(const engine::Json& j) {
    Reader r(j, "SkinConfig", GetId());
    r.Get("Skins", Skins);
    r.Get("Name", Name);
}

bool General::IsBannerShownIn(const std::string& placement) const {
    if (placement.empty()) return true;
    for (const auto& p : BannerAdPlacements.Get())
        if (p && p->Name == placement) return p->Value;
    return true;
}

void General::Load(const engine::Json& j) {
    Reader r(j, "General", GetId());
    r.Get("StartCurrencies", StartCurrencies);
    r.Get("SpecialDailyLoginReward", SpecialDailyLoginReward);
    r.Get("SkinConfig", SkinConfig);
    r.Get("RaceCost", RaceCost);
    r.Get("DailyLoginReward", DailyLoginReward);
    r.Get("StoryReward", StoryReward);
    r.Get("GraphStoryReward", GraphStoryReward);
    r.Get("BannerAdPlacements", BannerAdPlacements);
    r.Get("DailyChallangeMilestones", DailyChallangeMilestones);
    r.Get("LevelRewardOverrides", LevelRewardOverrides);
    r.Get("RaceRewards", RaceRewards);
    r.Get("HardLevelCoinReward", HardLevelCoinReward);
    r.Get("NewEconomySegment", NewEconomySegment);
    r.Get("CanDoubleDailyRewards", CanDoubleDailyRewards);
    r.Get("InterstitialStartHours", InterstitialStartHours);
    r.Get("RVGateCalendarAfterPlay", RVGateCalendarAfterPlay);
    r.Get("DailyChallengeCoinReward", DailyChallengeCoinReward);
    r.Get("StoryCoinCost", StoryCoinCost);
    r.Get("LevelHammerRewards", LevelHammerRewards);
    r.Get("StarReward", StarReward);
    r.Get("GraphStoryCoinCost", GraphStoryCoinCost);
    r.Get("StoryCanDoubleRewards", StoryCanDoubleRewards);
    r.Get("DailyChallengeCanDoubleRewards", DailyChallengeCanDoubleRewards);
    r.Get("StaticLevelCoinReward", StaticLevelCoinReward);
    r.Get("LevelCanDoubleCoins", LevelCanDoubleCoins);
    r.Get("IntCDDefaultsOnly", IntCDDefaultsOnly);
}

void Town::Load(const engine::Json& j) {
    Reader r(j, "Town", GetId());
    r.Get("SpecialPersonCost", SpecialPersonCost);
    r.Get("PersonReshuffleCost", PersonReshuffleCost);
    r.Get("PremiumBuildingReward", PremiumBuildingReward);
    r.Get("TownPersonCostOverrides", TownPersonCostOverrides);
    r.Get("TownCompleteRewards", TownCompleteRewards);
    r.Get("PremiumBuildingCost", PremiumBuildingCost);
    r.Get("SpecialPersonCount", SpecialPersonCount);
}

void BoosterSettings::Load(const engine::Json& j) {
    Reader r(j, "BoosterSettings", GetId());
    r.Get("Amount", Amount);
    r.Get("Cost", Cost);
    r.Get("RVCap", RVCap);
}

void Booster::Load(const engine::Json& j) {
    Reader r(j, "Booster", GetId());
    r.Get("FreezeSettings", FreezeSettings);
    r.Get("EraserSettings", EraserSettings);
    r.Get("HintSettings", HintSettings);
}

void QuickBreakConfig::Load(const engine::Json& j) {
    Reader r(j, "QuickBreakConfig", GetId());
    r.Get("IdleInLevel", IdleInLevel);
    r.Get("PeoplePlaced", PeoplePlaced);
    r.Get("CoinReward", CoinReward);
    r.Get("UnlockLevel", UnlockLevel);
    r.Get("MaxShow", MaxShow);
    r.Get("ShowTime", ShowTime);
    r.Get("IdleTime", IdleTime);
}

void TimeGenConfig::Load(const engine::Json& j) {
    Reader r(j, "TimeGenConfig", GetId());
    r.Get("ReviveSeconds", ReviveSeconds);
    r.Get("WrongMoveSeconds", WrongMoveSeconds);
    r.Get("TimeGenerationJson", TimeGenerationJson);
    r.Get("StartCountImmediately", StartCountImmediately);
}

void ExperimentConfigs::Load(const engine::Json& j) {
    Reader r(j, "ExperimentConfigs", GetId());
    r.Get("QuickBreakSettings", QuickBreakSettings);
    r.Get("TimeGenerationConfig", TimeGenerationConfig);
    r.Get("EnergyIsActive", EnergyIsActive);
    r.Get("RedesignGroup", RedesignGroup);
    r.Get("DailyChallengeHasLevelIntAd", DailyChallengeHasLevelIntAd);
    r.Get("IntWaterfallEnabled", IntWaterfallEnabled);
    r.Get("InterstitialCooldown", InterstitialCooldown);
    r.Get("InterstitialUnlockLevel", InterstitialUnlockLevel);
    r.Get("CNYEventFlag", CNYEventFlag);
    r.Get("MABEnabled", MABEnabled);
    r.Get("CPMCoef", CPMCoef);
    r.Get("AppResumeMinPause", AppResumeMinPause);
    r.Get("ProgressionType", ProgressionType);
    r.Get("CPMFloorTimeout", CPMFloorTimeout);
    r.Get("PowerUpStoryEnabled", PowerUpStoryEnabled);
    r.Get("NoAdsExperiment", NoAdsExperiment);
    r.Get("BoosterCoinOnly", BoosterCoinOnly);
    r.Get("ReviveLifeAddition", ReviveLifeAddition);
}

void ReviveConfig::Load(const engine::Json& j) {
    Reader r(j, "ReviveConfig", GetId());
    r.Get("CheckCanAfford", CheckCanAfford);
    r.Get("ReviveSettings", ReviveSettings);
    r.Get("Cap", Cap);
    r.Get("AdTimeout", AdTimeout);
    r.Get("CoinCost", CoinCost);
}

void DynamicLevel::Load(const engine::Json& j) {
    Reader r(j, "DynamicLevel", GetId());
    r.Get("NewFamilyConnectionAsParentChance", NewFamilyConnectionAsParentChance);
    r.Get("SublevelCount", SublevelCount);
    r.Get("MinChildrenCountInFamily", MinChildrenCountInFamily);
    r.Get("MaxChildrenCountInFamily", MaxChildrenCountInFamily);
    r.Get("MinFamilyCountPerSublevel", MinFamilyCountPerSublevel);
    r.Get("MaxFamilyCountPerSublevel", MaxFamilyCountPerSublevel);
    r.Get("SameSexMarriageChance", SameSexMarriageChance);
    r.Get("ChanceOfSingleParent", ChanceOfSingleParent);
    r.Get("LinkingFamilyConnectionAsParentChance", LinkingFamilyConnectionAsParentChance);
}

void Levels::Load(const engine::Json& j) {
    Reader r(j, "Levels", GetId());
    r.Get("DynamicLevel", DynamicLevel);
    r.Get("LevelType", LevelType);
    r.Get("LevelNumber", LevelNumber);
    r.Get("LevelDuration", LevelDuration);
    r.Get("JsonData", JsonData);
}

void GenerativeLevel::Load(const engine::Json& j) {
    Reader r(j, "GenerativeLevel", GetId());
    r.Get("LevelList", LevelList);
}

void LocalizationEntry::Load(const engine::Json& j) {
    Reader r(j, "LocalizationEntry", GetId());
    r.Get("ID", ID);
    r.Get("Localization", Localization);
}

void LocalizationMap::Load(const engine::Json& j) {
    Reader r(j, "LocalizationMap", GetId());
    r.Get("Map", Map);
}

}  // namespace kinloom::config
