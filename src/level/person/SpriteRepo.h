#pragma once
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
class Random;
}

namespace kinloom {

// A portrait catalogue of a person preset.
class SpriteRepo {
public:
    const std::vector<engine::Sprite>& Sprites() const { return _sprites; }
    // Uniformly random; an empty catalogue gives an empty sprite and a warning.
    engine::Sprite RandomSprite(engine::Random& random) const;

    std::vector<engine::Sprite> _sprites;
};

}  // namespace kinloom
