#pragma once
#include <optional>
#include <string>
#include <vector>

#include "level/person/TaggedPortrait.h"

namespace engine {
class Random;
}

namespace kinloom {

// The catalogue of tagged portraits (resources/Level/portraits.json through PersonCatalogues).
class TaggedPortraitRepo {
public:
    const std::vector<TaggedPortrait>& Portraits() const { return _portraits; }

    // Equally likely among those of the gender and the occupation (each when given); an explicit
    // Occupation::None selects portraits without a job. None when nothing matches.
    std::optional<TaggedPortrait> GetRandomTaggedPortrait(engine::Random& random, std::optional<Gender> gender = std::nullopt,
                                                          std::optional<Occupation> occupation = std::nullopt) const;
    // The first portrait of that name (exact), or none.
    std::optional<TaggedPortrait> GetTaggedPortrait(const std::string& name) const;

    std::vector<std::string> _ignoreLoadSpriteNames;
    std::vector<TaggedPortrait> _portraits;
};

}  // namespace kinloom
