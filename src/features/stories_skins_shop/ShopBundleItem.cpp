/*
 * Builds a bundle tile in code and fills it from a catalogue entry. Build creates the objects and
 * binds them to the tile's fields; SetView then writes the texts and switches parts by what the
 * reward holds. The switches are set both ways on each call, so a part hidden by one call can come
 * back with the next. A click leaves through BuyCallback with the tile itself, and the purchase is
 * up to the listener.
 */
#include "features/stories_skins_shop/ShopBundleItem.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "features/stories_skins_shop/ShopTileLook.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/ItemDetailView.h"

namespace kinloom {

namespace {

// Shown with `count` as its amount when there is one.
void ShowCount(const engine::Ref<ItemDetailView>& row, int count) {
    // At 0 or below the row is hidden and its old text is left alone, as it is rewritten before
    // the row shows again.
    ItemDetailView* view = row.Get();
    if (!view) return;
    view->GetSceneObject().SetActive(count > 0);
    if (count > 0) view->SetItemText(ShopTileLook::Count(count));
}

void SetActive(engine::Component* c, bool on) {
    if (c) c->GetSceneObject().SetActive(on);
}

}  // namespace

void ShopBundleItem::Start() {
    // BuyCallback is read at the click, so a listener set after Start is still reached.
    if (auto* b = _buyButton.Get()) b->onClick.Add(*this, [this] { BuyCallback.InvokeCatching(*this); });
}

void ShopBundleItem::SetView(ShopItemData& item, bool isBought, const std::string& price, const std::string* displayName,
                             const std::string* highlightText) {
    // Only a null pointer falls back to the entry. A pointer to an empty string counts as given,
    // so an empty highlightText hides the ribbon even when the entry has a text for it.
    const std::string& title = displayName ? *displayName : item.DisplayName();
    const std::string& highlight = highlightText ? *highlightText : item.HighlightText();
    _itemId = item.ItemId();
    if (auto* t = _titleText.Get()) t->SetText(title);
    if (auto* t = _priceText.Get()) t->SetText(price);
    // Button and tick share one spot on the tile, so they are switched as opposites.
    SetActive(_buyButton.Get(), !isBought);
    SetActive(_boughtTickImage.Get(), isBought);
    const GameItem& reward = item.FinalReward();
    if (auto* row = _noAdsItem.Get()) row->GetSceneObject().SetActive(reward.NoAds());
    if (_highlightGO) _highlightGO->SetActive(!highlight.empty());
    if (auto* t = _highlightText.Get(); t && !highlight.empty()) t->SetText(highlight);
    ShowCount(_hardCurrencyItem, reward.HardCurrency());
    ShowCount(_townCurrencyItem, reward.TownCurrency());
    ShowCount(_solveCurrencyItem, reward.SolveCurrency());
    ShowCount(_eraserCurrencyItem, reward.EraserCurrency());
    if (auto* coins = _hardCurrencyItem.Get(); coins && !item.OverrideHardCurrencySprite().Empty())
        coins->SetItemSprite(item.OverrideHardCurrencySprite());
    // With 0 hints and 2 erasers the panel stays on with just the eraser row in it; it goes only
    // when both counts are 0 or less.
    if (_powerupGO) _powerupGO->SetActive(reward.SolveCurrency() > 0 || reward.EraserCurrency() > 0);
}

ShopBundleItem& ShopBundleItem::Build(engine::SceneObject& parent, std::string itemId) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("Bundle_" + itemId, &parent);
    auto& tile = root.AddComponent<ShopBundleItem>();
    // Moved only after the object's name was made from it; the parameter must not be read below
    // this.
    tile._itemId = std::move(itemId);
    engine::Ref<engine::ui::Text> boughtLabel;
    engine::ui::ViewBuilder b(root);
    b.Width(620).Height(230);
    b.Image("Card", engine::Sprite::Shape("shape/rounded?r=32"), engine::Color::FromBytes(255, 236, 204)).Stretch().RaycastTarget(false)
        .With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
    b.Text("Title", "", 38).Anchor({0, 1}).Pivot({0, 1}).Pos({28, -18}).Size({380, 56}).Align(engine::ui::TextAnchor::MiddleLeft)
        .Color(PopupLook::Ink).Bind(tile._titleText);
    b.Panel("Highlight", engine::Sprite::Shape("shape/rounded?r=24"), PopupLook::Mark).Anchor({1, 1}).Pivot({1, 1}).Pos({-18, -18})
        .Size({190, 48}).Bind(tile._highlightGO);
    b.Text("Text", "", 26).Stretch().Color(engine::Color::White()).Bind(tile._highlightText);
    b.End();
    b.Panel("Contents").Anchor({0, 0}).Pivot({0, 0}).Pos({20, 20}).Size({390, 140}).Vertical(4, {}, engine::ui::TextAnchor::MiddleLeft);
    // The three rows fit the panel when all are shown: 126 + 96 + 150 wide plus two gaps of 8 is
    // 388 of 390.
    b.Panel("Currencies").Width(390).Height(66).Horizontal(8, {}, engine::ui::TextAnchor::MiddleLeft);
    tile._hardCurrencyItem = ShopTileLook::DetailRow(b, "Coins", "🪙", 126, 56);
    tile._townCurrencyItem = ShopTileLook::DetailRow(b, "Hammers", "🔨", 96, 56);
    tile._noAdsItem = ShopTileLook::DetailRow(b, "NoAds", "🚫", 150, 56);
    b.End();
    b.Panel("Powerups").Width(390).Height(66).Horizontal(8, {}, engine::ui::TextAnchor::MiddleLeft).Bind(tile._powerupGO);
    tile._solveCurrencyItem = ShopTileLook::DetailRow(b, "Hints", "💡", 96, 56);
    tile._eraserCurrencyItem = ShopTileLook::DetailRow(b, "Erasers", "🧽", 96, 56);
    b.End();
    b.End();
    // The price is the button's own label, so hiding the button on a bought bundle hides the price
    // too.
    b.Button("BuyButton", "").Anchor({1, 0}).Pivot({1, 0}).Pos({-24, 24}).Size({180, 88}).Color(PopupLook::Accent).Bind(tile._buyButton)
        .Bind(tile._priceText, "Label");
    // Centred where the button is: 70 + 88 / 2 and 24 + 180 / 2 both lie 114 from the right edge.
    b.Image("BoughtTick", engine::Sprite::Emoji("✅")).Anchor({1, 0}).Pivot({1, 0}).Pos({-70, 24}).Size({88, 88}).RaycastTarget(false)
        .Bind(tile._boughtTickImage);
    // This row carries words instead of an amount. SetView only switches it on or off, so its text
    // is set here and its localizable joins the tile's list.
    if (auto* noAdsText = tile._noAdsItem ? tile._noAdsItem->_itemText.Get() : nullptr) {
        noAdsText->SetText("No Ads");
        tile._localizables.push_back(TextLocalizable::Attach(engine::Ref<engine::ui::Text>(noAdsText), "currency.NoAds"));
    }
    tile._boughtTickImage->GetSceneObject().SetActive(false);
    return tile;
}

}  // namespace kinloom
