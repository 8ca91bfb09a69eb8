/*
 * Fills a world sprite renderer from the atlas; when no sprite is found, it either disables the
 * renderer or logs the error.
 */
#include "foundation/assets/AddressableSpriteRenderer.h"

#include "engine/render/SpriteRenderer.h"
#include "foundation/assets/AtlasSpriteLoad.h"

namespace kinloom {

engine::Task<> AddressableSpriteRenderer::SetImage(std::string imageKey) {
    auto sprite = co_await TryLoadAtlasSprite(*this, address, FullKey(imageKey));
    if (!sprite && fallback) {
        // With an icon set, the second load is skipped and the sprite cannot be missing below.
        if (fallbackIcon) sprite = fallbackIcon;
        else sprite = co_await TryLoadAtlasSprite(*this, address, imageKey);
    }
    if (!sprite) {
        if (turnOffIfNull) {
            if (auto* target = image.Get()) target->SetEnabled(false);
        } else {
            LogMissing(imageKey);
        }
        co_return;
    }
    if (auto* target = image.Get()) {
        target->SetSprite(*sprite);
        if (fallback) target->SetColor(fallbackColor);
    }
}

}  // namespace kinloom
