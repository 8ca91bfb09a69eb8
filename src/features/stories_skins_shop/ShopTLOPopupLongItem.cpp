/*
 * Supplies the prefab of the long tile: the component is added to the root, then laid out 560
 * wide.
 */
#include "features/stories_skins_shop/ShopTLOPopupLongItem.h"

#include "engine/SceneObject.h"

namespace kinloom {

engine::Prefab ShopTLOPopupLongItem::Template() {
    return {.key = PrefabKey,
            .build = [](engine::SceneObject& root) { BuildInto(root, root.AddComponent<ShopTLOPopupLongItem>(), 560, true); },
            .uiRoot = true};
}

}  // namespace kinloom
