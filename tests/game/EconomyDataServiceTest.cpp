/*
 * Checks the static readers that turn the game configuration into rewards, prices, milestones and
 * booster settings. The tests load the shipped configuration, a small one made of edge cases, or
 * none, and then ask the readers for values. Lookups that can fail return false and clear the
 * values passed in, while the reward generators append to the caller's buffer and leave it alone
 * when they draw nothing. The premium building price also depends on the number of buildings
 * bought in the session, which is kept in RuntimeData.
 */
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "app/RuntimeData.h"
#include "game/EconomyDataService.h"

using namespace kinloom;
using config::CostType;
using engine::LogCapture;
using engine::LogLevel;
using E = EconomyDataService;
using T = GameItemType;

namespace {

// Every fallback rule in one small configuration.
constexpr const char* kSmall = R"({"models": {
    "SimpleGameItem": [{"id": "c5", "Type": 1, "Count": 5}, {"id": "c9", "Type": 1, "Count": 9},
                       {"id": "skin_item", "Type": 6, "Count": 1, "Target": 4, "StringTarget": "frame_x"}],
    "CostData": [{"id": "hammers_7", "Type": 2, "Amount": 7}, {"id": "free_0", "Type": 3, "Amount": 0}],
    "CostDataWithFallback": [{"id": "premium", "Type": 1, "Amount": 100, "Cap": 3, "FallbackType": 2, "FallbackAmount": 40}],
    "StringBool": [{"id": "shop_off", "Name": "Shop", "Value": false}, {"id": "shop_on", "Name": "Shop", "Value": true}],
    "LevelRewardOverride": [{"id": "o1", "Level": 7, "SpecialReward": false, "Rewards": ["c5"]},
                            {"id": "o2", "Level": 7, "SpecialReward": true, "Rewards": ["c9"]},
                            {"id": "o3", "Level": 8, "SpecialReward": true, "Rewards": ["c9", "skin_item"]}],
    "SkinConfigData": [{"id": "d1", "SkinId": "dup"}, {"id": "d2", "SkinId": "dup", "Cost": "hammers_7"},
                       {"id": "d3", "SkinId": "free", "Cost": "free_0"}],
    "SkinConfig": [{"id": "skins", "Skins": ["d1", "d2", "d3"]}],
    "RandomCurrencyGenerator": [{"id": "nothing", "FixedRewards": [], "AdditionalRandomRewards": []}],
    "MilestoneReward": [{"id": "m3", "Milestone": 3, "Generator": "nothing"}, {"id": "m10", "Milestone": 10},
                        {"id": "m27", "Milestone": 27}],
    "TownPersonCostOverride": [{"id": "t2", "TownId": 2, "Costs": ["hammers_7"]}, {"id": "t2b", "TownId": 2, "Costs": ["free_0", "free_0"]}],
    "General": [{"id": "general", "BannerAdPlacements": ["shop_off", "shop_on"], "LevelRewardOverrides": ["o1", "o2", "o3"],
                 "SkinConfig": "skins", "DailyLoginReward": "nothing", "DailyChallangeMilestones": ["m3", "m10", "m27"]}],
    "Town": [{"id": "town", "PremiumBuildingCost": "premium", "TownPersonCostOverrides": ["t2", "t2b"]}]}})";

}  // namespace

// Ties the readers to the values of the shipped configuration, so a change of its numbers has to
// be made here as well.
TEST_F(GameTest, TheShippedConfigurationAnswersEveryReader) {
    StartShipped();
    std::vector<SimpleGameItem> start{{T::Coin, 200}, {T::Hint, 3}, {T::Eraser, 3}, {T::Freeze, 3}};
    EXPECT_EQ(E::GetStartCurrency(), start);
    EXPECT_EQ(E::GetLevelCoinReward(), 10);
    EXPECT_EQ(E::GetHardLevelCoinReward(), 25);
    EXPECT_EQ(E::GetDailyChallengeCoinReward(), 20);
    EXPECT_EQ(E::GetStarReward(), 5);
    EXPECT_EQ(E::GetStoryCost(), 300);
    EXPECT_EQ(E::GetStoryGraphCost(), 400);
    EXPECT_EQ(E::GetInterstitialStartHours(), 1);
    EXPECT_EQ(E::GetStoryReward(), SimpleGameItem(T::Coin, 100));
    EXPECT_EQ(E::GetGraphStoryReward(), SimpleGameItem(T::Coin, 150));
    EXPECT_TRUE(E::CanDoubleLevelCoins() && E::CanDoubleDailyLoginRewards() && E::CanDoubleStoryRewards() &&
                E::CanDoubleDailyChallengeRewards());

    std::optional<std::vector<SimpleGameItem>> rewards;
    bool special = false;
    ASSERT_TRUE(E::TryGetLevelOverrideRewards(10, rewards, special));
    EXPECT_EQ(*rewards, (std::vector<SimpleGameItem>{{T::Coin, 100}, {T::Hint, 1}}));
    EXPECT_TRUE(special);
    EXPECT_FALSE(E::TryGetLevelOverrideRewards(11, rewards, special));
    // A level without an override also clears both outputs, so the rewards of level 10 do not
    // linger in the caller's variables.
    EXPECT_FALSE(rewards.has_value());
    EXPECT_FALSE(special);

    std::vector<DailyChallengeMilestoneOverride> milestones;
    ASSERT_TRUE(E::TryGetDailyChallengeMilestones(milestones));
    ASSERT_EQ(milestones.size(), 3u);
    EXPECT_EQ(milestones[0].Start, 1);
    // Each range begins one after the end of the one before: an end of 5 is followed by a start of
    // 6.
    EXPECT_EQ(milestones[0].EndValue, 5);
    EXPECT_EQ(milestones[1].Start, 6);
    EXPECT_EQ(milestones[2].EndValue, 20);
    EXPECT_TRUE(milestones[2].RandomCurrency);

    std::optional<CostItem> cost;
    ASSERT_TRUE(E::TryGetSkinCost("frame_gold", cost));
    EXPECT_EQ(*cost, CostItem(CostType::Coins, 500));
    EXPECT_FALSE(E::TryGetSkinCost("frame_unknown", cost));
    EXPECT_FALSE(cost.has_value());
    EXPECT_EQ(E::GetRaceCost(), CostItem(CostType::Coins, 50));
    EXPECT_TRUE(E::IsBannerAdPlacement("gameplay"));
    EXPECT_FALSE(E::IsBannerAdPlacement("lobby"));
    EXPECT_TRUE(E::IsBannerAdPlacement("Shop"));

    EXPECT_EQ(E::GetPremiumBuildingReward(), SimpleGameItem(T::Coin, 100));
    EXPECT_EQ(E::GetPremiumBuildingCost(), CostItem(CostType::Ads, 1));
    // The price depends on the session count: it is one advertisement at first and 50 coins once
    // three buildings have been bought.
    RuntimeData::SetSessionBuildingsBought(3);
    EXPECT_EQ(E::GetPremiumBuildingCost(), CostItem(CostType::Coins, 50));
    ASSERT_TRUE(E::TryGetPersonCost(1, 2, cost));
    EXPECT_EQ(*cost, CostItem(CostType::Hammers, 3));
    EXPECT_FALSE(E::TryGetPersonCost(1, 3, cost));
    EXPECT_FALSE(E::TryGetPersonCost(5, 0, cost));
    EXPECT_EQ(E::GetSpecialPersonCount(), 2);
    EXPECT_EQ(E::GetSpecialPersonCostType(), CostItem(CostType::Hammers, 5));
    EXPECT_EQ(E::GetShuffleCost(), CostItem(CostType::Coins, 30));

    ASSERT_TRUE(E::GetHintSettings() && E::GetEraserSettings() && E::GetFreezeSettings());
    EXPECT_EQ(E::GetHintSettings()->Cost, 150);
    // Both overloads must lead to the same settings as the named getters. The hint booster goes by
    // Solve among the powerups and by Hint among the items.
    EXPECT_EQ(E::GetBoosterSettings(PowerupType::Eraser), E::GetEraserSettings());
    EXPECT_EQ(E::GetBoosterSettings(T::Freeze), E::GetFreezeSettings());
    EXPECT_EQ(E::GetBoosterSettings(PowerupType::Solve), E::GetBoosterSettings(T::Hint));

    // The login generators draw on the shared generator and append to what the caller holds.
    std::vector<SimpleGameItem> buffer{{T::Hammer, 1}};
    ASSERT_TRUE(E::GetDailyLoginReward(buffer));
    ASSERT_EQ(buffer.size(), 2u);
    EXPECT_EQ(buffer[0], SimpleGameItem(T::Hammer, 1));
    EXPECT_EQ(buffer[1].Type, T::Coin);
    // The amount is drawn at random from 10 to 25 in steps of 5, so each of the four values is
    // accepted.
    EXPECT_TRUE(buffer[1].Count == 10 || buffer[1].Count == 15 || buffer[1].Count == 20 || buffer[1].Count == 25) << buffer[1].Count;
    ASSERT_TRUE(E::GetSpecialDailyReward(buffer));
    // Two items were in the buffer already, and this call adds two more behind them.
    ASSERT_EQ(buffer.size(), 4u) << "the fixed coins and one weighted extra";
    EXPECT_EQ(buffer[2].Type, T::Coin);
    EXPECT_EQ(buffer[3].Count, 1);
}

// Uses duplicate records to show that the first match decides even when a later one would give
// more, and leaves records out to show what each reader falls back on.
TEST_F(GameTest, TheFirstMatchWinsAndMissingValuesFallBack) {
    StartWith(kSmall);
    EXPECT_FALSE(E::IsBannerAdPlacement("Shop")) << "first match wins";
    // A placement that is not listed is allowed, and an empty name is treated as just another
    // unlisted one.
    EXPECT_TRUE(E::IsBannerAdPlacement("Home"));
    EXPECT_TRUE(E::IsBannerAdPlacement(""));

    std::optional<std::vector<SimpleGameItem>> rewards;
    // Starts as true so that the false of the first override for level 7 is seen to be written.
    bool special = true;
    ASSERT_TRUE(E::TryGetLevelOverrideRewards(7, rewards, special));
    EXPECT_EQ(*rewards, std::vector<SimpleGameItem>{SimpleGameItem::Coins(5)});
    EXPECT_FALSE(special);
    ASSERT_TRUE(E::TryGetLevelOverrideRewards(8, rewards, special));
    // The skin keeps both its numeric target and its string target on the way from the record to
    // the item.
    EXPECT_EQ(*rewards, (std::vector<SimpleGameItem>{{T::Coin, 9}, {T::Skin, 1, 4, "frame_x"}}));

    // Filled beforehand so that the check after the failed lookup can see it cleared.
    std::optional<CostItem> cost = CostItem(CostType::Coins, 1);
    EXPECT_FALSE(E::TryGetSkinCost("dup", cost)) << "the first entry has no cost";
    EXPECT_FALSE(cost.has_value());
    // A price of type Free is still a price, so the lookup succeeds where an entry without a cost
    // fails.
    ASSERT_TRUE(E::TryGetSkinCost("free", cost));
    EXPECT_EQ(E::ToPaymentType(cost->Type), PaymentType::HardCurrency);

    std::vector<DailyChallengeMilestoneOverride> milestones;
    ASSERT_TRUE(E::TryGetDailyChallengeMilestones(milestones));
    // Only the last level of each milestone is configured. The starts follow from it: ends of 3,
    // 10 and 27 give 1 to 3, 4 to 10 and 11 to 27.
    std::vector<std::pair<int, int>> ranges;
    for (const auto& m : milestones) ranges.emplace_back(m.Start, m.EndValue);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 3}, {4, 10}, {11, 27}}));
    // Naming a generator is enough for this flag, even though the one named here draws nothing.
    // The second milestone names none.
    EXPECT_TRUE(milestones[0].RandomCurrency);
    EXPECT_FALSE(milestones[1].RandomCurrency);

    // A generator that draws nothing leaves the buffer alone; an absent one too.
    std::vector<SimpleGameItem> buffer{SimpleGameItem::Hammers(2)};
    EXPECT_FALSE(E::GetDailyLoginReward(buffer));
    EXPECT_FALSE(E::GetSpecialDailyReward(buffer));
    EXPECT_EQ(buffer, std::vector<SimpleGameItem>{SimpleGameItem::Hammers(2)});

    // The premium price turns to its fallback once the run has bought its cap.
    EXPECT_EQ(E::GetPremiumBuildingCost(), CostItem(CostType::Coins, 100));
    // The cap is 3. Two bought buildings still cost 100 coins, and from the third on the price is
    // 40 hammers.
    RuntimeData::SetSessionBuildingsBought(2);
    EXPECT_EQ(E::GetPremiumBuildingCost(), CostItem(CostType::Coins, 100));
    RuntimeData::SetSessionBuildingsBought(3);
    EXPECT_EQ(E::GetPremiumBuildingCost(), CostItem(CostType::Hammers, 40));

    // The first override of a town decides, also when it has no cost at the index.
    ASSERT_TRUE(E::TryGetPersonCost(2, 0, cost));
    EXPECT_EQ(*cost, CostItem(CostType::Hammers, 7));
    // The second override of town 2 does have a cost at index 1, but it is not consulted. A
    // negative index is refused like one past the end.
    EXPECT_FALSE(E::TryGetPersonCost(2, 1, cost));
    EXPECT_FALSE(E::TryGetPersonCost(2, -1, cost));

    // Absent records and values.
    EXPECT_TRUE(E::GetStartCurrency().empty());
    // Numbers fall back to 0, flags to false, single rewards and prices to no value, and booster
    // settings to null.
    EXPECT_EQ(E::GetLevelCoinReward(), 0);
    EXPECT_FALSE(E::CanDoubleLevelCoins());
    EXPECT_FALSE(E::GetStoryReward());
    EXPECT_FALSE(E::GetRaceCost());
    EXPECT_FALSE(E::GetShuffleCost());
    EXPECT_FALSE(E::GetPremiumBuildingReward());
    EXPECT_EQ(E::GetHintSettings(), nullptr);
}

// Without a cap the price stays at 100 coins, whether no building or 50 have been bought.
TEST_F(GameTest, WithoutACapThePremiumPriceNeverFallsBack) {
    // A negative cap is no cap either: every count of bought buildings would have reached it.
    for (const char* cap : {R"("Cap": 0)", R"("Cap": -1)"}) {
        // Each pass clears the stored models and the configuration service first, so the document
        // of the pass before cannot answer for the new one.
        DataEditor::Reset();
        sdk::liveops::ConfigService::ResetInstance();
        std::string doc = kSmall;
        // The 8 is the length of the text searched for. If that text in the small configuration
        // changes, the search finds nothing and replace throws, so the two have to be changed
        // together.
        doc.replace(doc.find(R"("Cap": 3)"), 8, cap);
        StartWith(doc);
        for (int bought : {0, 50}) {
            RuntimeData::SetSessionBuildingsBought(bought);
            EXPECT_EQ(E::GetPremiumBuildingCost(), CostItem(CostType::Coins, 100)) << cap << " " << bought;
        }
    }
}

// No configuration is started here, so the readers must manage without a single record.
TEST_F(GameTest, WithoutAnyConfigurationTheReadersGiveTheirDefaults) {
    // The list starts with one entry, which shows that a failed call empties it and does not just
    // leave it.
    std::vector<DailyChallengeMilestoneOverride> milestones{{1, 2, nullptr}};
    EXPECT_FALSE(E::TryGetDailyChallengeMilestones(milestones));
    EXPECT_TRUE(milestones.empty()) << "the list is still a new empty list";
    EXPECT_TRUE(E::IsBannerAdPlacement("Shop"));
    EXPECT_EQ(E::GetStarReward(), 0);
    EXPECT_FALSE(E::GetPremiumBuildingCost());
    std::vector<SimpleGameItem> buffer;
    EXPECT_FALSE(E::GetDailyLoginReward(buffer));
}

// A kind that is no booster gets the hint settings and one logged error, so callers still receive
// something to work with.
TEST_F(GameTest, UnknownBoostersLogTheirTextsAndGiveTheHintSettings) {
    StartShipped();
    // The errors are expected, so they are kept off the console while the capture counts them. The
    // console is turned back on before the checks.
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_EQ(E::GetBoosterSettings(PowerupType::None), E::GetHintSettings());
    EXPECT_EQ(E::GetBoosterSettings(T::Coin), E::GetHintSettings());
    engine::Log::SetConsoleEnabled(true);
    // The message is matched by its wording, so the odd spelling has to stay the same here and in
    // the service.
    EXPECT_EQ(log.Count(LogLevel::Error, "PowerupType not definer None"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "GameItemType not definer Coin"), 1);
}

// Hammers are paid as town currency and coins as hard currency. Free has no payment type of its
// own here and comes out as hard currency.
TEST(EconomyDataService, CostTypesBecomePaymentTypes) {
    EXPECT_EQ(E::ToPaymentType(CostType::Ads), PaymentType::Ads);
    EXPECT_EQ(E::ToPaymentType(CostType::Hammers), PaymentType::TownCurrency);
    EXPECT_EQ(E::ToPaymentType(CostType::Coins), PaymentType::HardCurrency);
    EXPECT_EQ(E::ToPaymentType(CostType::Free), PaymentType::HardCurrency);
    // And the price of a currency: none is free, coins and hammers are themselves, the rest is an advertisement.
    EXPECT_EQ(CostItem(config::CurrencyType::None, 0), CostItem(CostType::Free, 0));
    EXPECT_EQ(CostItem(config::CurrencyType::Hammer, 4), CostItem(CostType::Hammers, 4));
    // The amount is carried over unchanged also when the currency turns into advertisements: 4 of
    // the event currency become 4 ads.
    EXPECT_EQ(CostItem(config::CurrencyType::Event, 4), CostItem(CostType::Ads, 4));
}
