#pragma once
#include "foundation/ui/LocalizedView.h"

namespace kinloom {

class ItemDetailView;
class ShopItemData;

// A bundle tile of the old shop: title, contents (coins, hammers, hints, erasers, no-ads), ribbon, and the
// buy button or, once bought, a tick.
class ShopBundleItem : public LocalizedView {
public:
    std::string _itemId;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Button> _buyButton;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Image> _boughtTickImage;
    engine::Ref<engine::SceneObject> _highlightGO;
    engine::Ref<engine::ui::Text> _highlightText;
    engine::Ref<ItemDetailView> _noAdsItem, _hardCurrencyItem, _townCurrencyItem, _solveCurrencyItem, _eraserCurrencyItem;
    // The hint and eraser rows together.
    engine::Ref<engine::SceneObject> _powerupGO;

    engine::Callback<ShopBundleItem&> BuyCallback;

    const std::string& ItemId() const { return _itemId; }
    // Null texts take the entry's own.
    void SetView(ShopItemData& item, bool isBought, const std::string& price, const std::string* displayName,
                 const std::string* highlightText);

    // A tile for `itemId` under `parent`.
    static ShopBundleItem& Build(engine::SceneObject& parent, std::string itemId);

protected:
    void Start() override;
};

}  // namespace kinloom
