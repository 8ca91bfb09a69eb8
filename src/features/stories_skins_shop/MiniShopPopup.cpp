#include "features/stories_skins_shop/MiniShopPopup.h"

namespace kinloom {

MiniShopPopup& MiniShopPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<MiniShopPopup>(parent, {"MiniShopPopup", "🪙", "mini_shop.title", "Coins", "mini_shop.content", "Get more coins in the shop.", "mini_shop.button", "Shop"});
}

}  // namespace kinloom
