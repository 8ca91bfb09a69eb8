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
enum class CurrencyType { None = 0, Coin = 1, Hammer = 2, Hint = 3, Eraser = 4, Freeze = 5, Skin = 6, Event = 7 };
enum class ReviveSettings { AdsOnly = 0, ReviveAdLevelCap = 1, ReviveAdSessionCap = 2, ReviveAdTimeCap = 3 };
enum class AmountFormat { DEFAULT = 0, K_M_B_T = 1, HOURS_DAYS = 2, CURRENT_MONTH = 100, CURRENT_MONTH_SHORT = 101 };

class MyItem;

struct CostData : BaseModel {
    CostType Type = CostType::Ads;
    int Amount = 0;
    void Load(const engine::Json& r) override;
};

struct CostDataWithFallback : CostData {
    int Cap = 0;
    CurrencyType FallbackType = CurrencyType::None;
    int FallbackAmount = 0;
    void Load(const engine::Json& r) override;
};

// The configuration's item with an amount (not the game's own SimpleGameItem).
struct SimpleGameItem : BaseModel {
    CurrencyType Type = CurrencyType::None;
    int Count = 0;
    int Target = -1;
    std::string StringTarget;
    bool HasTarget() const { return Target != -1; }
    void Load(const engine::Json& r) override;
};

struct StringBool : BaseModel {
    std::string Name;
    bool Value = false;
    void Load(const engine::Json& r) override;
};

// Held inside ShopSettings, not a record of its own.
struct TemporaryNoAdInfo {
    ModelRef<MyItem> Item;
    int SecondsPerItem = 0;
};

struct RandomRange : BaseModel {
    int Min = 0;
    int Max = 0;
    int Multiple = 1;
    // Min plus a whole multiple of Multiple, up to Max.
    int Draw(engine::Random& random) const;
    void Load(const engine::Json& r) override;
};

struct RandomCurrencyAmount : BaseModel {
    ModelRef<RandomRange> Range;
    CurrencyType Type = CurrencyType::None;
    void Load(const engine::Json& r) override;
};

struct WeightedCurrencyReward : BaseModel {
    ModelRefs<RandomCurrencyAmount> RandomCurrencies;
    float Weight = 0;
    void Load(const engine::Json& r) override;
};

struct RandomCurrencyGenerator : BaseModel {
    ModelRefs<RandomCurrencyAmount> FixedRewards;
    ModelRefs<WeightedCurrencyReward> AdditionalRandomRewards;
    // Every fixed amount, then every amount of one additional set chosen by weight.
    std::vector<std::pair<CurrencyType, int>> Generate(engine::Random& random) const;
    void Load(const engine::Json& r) override;
};

struct MilestoneReward : BaseModel {
    ModelRef<RandomCurrencyGenerator> Generator;
    int Milestone = 0;
    void Load(const engine::Json& r) override;
};

struct RewardMilestone : BaseModel {
    ModelRefs<SimpleGameItem> Rewards;
    int Milestone = 0;
    void Load(const engine::Json& r) override;
};

struct LevelRewardOverride : BaseModel {
    ModelRefs<SimpleGameItem> Rewards;
    int Level = 0;
    bool SpecialReward = false;
    void Load(const engine::Json& r) override;
};

struct TownPersonCostOverride : BaseModel {
    ModelRefs<CostData> Costs;
    int TownId = 0;
    void Load(const engine::Json& r) override;
};

struct SkinConfigData : BaseModel {
    ModelRef<CostData> Cost;
    std::string SkinId;
    void Load(const engine::Json& r) override;
};

struct SkinConfig : BaseModel {
    ModelRefs<SkinConfigData> Skins;
    std::string Name;
    void Load(const engine::Json& r) override;
};

struct General : BaseModel {
    ModelRefs<SimpleGameItem> StartCurrencies;
    ModelRef<RandomCurrencyGenerator> SpecialDailyLoginReward;
    ModelRef<config::SkinConfig> SkinConfig;
    ModelRef<CostData> RaceCost;
    ModelRef<RandomCurrencyGenerator> DailyLoginReward;
    ModelRef<SimpleGameItem> StoryReward;
    ModelRef<SimpleGameItem> GraphStoryReward;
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
    void Load(const engine::Json& r) override;
};

// The configuration's town prices (not the town scene of the town feature).
struct Town : BaseModel {
    ModelRef<CostData> SpecialPersonCost;
    ModelRef<CostData> PersonReshuffleCost;
    ModelRef<SimpleGameItem> PremiumBuildingReward;
    ModelRefs<TownPersonCostOverride> TownPersonCostOverrides;
    ModelRefs<SimpleGameItem> TownCompleteRewards;
    ModelRef<CostData> PremiumBuildingCost;
    int SpecialPersonCount = 0;
    void Load(const engine::Json& r) override;
};

struct BoosterSettings : BaseModel {
    int Amount = 0;
    int Cost = 0;
    int RVCap = 0;
    void Load(const engine::Json& r) override;
};

struct Booster : BaseModel {
    ModelRef<BoosterSettings> FreezeSettings;
    ModelRef<BoosterSettings> EraserSettings;
    ModelRef<BoosterSettings> HintSettings;
    void Load(const engine::Json& r) override;
};

struct QuickBreakConfig : BaseModel {
    bool IdleInLevel = false;
    int PeoplePlaced = 0;
    int CoinReward = 0;
    int UnlockLevel = 0;
    int MaxShow = 0;
    int ShowTime = 0;
    int IdleTime = 0;
    void Load(const engine::Json& r) override;
};

struct TimeGenConfig : BaseModel {
    int ReviveSeconds = 0;
    int WrongMoveSeconds = 0;
    std::string TimeGenerationJson;
    bool StartCountImmediately = false;
    void Load(const engine::Json& r) override;
};

struct ExperimentConfigs : BaseModel {
    ModelRef<QuickBreakConfig> QuickBreakSettings;
    ModelRef<TimeGenConfig> TimeGenerationConfig;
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
    void Load(const engine::Json& r) override;
};

struct ReviveConfig : BaseModel {
    bool CheckCanAfford = false;
    config::ReviveSettings ReviveSettings = config::ReviveSettings::AdsOnly;
    int Cap = 0;
    int AdTimeout = 0;
    int CoinCost = 0;
    void Load(const engine::Json& r) override;
};

struct DynamicLevel : BaseModel {
    float NewFamilyConnectionAsParentChance = 0;
    int SublevelCount = 0;
    int MinChildrenCountInFamily = 0;
    int MaxChildrenCountInFamily = 0;
    int MinFamilyCountPerSublevel = 0;
    int MaxFamilyCountPerSublevel = 0;
    float SameSexMarriageChance = 0;
    float ChanceOfSingleParent = 0;
    float LinkingFamilyConnectionAsParentChance = 0;
    void Load(const engine::Json& r) override;
};

struct Levels : BaseModel {
    ModelRef<config::DynamicLevel> DynamicLevel;
    std::string LevelType;
    int LevelNumber = 0;
    int LevelDuration = 0;
    std::string JsonData;
    void Load(const engine::Json& r) override;
};

struct GenerativeLevel : BaseModel {
    ModelRefs<Levels> LevelList;
    void Load(const engine::Json& r) override;
};

struct LocalizationEntry : BaseModel {
    std::string ID;
    LocalizedString Localization;
    void Load(const engine::Json& r) override;
};

struct LocalizationMap : BaseModel {
    ModelRefs<LocalizationEntry> Map;
    void Load(const engine::Json& r) override;
};

}  // namespace kinloom::config
