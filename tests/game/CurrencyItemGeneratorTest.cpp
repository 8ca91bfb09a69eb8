/*
 * Checks how a currency bag is drawn from a fixed entry and at most one extra entry chosen by
 * weight. Most tests build the generator in code, one reads it from JSON, and the last replaces
 * its table with records from the game configuration. Since the draws are random, the tests
 * collect many of them and compare the set of values or their frequency. The random source is
 * passed in with a fixed seed.
 */
#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "GameFixture.h"
#include "game/CurrencyItemGenerator.h"

using namespace kinloom;

namespace {

// Makes an entry that pays coins only. The weight matters just when the entry is used as an extra,
// and the name is what the coin range setter looks for.
CurrencyGenData Coins(int min, int max, int step, float weight = 100, std::string name = {}) {
    CurrencyGenData data;
    data.SetGenName(std::move(name));
    data.SetWeight(weight);
    data.SetHardCurrencyRange(min, max, step);
    return data;
}

// Gathers the distinct coin amounts of many draws. With two or three equally likely values, 200
// draws leave practically no chance of missing one.
std::set<int> DrawnCoins(engine::Random& random, const CurrencyItemGenerator& generator, int draws = 200) {
    std::set<int> seen;
    for (int i = 0; i < draws; ++i) seen.insert(generator.GenerateCurrencyItem(random).HardCurrency());
    return seen;
}

}  // namespace

// A draw gives the minimum plus a whole number of steps, as long as the maximum is not passed: 3
// to 9 in steps of 4 gives 3 or 7, since 11 is too high. A step that overshoots at once leaves
// only the minimum, and so does a step of zero or below.
TEST(CurrencyItemGenerator, RangesDrawInSteps) {
    engine::Random random(7);
    struct Case {
        int min, max, step;
        std::set<int> expected;
    };
    for (const auto& c : {Case{10, 20, 5, {10, 15, 20}}, Case{10, 20, 0, {10}}, Case{10, 20, -3, {10}}, Case{10, 12, 5, {10}},
                          Case{0, 0, 1, {0}}, Case{3, 9, 4, {3, 7}}}) {
        CurrencyItemGenerator generator(Coins(c.min, c.max, c.step), {});
        EXPECT_EQ(DrawnCoins(random, generator), c.expected) << c.min << ".." << c.max << " step " << c.step;
    }
}

// The bag adds up the fixed entry and the extra: 5 coins and 100 coins make 105. Each of the other
// ranges has equal ends, so its amount is certain, and each has a different one so that a mix-up
// between currencies would show.
TEST(CurrencyItemGenerator, TheFixedEntryAndOneExtraPayEveryCurrencyInTheBag) {
    engine::Random random(11);
    CurrencyGenData fixed;
    fixed.SetHardCurrencyRange(5, 5, 1);
    fixed.SetTownCurrencyRange(1, 1, 1);
    fixed.SetHintCurrencyRange(2, 2, 1);
    fixed.SetEraserCurrencyRange(3, 3, 1);
    fixed.SetFreezeCurrencyRange(4, 4, 1);
    fixed.SetEventCurrencyRange(6, 6, 1);
    CurrencyItemGenerator generator(fixed, {Coins(100, 100, 1, 0)});
    GameItem bag = generator.GenerateCurrencyItem(random);
    EXPECT_EQ(bag.HardCurrency(), 105) << "a single extra entry is drawn even at weight 0";
    EXPECT_EQ(bag.TownCurrency(), 1);
    EXPECT_EQ(bag.SolveCurrency(), 2);
    EXPECT_EQ(bag.EraserCurrency(), 3);
    EXPECT_EQ(bag.FreezeCurrency(), 4);
    EXPECT_EQ(bag.EventCurrency(), 6);
    EXPECT_EQ(generator.GetAddiGenIndex(random), 0);
    // Without extra entries there is no index to give, and the answer is -1.
    EXPECT_EQ(CurrencyItemGenerator(fixed, {}).GetAddiGenIndex(random), -1);

    // A cleared entry with no extras yields a bag that counts as empty.
    fixed.Clear();
    EXPECT_TRUE(CurrencyItemGenerator(fixed, {}).GenerateCurrencyItem(random).IsEmpty());
}

// The fixed entry pays 0 coins and each extra pays its own number, so the amount in the bag names
// the entry that was drawn.
TEST(CurrencyItemGenerator, WeightsChooseTheExtraEntry) {
    engine::Random random(3);
    CurrencyItemGenerator never(Coins(0, 0, 1), {Coins(1, 1, 1, 100), Coins(2, 2, 1, 0)});
    std::map<int, int> counts;
    for (int i = 0; i < 500; ++i) ++counts[never.GetAddiGenIndex(random)];
    EXPECT_EQ(counts, (std::map<int, int>{{0, 500}})) << "a zero weight is never drawn";

    // Entries of weight zero are passed over also when they come first, so the third is drawn each
    // time.
    CurrencyItemGenerator last(Coins(0, 0, 1), {Coins(1, 1, 1, 0), Coins(2, 2, 1, 0), Coins(3, 3, 1, 5)});
    for (int i = 0; i < 100; ++i) EXPECT_EQ(last.GenerateCurrencyItem(random).HardCurrency(), 3);

    CurrencyItemGenerator split(Coins(0, 0, 1), {Coins(1, 1, 1, 30), Coins(2, 2, 1, 70)});
    counts.clear();
    for (int i = 0; i < 2000; ++i) ++counts[split.GenerateCurrencyItem(random).HardCurrency()];
    // Weights of 30 and 70 over 2000 draws should give 600 and 1400. The standard deviation is
    // about 20, so a tolerance of 100 leaves ample room for chance.
    EXPECT_NEAR(counts[1], 600, 100);
    EXPECT_NEAR(counts[2], 1400, 100);
}

// One setter changes the fixed entry, the other looks among the extras for the name coin.
TEST(CurrencyItemGenerator, TheCoinRangeSettersFindTheirEntry) {
    engine::Random random(5);
    CurrencyItemGenerator generator(Coins(1, 1, 1), {Coins(0, 0, 1, 100, "gems"), Coins(0, 0, 1, 100, "coin"), Coins(0, 0, 1, 100, "coin")});
    generator.SetFixedHardCurrencyRange(2, 2, 1);
    generator.SetHardCurrencyRange(40, 40, 1);
    // The fixed entry now pays 2. An extra adds either 0 or 40, which gives 2 or 42.
    EXPECT_EQ(DrawnCoins(random, generator), (std::set<int>{2, 42})) << "only the first entry named coin changed";

    CurrencyItemGenerator without(Coins(1, 1, 1), {Coins(0, 0, 1, 100, "gems")});
    // With no entry of that name the call changes nothing and adds nothing, so the bag still holds
    // the 1 coin of the fixed entry.
    without.SetHardCurrencyRange(40, 40, 1);
    EXPECT_EQ(DrawnCoins(random, without), std::set<int>{1});
}

// Ranges that the JSON leaves out pay nothing, and an entry without a weight gets 100. The single
// extra is drawn for certain, so its freeze amount can be checked exactly.
TEST(CurrencyItemGenerator, ATableIsReadFromItsAuthoredForm) {
    engine::Random random(1);
    auto generator = CurrencyItemGenerator::FromJson(engine::Json::parse(R"({
        "_fixedGenData": {"_hardCurrencyRange": {"_minValue": 5, "_maxValue": 5, "_step": 1}},
        "_addiGensData": [{"_genName": "coin", "_genWeight": 20, "_freezeCurrencyRange": {"_minValue": 1, "_maxValue": 1, "_step": 1}}]})"));
    ASSERT_EQ(generator.AddiGensData().size(), 1u);
    EXPECT_EQ(generator.AddiGensData()[0].GenName(), "coin");
    EXPECT_FLOAT_EQ(generator.AddiGensData()[0].GenWeight(), 20);
    GameItem bag = generator.GenerateCurrencyItem(random);
    EXPECT_EQ(bag.HardCurrency(), 5);
    EXPECT_EQ(bag.FreezeCurrency(), 1);
    EXPECT_FLOAT_EQ(CurrencyGenData::FromJson(engine::Json::parse("{}")).GenWeight(), 100);
}

// Override throws away both the fixed entry and the extras set in code. The configured event
// amount and the skin are left out of the table, and the event range of 8 given in code is gone
// too.
TEST_F(GameTest, AConfiguredGeneratorReplacesTheTableWithoutEventCurrency) {
    StartWith(R"({"models": {
        "RandomRange": [{"id": "r10", "Min": 10, "Max": 10, "Multiple": 1}, {"id": "r20", "Min": 20, "Max": 30, "Multiple": 10},
                        {"id": "r1", "Min": 1, "Max": 1, "Multiple": 1}],
        "RandomCurrencyAmount": [{"id": "coins10", "Type": 1, "Range": "r10"}, {"id": "coins20", "Type": 1, "Range": "r20"},
                                 {"id": "event", "Type": 7, "Range": "r10"}, {"id": "skin", "Type": 6, "Range": "r1"},
                                 {"id": "hammer", "Type": 2, "Range": "r1"}, {"id": "eraser", "Type": 4, "Range": "r1"}],
        "WeightedCurrencyReward": [{"id": "w_eraser", "Weight": 0, "RandomCurrencies": ["eraser", "event"]},
                                   {"id": "w_hammer", "Weight": 50, "RandomCurrencies": ["hammer"]}],
        "RandomCurrencyGenerator": [{"id": "g", "FixedRewards": ["coins10", "event", "skin", "coins20"],
                                     "AdditionalRandomRewards": ["w_eraser", "w_hammer"]}]}})");
    auto remote = DataEditor::GetModelByUnnyId<config::RandomCurrencyGenerator>("g");
    ASSERT_TRUE(remote);
    engine::Random random(9);
    CurrencyGenData fixed;
    fixed.SetEventCurrencyRange(8, 8, 1);
    CurrencyItemGenerator generator(fixed, {Coins(1, 1, 1, 100, "coin")});
    generator.Override(*remote);
    // The two extras come from the two weighted records and carry no name. The first has weight 0,
    // so each draw takes the second, which pays one hammer and no eraser.
    ASSERT_EQ(generator.AddiGensData().size(), 2u);
    EXPECT_EQ(generator.AddiGensData()[0].GenName(), "");
    EXPECT_FLOAT_EQ(generator.AddiGensData()[1].GenWeight(), 50);
    for (int i = 0; i < 50; ++i) {
        GameItem bag = generator.GenerateCurrencyItem(random);
        // The list of fixed rewards names two coin amounts, and they do not add up: the second
        // one, 20 to 30 in steps of 10, takes the place of the first.
        EXPECT_TRUE(bag.HardCurrency() == 20 || bag.HardCurrency() == 30) << "a later coin amount replaces the earlier";
        EXPECT_EQ(bag.EventCurrency(), 0);
        EXPECT_EQ(bag.TownCurrency(), 1);
        EXPECT_EQ(bag.EraserCurrency(), 0);
        EXPECT_TRUE(bag.SkinIds().empty());
    }

    // Given only a list of fixed rewards, the override also empties the extras.
    generator.Override(remote->FixedRewards.Get());
    EXPECT_TRUE(generator.AddiGensData().empty());
    EXPECT_EQ(generator.GetAddiGenIndex(random), -1);
}
