#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/config/EventSchema.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace kinloom {

class ItemDetailView;

// An item tile of the offer popup: a picture and an amount. A long tile takes a whole row, a short one half.
class ShopTLOPopupItem : public engine::Component {
public:
    engine::Ref<ItemDetailView> _itemView;
    // Rebuilt after the tile's texts change.
    std::vector<engine::Ref<engine::RectTransform>> _recalculateRectTransforms;

    virtual config::ItemDisplayType DisplayType() const = 0;
    void SetView(const engine::Sprite& sprite, const std::string& text);

protected:
    // The tile's look into `root`: `width` wide, the picture beside (long) or above (short) the amount.
    static void BuildInto(engine::SceneObject& root, ShopTLOPopupItem& tile, float width, bool wide);
};

}  // namespace kinloom
