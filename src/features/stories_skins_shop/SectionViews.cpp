/*
 * Stateless helpers for views that fill themselves: an icon load that ends in an empty optional on
 * failure, and small setters over bound parts. The setters test each Ref before use, so a view
 * that lacks a part still gets the rest filled in. Nothing is kept between calls.
 */
#include "features/stories_skins_shop/SectionViews.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/assets/AtlasSpriteLoad.h"
#include "foundation/util/IntExtension.h"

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

engine::Ref<engine::ui::Text> SectionViews::ButtonLabel(const engine::Ref<engine::ui::Button>& button) {
    // A null button, a missing child and a child without a Text all fall through to the same
    // logged, empty Ref.
    engine::SceneObject* label = button ? button->GetSceneObject().FindChild("Label") : nullptr;
    engine::ui::Text* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    if (!text) engine::Log::Error("Section", "A button without its label; it keeps its text untranslated");
    return engine::Ref<engine::ui::Text>(text);
}

bool SectionViews::HasReward(const std::optional<SimpleGameItem>& reward) {
    return reward && reward->Type != GameItemType::None && reward->Count > 0;
}

void SectionViews::LightStars(const std::vector<engine::Ref<engine::ui::Image>>& stars, int count, engine::Color lit,
                              engine::Color unlit) {
    // Clamped before the cast, since -1 as a size_t would be huge and light every star. With three
    // stars and a count of 2, indexes 0 and 1 are lit and 2 is not.
    const size_t shown = static_cast<size_t>(std::max(count, 0));
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].Get()) star->SetColor(i < shown ? lit : unlit);
}

void SectionViews::ShowPrice(const engine::Ref<engine::ui::Text>& value, const engine::Ref<engine::ui::Button>& coins,
                             const engine::Ref<engine::ui::Button>& free, int price) {
    if (auto* t = value.Get()) t->SetText(IntExtension::FormatNumber(price));
    // For an int these two tests are opposites, so the buttons are never both on.
    Show(coins, price > 0);
    Show(free, price < 1);
}

}  // namespace kinloom
