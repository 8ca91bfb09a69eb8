/*
 * Supplies the prefab of the short tile, 272 wide, so that two side by side take 544.
 */
#include "features/stories_skins_shop/ShopTLOPopupShortItem.h"

#include "engine/SceneObject.h"

namespace kinloom {

engine::Prefab ShopTLOPopupShortItem::Template() {
    return {.key = PrefabKey,
            .build = [](engine::SceneObject& root) { BuildInto(root, root.AddComponent<ShopTLOPopupShortItem>(), 272, false); },
            .uiRoot = true};
}

}  // namespace kinloom
