#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

class Localizable;

// A view of one item of a fixed collection, found by the item id set in its scene.
class ItemDetailView : public engine::Component {
public:
    std::string _itemId;
    engine::Ref<engine::ui::Image> _itemImage;
    engine::Ref<engine::ui::Text> _itemText;
    std::vector<engine::Ref<Localizable>> _localizables;

    const std::string& ItemId() const { return _itemId; }
    engine::ui::Image* ItemImage() const { return _itemImage.Get(); }
    void Localize();
    void SetItemSprite(const engine::Sprite& sprite);
    void SetItemText(const std::string& text);
};

}  // namespace kinloom
