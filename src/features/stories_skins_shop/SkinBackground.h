/*
 * Adds one sprite, held by value, to the shared skin record and reports the background kind to
 * code that sees the base.
 */
#pragma once
#include "engine/render/Sprite.h"
#include "features/stories_skins_shop/BaseSkin.h"

namespace kinloom {

// The old generation's board background.
class SkinBackground : public BaseSkin {
public:
    engine::Sprite _sprite;

    const engine::Sprite& Sprite() const { return _sprite; }
    kinloom::SkinType SkinType() const override { return kinloom::SkinType::Background; }
};

}  // namespace kinloom
