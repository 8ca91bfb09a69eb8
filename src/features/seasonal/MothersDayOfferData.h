#pragma once
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

// What the Mother's Day offer paid.
struct MothersDayOfferData {
    std::vector<SimpleGameItem> Reward;
};

}  // namespace kinloom
