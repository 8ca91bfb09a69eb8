/*
 * Loads a skin's two sprites from the panel atlas, then sets each on its own group of images.
 */
#include "scene_gameplay/GameplayPanelSkin.h"

#include <optional>
#include <string>

#include "app/AtlasAddressableRef.h"
#include "app/GameAtlases.h"
#include "engine/ui/Image.h"
#include "features/stories_skins_shop/SimplePanelSkin.h"

namespace kinloom {

namespace {

// Handles are resolved one by one, so an image that is gone by now is skipped and the rest still
// change.
void SetAll(const std::vector<engine::Ref<engine::ui::Image>>& images, const std::optional<engine::Sprite>& sprite) {
    if (!sprite) return;
    for (const auto& ref : images)
        if (auto* image = ref.Get()) image->SetSprite(*sprite);
}

}  // namespace

engine::Task<> GameplayPanelSkin::ApplySkins(SimplePanelSkin panelSkin) {
    const std::string atlas(GameAtlases::PanelSkins);
    engine::Task<std::optional<engine::Sprite>> bgLoad = AtlasAddressableRef::LoadSprite(*this, atlas, panelSkin.BgSpriteKey);
    engine::Task<std::optional<engine::Sprite>> subBgLoad = AtlasAddressableRef::LoadSprite(*this, atlas, panelSkin.SubBgSpriteKey);
    // No image changes until both loads have ended, so backgrounds and sub-backgrounds switch in
    // the same step.
    std::optional<engine::Sprite> bg = co_await bgLoad;
    std::optional<engine::Sprite> subBg = co_await subBgLoad;
    SetAll(panelBgs, bg);
    SetAll(panelSubBgs, subBg);
}

}  // namespace kinloom
