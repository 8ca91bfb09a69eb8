/*
 * Declares data models whose Fields method passes each member with its key to a visitor, so one
 * list serves whatever walks the members. Models point to one another through ModelRef and
 * ModelRefs, and a reference can yield null, which the code here tests before use. The path of a
 * random reward starts at a RandomCurrencyGenerator, goes through its fixed amounts and one
 * WeightedCurrencyReward, and ends in RandomRange::Draw. A new member needs both its declaration
 * and an entry in Fields, or visitors will not see it.
 */
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "foundation/config/ModelReference.h"

// The configuration's models of the economy, experiment switches, level records and skin prices.
namespace kinloom::config {

using sdk::liveops::BaseModel;
using sdk::liveops::LocalizedString;

enum class CostType { Ads = 0, Coins = 1, Hammers = 2, Free = 3 };
// None is the zero value and the starting Type of items and amounts, so a model whose Type was not
// set names no currency. The written-out numbers stay fixed if entries are reordered.
enum class CurrencyType { None = 0, Coin = 1, Hammer = 2, Hint = 3, Eraser = 4, Freeze = 5, Skin = 6, Event = 7 };
enum class ReviveSettings { AdsOnly = 0, ReviveAdLevelCap = 1, ReviveAdSessionCap = 2, ReviveAdTimeCap = 3 };
// The values jump from 2 to 100, so they cannot serve as array indices or as the bounds of a
// counting loop.
enum class AmountFormat { DEFAULT = 0, K_M_B_T = 1, HOURS_DAYS = 2, CURRENT_MONTH = 100, CURRENT_MONTH_SHORT = 101 };

// A declaration is enough for the ModelRef in TemporaryNoAdInfo; code that uses the item's members
// needs the full class.
class MyItem;

struct CostData : FieldModel<CostData> {
    // The default is Ads, not Free: a CostData that was not filled in reads as Ads with Amount 0.
    CostType Type = CostType::Ads;
    int Amount = 0;
    template <class V> void Fields(V&& v) { v("Type", Type); v("Amount", Amount); }
};

// Extends CostData through the second template argument, so code that takes a CostData can also
// take this type.
struct CostDataWithFallback : FieldModel<CostDataWithFallback, CostData> {
    int Cap = 0;
    CurrencyType FallbackType = CurrencyType::None;
    int FallbackAmount = 0;
    template <class V>
    void Fields(V&& v) {
        // Lists just the members added here. This Fields hides the one in CostData, which is where
        // Type and Amount are listed.
        v("Cap", Cap); v("FallbackType", FallbackType); v("FallbackAmount", FallbackAmount);
    }
};

// The configuration's item with an amount (not the game's own SimpleGameItem).
struct SimpleGameItem : FieldModel<SimpleGameItem> {
    CurrencyType Type = CurrencyType::None;
    int Count = 0;
    // -1 stands for no target, which leaves 0 usable as a real one.
    int Target = -1;
    std::string StringTarget;
    // Looks at the numeric Target alone: an item with StringTarget set and Target still -1 returns
    // false.
    bool HasTarget() const { return Target != -1; }
    template <class V>
    void Fields(V&& v) {
        v("Type", Type); v("Count", Count); v("Target", Target); v("StringTarget", StringTarget);
    }
};

struct StringBool : FieldModel<StringBool> {
    std::string Name;
    // For a banner placement, an entry left at false hides the banner, while having no entry shows
    // it; see General::IsBannerShownIn.
    bool Value = false;
    template <class V> void Fields(V&& v) { v("Name", Name); v("Value", Value); }
};

// Held inside ShopSettings, not a record of its own.
struct TemporaryNoAdInfo {
    ModelRef<MyItem> Item;
    int SecondsPerItem = 0;
    // Has the same form as the models' Fields although the struct lacks the FieldModel base, so a
    // visitor can be applied to it in the same way.
    template <class V> void Fields(V&& v) { v("Item", Item); v("SecondsPerItem", SecondsPerItem); }
};

struct RandomRange : FieldModel<RandomRange> {
    int Min = 0;
    // Reached when Max - Min divides evenly by Multiple; otherwise the highest result lies below
    // it. From 0 to 10 in steps of 4, the results are 0, 4 and 8.
    int Max = 0;
    // The step between possible results. At 1 each whole number from Min to Max can come up; at 0
    // Draw skips the division and returns Min whatever index it drew.
    int Multiple = 1;
    // Min plus a whole multiple of Multiple, up to Max.
    int Draw(engine::Random& random) const;
    template <class V> void Fields(V&& v) { v("Min", Min); v("Max", Max); v("Multiple", Multiple); }
};

struct RandomCurrencyAmount : FieldModel<RandomCurrencyAmount> {
    // May resolve to nothing, in which case Generate reports the Type with amount 0 and does not
    // drop the entry.
    ModelRef<RandomRange> Range;
    CurrencyType Type = CurrencyType::None;
    template <class V> void Fields(V&& v) { v("Range", Range); v("Type", Type); }
};

// One candidate set of a generator. It is chosen as a whole, so its amounts are granted together
// and are not weighed against one another.
struct WeightedCurrencyReward : FieldModel<WeightedCurrencyReward> {
    ModelRefs<RandomCurrencyAmount> RandomCurrencies;
    // Matters when at least two sets compete. Generate raises negative weights to 0, so -2 and 3
    // go in as 0 and 3, while a lone set is taken even with weight 0.
    float Weight = 0;
    template <class V> void Fields(V&& v) { v("RandomCurrencies", RandomCurrencies); v("Weight", Weight); }
};

struct RandomCurrencyGenerator : FieldModel<RandomCurrencyGenerator> {
    ModelRefs<RandomCurrencyAmount> FixedRewards;
    ModelRefs<WeightedCurrencyReward> AdditionalRandomRewards;
    // Every fixed amount, then every amount of one additional set chosen by weight.
    std::vector<std::pair<CurrencyType, int>> Generate(engine::Random& random) const;
    // What every draw of a generator walks: `add` for each fixed amount, then for each amount of the additional
    // set that `pick` chooses among the listed sets (its index; -1 for none). Missing sets and amounts are skipped.
    template <class Pick, class Add>
    void ForEachAmount(Pick&& pick, Add&& add) const {
        // Fixed amounts come before the pick. Generate draws from the same random source in both
        // steps, so swapping them would change the results for a given seed.
        for (const auto& amount : FixedRewards.Get())
            if (amount) add(*amount);
        // A local copy that pick may edit without touching the model. The index must be read
        // against the list as pick leaves it: with sets null, A, B, Generate's picker removes the
        // null and index 0 then means A.
        auto sets = AdditionalRandomRewards.Get();
        const int index = pick(sets);
        // An index of -1 from an empty list, one past the end, or a null set ends the walk,
        // leaving the fixed amounts already added.
        if (index < 0 || static_cast<size_t>(index) >= sets.size() || !sets[static_cast<size_t>(index)]) return;
        // The chosen set stays alive through the shared pointer in sets while its amounts are
        // visited.
        for (const auto& amount : sets[static_cast<size_t>(index)]->RandomCurrencies.Get())
            if (amount) add(*amount);
    }
    template <class V>
    void Fields(V&& v) {
        v("FixedRewards", FixedRewards); v("AdditionalRandomRewards", AdditionalRandomRewards);
    }
};

// The reward here goes through a generator, so its amounts are drawn when it is generated.
// RewardMilestone differs in that it refers to items with set counts.
struct MilestoneReward : FieldModel<MilestoneReward> {
    ModelRef<RandomCurrencyGenerator> Generator;
    int Milestone = 0;
    template <class V> void Fields(V&& v) { v("Generator", Generator); v("Milestone", Milestone); }
};

// Refers to a list of items directly, with no random step, unlike MilestoneReward.
struct RewardMilestone : FieldModel<RewardMilestone> {
    ModelRefs<SimpleGameItem> Rewards;
    int Milestone = 0;
    template <class V> void Fields(V&& v) { v("Rewards", Rewards); v("Milestone", Milestone); }
};

struct LevelRewardOverride : FieldModel<LevelRewardOverride> {
    ModelRefs<SimpleGameItem> Rewards;
    int Level = 0;
    bool SpecialReward = false;
    template <class V>
    void Fields(V&& v) {
        v("Rewards", Rewards); v("Level", Level); v("SpecialReward", SpecialReward);
    }
};

// Pairs one TownId with a list of costs; Town gathers these records in TownPersonCostOverrides.
struct TownPersonCostOverride : FieldModel<TownPersonCostOverride> {
    ModelRefs<CostData> Costs;
    int TownId = 0;
    template <class V> void Fields(V&& v) { v("Costs", Costs); v("TownId", TownId); }
};

struct SkinConfigData : FieldModel<SkinConfigData> {
    // A reference to a cost record, not an embedded cost, so several skins can share one CostData.
    ModelRef<CostData> Cost;
    std::string SkinId;
    template <class V> void Fields(V&& v) { v("Cost", Cost); v("SkinId", SkinId); }
};

// A named group of skin records. The groups and the single SkinConfigData records are both held in
// DataEditor::Configs::Skins, and General refers to one group.
struct SkinConfig : FieldModel<SkinConfig> {
    ModelRefs<SkinConfigData> Skins;
    std::string Name;
    template <class V> void Fields(V&& v) { v("Skins", Skins); v("Name", Name); }
};

// DataEditor::Economy::General holds one object of this class: the first record if there are
// several, null if there is none.
struct General : FieldModel<General> {
    ModelRefs<SimpleGameItem> StartCurrencies;
    ModelRef<RandomCurrencyGenerator> SpecialDailyLoginReward;
    // The config:: prefix is needed because the member has the same name as its type; unqualified,
    // the name would change meaning within the class.
    ModelRef<config::SkinConfig> SkinConfig;
    ModelRef<CostData> RaceCost;
    ModelRef<RandomCurrencyGenerator> DailyLoginReward;
    ModelRef<SimpleGameItem> StoryReward;
    ModelRef<SimpleGameItem> GraphStoryReward;
    // Searched in order by IsBannerShownIn, which skips entries that resolve to null and stops at
    // the first matching Name.
    ModelRefs<StringBool> BannerAdPlacements;
    ModelRefs<MilestoneReward> DailyChallangeMilestones;
    ModelRefs<LevelRewardOverride> LevelRewardOverrides;
    ModelRefs<RandomCurrencyGenerator> RaceRewards;
    int HardLevelCoinReward = 0;
    bool NewEconomySegment = false;
    bool CanDoubleDailyRewards = false;
    int InterstitialStartHours = 0;
    bool RVGateCalendarAfterPlay = false;
    int DailyChallengeCoinReward = 0;
    int StoryCoinCost = 0;
    // Plain numbers stored in the model itself, so unlike the reference lists above there is
    // nothing to resolve; the list is empty by default.
    std::vector<int> LevelHammerRewards;
    int StarReward = 0;
    int GraphStoryCoinCost = 0;
    bool StoryCanDoubleRewards = false;
    bool DailyChallengeCanDoubleRewards = false;
    int StaticLevelCoinReward = 0;
    bool LevelCanDoubleCoins = false;
    bool IntCDDefaultsOnly = false;

    // A placement not listed (or an empty name) shows the banner.
    bool IsBannerShownIn(const std::string& placement) const;
    template <class V>
    void Fields(V&& v) {
        // Keys are string literals apart from the members, so renaming a member leaves its key as
        // it was. DailyChallangeMilestones must keep the same spelling wherever the key is used.
        v("StartCurrencies", StartCurrencies); v("SpecialDailyLoginReward", SpecialDailyLoginReward);
        v("SkinConfig", SkinConfig); v("RaceCost", RaceCost); v("DailyLoginReward", DailyLoginReward);
        v("StoryReward", StoryReward); v("GraphStoryReward", GraphStoryReward);
        v("BannerAdPlacements", BannerAdPlacements); v("DailyChallangeMilestones", DailyChallangeMilestones);
        v("LevelRewardOverrides", LevelRewardOverrides); v("RaceRewards", RaceRewards);
        v("HardLevelCoinReward", HardLevelCoinReward); v("NewEconomySegment", NewEconomySegment);
        v("CanDoubleDailyRewards", CanDoubleDailyRewards); v("InterstitialStartHours", InterstitialStartHours);
        v("RVGateCalendarAfterPlay", RVGateCalendarAfterPlay);
        v("DailyChallengeCoinReward", DailyChallengeCoinReward); v("StoryCoinCost", StoryCoinCost);
        v("LevelHammerRewards", LevelHammerRewards); v("StarReward", StarReward);
        v("GraphStoryCoinCost", GraphStoryCoinCost); v("StoryCanDoubleRewards", StoryCanDoubleRewards);
        v("DailyChallengeCanDoubleRewards", DailyChallengeCanDoubleRewards);
        v("StaticLevelCoinReward", StaticLevelCoinReward); v("LevelCanDoubleCoins", LevelCanDoubleCoins);
        v("IntCDDefaultsOnly", IntCDDefaultsOnly);
    }
};

// The configuration's town prices (not the town scene of the town feature).
struct Town : FieldModel<Town> {
    // Costs in this model are references to CostData records and may be null, so a missing cost is
    // not the same as a cost with Amount 0.
    ModelRef<CostData> SpecialPersonCost;
    ModelRef<CostData> PersonReshuffleCost;
    ModelRef<SimpleGameItem> PremiumBuildingReward;
    ModelRefs<TownPersonCostOverride> TownPersonCostOverrides;
    ModelRefs<SimpleGameItem> TownCompleteRewards;
    ModelRef<CostData> PremiumBuildingCost;
    int SpecialPersonCount = 0;
    template <class V>
    void Fields(V&& v) {
        v("SpecialPersonCost", SpecialPersonCost); v("PersonReshuffleCost", PersonReshuffleCost);
        v("PremiumBuildingReward", PremiumBuildingReward); v("TownPersonCostOverrides", TownPersonCostOverrides);
        v("TownCompleteRewards", TownCompleteRewards); v("PremiumBuildingCost", PremiumBuildingCost);
        v("SpecialPersonCount", SpecialPersonCount);
    }
};

struct BoosterSettings : FieldModel<BoosterSettings> {
    int Amount = 0;
    int Cost = 0;
    int RVCap = 0;
    template <class V> void Fields(V&& v) { v("Amount", Amount); v("Cost", Cost); v("RVCap", RVCap); }
};

// The three members refer to the same class, so two boosters may share one settings record, and a
// reference may also resolve to nothing.
struct Booster : FieldModel<Booster> {
    ModelRef<BoosterSettings> FreezeSettings;
    ModelRef<BoosterSettings> EraserSettings;
    ModelRef<BoosterSettings> HintSettings;
    template <class V>
    void Fields(V&& v) {
        v("FreezeSettings", FreezeSettings); v("EraserSettings", EraserSettings); v("HintSettings", HintSettings);
    }
};

// Reachable in two ways: through the list DataEditor::Configs::QuickBreakConfigs, or through
// ExperimentConfigs::QuickBreakSettings, which names one record.
struct QuickBreakConfig : FieldModel<QuickBreakConfig> {
    bool IdleInLevel = false;
    int PeoplePlaced = 0;
    int CoinReward = 0;
    int UnlockLevel = 0;
    int MaxShow = 0;
    int ShowTime = 0;
    int IdleTime = 0;
    template <class V>
    void Fields(V&& v) {
        v("IdleInLevel", IdleInLevel); v("PeoplePlaced", PeoplePlaced); v("CoinReward", CoinReward);
        v("UnlockLevel", UnlockLevel); v("MaxShow", MaxShow); v("ShowTime", ShowTime); v("IdleTime", IdleTime);
    }
};

struct TimeGenConfig : FieldModel<TimeGenConfig> {
    int ReviveSeconds = 0;
    int WrongMoveSeconds = 0;
    // Held as text and not parsed by this model, so the code that reads it has to deal with empty
    // or malformed JSON.
    std::string TimeGenerationJson;
    bool StartCountImmediately = false;
    template <class V>
    void Fields(V&& v) {
        v("ReviveSeconds", ReviveSeconds); v("WrongMoveSeconds", WrongMoveSeconds);
        v("TimeGenerationJson", TimeGenerationJson); v("StartCountImmediately", StartCountImmediately);
    }
};

struct ExperimentConfigs : FieldModel<ExperimentConfigs> {
    // These two references select one record each from classes that DataEditor also keeps as full
    // lists.
    ModelRef<QuickBreakConfig> QuickBreakSettings;
    ModelRef<TimeGenConfig> TimeGenerationConfig;
    // An int, unlike the bool RedesignGroup, so it can hold values other than 0 and 1; compare it
    // with that in mind.
    int EnergyIsActive = 0;
    bool RedesignGroup = false;
    int DailyChallengeHasLevelIntAd = 0;
    int IntWaterfallEnabled = 0;
    int InterstitialCooldown = 0;
    int InterstitialUnlockLevel = 0;
    int CNYEventFlag = 0;
    int MABEnabled = 0;
    std::string CPMCoef;
    int AppResumeMinPause = 0;
    int ProgressionType = 0;
    int CPMFloorTimeout = 0;
    int PowerUpStoryEnabled = 0;
    std::string NoAdsExperiment;
    int BoosterCoinOnly = 0;
    int ReviveLifeAddition = 0;
    template <class V>
    void Fields(V&& v) {
        v("QuickBreakSettings", QuickBreakSettings); v("TimeGenerationConfig", TimeGenerationConfig);
        v("EnergyIsActive", EnergyIsActive); v("RedesignGroup", RedesignGroup);
        v("DailyChallengeHasLevelIntAd", DailyChallengeHasLevelIntAd); v("IntWaterfallEnabled", IntWaterfallEnabled);
        v("InterstitialCooldown", InterstitialCooldown); v("InterstitialUnlockLevel", InterstitialUnlockLevel);
        v("CNYEventFlag", CNYEventFlag); v("MABEnabled", MABEnabled); v("CPMCoef", CPMCoef);
        v("AppResumeMinPause", AppResumeMinPause); v("ProgressionType", ProgressionType);
        v("CPMFloorTimeout", CPMFloorTimeout); v("PowerUpStoryEnabled", PowerUpStoryEnabled);
        v("NoAdsExperiment", NoAdsExperiment); v("BoosterCoinOnly", BoosterCoinOnly);
        v("ReviveLifeAddition", ReviveLifeAddition);
    }
};

struct ReviveConfig : FieldModel<ReviveConfig> {
    bool CheckCanAfford = false;
    // Both uses of config:: name the enum at namespace scope, since the member bears the same
    // name.
    config::ReviveSettings ReviveSettings = config::ReviveSettings::AdsOnly;
    int Cap = 0;
    int AdTimeout = 0;
    int CoinCost = 0;
    template <class V>
    void Fields(V&& v) {
        v("CheckCanAfford", CheckCanAfford); v("ReviveSettings", ReviveSettings); v("Cap", Cap);
        v("AdTimeout", AdTimeout); v("CoinCost", CoinCost);
    }
};

// The paired Min and Max members are stored as given and start at 0, so code that draws between
// them must not rely on this model to order them.
struct DynamicLevel : FieldModel<DynamicLevel> {
    float NewFamilyConnectionAsParentChance = 0;
    int SublevelCount = 0;
    int MinChildrenCountInFamily = 0;
    int MaxChildrenCountInFamily = 0;
    int MinFamilyCountPerSublevel = 0;
    int MaxFamilyCountPerSublevel = 0;
    float SameSexMarriageChance = 0;
    float ChanceOfSingleParent = 0;
    float LinkingFamilyConnectionAsParentChance = 0;
    template <class V>
    void Fields(V&& v) {
        v("NewFamilyConnectionAsParentChance", NewFamilyConnectionAsParentChance); v("SublevelCount", SublevelCount);
        v("MinChildrenCountInFamily", MinChildrenCountInFamily);
        v("MaxChildrenCountInFamily", MaxChildrenCountInFamily);
        v("MinFamilyCountPerSublevel", MinFamilyCountPerSublevel);
        v("MaxFamilyCountPerSublevel", MaxFamilyCountPerSublevel); v("SameSexMarriageChance", SameSexMarriageChance);
        v("ChanceOfSingleParent", ChanceOfSingleParent);
        v("LinkingFamilyConnectionAsParentChance", LinkingFamilyConnectionAsParentChance);
    }
};

// One level record, despite the plural name; GenerativeLevel::LevelList is what gathers several.
struct Levels : FieldModel<Levels> {
    // Qualified because the member shares its type's name. It may resolve to null, so check it
    // before reading the generation settings.
    ModelRef<config::DynamicLevel> DynamicLevel;
    std::string LevelType;
    int LevelNumber = 0;
    int LevelDuration = 0;
    // Kept as raw text, so reading the record does not show whether the JSON is valid.
    std::string JsonData;
    template <class V>
    void Fields(V&& v) {
        v("DynamicLevel", DynamicLevel); v("LevelType", LevelType); v("LevelNumber", LevelNumber);
        v("LevelDuration", LevelDuration); v("JsonData", JsonData);
    }
};

struct GenerativeLevel : FieldModel<GenerativeLevel> {
    // The walk registers GenerativeLevel before Levels, so the records named here may not be
    // registered yet while that pass is running.
    ModelRefs<Levels> LevelList;
    template <class V> void Fields(V&& v) { v("LevelList", LevelList); }
};

// Has no container in DataEditor: it is registered for lookup by id and gathered through
// LocalizationMap::Map.
struct LocalizationEntry : FieldModel<LocalizationEntry> {
    std::string ID;
    LocalizedString Localization;
    template <class V> void Fields(V&& v) { v("ID", ID); v("Localization", Localization); }
};

struct LocalizationMap : FieldModel<LocalizationMap> {
    // A list of references, not a keyed map: finding an ID means going through the entries,
    // skipping null ones, and two entries may carry the same ID.
    ModelRefs<LocalizationEntry> Map;
    template <class V> void Fields(V&& v) { v("Map", Map); }
};

}  // namespace kinloom::config
