/*
 * Builds an icon-and-amount row into the layout the caller has open, with picture and font sized
 * from the row's height.
 */
#include "features/stories_skins_shop/ShopTileLook.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/ItemDetailView.h"

namespace kinloom {

engine::Ref<ItemDetailView> ShopTileLook::DetailRow(engine::ui::ViewBuilder& b, const std::string& name, const std::string& emoji,
                                                     float width, float height) {
    b.Panel(name).Width(width).Height(height);
    auto& view = b.Last().AddComponent<ItemDetailView>();
    view._itemId = name;
    b.Image("Icon", engine::Sprite::Emoji(emoji)).Anchor({0, 0.5f}).Pos({height * 0.5f, 0}).Size({height * 0.8f, height * 0.8f})
        .RaycastTarget(false).Bind(view._itemImage);
    // The amount takes what the square at the left leaves, so `width` must exceed `height`: 200 by
    // 60 gives a text 140 wide, starting at 60.
    b.Text("Amount", "", height * 0.45f).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({height, 0}).Size({width - height, height})
        .Align(engine::ui::TextAnchor::MiddleLeft).Color(PopupLook::Ink).RaycastTarget(false).Bind(view._itemText);
    // Closes the row's panel, so that the caller's next widget lands beside the row and not inside
    // it.
    b.End();
    return engine::Ref<ItemDetailView>(&view);
}

}  // namespace kinloom
