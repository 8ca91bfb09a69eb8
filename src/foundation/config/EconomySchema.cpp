/*
 * Draws random rewards and looks up banner switches for the economy models. Generate hands a
 * picker and a collector to ForEachAmount, and the collector calls Draw on the amount's range.
 */
#include "foundation/config/EconomySchema.h"

#include <nlohmann/json.hpp>

#include "foundation/util/FloatExtension.h"

namespace kinloom::config {

int RandomRange::Draw(engine::Random& random) const {
    int span = Max - Min;
    // Counts steps, not units: Min 10, Max 27, Multiple 5 gives 17 / 5 = 3, so the draw yields 10,
    // 15, 20 or 25.
    if (Multiple > 1) span /= Multiple;
    int k = random.Range(0, span + 1);
    return Min + k * Multiple;
}

std::vector<std::pair<CurrencyType, int>> RandomCurrencyGenerator::Generate(engine::Random& random) const {
    std::vector<std::pair<CurrencyType, int>> out;
    ForEachAmount(
        [&random](std::vector<std::shared_ptr<WeightedCurrencyReward>>& sets) {
            // Shrinks ForEachAmount's own list through the reference, so the returned index
            // matches it.
            std::erase(sets, nullptr);
            if (sets.size() < 2) return sets.empty() ? -1 : 0;
            std::vector<float> weights;
            for (const auto& s : sets) weights.push_back(std::max(0.0f, s->Weight));
            return FloatExtension::GetRandomIndex(weights, random);
        },
        [&](const RandomCurrencyAmount& amount) {
            auto range = amount.Range.Get();
            // An amount without a range is still listed, with 0.
            out.emplace_back(amount.Type, range ? range->Draw(random) : 0);
        });
    return out;
}

bool General::IsBannerShownIn(const std::string& placement) const {
    if (placement.empty()) return true;
    // The first entry with the name decides; later duplicates are ignored.
    for (const auto& p : BannerAdPlacements.Get())
        if (p && p->Name == placement) return p->Value;
    return true;
}

}  // namespace kinloom::config
