/*
 * Checks how reward contents are drawn: a single amount from a range, and a whole reward from a
 * generator with fixed items plus one weighted set. Seed -1 uses a shared random source, while the
 * other seeds tested make the result repeatable. The generator test loads its records from the
 * JSON text below, where they refer to each other by id.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "app/LiveOpsModelExtensions.h"
#include "foundation/config/DataEditor.h"
#include "game/GameFixture.h"

using namespace kinloom;
using T = GameItemType;

namespace {

// "three": fixed coins (10..50 by 10) and a hammer, then one of three weighted sets (a hint; 5 erasers and a
// hint; a freeze). "one": a hammer and a single set of weight 0.
constexpr const char* kGenerators = R"({"models": {
  "RandomRange": [{"id": "r1", "Min": 1, "Max": 1, "Multiple": 1}, {"id": "r5", "Min": 5, "Max": 5, "Multiple": 1},
                  {"id": "r10_50", "Min": 10, "Max": 50, "Multiple": 10}],
  "RandomCurrencyAmount": [{"id": "coins", "Range": "r10_50", "Type": 1}, {"id": "ham", "Range": "r1", "Type": 2},
                           {"id": "hint", "Range": "r1", "Type": 3}, {"id": "eraser", "Range": "r5", "Type": 4},
                           {"id": "freeze", "Range": "r1", "Type": 5}],
  "WeightedCurrencyReward": [{"id": "wHint", "RandomCurrencies": ["hint"], "Weight": 1},
                             {"id": "wEraser", "RandomCurrencies": ["eraser", "hint"], "Weight": 2},
                             {"id": "wFreeze", "RandomCurrencies": ["freeze"], "Weight": 1},
                             {"id": "wZero", "RandomCurrencies": ["freeze"], "Weight": 0}],
  "RandomCurrencyGenerator": [{"id": "three", "FixedRewards": ["coins", "ham"], "AdditionalRandomRewards": ["wHint", "wEraser", "wFreeze"]},
                              {"id": "one", "FixedRewards": ["ham"], "AdditionalRandomRewards": ["wZero"]}],
  "General": [{"id": "general", "DailyLoginReward": "three", "SpecialDailyLoginReward": "one"}]}})";

config::RandomRange Range(int min, int max, int multiple) {
    config::RandomRange r;
    r.Min = min;
    r.Max = max;
    r.Multiple = multiple;
    return r;
}

}  // namespace

TEST_F(GameTest, ARangeDrawIsAWholeMultipleAndASeedAlwaysGivesTheSameValue) {
    const auto tens = Range(10, 50, 10);
    std::set<int> shared, seeded;
    // With five possible values and even draws, the chance that 300 draws miss one of them is
    // negligible, so both sets can be compared with the full list.
    for (int i = 0; i < 300; ++i) {
        shared.insert(LiveOpsModelExtensions::Get(tens, -1));
        seeded.insert(LiveOpsModelExtensions::Get(tens, i));
    }
    const std::set<int> all{10, 20, 30, 40, 50};
    EXPECT_EQ(shared, all);
    EXPECT_EQ(seeded, all);
    // Here -2 shows that a negative seed can be repeatable too; -1 is left out because its draws
    // may differ from call to call.
    for (int seed : {0, 7, 12345, -2}) {
        int first = LiveOpsModelExtensions::Get(tens, seed);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(LiveOpsModelExtensions::Get(tens, seed), first) << seed;
    }
    // When both ends are equal that value is returned as it is, although 42 is not a multiple of
    // 10.
    for (int seed : {-1, 3}) EXPECT_EQ(LiveOpsModelExtensions::Get(Range(42, 42, 10), seed), 42);
}

TEST_F(GameTest, AGeneratorGivesItsFixedItemsAndTheItemsOfExactlyOneWeightedSet) {
    StartWith(kGenerators);
    const auto& general = *DataEditor::Economy::General;
    const auto three = general.DailyLoginReward.Get();
    const auto one = general.SpecialDailyLoginReward.Get();
    ASSERT_TRUE(three && one);
    const std::map<std::vector<T>, const char*> sets{
        {{T::Hint}, "hint"}, {{T::Eraser, T::Hint}, "eraser"}, {{T::Freeze}, "freeze"}};
    std::set<std::string> picked;
    // Starting at -1 takes in one draw from the shared source besides the sixty seeded ones.
    for (int seed = -1; seed < 60; ++seed) {
        auto items = LiveOpsModelExtensions::GenerateCurrencyItems(*three, seed);
        ASSERT_GE(items.size(), 3u);
        // Only the type is compared, since the coin amount varies from 10 to 50. The hammer's
        // range is 1 to 1, so its amount can be checked too.
        EXPECT_EQ(items[0].Type, T::Coin);
        EXPECT_EQ(items[1], SimpleGameItem(T::Hammer, 1));
        std::vector<T> rest;
        for (size_t i = 2; i < items.size(); ++i) rest.push_back(items[i].Type);
        // The whole remainder has to equal one set in order, so items mixed from two sets, such as
        // a hint and a freeze, would not be found.
        auto set = sets.find(rest);
        ASSERT_NE(set, sets.end()) << "seed " << seed << ": " << items.size() << " items";
        picked.insert(set->second);
        EXPECT_EQ(LiveOpsModelExtensions::GenerateCurrencyItems(*one, seed),
                  (std::vector<SimpleGameItem>{{T::Hammer, 1}, {T::Freeze, 1}}))
            << "a single set is taken whatever its weight";
    }
    EXPECT_EQ(picked.size(), 3u) << "every set of weight above 0 comes up";
    // With no sets to choose from the index is -1, with or without a seed, so it has to be checked
    // before it is used.
    EXPECT_EQ(LiveOpsModelExtensions::GetAddiGenIndex({}, 3), -1);
    EXPECT_EQ(LiveOpsModelExtensions::GetAddiGenIndex({}, -1), -1);
}
