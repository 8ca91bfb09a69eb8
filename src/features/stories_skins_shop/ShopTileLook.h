#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine::ui {
class ViewBuilder;
}

namespace kinloom {

class ItemDetailView;

// What the shop tiles share: an item row (an icon and its amount) as an ItemDetailView.
struct ShopTileLook {
    // Opens and closes a row named `name` with `emoji` and an amount text, `width` wide, at the builder's
    // position in a layout.
    static engine::Ref<ItemDetailView> DetailRow(engine::ui::ViewBuilder& b, const std::string& name, const std::string& emoji,
                                                 float width, float height);
    static std::string Count(int value) { return std::to_string(value); }
};

}  // namespace kinloom
