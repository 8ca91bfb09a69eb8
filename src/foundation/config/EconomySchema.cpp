#include "foundation/config/EconomySchema.h"

#include <nlohmann/json.hpp>

#include "foundation/util/FloatExtension.h"

namespace kinloom::config {

int RandomRange::Draw(engine::Random& random) const {
    int span = Max - Min;
    if (Multiple > 1) span /= Multiple;
    int k = random.Range(0, span + 1);
    return Min + k * Multiple;
}

std::vector<std::pair<CurrencyType, int>> RandomCurrencyGenerator::Generate(engine::Random& random) const {
    std::vector<std::pair<CurrencyType, int>> out;
    auto add = [&](const std::vector<std::shared_ptr<RandomCurrencyAmount>>& amounts) {
        for (const auto& a : amounts) {
            if (!a) continue;
            auto range = a->Range.Get();
            out.emplace_back(a->Type, range ? range->Draw(random) : 0);
        }
    };
    add(FixedRewards.Get());
    auto sets = AdditionalRandomRewards.Get();
    std::erase(sets, nullptr);
    if (sets.size() == 1) {
        add(sets[0]->RandomCurrencies.Get());
    } else if (!sets.empty()) {
        std::vector<float> weights;
        for (const auto& s : sets) weights.push_back(std::max(0.0f, s->Weight));
        add(sets[static_cast<size_t>(FloatExtension::GetRandomIndex(weights, random))]->RandomCurrencies.Get());
    }
    return out;
}

bool General::IsBannerShownIn(const std::string& placement) const {
    if (placement.empty()) return true;
    for (const auto& p : BannerAdPlacements.Get())
        if (p && p->Name == placement) return p->Value;
    return true;
}

}  // namespace kinloom::config
