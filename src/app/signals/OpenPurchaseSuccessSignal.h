#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"

namespace kinloom {

// A purchase was granted: the purchase-success window shows its rewards and runs OnHide when it closes.
struct OpenPurchaseSuccessSignal {
    OpenPurchaseSuccessSignal(std::vector<SimpleGameItem> rewards, std::function<void()> onHide)
        : Rewards(std::move(rewards)), OnHide(std::move(onHide)) {}

    std::vector<SimpleGameItem> Rewards;
    std::function<void()> OnHide;
};

}  // namespace kinloom
