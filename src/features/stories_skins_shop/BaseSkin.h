#pragma once
#include <string>

#include "engine/render/Sprite.h"
#include "features/stories_skins_shop/SkinType.h"
#include "game/PaymentType.h"

namespace kinloom {

// A skin of the old catalogue: its id (the key of ownership and use), its shop tile and how it is paid.
class BaseSkin {
public:
    virtual ~BaseSkin() = default;

    std::string _id;
    engine::Sprite _shopSprite;
    engine::Sprite _shopBackground;
    std::string _bannerText;  // a translation id for the tile's ribbon; empty: no ribbon
    kinloom::PaymentType _paymentType = kinloom::PaymentType::HardCurrency;

    const std::string& Id() const { return _id; }
    const engine::Sprite& ShopSprite() const { return _shopSprite; }
    const engine::Sprite& ShopBackground() const { return _shopBackground; }
    const std::string& BannerText() const { return _bannerText; }
    kinloom::PaymentType PaymentType() const { return _paymentType; }
    // Secret skins are only ever granted, never bought.
    bool IsSecret() const { return _paymentType == kinloom::PaymentType::Custom1; }
    // Advertisement and secret skins sparkle on their tile.
    bool IsItemShowParticle() const {
        return _paymentType == kinloom::PaymentType::Ads || _paymentType == kinloom::PaymentType::Custom1;
    }
    virtual kinloom::SkinType SkinType() const = 0;

protected:
    BaseSkin() = default;
    BaseSkin(const BaseSkin&) = default;
    BaseSkin& operator=(const BaseSkin&) = default;
};

}  // namespace kinloom
