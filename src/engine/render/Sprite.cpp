#include "engine/render/Sprite.h"

#include "engine/render/EmojiFont.h"

namespace engine {

Sprite Sprite::Shape(std::string key, Vec2 size) {
    Sprite s;
    s.key = std::move(key);
    s.size = size;
    return s;
}

Sprite Sprite::Emoji(std::string sequence) {
    Sprite s;
    s.key = "emoji/" + sequence;
    // The strike's cell is 136x128 pixels; glyphs are centred on a square of its width.
    s.size = {136, 136};
    return s;
}

Sprite Sprite::FromTexture(TextureId texture, PixelSize size) {
    Sprite s;
    s.texture = texture;
    s.size = {static_cast<float>(size.width), static_cast<float>(size.height)};
    return s;
}

}  // namespace engine
