/*
 * Holds the look of one panel skin as plain data, which SkinRepo::FromJson fills through the
 * public fields. The initial values matter: the catalogue reader assigns a colour or draw mode
 * when the text names a known one, so what is set here is what an incomplete entry shows.
 */
#pragma once
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "features/stories_skins_shop/BaseSkin.h"

namespace kinloom {

// The old generation's panel skin of a tray: its background and its two accent lines. Offsets are pixels.
class SkinPanel : public BaseSkin {
public:
    engine::Sprite _bgSprite;
    // An absent or unknown mode in the catalogue leaves this at Sliced.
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

    // The sprite and colour getters return references into this object, so they must not outlive
    // the skin.
    const engine::Sprite& BGSprite() const { return _bgSprite; }
    engine::SpriteDrawMode BGDrawMode() const { return _bgDrawMode; }
    const engine::Color& BGColor() const { return _bgColor; }
    const engine::Sprite& LineTopSprite() const { return _lineTopSprite; }
    engine::SpriteDrawMode LineTopDrawMode() const { return _lineTopDrawMode; }
    const engine::Color& LineTopColor() const { return _lineTopColor; }
    float LineTopOffsetYPx() const { return _lineTopOffsetYPx; }
    const engine::Sprite& LineBotSprite() const { return _lineBotSprite; }
    engine::SpriteDrawMode LineBotDrawMode() const { return _lineBotDrawMode; }
    const engine::Color& LineBotColor() const { return _lineBotColor; }
    float LineBotOffsetYPx() const { return _lineBotOffsetYPx; }
    // The enum needs its namespace here: inside the class the plain name SkinType means this
    // method.
    kinloom::SkinType SkinType() const override { return kinloom::SkinType::Panel; }
};

}  // namespace kinloom
