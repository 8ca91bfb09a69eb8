#include "level/person/SpriteRepo.h"

#include "engine/Random.h"
#include "foundation/util/ListExtension.h"

namespace kinloom {

engine::Sprite SpriteRepo::RandomSprite() const {
    return ListExtension::SafeGetByIndex(_sprites, engine::Random::Shared().Range(0, int(_sprites.size())));
}

}  // namespace kinloom
