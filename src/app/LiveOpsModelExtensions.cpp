#include "app/LiveOpsModelExtensions.h"

#include "engine/Engine.h"

#include "engine/Random.h"
#include "foundation/config/EconomySchema.h"
#include "game/GameItemTypeExtensions.h"

namespace kinloom {

std::vector<SimpleGameItem> LiveOpsModelExtensions::GenerateCurrencyItems(const config::RandomCurrencyGenerator& generator, int seed) {
    engine::Random seeded(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    engine::Random& random = seed == -1 ? engine::Engine::Current().GetRandom() : seeded;
    std::vector<SimpleGameItem> out;
    for (const auto& [type, amount] : generator.Generate(random)) out.emplace_back(GameItemTypeExtensions::ToGameItemType(type), amount);
    return out;
}

}  // namespace kinloom
