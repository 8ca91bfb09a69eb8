/*
 * Builds an item tile of the offer popup in a wide or a narrow layout and later fills it with a
 * picture and an amount. BuildInto creates the widgets and stores the references that SetView
 * writes through, so a tile must be built before it is filled.
 */
#include "features/stories_skins_shop/ShopTLOPopupItem.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/ItemDetailView.h"

namespace kinloom {

void ShopTLOPopupItem::SetView(const engine::Sprite& sprite, const std::string& text) {
    if (auto* view = _itemView.Get()) {
        view->SetItemSprite(sprite);
        view->SetItemText(text);
    }
    // Comes after both setters, so that the layout is measured with the new content.
    for (auto& rect : _recalculateRectTransforms)
        if (auto* r = rect.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*r);
}

void ShopTLOPopupItem::BuildInto(engine::SceneObject& root, ShopTLOPopupItem& tile, float width, bool wide) {
    constexpr float height = 150;
    root.GetRectTransform()->SetSizeDelta({width, height});
    engine::ui::ViewBuilder b(root);
    b.Width(width).Height(height);
    // Aspect keeping is off so that the card fills the whole tile, whatever its width.
    b.Image("Card", engine::Sprite::Shape("shape/rounded?r=26"), engine::Color::FromBytes(255, 236, 204)).Stretch().RaycastTarget(false)
        .With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
    b.Panel("Item").Stretch();
    auto& view = b.Last().AddComponent<ItemDetailView>();
    view._itemId = "Item";
    if (wide) {
        b.Image("Icon", engine::Sprite::Emoji("🎁")).Anchor({0, 0.5f}).Pos({90, 0}).Size({100, 100}).RaycastTarget(false).Bind(view._itemImage);
        // The amount starts at 170, clear of the picture, and leaves 20 free on the right: at a
        // width of 560 it is 370 wide and ends at 540.
        b.Text("Amount", "", 44).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({170, 0}).Size({width - 190, 80})
            .Align(engine::ui::TextAnchor::MiddleLeft).Color(PopupLook::Ink).RaycastTarget(false).Bind(view._itemText);
    } else {
        b.Image("Icon", engine::Sprite::Emoji("🎁")).Anchor({0.5f, 1}).Pos({0, -52}).Size({76, 76}).RaycastTarget(false).Bind(view._itemImage);
        b.Text("Amount", "", 32).Anchor({0.5f, 0}).Pos({0, 26}).Size({width - 20, 44}).Color(PopupLook::Ink).RaycastTarget(false)
            .Bind(view._itemText);
    }
    b.End();
    tile._itemView = &view;
    tile._recalculateRectTransforms.emplace_back(root.GetRectTransform());
}

}  // namespace kinloom
