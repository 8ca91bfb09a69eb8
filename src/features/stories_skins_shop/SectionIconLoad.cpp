/*
 * Awaits the atlas lookup and passes its result on unchanged, so a missing sprite reaches the
 * caller as an empty optional.
 */
#include "features/stories_skins_shop/SectionIconLoad.h"

#include "engine/Log.h"
#include "foundation/assets/AtlasSpriteLoad.h"

namespace kinloom {

engine::Task<std::optional<engine::Sprite>> LoadSectionIcon(engine::TaskOwner owner, std::string atlas, std::string key) {
    std::optional<engine::Sprite> sprite = co_await TryLoadAtlasSprite(owner, atlas, key);
    if (!sprite) engine::Log::Error("Couldnt load " + key);
    co_return sprite;
}

}  // namespace kinloom
