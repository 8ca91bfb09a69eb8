#pragma once
#include <string>

#include "features/stories_skins_shop/SkinType.h"
#include "game/PaymentType.h"

namespace kinloom {

// One skin of the catalogue: a frame, background or panel look with its id and how it is paid.
struct BaseSkin {
    std::string id;
    PaymentType paymentType = PaymentType::None;
    bool IsSecret = false;
    kinloom::SkinType SkinType = kinloom::SkinType::None;
    // Its picture in the shop and in reward lists (an emoji); empty: none.
    std::string shopSprite;
};

}  // namespace kinloom
