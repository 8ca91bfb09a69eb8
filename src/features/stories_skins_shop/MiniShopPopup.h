#pragma once
#include "engine/Math.h"
#include "features/stories_skins_shop/ShopEntrancePopup.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class GameManager;
class ShopHardCurrencyItem;

// The root's small coin shop: coin-pack tiles over the shop catalogue and the store's prices, bought in the
// store or, for a pack priced with an advertisement, earned by watching one. It waits behind a loading view
// until the store is ready. Only GameManager::ShowMiniShopPopup opens it.
class MiniShopPopup : public ShopEntrancePopup {
public:
    static constexpr const char* BuyLocation = "shop";

    engine::Ref<engine::RectTransform> _loadingRectTransform;
    engine::Ref<engine::ui::Button> _closeButton;
    // The second close area: the dimmed backdrop.
    engine::Ref<engine::ui::Button> _closeButtonBg;
    std::vector<engine::Ref<Localizable>> _localizables;
    std::vector<engine::Ref<ShopHardCurrencyItem>> _hardCurrencyItems;

    // Once, by the root while it builds its views; later calls change nothing.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    engine::tween::Sequence AnimateShow();
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void RefreshItems();
    // Every tile of that product; none for a product no tile shows.
    void RefreshItem(const std::string& productId);
    void RefreshItem(ShopHardCurrencyItem& tile);
    // As in the shop popup: a store purchase at "shop" through the root, or for an Ads pack a rewarded
    // advertisement whose reward the success view shows while it is granted.
    void OnHardCurrencyItemBuy(ShopHardCurrencyItem& tile);

    // Hidden, over the whole of `parent`: four coin packs, the first paid by an advertisement.
    static MiniShopPopup& Build(engine::SceneObject& parent);

private:
    void OnCloseButtonClicked() { AnimateHide(); }
    void OnLanguageChanged();
    void SetLoading(bool loading);

    engine::Ref<GameManager> _gameManager;
    bool _isInitialized = false;
};

}  // namespace kinloom
