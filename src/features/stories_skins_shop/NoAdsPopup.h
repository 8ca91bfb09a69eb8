#pragma once
#include "engine/Math.h"
#include "features/stories_skins_shop/ShopEntrancePopup.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class GameItem;

// The popup of the no-ads bundle: its coins, hammers, hints and erasers and its price. It only reports its
// buttons; its owner buys.
class NoAdsPopup : public ShopEntrancePopup {
public:
    static constexpr const char* PrefabKey = "NoAdsPopup";

    std::string _itemId = "bundle_no_ads";
    engine::Ref<engine::ui::Button> _actionButton;
    engine::Ref<engine::ui::Text> _hardCurrencyText, _townCurrencyText, _solveCurrencyText, _eraserCurrencyText;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Button> _closeButton;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> ActionCallback;
    engine::Callback<> CloseCallback;
    // Kept for the owner, to run when a purchase made from this show has been seen.
    std::function<void()> BuySuccessHideCallback;

    const std::string& ItemId() const { return _itemId; }
    bool IsShow() const { return _isShow; }
    void SetRewardQty(const GameItem& item);
    void SetPriceText(const std::string& text);
    engine::tween::Sequence AnimateShow(std::function<void()> onBuySuccessHide);
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void Localize();

    // Hidden, over the whole of `parent`.
    static NoAdsPopup& Build(engine::SceneObject& parent);
    static NoAdsPopup& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;

private:
    void OnCloseButtonClicked();

    bool _isShow = false;
};

}  // namespace kinloom
