/*
 * Loads a sprite from the atlas by the full key, or by the bare key as a fallback, and puts it on
 * the image; when nothing is found, the error is logged and the image keeps its sprite.
 */
#include "foundation/assets/AddressableSprite.h"

#include "engine/ui/Image.h"
#include "foundation/assets/AtlasSpriteLoad.h"

namespace kinloom {

engine::Task<> AddressableSprite::SetImage(std::string imageKey) {
    auto sprite = co_await TryLoadAtlasSprite(*this, address, FullKey(imageKey));
    if (!sprite && fallback) sprite = co_await TryLoadAtlasSprite(*this, address, imageKey);
    if (!sprite) {
        LogMissing(imageKey);
        co_return;
    }
    if (auto* target = image.Get()) target->SetSprite(*sprite);
}

}  // namespace kinloom
