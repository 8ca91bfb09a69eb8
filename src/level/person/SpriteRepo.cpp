/*
 * Draws a random index and leaves the empty catalogue to the list helper's tolerant lookup.
 */
#include "level/person/SpriteRepo.h"

#include "engine/Random.h"
#include "foundation/util/ListExtension.h"

namespace kinloom {

engine::Sprite SpriteRepo::RandomSprite(engine::Random& random) const {
    return ListExtension::SafeGetByIndex(_sprites, random.Range(0, int(_sprites.size())));
}

}  // namespace kinloom
