#pragma once
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "features/stories_skins_shop/BaseSkin.h"

namespace kinloom {

// The old generation's frame skin of a person card.
class SkinFrame : public BaseSkin {
public:
    engine::Sprite _frameSprite;
    float _frameScale = 1;
    engine::Sprite _nameBoxSprite;
    engine::Color _nameBoxColor{0.1f, 0.1f, 0.1f, 1};
    engine::Color _nameTextColor{1, 1, 1, 1};

    kinloom::SkinType SkinType() const override { return kinloom::SkinType::Frame; }
};

}  // namespace kinloom
