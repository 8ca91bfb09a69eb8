#pragma once
#include <string>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/stories_skins_shop/SkinType.h"
#include "game/PaymentType.h"

namespace kinloom {

// A skin of the newer catalogue: its id (the key of ownership and use), its shop icon in "skin_icons", how it
// is paid and, for a coin skin, its price in Cost.Count.
struct SimpleBaseSkin {
    virtual ~SimpleBaseSkin() = default;

    std::string ID;
    std::string ShopIconKey;
    kinloom::PaymentType PaymentType = kinloom::PaymentType::None;
    SimpleGameItem Cost;

    virtual kinloom::SkinType SkinType() const = 0;
    // Secret skins are never granted with all the others.
    bool IsSecret() const { return PaymentType == kinloom::PaymentType::Custom1; }
};

}  // namespace kinloom
