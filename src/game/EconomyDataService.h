#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/challenges/DailyChallengeMilestoneOverride.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/CostItem.h"
#include "game/GameItemType.h"
#include "game/PaymentType.h"
#include "game/PowerupType.h"

namespace kinloom::config {
struct BoosterSettings;
}

namespace kinloom {

// The one read-only door to the economy values of the game configuration. It keeps nothing: every call reads
// the current General, Town and Booster records and converts them into the game's own records. Absent values
// read as the field's default (0, false), absent records as no result.
class EconomyDataService {
public:
    using BoosterSettingsPtr = std::shared_ptr<config::BoosterSettings>;

    static std::vector<SimpleGameItem> GetStartCurrency();
    static int GetLevelCoinReward();
    static int GetHardLevelCoinReward();
    static int GetDailyChallengeCoinReward();
    static int GetStarReward();
    static int GetStoryCost();
    static int GetStoryGraphCost();
    static std::optional<SimpleGameItem> GetStoryReward();
    static std::optional<SimpleGameItem> GetGraphStoryReward();
    // Draws the login generator and appends its items; false, with the buffer as it was, when there is no
    // generator or the draw gives nothing.
    static bool GetDailyLoginReward(std::vector<SimpleGameItem>& buffer);
    // The seventh day's reward, the same way.
    static bool GetSpecialDailyReward(std::vector<SimpleGameItem>& buffer);
    // Whether a level's double reward grants the coins (and event currency) again.
    static bool CanDoubleLevelCoins();
    static bool CanDoubleDailyLoginRewards();
    static bool CanDoubleStoryRewards();
    static bool CanDoubleDailyChallengeRewards();
    // The first override of that level.
    static bool TryGetLevelOverrideRewards(int levelNumber, std::optional<std::vector<SimpleGameItem>>& rewards, bool& isSpecial);
    // Consecutive ranges of wins ending at each milestone: 3, 10, 27 give 1-3, 4-10, 11-27.
    static bool TryGetDailyChallengeMilestones(std::vector<DailyChallengeMilestoneOverride>& list);
    // The first entry with that id decides, even when it has no cost.
    static bool TryGetSkinCost(const std::string& skinId, std::optional<CostItem>& cost);
    static std::optional<CostItem> GetRaceCost();
    // The first entry of that name; true for an empty name or a name not listed.
    static bool IsBannerAdPlacement(const std::string& placement);
    static int GetInterstitialStartHours();
    // Interstitials after other modes than Default skip the cooldown, readiness and level tests.
    static bool IsIntCDDefaultsOnly();
    static std::optional<SimpleGameItem> GetPremiumBuildingReward();
    // The completion rewards by 0-based town index; empty when none are configured.
    static std::vector<SimpleGameItem> GetTownCompleteRewards();
    // The fallback price once this run has bought the record's cap of buildings.
    static std::optional<CostItem> GetPremiumBuildingCost();
    static bool TryGetPersonCost(int townId, int personIndex, std::optional<CostItem>& cost);
    // The town's birth price by the first override of that town number that lists prices, the index held to
    // the list (the last price repeats); none without such an override.
    static std::optional<CostItem> GetClampedPersonCost(int townNumber, int personIndex);
    static int GetSpecialPersonCount();
    static std::optional<CostItem> GetSpecialPersonCostType();
    static std::optional<CostItem> GetShuffleCost();
    static BoosterSettingsPtr GetHintSettings();
    static BoosterSettingsPtr GetEraserSettings();
    static BoosterSettingsPtr GetFreezeSettings();
    // Any other power-up logs an error and gives the hint settings.
    static BoosterSettingsPtr GetBoosterSettings(PowerupType type);
    static BoosterSettingsPtr GetBoosterSettings(GameItemType type);
    // Ads -> Ads, Hammers -> TownCurrency, Coins and Free -> HardCurrency.
    static PaymentType ToPaymentType(config::CostType type);
};

}  // namespace kinloom
