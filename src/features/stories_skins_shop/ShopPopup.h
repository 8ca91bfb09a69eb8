#pragma once
#include "engine/Math.h"
#include "features/stories_skins_shop/ShopEntrancePopup.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class FloatingText;
class GameManager;
class ShopBundleItem;
class ShopHardCurrencyItem;

// The old shop popup: bundle tiles and coin-pack tiles over the shop catalogue and the store's prices,
// waiting behind a loading view until the store is ready. It sets itself up when its scene starts and
// stays hidden: every shop request of the game opens the configuration-driven shop instead.
class ShopPopup : public ShopEntrancePopup {
public:
    static constexpr const char* PrefabKey = "ShopPopup";
    static constexpr const char* BuyLocation = "shop";

    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::RectTransform> _loadingRectTransform;
    engine::Ref<engine::RectTransform> _contentRectTransform;
    std::vector<engine::Ref<ShopBundleItem>> _bundleItems;
    std::vector<engine::Ref<ShopHardCurrencyItem>> _hardCurrencyItems;
    engine::Ref<FloatingText> _noCoinEffectTemplate;
    L10NData _noCoinEffectL10N{"general.not_enough_coin", "Not enough coins!", "UI"};
    bool _isInitializeOnStart = true;
    std::vector<engine::Ref<Localizable>> _localizables;

    // Once; later calls change nothing.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    engine::tween::Sequence AnimateShow();
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    engine::tween::Sequence AnimateNoCoinFloating();
    void RefreshItems();
    void RefreshItem(const std::string& productId);
    void Localize();

    // The shipped popup into `root`: three bundles and four coin packs, one paid by an advertisement.
    static ShopPopup& BuildInto(engine::SceneObject& root);
    // The same under `parent`.
    static ShopPopup& Build(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    void OnBundleItemBuy(ShopBundleItem& item);
    void OnHardCurrencyItemBuy(ShopHardCurrencyItem& item);
    void OnCloseButtonClicked() { AnimateHide(); }
    void OnLanguageChanged();
    void RefreshBundle(ShopBundleItem& tile);
    void SetLoading(bool loading);

    engine::Ref<GameManager> _gameManager;
    bool _isInitialized = false;
};

}  // namespace kinloom
