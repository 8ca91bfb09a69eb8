#pragma once
#include "engine/Prefab.h"
#include "features/stories_skins_shop/ShopTLOPopupItem.h"

namespace kinloom {

// Half a row of the offer popup.
class ShopTLOPopupShortItem : public ShopTLOPopupItem {
public:
    static constexpr const char* PrefabKey = "ShopTLOPopupShortItem";
    config::ItemDisplayType DisplayType() const override { return config::ItemDisplayType::Short; }
    // The tile's template.
    static engine::Prefab Template();
};

}  // namespace kinloom
