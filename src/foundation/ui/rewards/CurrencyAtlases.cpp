/*
 * Keeps two constant tables of names and emoji and builds the sprite atlases from them. AddTo
 * registers one builder per atlas, while Emoji and IconReference read the item table directly and
 * need no atlas to be loaded.
 */
#include "foundation/ui/rewards/CurrencyAtlases.h"

#include <array>
#include <memory>
#include <utility>

#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

namespace {

using Icon = std::pair<std::string_view, std::string_view>;

constexpr std::array kItemIcons{
    Icon{"Coin", "🪙"},   Icon{"Hammer", "🔨"},   Icon{"Hint", "💡"},      Icon{"Eraser", "🧽"},
    Icon{"Freeze", "❄️"}, Icon{"AllStories", "📚"}, Icon{"Story", "📖"},    Icon{"Skin", "🖼️"},
    Icon{"NoAds", "🚫"},  Icon{"AllSkins", "🎨"},  Icon{"DailyPass", "🎟️"}, Icon{"Event", "🎁"},
    Icon{"TemporaryNoAds", "⏳"}, Icon{CurrencyAtlases::kVideo, "🎬"},
};
constexpr std::array kEventIcons{
    Icon{"chinese_gold", "🧧"}, Icon{"candy_cane", "🍬"}, Icon{"easter_egg", "🥚"},
    Icon{"calendar", "📅"},     Icon{"star", "⭐"},       Icon{"snowflake", "❄️"},
};

// Templated on the length because the two tables differ in size.
template <size_t N>
std::shared_ptr<SpriteAtlas> Atlas(const std::array<Icon, N>& icons) {
    auto atlas = std::make_shared<SpriteAtlas>();
    for (auto [name, emoji] : icons) atlas->Add(std::string(name), engine::Sprite::Emoji(std::string(emoji)));
    return atlas;
}

}  // namespace

void CurrencyAtlases::AddTo(engine::Assets& assets) {
    assets.Add<SpriteAtlas>(SimpleGameItemView::CurrencyAtlas, [] { return Atlas(kItemIcons); });
    // Both currency atlases are built from the same table, so a new item kind appears in each of
    // them.
    assets.Add<SpriteAtlas>(SimpleGameItemView::NewCurrencyAtlas, [] { return Atlas(kItemIcons); });
    assets.Add<SpriteAtlas>(SimpleGameItemView::EventAtlas, [] { return Atlas(kEventIcons); });
}

// Searches the item kinds only, so an event key such as "star" gives an empty view. The result
// points into a string literal and stays valid.
std::string_view CurrencyAtlases::Emoji(std::string_view kindName) {
    for (const auto& [name, emoji] : kItemIcons)
        if (name == kindName) return emoji;
    return {};
}

std::string CurrencyAtlases::IconReference(std::string_view kindName, std::string_view atlas) {
    // "Coin" with the default atlas gives "Currency/Coin".
    if (Emoji(kindName).empty()) return {};
    return std::string(atlas) + "/" + std::string(kindName);
}

}  // namespace kinloom
