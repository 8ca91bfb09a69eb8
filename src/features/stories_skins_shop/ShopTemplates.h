#pragma once

namespace engine {
class Registry;
}

namespace kinloom {

// The shop's item templates by key: the reward items of the purchase success view ("RewardItemBig",
// "RewardItemSmall"), its flying coin and hammer icons, and the old shop popup ("ShopPopup").
class ShopTemplates {
public:
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
