#pragma once
#include "engine/Prefab.h"
#include "features/stories_skins_shop/ShopTLOPopupItem.h"

namespace kinloom {

// A whole row of the offer popup.
class ShopTLOPopupLongItem : public ShopTLOPopupItem {
public:
    static constexpr const char* PrefabKey = "ShopTLOPopupLongItem";
    config::ItemDisplayType DisplayType() const override { return config::ItemDisplayType::Long; }
    // The tile's template.
    static engine::Prefab Template();
};

}  // namespace kinloom
