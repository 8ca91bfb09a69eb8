/*
 * Loads the sprite of a background skin from its atlas and puts it on the board's image once it
 * has arrived.
 */
#include "scene_gameplay/LevelBackground.h"

#include <optional>
#include <string>

#include "app/AtlasAddressableRef.h"
#include "app/GameAtlases.h"
#include "engine/ui/Image.h"
#include "features/stories_skins_shop/SimpleBackgroundSkin.h"

namespace kinloom {

// The skin is taken by value, so the coroutine owns its copy while it is suspended.
engine::Task<> LevelBackground::ApplySkin(SimpleBackgroundSkin backgroundSkin) {
    engine::Task<std::optional<engine::Sprite>> load =
        AtlasAddressableRef::LoadSprite(*this, std::string(GameAtlases::BackgroundSkins), backgroundSkin.BackgroundSkinKey);
    std::optional<engine::Sprite> sprite = co_await load;
    if (!sprite) co_return;
    // Looked up after the wait, as the image may have gone meanwhile.
    if (auto* image = background.Get()) image->SetSprite(*sprite);
}

}  // namespace kinloom
