/*
 * Draws reward bags from a table and builds such tables from economy configuration or JSON. A draw
 * puts the fixed entry and the chosen additional entry into the same bag, so their amounts add up.
 * Both Override forms replace the whole table and rely on Apply to turn configured amounts into
 * ranges. Randomness comes from the caller's generator; the table keeps none.
 */
#include "game/CurrencyItemGenerator.h"

#include <nlohmann/json.hpp>

#include "foundation/config/EconomySchema.h"
#include "foundation/util/FloatExtension.h"
#include "game/GameItemTypeExtensions.h"

namespace kinloom {

namespace {
// The currencies share one generator, so changing the order of these draws can change the bag a
// given seed produces.
void DrawInto(engine::Random& random, const CurrencyGenData& data, GameItem& bag) {
    bag.AddHardCurrency(data.RandomHardCurrency(random));
    bag.AddTownCurrency(data.RandomTownCurrency(random));
    bag.AddSolveCurrency(data.RandomSolveCurrency(random));
    bag.AddEraserCurrency(data.RandomEraserCurrency(random));
    bag.AddFreezeCurrency(data.RandomFreezeCurrency(random));
    bag.AddEventCurrency(data.RandomEventCurrency(random));
}
}  // namespace

GameItem CurrencyItemGenerator::GenerateCurrencyItem(engine::Random& random) const {
    GameItem bag;
    DrawInto(random, _fixedGenData, bag);
    int index = GetAddiGenIndex(random);
    // The index is -1 for an empty table, and the bag then holds the fixed rewards alone.
    if (index >= 0 && index < static_cast<int>(_addiGensData.size())) DrawInto(random, _addiGensData[index], bag);
    return bag;
}

int CurrencyItemGenerator::GetAddiGenIndex(engine::Random& random) const {
    if (_addiGensData.empty()) return -1;
    // No random number is used for this choice.
    if (_addiGensData.size() == 1) return 0;
    std::vector<float> weights;
    weights.reserve(_addiGensData.size());
    for (const auto& data : _addiGensData) weights.push_back(data.GenWeight());
    return FloatExtension::GetRandomIndex(weights, random);
}

void CurrencyItemGenerator::SetHardCurrencyRange(int min, int max, int step) {
    for (auto& data : _addiGensData) {
        if (data.GenName() != "coin") continue;
        data.SetHardCurrencyRange(min, max, step);
        return;
    }
}

void CurrencyItemGenerator::Apply(CurrencyGenData& data, const std::vector<std::shared_ptr<config::RandomCurrencyAmount>>& amounts) {
    for (const auto& amount : amounts) {
        if (!amount) continue;
        auto range = amount->Range.Get();
        // An amount without a range becomes (0, 0, 1) and draws 0. The setters replace, so of two
        // Coin amounts, 5 and then 10, only the 10 remains.
        int min = range ? range->Min : 0, max = range ? range->Max : 0, step = range ? range->Multiple : 1;
        // Coin feeds the hard currency, Hammer the town currency and Hint the solve currency;
        // types without a case are dropped.
        switch (GameItemTypeExtensions::ToGameItemType(amount->Type)) {
            case GameItemType::Coin: data.SetHardCurrencyRange(min, max, step); break;
            case GameItemType::Hammer: data.SetTownCurrencyRange(min, max, step); break;
            case GameItemType::Hint: data.SetHintCurrencyRange(min, max, step); break;
            case GameItemType::Eraser: data.SetEraserCurrencyRange(min, max, step); break;
            case GameItemType::Freeze: data.SetFreezeCurrencyRange(min, max, step); break;
            default: break;
        }
    }
}

void CurrencyItemGenerator::Override(const std::vector<std::shared_ptr<config::RandomCurrencyAmount>>& amounts) {
    // Apply touches only the currencies listed, so ranges of the old table would otherwise stay.
    _fixedGenData.Clear();
    _addiGensData.clear();
    Apply(_fixedGenData, amounts);
}

void CurrencyItemGenerator::Override(const config::RandomCurrencyGenerator& generator) {
    // Must come before the loop, as it also empties the additional entries.
    Override(generator.FixedRewards.Get());
    for (const auto& reward : generator.AdditionalRandomRewards.Get()) {
        if (!reward) continue;
        CurrencyGenData data;
        data.SetWeight(reward->Weight);
        Apply(data, reward->RandomCurrencies.Get());
        // Null rewards are skipped, so an index here can differ from the configured one. The entry
        // carries no name, so SetHardCurrencyRange does not match it.
        _addiGensData.push_back(std::move(data));
    }
}

CurrencyItemGenerator CurrencyItemGenerator::FromJson(const engine::Json& j) {
    CurrencyItemGenerator generator;
    if (!j.is_object()) return generator;
    generator._fixedGenData = CurrencyGenData::FromJson(engine::json::GetObject(j, "_fixedGenData"));
    // An entry that is no object still takes a place, with weight 100 and nothing to pay.
    for (const auto& entry : engine::json::GetArray(j, "_addiGensData")) generator._addiGensData.push_back(CurrencyGenData::FromJson(entry));
    return generator;
}

}  // namespace kinloom
