#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class RectTransform;
}

namespace kinloom {

class ItemDetailView;

// What one item detail view is to show: its id, an icon and a text (either may be absent or empty).
struct ItemDetailData {
    std::string itemId;
    std::optional<engine::Sprite> sprite;
    std::string text;
};

// A fixed set of item detail views that shows the ones whose ids are given and hides the others.
class ItemDetailCollection : public engine::Component {
public:
    std::vector<engine::Ref<ItemDetailView>> _itemDetailViews;
    // Rebuilt at once after the collection changes.
    std::vector<engine::Ref<engine::RectTransform>> _recalRectTransforms;

    // A view takes the first entry with its id; an absent icon or an empty text leaves what it shows.
    void SetCollectionView(const std::vector<ItemDetailData>& itemsData);
    std::vector<ItemDetailView*> GetActiveItemDetailViews() const;
    std::vector<ItemDetailView*> GetItemDetailViews(const std::vector<std::string>& itemIds) const;
    ItemDetailView* GetItemDetailView(const std::string& itemId) const;
    void Localize();
};

}  // namespace kinloom
