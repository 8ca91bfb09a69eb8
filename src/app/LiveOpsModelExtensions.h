#pragma once
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom::config {
struct RandomCurrencyGenerator;
}

namespace kinloom {

class LiveOpsModelExtensions {
public:
    // Every fixed reward drawn from its range, then the amounts of one additional set picked by weight. A seed
    // of -1 draws from the shared generator, any other from a generator seeded with it.
    static std::vector<SimpleGameItem> GenerateCurrencyItems(const config::RandomCurrencyGenerator& generator, int seed);
};

}  // namespace kinloom
