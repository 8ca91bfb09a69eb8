/*
 * Shows the contents of a special offer as tiles spread over fixed rows, reusing tiles from one
 * offer to the next. SetItemViews puts the current tiles into pools sorted by display type, then
 * takes one for each item that fits, with TakeTile creating a new one from a template when the
 * pool has none. BuildInto must have supplied the templates and rows first, since without rows no
 * item is placed. Tiles move between pool and rows but are not destroyed here.
 */
#include "features/stories_skins_shop/ShopTLO2Popup.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/ShopTLOPopupLongItem.h"
#include "features/stories_skins_shop/ShopTLOPopupShortItem.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/TopRibbonCloseButton.h"

namespace kinloom {

// Uses find so that asking about a type adds no empty pool. The count may include references to
// tiles that no longer exist, as those are dropped only when TakeTile meets them.
size_t ShopTLO2Popup::PooledCount(config::ItemDisplayType type) const {
    auto it = _itemViewMapPool.find(type);
    return it == _itemViewMapPool.end() ? 0 : it->second.size();
}

// Hands out the tile that has waited longest and discards dead references on the way. The caller
// must activate and place it, and must expect null when the template yields no tile.
ShopTLOPopupItem* ShopTLO2Popup::TakeTile(config::ItemDisplayType type) {
    auto& queue = _itemViewMapPool[type];
    while (!queue.empty()) {
        engine::Ref<ShopTLOPopupItem> tile = queue.front();
        queue.pop_front();
        if (tile) return tile.Get();
    }
    // Any type other than Long gets the short template. A tile goes back to the pool named by its
    // own DisplayType, so a template must report the type it is used for, or its tiles end up in
    // the wrong pool.
    const engine::Prefab& prefab = type == config::ItemDisplayType::Long ? _longItemTemplate : _shortItemTemplate;
    auto* tile = engine::Instantiate<ShopTLOPopupItem>(prefab, &GetSceneObject());
    if (!tile) engine::Log::Error("Shop", "The offer popup has no tile template of type " + std::to_string(static_cast<int>(type)));
    return tile;
}

void ShopTLO2Popup::SetItemViews(const std::vector<ShopTLOPopupItemInfo>& items, const std::vector<config::ItemDisplayType>& displayTypes) {
    // Runs before any tile is taken, so the tiles of the previous offer are available for this
    // one. They are switched off here, and those not taken again stay hidden.
    for (auto& tile : _itemViews) {
        if (!tile) continue;
        tile->GetSceneObject().SetActive(false);
        _itemViewMapPool[tile->DisplayType()].push_back(tile);
    }
    _itemViews.clear();
    for (auto& row : _rowRectTransforms)
        if (row) row->GetSceneObject().SetActive(false);

    const int rows = static_cast<int>(_rowRectTransforms.size());
    int spaces = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // The row follows from the spaces used before this item. For Long, Short, Long the items
        // start at spaces 0, 2 and 3, and each start divided by RowSpaceTotal gives the row index.
        const int rowIndex = spaces / RowSpaceTotal;
        // Items beyond the last row are not shown. Stopping before TakeTile avoids creating tiles
        // for them and keeps the row index in range, even with no rows at all.
        if (rowIndex >= rows) break;
        // The last display type repeats for the remaining items: three items with {Long, Short}
        // become Long, Short, Short, as index 2 is capped to 1. The empty check comes first
        // because size() - 1 would wrap around on an empty list.
        const config::ItemDisplayType type =
            displayTypes.empty() ? config::ItemDisplayType::Long : displayTypes[std::min(i, displayTypes.size() - 1)];
        engine::RectTransform* row = _rowRectTransforms[rowIndex].Get();
        ShopTLOPopupItem* tile = TakeTile(type);
        if (tile && row) {
            tile->GetSceneObject().SetActive(true);
            row->GetSceneObject().SetActive(true);
            engine::Transform& t = tile->GetTransform();
            t.SetParent(row, true);
            // The tile may come from another row or straight from the popup, so its scale and
            // depth are reset after the move. Its x and y are kept here and left to the row's
            // layout.
            t.SetLocalScale(1.f);
            engine::Vec3 p = t.GetLocalPosition();
            t.SetLocalPosition({p.x, p.y, 0});
            tile->SetView(items[i].sprite, items[i].text);
            _itemViews.emplace_back(tile);
        }
        // Counted even when no tile could be placed, so a failed tile leaves a gap instead of
        // pulling later items into other rows.
        spaces += type == config::ItemDisplayType::Short ? 1 : 2;
    }

    // The rows are laid out first, then the parent that stacks them, so the parent works with
    // finished rows. It is reached through the first row, which assumes that the rows share one
    // parent.
    for (auto& row : _rowRectTransforms)
        if (auto* r = row.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*r);
    if (!_rowRectTransforms.empty() && _rowRectTransforms.front())
        if (auto* parent = dynamic_cast<engine::RectTransform*>(_rowRectTransforms.front()->GetParent()))
            engine::ui::LayoutRebuilder::ForceRebuild(*parent);
}

ShopTLO2Popup& ShopTLO2Popup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    return BuildInto(engine::SceneObject::CreateUI("ShopTLO2Popup", &parent));
}

ShopTLO2Popup& ShopTLO2Popup::BuildInto(engine::SceneObject& root) {
    engine::BuildHold hold;
    auto& popup = root.AddComponent<ShopTLO2Popup>();
    popup._longItemTemplate = ShopTLOPopupLongItem::Template();
    popup._shortItemTemplate = ShopTLOPopupShortItem::Template();
    engine::Ref<engine::ui::Text> buyLabel;
    engine::ui::ViewBuilder b(root);
    popup._popupRectTransform = &PopupLook::OpenCard(b, {640, 920});
    // Added before the other parts so that it lies behind them. Keeping the aspect is turned off
    // to let the gradient fill the whole card.
    b.Image("Background", engine::Sprite::Shape("shape/gradient?from=#FFE7B0&to=#FFF9EE&r=40"), engine::Color::White()).Stretch()
        .RaycastTarget(false).With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); }).Bind(popup._backgroundImage);
    b.Text("Title", "Special Offer", 50).Anchor({0.5f, 1}).Pos({0, -80}).Size({440, 70}).Color(PopupLook::Ink).Bind(popup._titleText);
    b.Image("Icon", engine::Sprite::Emoji("🎁")).Anchor({0.5f, 1}).Pos({0, -200}).Size({150, 150}).RaycastTarget(false).Bind(popup._iconImage);
    b.Panel("Label", engine::Sprite::Shape("shape/rounded?r=30"), engine::Color::FromBytes(231, 76, 60)).Anchor({0.5f, 1})
        .Pos({150, -160}).Size({150, 60}).RaycastTarget(false).Bind(popup._labelImage);
    b.Text("LabelText", "", 32).Stretch().Color(engine::Color::White()).RaycastTarget(false).Bind(popup._labelText);
    b.End();
    b.Panel("Timer", engine::Sprite::Shape("shape/rounded?r=28"), PopupLook::Card).Anchor({0.5f, 1}).Pos({0, -318}).Size({300, 56});
    b.Text("Clock", "⏰", 30).Anchor({0, 0.5f}).Pos({34, 0}).Size({44, 44}).RaycastTarget(false);
    b.Text("TimerText", "", 32).Stretch({60, 12, 0, 0}).Color(PopupLook::Ink).RaycastTarget(false).Bind(popup._timerText);
    b.End();
    b.Panel("Rows").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -372}).Size({580, 330}).Vertical(20, {}, engine::ui::TextAnchor::UpperCenter);
    // Binding appends to _rowRectTransforms, so the order of these names is the order in which
    // SetItemViews fills the rows. Two rows of 150 with a spacing of 20 need 320 of the panel's
    // 330, so a third row would need a taller panel.
    for (const char* name : {"Row1", "Row2"}) {
        b.Panel(name).Width(580).Height(150).Horizontal(16, {}, engine::ui::TextAnchor::MiddleCenter).Bind(popup._rowRectTransforms);
        b.End();
    }
    b.End();
    // The price is written into the button's own label, which starts out empty.
    b.Button("BuyButton", "").Anchor({0.5f, 0}).Pos({0, 110}).Size({360, 110}).Color(PopupLook::Accent).Bind(popup._buyButton)
        .Bind(popup._priceText, "Label");
    // The ribbon slides in from the card's left edge with the close button at its end.
    b.Panel("Ribbon", engine::Sprite::Shape("shape/rounded?r=30"), PopupLook::Mark).Anchor({0, 1}).Pivot({0, 0.5f}).Pos({-70, -10})
        .Size({130, 80});
    // Must come before the close button is added, while the ribbon panel is still the builder's
    // last object.
    auto& ribbon = b.Last().AddComponent<TopRibbonCloseButton>();
    ribbon._ribbonRectTransform = b.Last().GetRectTransform();
    b.Button("CloseButton", "✕").Anchor({1, 0.5f}).Pos({-44, 0}).Size({68, 68}).Color(engine::Color::FromBytes(231, 76, 60)).Bind(ribbon._closeButton)
        .Bind(ribbon._closeRectTransform);
    b.End();
    b.End();  // the card
    // The popup's close button is the ribbon component, not the plain button inside it.
    popup._closeButton = &ribbon;
    popup._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    // The title is the one text registered for translation here; the label, timer and price start
    // empty and are filled in later.
    popup._localizables.push_back(TextLocalizable::Attach(popup._titleText, "offer.title"));
    popup.SetLabelText("");
    popup.ImmediateHide();
    return popup;
}

}  // namespace kinloom
