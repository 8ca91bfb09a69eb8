#include "features/stories_skins_shop/SectionViews.h"

#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/assets/AtlasSpriteLoad.h"

namespace kinloom {

engine::Task<std::optional<engine::Sprite>> SectionViews::LoadIcon(engine::TaskOwner owner, std::string atlas, std::string key) {
    std::optional<engine::Sprite> sprite = co_await TryLoadAtlasSprite(owner, atlas, key);
    if (!sprite) engine::Log::Error("Couldnt load " + key);
    co_return sprite;
}

engine::ui::ViewBuilder& SectionViews::Fill(engine::ui::ViewBuilder& b, std::string name, const engine::Sprite& sprite,
                                            engine::Color tint) {
    return b.Image(std::move(name), sprite, tint).With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
}

}  // namespace kinloom
