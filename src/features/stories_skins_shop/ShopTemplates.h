#pragma once

namespace engine {
class Registry;
}

namespace kinloom {

// The shop's item templates by key: the reward items of the purchase success view ("RewardItemBig",
// "RewardItemSmall"), its flying coin and hammer icons, the old shop popup ("ShopPopup"), the offer popup
// ("ShopTLO2Popup"), the no-ads popup and button ("NoAdsPopup", "NoAdsButton").
class ShopTemplates {
public:
    static void Register(engine::Registry& registry);
};

}  // namespace kinloom
