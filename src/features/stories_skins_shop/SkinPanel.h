#pragma once
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"

namespace kinloom {

// The old generation's panel skin of a tray: its background and its two accent lines. Offsets are pixels.
class SkinPanel {
public:
    engine::Sprite _bgSprite;
    engine::SpriteDrawMode _bgDrawMode = engine::SpriteDrawMode::Sliced;
    engine::Color _bgColor = engine::Color::White();
    engine::Sprite _lineTopSprite;
    engine::SpriteDrawMode _lineTopDrawMode = engine::SpriteDrawMode::Sliced;
    engine::Color _lineTopColor = engine::Color::White();
    float _lineTopOffsetYPx = 0;
    engine::Sprite _lineBotSprite;
    engine::SpriteDrawMode _lineBotDrawMode = engine::SpriteDrawMode::Sliced;
    engine::Color _lineBotColor = engine::Color::White();
    float _lineBotOffsetYPx = 0;
};

}  // namespace kinloom
