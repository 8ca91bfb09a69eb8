#pragma once
#include <deque>
#include <map>
#include <vector>

#include "engine/Prefab.h"
#include "features/stories_skins_shop/ShopTLOPopup.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

class ShopTLOPopupItem;

// The offer popup that lists its items in rows of two spaces: a short tile takes one, a long tile two.
// Tiles are pooled by display type and reused, never destroyed.
class ShopTLO2Popup : public ShopTLOPopup {
public:
    static constexpr const char* PrefabKey = "ShopTLO2Popup";
    static constexpr int RowSpaceTotal = 2;

    std::vector<engine::Ref<engine::RectTransform>> _rowRectTransforms;
    engine::Prefab _longItemTemplate;
    engine::Prefab _shortItemTemplate;

    // Items that find no row left are not shown.
    void SetItemViews(const std::vector<ShopTLOPopupItemInfo>& items, const std::vector<config::ItemDisplayType>& displayTypes) override;

    const std::vector<engine::Ref<ShopTLOPopupItem>>& ItemViews() const { return _itemViews; }
    // Idle tiles of a type.
    size_t PooledCount(config::ItemDisplayType type) const;

    // Hidden, over the whole of `parent`, with two rows.
    static ShopTLO2Popup& Build(engine::SceneObject& parent);
    static ShopTLO2Popup& BuildInto(engine::SceneObject& root);

private:
    ShopTLOPopupItem* TakeTile(config::ItemDisplayType type);

    std::vector<engine::Ref<ShopTLOPopupItem>> _itemViews;
    std::map<config::ItemDisplayType, std::deque<engine::Ref<ShopTLOPopupItem>>> _itemViewMapPool;
};

}  // namespace kinloom
