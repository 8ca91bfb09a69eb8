#pragma once
#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace kinloom {

// The old generation's frame skin of a person card.
class SkinFrame {
public:
    engine::Sprite _frameSprite;
    float _frameScale = 1;
    engine::Sprite _nameBoxSprite;
    engine::Color _nameBoxColor = engine::Color::White();
    engine::Color _nameTextColor = engine::Color::Black();
};

}  // namespace kinloom
