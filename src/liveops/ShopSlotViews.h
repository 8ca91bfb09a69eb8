#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Lifetime.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "foundation/localisation/Language.h"
#include "liveops/BasePriceProvider.h"
#include "liveops/BasePurchaseProvider.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace engine {
class RectTransform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

namespace config {
struct ViewUI;
struct ItemUI;
struct OfferTLO;
}  // namespace config

namespace liveops {

// The shop's countdown: shown only while its time function gives a positive, finite number of seconds, and
// refreshed on the live-ops one-second timer while enabled.
class TimerView : public engine::Component {
public:
    static constexpr int REFRESH_RATE = 1;
    // The time of a countdown that never ends.
    static constexpr int32_t kEndless = INT32_MAX;

    engine::Ref<engine::ui::Text> _timerText;

    void InitTimer(std::function<int32_t()> getTimeLeft, std::function<void()> onTimerEnd);
    void UpdateTimer();
    engine::ui::Text* TimerText() const { return _timerText.Get(); }
    bool IsActive() const { return _isActive; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<int32_t()> _getTimeLeftFunc;
    std::function<void()> _onTimerEnd;
    bool _isActive = false;
    engine::Callback<>::Connection _tick;
    engine::Callback<Language>::Connection _languageChanged;
};

}  // namespace liveops

// The button of a slot or an offer: its price (through a price provider), the hint or the countdown until it
// can be bought again, and the purchase.
class BuyButton : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _priceLayout;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Image> _background;
    PriceIcon _watchAdIcon;
    engine::Ref<engine::SceneObject> _amountContainer;
    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<liveops::TimerView> _timerView;

    void Init(sdk::liveops::ActiveSlot slot, const config::ViewUI* shopSlotUI);
    void Init(std::shared_ptr<TLOData> tloData, const config::ViewUI* viewUI);
    void Init(std::shared_ptr<COData> coData, std::shared_ptr<sdk::liveops::StoreItem> storeItem,
              const sdk::liveops::AssetReference& buttonBackground);
    void Init();
    void InitBackground(const sdk::liveops::AssetReference& background);
    bool IsInteractable() const;
    void RefreshButtonState();
    void TryToBuy();
    BasePriceProvider* PriceProvider() const { return _priceProvider.get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitPriceProvider();
    void SubscribeListeners();
    void UnsubscribeListeners();
    // Whether what it sells may be bought now: the one place the button asks.
    bool IsSellable() const;
    void SetInteractable(bool on);

    std::unique_ptr<BasePurchaseProvider> _purchaseProvider;
    std::unique_ptr<BasePriceProvider> _priceProvider;
    bool _isSubscribed = false;
    bool _isBuying = false;
    engine::Callback<>::Connection _statusChanged;
    engine::Callback<>::Connection _timeSynchronised;
    engine::Callback<Language>::Connection _languageChanged;
    engine::Callback<>::Connection _pressed;
};

class OfferBadgeView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _subTitle;
    engine::Ref<engine::ui::Image> _background;

    void SetText(const std::string& title, const std::string& subTitle);
    void SetBackground(const sdk::liveops::AssetReference& image);
};

class ShopSlotBadgeView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _background;

    void ApplySlotBadge(const sdk::liveops::StoreSlot& slot);
    // The configuration's badge of the type; type Default has none, an unknown type leaves the view as it is.
    void HandleSlotType(int slotType);
};

class RewardView : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _icon;

    // The smallest size a count keeps across its item, as a share of its font size: a longer word widens the
    // item. A tall script may still shrink below it to fit the item's height.
    static constexpr float kReadableShare = 0.85f;

    void Init(const sdk::liveops::ServiceReward::Entry& item, const config::ItemUI* ui);

private:
    void FitWidth();
    float _tileWidth = -1;
};

// A store slot, a time-limited offer in the shop or a banner, or the body of an offer popup.
class SlotView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _slotName;
    engine::Ref<engine::ui::Text> _slotDescription;
    engine::Ref<engine::ui::Text> _count;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<BuyButton> _buyButton;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _innerBackground;
    engine::Ref<engine::ui::Image> _cooldownBackground;
    engine::Ref<liveops::TimerView> _timerView;
    engine::Ref<OfferBadgeView> _offerBadgeView;
    engine::Ref<ShopSlotBadgeView> _shopSlotBadgeView;
    engine::Ref<engine::RectTransform> _contentLayout;
    engine::Prefab _defaultItemView;

    void InitShopSlot(const sdk::liveops::ActiveSlot& slot);
    void InitTLOView(std::shared_ptr<TLOData> tloData, const config::ViewUI* viewUI);
    void InitTLOPopup(std::shared_ptr<TLOData> tloData, const config::ViewUI* popupUI);
    void UpdateView(const sdk::liveops::StoreItem& storeItem, const config::ViewUI* viewUI);
    void UpdateName(const sdk::liveops::StoreItem& storeItem);
    void UpdateCount(const sdk::liveops::StoreItem& storeItem, const config::ViewUI* viewUI);
    void ShowReward(const sdk::liveops::StoreItem& storeItem, const config::ViewUI* viewUI);
    void DisplayMultiplierBadge(const sdk::liveops::StoreItem& storeItem);
    void DisplayOfferBadge(const config::OfferTLO* offer);
    void SetStoreItemDescription(const sdk::liveops::StoreItem& storeItem);
    void SetStoreItemIcon(const sdk::liveops::StoreItem& storeItem);
    void SetDescription(const std::string& description);
    void SetIcon(const sdk::liveops::AssetReference& reference);
    // The entry of the view's item looks for reward item `index`: the last one past the end, none without any.
    static const config::ItemUI* GetItemInfo(const config::ViewUI* viewUI, size_t index);

private:
    void InitTloData(std::shared_ptr<TLOData> tloData, const config::ViewUI* viewUI,
                     const sdk::liveops::StoreItem& storeItem);
    void AddRewardItem(const engine::Prefab& view, const sdk::liveops::ServiceReward::Entry& item,
                       const config::ItemUI* ui, int fill);

    // Counts reward fills, so that a template arriving for an earlier one is dropped.
    int _rewardFill = 0;
};

// A chain offer in the shop: pressing it opens the offer's popup; it is never bought here.
class COShopSlotView : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _slotName;
    engine::Ref<engine::ui::Text> _slotDescription;
    engine::Ref<liveops::TimerView> _timerView;

    void Init(std::shared_ptr<COData> coData);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<COData> _offerData;
    engine::Callback<>::Connection _pressed;
};

}  // namespace kinloom
