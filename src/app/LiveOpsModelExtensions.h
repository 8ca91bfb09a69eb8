#pragma once
#include <memory>
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom::config {
struct RandomCurrencyAmount;
struct RandomCurrencyGenerator;
struct RandomRange;
struct WeightedCurrencyReward;
}  // namespace kinloom::config

namespace kinloom {

// Random draws from the remote reward models. A seed of -1 draws from the run's shared generator; any other
// seed makes a new generator from it for each call, so one seed always gives the same result.
class LiveOpsModelExtensions {
public:
    // Min plus a whole multiple of Multiple, up to Max; Min when the range is empty.
    static int Get(const config::RandomRange& randomRange, int seed);
    // -1 for no sets, 0 for one, else an index picked by the sets' weights.
    static int GetAddiGenIndex(const std::vector<std::shared_ptr<config::WeightedCurrencyReward>>& weightedRewards, int seed);
    // Appends one item per amount, in order.
    static void GenerateCurrencyItems(std::vector<SimpleGameItem>& buffer,
                                      const std::vector<std::shared_ptr<config::RandomCurrencyAmount>>& genData, int seed);
    // Every fixed reward, then the amounts of one additional set picked by weight.
    static std::vector<SimpleGameItem> GenerateCurrencyItems(const config::RandomCurrencyGenerator& generator, int seed);
};

}  // namespace kinloom
