/*
 * Pins down how a bag of game rewards is stored, combined and turned into other forms. A GameItem
 * is filled by setters or from JSON, then copied, multiplied or merged, and GameItemExtension
 * converts it to and from flat records, an analytics product and a live-ops reward. The temporary
 * days without ads and the Easter premium run through the tests as special cases, because several
 * of these operations skip one or both of them. Most tests need no engine; the live-ops one uses
 * the GameTest fixture, as its reward is looked up in a configured catalogue. The last tests cover
 * the small enum conversions and constants that go with the bag.
 */
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/Format.h"
#include "game/GameConstants.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "game/GameItemTypeExtensions.h"
#include "game/GameplayModeExtension.h"
#include "sdk/liveops/ServiceModels.h"

using namespace kinloom;
using engine::LogCapture;
using engine::LogLevel;
using T = GameItemType;

namespace {

// Gives a non-default value to each field that Serialize writes, with the counters numbered 1 to
// 7, so two swapped fields cannot cancel out in a comparison. The temporary days and the Easter
// premium stay at 0 because they are not written; tests that need them set them on top.
GameItem FullBag() {
    GameItem bag;
    bag.SetNoAds(true);
    bag.SetMothersDay(true);
    bag.SetIsUnlockStories(true);
    bag.SetIsUnlockExistingStories(true);
    bag.SetHardCurrency(1);
    bag.SetTownCurrency(2);
    bag.SetSolveCurrency(3);
    bag.SetEraserCurrency(4);
    bag.SetFreezeCurrency(5);
    bag.SetCandyCane(6);
    bag.SetEventCurrency(7);
    bag.AddSkinId("frame_gold");
    bag.AddSkinId("panel_wood");
    bag.SetIsOwnExistingSkins(true);
    bag.SetDailyChallengePass(202405);
    return bag;
}

}  // namespace

TEST(GameItem, AnEmptyBagWritesEveryKeyInItsOrder) {
    // The dumped text is compared rather than the parsed value, so a moved key fails as surely as
    // a changed default. Keys are written even when they hold false, 0 or an empty list.
    EXPECT_EQ(GameItem().Serialize().dump(),
              R"({"no_ads":false,"mothers_day_offer":false,"is_unlock_stories":false,"is_unlock_existing_stories":false,)"
              R"("hard_currency":0,"town_currency":0,"solve_currency":0,"eraser_currency":0,"freeze_currency":0,)"
              R"("candy_cane":0,"event_currency":0,"skin_ids":[],"is_own_existing_skins":false,"daily_challenge_pass":0})");
}

TEST(GameItem, ARoundTripRestoresEveryWrittenFieldAndDropsTheUnwrittenOnes) {
    GameItem bag = FullBag();
    bag.SetTempNoAds(7);
    bag.SetEaster24Event(1);
    // The bag goes through text and back instead of handing the JSON value over directly, so
    // number and string parsing take part in the round trip.
    GameItem back(engine::Json::parse(bag.Serialize().dump()));
    EXPECT_EQ(back.Serialize(), bag.Serialize());
    EXPECT_EQ(back.SkinIds(), (std::vector<std::string>{"frame_gold", "panel_wood"}));
    // Set to 7 above, but absent from the text, so the new bag is left with its default of 0. The
    // Easter premium goes the same way.
    EXPECT_EQ(back.TempNoAds(), 0);
    EXPECT_EQ(back.Easter24Event(), 0);
}

TEST(GameItem, AReadKeepsTheFieldsItsObjectLacks) {
    GameItem bag;
    bag.SetTownCurrency(5);
    bag.AddSkinId("old");
    // Reads into a bag that already holds values: just the keys present are assigned. Resetting
    // the bag first would lose the 5 town currency and the "old" skin.
    bag.Deserialize(engine::Json::parse(R"({"hard_currency": 10})"));
    EXPECT_EQ(bag.HardCurrency(), 10);
    EXPECT_EQ(bag.TownCurrency(), 5);
    EXPECT_EQ(bag.SkinIds(), std::vector<std::string>{"old"});

    // A present list replaces the old one, duplicates included.
    bag.Deserialize(engine::Json::parse(R"({"skin_ids": ["a", "a"]})"));
    EXPECT_EQ(bag.SkinIds(), (std::vector<std::string>{"a", "a"}));
    // AddSkinId refuses an id the bag already holds and reports that with false. Reading a list
    // makes no such check, which is why two equal ids can stand in the bag at all.
    EXPECT_FALSE(bag.AddSkinId("a"));
    EXPECT_EQ(bag.SkinIds().size(), 2u);
}

TEST(GameItem, ValuesOfAnotherKindAreConvertedQuietly) {
    LogCapture log;
    // Each value has a JSON kind its field does not expect. Numbers lose their fraction (2.9 gives
    // 2), true counts as 1, and text is read as a number from its start: leading space and a sign
    // are accepted, reading stops at the first other character, and text without a leading number
    // gives 0. A number in the skin list becomes its text.
    GameItem bag(engine::Json::parse(R"({"no_ads": 1, "is_unlock_stories": "true", "hard_currency": "12", "town_currency": 2.9,
                                         "solve_currency": true, "skin_ids": [3, "x"], "daily_challenge_pass": "202401",
                                         "eraser_currency": " -7 left", "freeze_currency": "+4", "candy_cane": "lots"})"));
    EXPECT_TRUE(bag.NoAds());
    EXPECT_TRUE(bag.IsUnlockStories());
    EXPECT_EQ(bag.HardCurrency(), 12);
    EXPECT_EQ(bag.TownCurrency(), 2);
    EXPECT_EQ(bag.SolveCurrency(), 1);
    EXPECT_EQ(bag.SkinIds(), (std::vector<std::string>{"3", "x"}));
    EXPECT_EQ(bag.DailyChallengePass(), 202401);
    EXPECT_EQ(bag.EraserCurrency(), -7) << "a text's leading number, as it was always read";
    EXPECT_EQ(bag.FreezeCurrency(), 4);
    EXPECT_EQ(bag.CandyCane(), 0);
    // An array has no members to read, so the bag keeps its defaults and counts as empty. Like the
    // conversions above, this logs neither a warning nor an error.
    GameItem notAnObject(engine::Json::parse("[1, 2]"));
    EXPECT_TRUE(notAnObject.IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST(GameItem, TheGamesCopyAndMultiplyLeaveThePremiumAndTheDays) {
    GameItem source = FullBag();
    source.SetTempNoAds(3);
    source.SetEaster24Event(2);
    // Copies what Serialize writes, so the two texts agree, while the 3 days and the premium of 2
    // stay behind in the source.
    GameItem copied = GameItem::CopyOf(source);
    EXPECT_EQ(copied.Serialize(), source.Serialize());
    EXPECT_EQ(copied.TempNoAds(), 0);
    EXPECT_EQ(copied.Easter24Event(), 0);

    GameItem target;
    target.SetTempNoAds(9);
    // The target's own 9 days must survive both steps: taking them from the source would give 3,
    // and multiplying them would give 18. Copy returns the bag, which allows the chained call.
    target.Copy(source).Multiply(2);
    EXPECT_EQ(target.TempNoAds(), 9);
    EXPECT_EQ(target.HardCurrency(), 2);
    EXPECT_EQ(target.EventCurrency(), 14);
    EXPECT_EQ(target.CandyCane(), 12);
    // The pass is a code and not an amount, so Multiply leaves it alone while the counters double,
    // such as 7 to 14 for the event currency.
    EXPECT_EQ(target.DailyChallengePass(), 202405);
    EXPECT_EQ(target.SkinIds().size(), 2u);

    // No wrap-around on huge rewards.
    GameItem big;
    // Twice this is 4,000,000,000, beyond the 2,147,483,647 a 32-bit integer can hold, so the
    // product stops at that maximum. AddHardCurrency then returns the new total, and a negative
    // amount lowers it.
    big.SetHardCurrency(2'000'000'000);
    EXPECT_EQ(big.Multiply(2).HardCurrency(), INT32_MAX);
    EXPECT_EQ(big.AddHardCurrency(-5), INT32_MAX - 5);
}

TEST(GameItem, MergeOrsFlagsSumsCountsAppendsNewSkinsAndTakesTheOthersPass) {
    GameItem a;
    a.SetNoAds(true);
    a.SetHardCurrency(10);
    a.AddSkinId("s1");
    a.SetDailyChallengePass(202403);
    a.SetTempNoAds(4);
    GameItem b;
    b.SetMothersDay(true);
    b.SetHardCurrency(-3);
    b.SetCandyCane(2);
    b.AddSkinId("s2");
    b.AddSkinId("s1");
    b.AddSkinId("s3");

    GameItem merged(a);
    // Set again on the copy, so the check of the days further down does not depend on whether
    // copying a bag carries them over.
    merged.SetTempNoAds(4);
    merged.Merge(b);
    EXPECT_TRUE(merged.NoAds() && merged.MothersDay());
    EXPECT_EQ(merged.HardCurrency(), 7) << "no clamping inside a bag";
    EXPECT_EQ(merged.CandyCane(), 2);
    // The ids already held keep their place and the new ones follow in the other bag's order. The
    // second bag lists s2, s1, s3; s1 is skipped as a duplicate.
    EXPECT_EQ(merged.SkinIds(), (std::vector<std::string>{"s1", "s2", "s3"}));
    EXPECT_EQ(merged.DailyChallengePass(), 0) << "the other's code, also 0";
    EXPECT_EQ(merged.TempNoAds(), 4);

    // The same pair merged the other way round, to show that the order matters for the pass: the
    // argument's code replaces the receiver's, so 202403 wins here and 0 won above.
    GameItem other(b);
    other.Merge(a);
    EXPECT_EQ(other.DailyChallengePass(), 202403);

    GameItem self(a);
    // Here the argument is the bag being changed. The counter still doubles from 10 to 20, and the
    // skin list does not grow because its one id is already present.
    self.Merge(self);
    EXPECT_EQ(self.HardCurrency(), 20);
    EXPECT_EQ(self.SkinIds(), std::vector<std::string>{"s1"});
}

TEST(GameItem, EmptinessLooksAtTheDaysButNotAtThePremium) {
    GameItem premium;
    // With nothing but the premium set a bag still counts as empty, so code that skips empty bags
    // would pass over it.
    premium.SetEaster24Event(1);
    EXPECT_TRUE(premium.IsEmpty());
    GameItem days;
    days.SetTempNoAds(1);
    EXPECT_FALSE(days.IsEmpty());
    GameItem mothersDay;
    mothersDay.SetMothersDay(true);
    EXPECT_FALSE(mothersDay.IsEmpty());
    GameItem negative;
    // Emptiness asks whether a counter differs from 0, not whether it is positive. A debt of one
    // therefore makes the bag non-empty.
    negative.SetFreezeCurrency(-1);
    EXPECT_FALSE(negative.IsEmpty());
}

TEST(GameItemExtension, ABagBecomesRecordsInAFixedOrder) {
    GameItem bag = FullBag();
    bag.AddSkinId("background_garden");
    bag.SetTempNoAds(2);
    bag.SetEaster24Event(1);
    // Skins become one record whose amount is the number of ids, here two from FullBag and one
    // added. The daily pass has amount 1 and carries its code as a third value. Candy canes, the
    // Mother's Day flag and the Easter premium are set in this bag but produce no record.
    std::vector<SimpleGameItem> expected{{T::Coin, 1},   {T::Hammer, 2},   {T::Hint, 3},       {T::Eraser, 4},
                                         {T::Freeze, 5}, {T::Skin, 3},     {T::NoAds, 1},      {T::AllStories, 1},
                                         {T::AllSkins, 1}, {T::DailyPass, 1, 202405}, {T::Event, 7}, {T::TemporaryNoAds, 2}};
    EXPECT_EQ(GameItemExtension::ToSimpleGameItems(&bag), expected);

    // Not an empty bag, yet it yields no records: a negative amount is dropped, and the other
    // three fields have no record type of their own here.
    GameItem negative;
    negative.SetHardCurrency(-4);
    negative.SetMothersDay(true);
    negative.SetCandyCane(3);
    negative.SetIsUnlockExistingStories(true);
    EXPECT_TRUE(GameItemExtension::ToSimpleGameItems(&negative).empty());
    EXPECT_TRUE(GameItemExtension::ToSimpleGameItems(nullptr).empty());
}

TEST(GameItemExtension, RecordsBecomeABag) {
    // Repeated records do not all behave alike. Coins are assigned, so 10 followed by 20 leaves
    // 20, while event currency is added up, so 5 and 5 make 10.
    GameItem fromList = GameItemExtension::ToGameItem(std::vector<SimpleGameItem>{
        {T::Coin, 10}, {T::Coin, 20}, {T::Event, 5}, {T::Event, 5}, {T::TemporaryNoAds, 3}, {T::Skin, 1, std::nullopt, "frame_gold"},
        {T::AllStories, 1}, {T::Story, 1}, {T::NoAds, 1}, {T::Freeze, 2}});
    EXPECT_EQ(fromList.HardCurrency(), 20);
    EXPECT_EQ(fromList.EventCurrency(), 10);
    EXPECT_EQ(fromList.TempNoAds(), 0) << "the list form ignores the days";
    EXPECT_EQ(fromList.SkinIds(), std::vector<std::string>{"frame_gold"});
    EXPECT_TRUE(fromList.IsUnlockStories() && fromList.IsUnlockExistingStories());
    // A NoAds record is ignored here and also by the single-record form below, so the flag does
    // not survive a trip through records.
    EXPECT_FALSE(fromList.NoAds());
    EXPECT_EQ(fromList.FreezeCurrency(), 2);

    // The single-record form does take the days, unlike the list form above; choosing the wrong
    // overload would silently lose them.
    EXPECT_EQ(GameItemExtension::ToGameItem(SimpleGameItem(T::TemporaryNoAds, 3)).TempNoAds(), 3);
    EXPECT_EQ(GameItemExtension::ToGameItem(SimpleGameItem(T::Event, 4)).EventCurrency(), 4);
    EXPECT_TRUE(GameItemExtension::ToGameItem(SimpleGameItem(T::NoAds, 1)).IsEmpty());
    EXPECT_TRUE(GameItemExtension::ToGameItem(std::optional<SimpleGameItem>{}).IsEmpty());
}

TEST(GameItemExtension, TheAnalyticsProductListsCurrenciesThenItems) {
    GameItem bag = FullBag();
    bag.SetTempNoAds(5);
    bag.SetEaster24Event(1);
    auto product = GameItemExtension::ToAnalyticsProduct(bag);
    using C = sdk::analytics::Product::VirtualCurrency;
    using I = sdk::analytics::Product::Item;
    // Hard and soft currencies are told apart by the middle value. The hint counter is reported as
    // an item named "tip", and each skin is listed under its own id with amount 1. Candy canes,
    // the Mother's Day flag, the pass and the "existing" flags are set in the bag but not
    // reported.
    EXPECT_EQ(product.virtualCurrencies, (std::vector<C>{{"coin", "hard", 1}, {"hammer", "soft", 2}, {"chinese_gold", "soft", 7}}));
    EXPECT_EQ(product.items, (std::vector<I>{{"tip", "power_up", 3},
                                             {"eraser", "power_up", 4},
                                             {"freeze", "power_up", 5},
                                             {"frame_gold", "skin", 1},
                                             {"panel_wood", "skin", 1},
                                             {"no_ads", "", 1},
                                             {"unlock_stories", "", 1},
                                             {"easter24_premium", "", 1},
                                             {"temp_no_ads", "", 5}}));
    // Zero counters and unset flags are left out altogether, not listed with amount 0.
    EXPECT_EQ(GameItemExtension::ToAnalyticsProduct(GameItem()), sdk::analytics::Product{});
}

TEST_F(GameTest, ALiveOpsRewardIsReadByItsCatalogueNames) {
    StartWith(R"({"models": {"MyItem": [{"id": "i_coin", "Name": "Coin"}, {"id": "i_hint", "Name": "Hint"},
        {"id": "i_all", "Name": "All Stories"}, {"id": "i_skin", "Name": "Skin"}, {"id": "i_gem", "Name": "Gem"}]}})");
    // An id is first looked up in the catalogue and its Name then selects the field. "Gem" is a
    // name without a field and "nothing" an id without an entry; both are passed over. The two
    // coin entries show that the later amount replaces the earlier one: 40, not 70.
    sdk::liveops::ServiceReward reward{{{"i_coin", 30}, {"i_hint", 2}, {"i_all", 1}, {"i_skin", 1}, {"i_gem", 9}, {"nothing", 4}, {"i_coin", 40}}};
    GameItem bag = GameItemExtension::ToGameItem(reward);
    EXPECT_EQ(bag.HardCurrency(), 40);
    EXPECT_EQ(bag.SolveCurrency(), 2);
    EXPECT_TRUE(bag.IsUnlockStories());
    EXPECT_TRUE(bag.IsOwnExistingSkins());
    // A skin reward names no particular skin, so it sets the flag for owning the existing ones and
    // adds no id.
    EXPECT_TRUE(bag.SkinIds().empty());
}

TEST(GameItemTypeExtensions, PowerUpsAndItemTypesConvertBothWays) {
    struct Case {
        PowerupType powerUp;
        GameItemType item;
    };
    for (auto c : {Case{PowerupType::Solve, T::Hint}, Case{PowerupType::Eraser, T::Eraser}, Case{PowerupType::Freeze, T::Freeze}}) {
        EXPECT_EQ(GameItemTypeExtensions::ToGameItemType(c.powerUp), c.item);
        EXPECT_EQ(GameItemTypeExtensions::ToPowerupType(c.item), c.powerUp);
    }
    // The errors provoked below are expected, so they are kept off the console; LogCapture still
    // counts them. The switch is shared by all tests and must be turned on again, and the checks
    // in between are EXPECTs, which do not leave the test early.
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_EQ(GameItemTypeExtensions::ToGameItemType(PowerupType::None), T::None);
    EXPECT_EQ(GameItemTypeExtensions::ToPowerupType(T::Coin), PowerupType::None);
    // A value outside the enum has no name, so the message shows its number, 77, and the result
    // falls back to None.
    EXPECT_EQ(GameItemTypeExtensions::ToPowerupType(static_cast<T>(77)), PowerupType::None);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "Powerup Game Item not defined None"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "PowerupType not defined Coin"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "PowerupType not defined 77"), 1);
}

TEST(GameplayModeExtension, AnalyticNamesAndStoryModes) {
    EXPECT_EQ(GameplayModeExtension::GetAnalyticName(GameplayMode::Default), "main");
    EXPECT_EQ(GameplayModeExtension::GetAnalyticName(GameplayMode::StoryGraph), "story_graph");
    EXPECT_EQ(GameplayModeExtension::GetAnalyticName(GameplayMode::DailyChallenge), "daily_challenge");
    // An unknown mode is reported as "none" and does not fail.
    EXPECT_EQ(GameplayModeExtension::GetAnalyticName(static_cast<GameplayMode>(35)), "none");
    EXPECT_TRUE(GameplayModeExtension::IsStoryGameplay(GameplayMode::StoryClassic));
    EXPECT_TRUE(GameplayModeExtension::IsStoryGameplay(GameplayMode::StoryGraph));
    EXPECT_FALSE(GameplayModeExtension::IsStoryGameplay(GameplayMode::Challenge));
}

TEST(GameConstants, TheCalendarPlacementIsFormattedWithTheEventKey) {
    // The placement is a pattern filled in with an event key. Its result for "xmas" must equal the
    // separately written constant, so the two have to be changed together.
    EXPECT_EQ(engine::Format(GameConstants::RVPlacementOpenPrevEventCalendar, "xmas"), GameConstants::RVPlacementOpenPrevXmasCalendar);
    EXPECT_EQ(GameConstants::GetConfigKeyIntStartLevelPlatform(), "int_start_level_android");
    EXPECT_EQ(GameConstants::LevelTypeStory, GameConstants::BannerPlacementStory);
    EXPECT_FLOAT_EQ(GameConstants::DurationNormal, 0.4f);
    EXPECT_EQ(GameConstants::TownLayer, 6);
}
