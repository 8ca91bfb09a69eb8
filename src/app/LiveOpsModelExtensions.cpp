/*
 * Draws reward amounts and picks reward sets from the remote configuration models.
 * GenerateCurrencyItems walks the amounts and passes each through AddItem to Get, while
 * GetAddiGenIndex chooses the additional set. The seed travels unchanged through all of these
 * calls.
 */
#include "app/LiveOpsModelExtensions.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/util/FloatExtension.h"
#include "game/GameItemTypeExtensions.h"

namespace kinloom {

namespace {
// Widening through int64_t keeps the sign, so -2 becomes 2^64 - 2.
engine::Random Seeded(int seed) { return engine::Random(static_cast<uint64_t>(static_cast<int64_t>(seed))); }

void AddItem(std::vector<SimpleGameItem>& buffer, const config::RandomCurrencyAmount& amount, int seed) {
    auto range = amount.Range.Get();
    // An amount without a range still adds its item, with amount 0.
    buffer.emplace_back(GameItemTypeExtensions::ToGameItemType(amount.Type), range ? LiveOpsModelExtensions::Get(*range, seed) : 0);
}
}  // namespace

int LiveOpsModelExtensions::Get(const config::RandomRange& randomRange, int seed) {
    int span = randomRange.Max - randomRange.Min;
    // Counts whole steps: Min 10, Max 14 and Multiple 5 give 4 / 5 = 0, so the result is 10. A Max
    // below Min also ends at Min, and neither case takes a number from the shared generator.
    if (randomRange.Multiple > 1) span /= randomRange.Multiple;
    if (span <= 0) return randomRange.Min;
    if (seed == -1) return randomRange.Draw(engine::Engine::Current().GetRandom());
    engine::Random seeded = Seeded(seed);
    return randomRange.Draw(seeded);
}

int LiveOpsModelExtensions::GetAddiGenIndex(const std::vector<std::shared_ptr<config::WeightedCurrencyReward>>& weightedRewards,
                                            int seed) {
    if (weightedRewards.empty()) return -1;
    if (weightedRewards.size() == 1) return 0;
    std::vector<float> weights;
    weights.reserve(weightedRewards.size());
    // A null set gets weight 0 instead of being left out, so the picked index still fits
    // weightedRewards.
    for (const auto& reward : weightedRewards) weights.push_back(reward ? reward->Weight : 0.0f);
    if (seed == -1) return FloatExtension::GetRandomIndex(weights, engine::Engine::Current().GetRandom());
    return FloatExtension::GetRandomIndex(weights, seed);
}

void LiveOpsModelExtensions::GenerateCurrencyItems(std::vector<SimpleGameItem>& buffer,
                                                   const std::vector<std::shared_ptr<config::RandomCurrencyAmount>>& genData,
                                                   int seed) {
    for (const auto& amount : genData)
        if (amount) AddItem(buffer, *amount, seed);
}

std::vector<SimpleGameItem> LiveOpsModelExtensions::GenerateCurrencyItems(const config::RandomCurrencyGenerator& generator, int seed) {
    std::vector<SimpleGameItem> out;
    // The first callback picks the additional set, the second receives the amounts. With a fixed
    // seed each amount starts a new generator, so equal ranges give equal numbers.
    generator.ForEachAmount([seed](const auto& sets) { return GetAddiGenIndex(sets, seed); },
                            [&out, seed](const config::RandomCurrencyAmount& amount) { AddItem(out, amount, seed); });
    return out;
}

}  // namespace kinloom
