/*
 * Fills the shop's rows, badges, reward items and buy buttons with data from store slots,
 * time-limited offers and chain offers, and keeps them current. A slot view paints its parts from
 * the store item and an optional look, then hands the same source to its button. The button pairs
 * a purchase provider (may it be sold, and when) with a price provider (what it costs), and
 * repaints itself whenever either source, the clock or the language gives a signal. Countdowns
 * read their time through a function and call back when it runs out. Reward items wait for their
 * templates, so a fill number tells current work from outdated work.
 */
#include "liveops/ShopSlotViews.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/text/FontSet.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EventSchema.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"
#include "liveops/InventoryService.h"
#include "liveops/ItemsExtensions.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/PurchaseService.h"
#include "liveops/ShopMirror.h"
#include "liveops/TimeUtils.h"
#include "liveops/TransformExtension.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

using sdk::liveops::ConfigService;
using sdk::liveops::PriceType;

namespace {

// The helpers here accept null, so a template may leave out parts that a view can do without.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->GetSceneObject().SetActive(shown);
}
void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
// Names and descriptions are shown literally: markup characters in them are escaped instead of
// being read as rich text.
void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(engine::EscapeRichText(value));
}
// An unset reference leaves the current sprite, so a look that names no image keeps the one the
// template drew.
void SetImage(engine::ui::Image* image, const sdk::liveops::AssetReference& reference) {
    if (image && reference.IsSet()) UnnyObjectExtensions::LoadAndSetSprite(reference, image);
}
std::shared_ptr<sdk::liveops::StoreItem> StoreItemOf(const TLOData& tlo) {
    return ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(tlo.StoreItemId());
}
// A stream drops trailing zeros, so 2.0 gives "2" and 2.5 gives "2.5", where std::to_string would
// give "2.500000".
std::string MultiplierText(float multiplier) {
    std::ostringstream out;
    out << multiplier;
    return out.str();
}
// Offers count in 64 bits and timers in 32. Clamping keeps the sign: 3000000000 seconds becomes
// 2147483647, where a plain narrowing would give a negative time and hide the countdown.
int32_t Clamp32(int64_t seconds) { return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX)); }

}  // namespace

// --- the shop's countdown --------------------------------------------------------------------------------------

namespace liveops {

// Starts, replaces or, with an empty function, switches off the countdown. No function counts as 0
// seconds left, and both 0 and kEndless leave the view hidden. The end callback is not called from
// here, even if the time has already run out.
void TimerView::InitTimer(std::function<int32_t()> getTimeLeft, std::function<void()> onTimerEnd) {
    _getTimeLeftFunc = std::move(getTimeLeft);
    _onTimerEnd = std::move(onTimerEnd);
    const int32_t left = _getTimeLeftFunc ? _getTimeLeftFunc() : 0;
    _isActive = left > 0 && left != kEndless;
    GetSceneObject().SetActive(_isActive);
    if (_isActive) SetText(_timerText.Get(), TimeUtils::FormatTime(left));
}

// Asks for the time left at each call and counts nothing itself, so a timer that was disabled for
// a while is right again at its next tick. The end callback runs from a copy, because it may call
// InitTimer, as BuyButton's does through RefreshButtonState, and that replaces _onTimerEnd while
// it is running.
void TimerView::UpdateTimer() {
    if (!_getTimeLeftFunc || !_isActive) return;
    const int32_t left = _getTimeLeftFunc();
    if (left > 0) {
        SetText(_timerText.Get(), TimeUtils::FormatTime(left));
        return;
    }
    GetSceneObject().SetActive(false);
    _isActive = false;
    // Once per activation: the view is already off when the callback starts another one.
    if (auto end = _onTimerEnd) end();
}

void TimerView::OnEnable() {
    _tick = ConfigService::Instance().Clock().OnSecond.Add(*this, [this] { UpdateTimer(); });
    // Its units are words: a new language shows at once, not at the next second.
    _languageChanged = Localizable::FollowLanguage(*this, [this] { UpdateTimer(); });
}

// A disabled timer gets no ticks, so its end callback waits too: it can run only after the view is
// enabled again.
void TimerView::OnDisable() {
    _tick.Disconnect();
    _languageChanged.Disconnect();
}

}  // namespace liveops

// --- buy button --------------------------------------------------------------------------------------------------

void BuyButton::Init(sdk::liveops::ActiveSlot slot, const config::ViewUI* shopSlotUI) {
    // The provider must be set before the plain Init(), which asks it for the store item. Without
    // a look the template's background stays.
    _purchaseProvider = std::make_unique<ShopSlotPurchaseProvider>(std::move(slot));
    if (shopSlotUI) InitBackground(shopSlotUI->Button);
    Init();
}

void BuyButton::Init(std::shared_ptr<TLOData> tloData, const config::ViewUI* viewUI) {
    _purchaseProvider = std::make_unique<TLOPurchaseProvider>(std::move(tloData));
    if (viewUI) InitBackground(viewUI->Button);
    Init();
}

void BuyButton::Init(std::shared_ptr<COData> coData, std::shared_ptr<sdk::liveops::StoreItem> storeItem,
                     const sdk::liveops::AssetReference& buttonBackground) {
    _purchaseProvider = std::make_unique<COPurchaseProvider>(std::move(coData), std::move(storeItem));
    InitBackground(buttonBackground);
    Init();
}

// The order matters: the old price provider must still be in place when the listeners are dropped,
// because it is told to stop listening too. Only then may a new one replace it.
void BuyButton::Init() {
    // A button bound again listens to its new price.
    UnsubscribeListeners();
    InitPriceProvider();
    SubscribeListeners();
    // The signals report later changes only, so the first state is painted here.
    RefreshButtonState();
}

void BuyButton::InitBackground(const sdk::liveops::AssetReference& background) { SetImage(_background.Get(), background); }

void BuyButton::InitPriceProvider() {
    auto item = _purchaseProvider ? _purchaseProvider->GetStoreItem() : nullptr;
    if (!item) return;
    // Checked before the price type, so a free item gets the free provider whatever type its price
    // carries.
    if (item->Price.IsFree()) {
        _priceProvider = std::make_unique<FreePriceProvider>(item);
        return;
    }
    switch (item->Price.Type) {
        case PriceType::Ads:
            _priceProvider = std::make_unique<AdsPriceProvider>(item, _watchAdIcon);
            return;
        case PriceType::Soft:
            if (auto* inventory = LiveOpsSystem::FindIfInitialized<InventoryService>())
                _priceProvider = std::make_unique<SoftCurrencyPriceProvider>(item, *inventory);
            return;
        case PriceType::Hard:
            if (auto* purchases = LiveOpsSystem::FindIfInitialized<PurchaseService>())
                _priceProvider = std::make_unique<InAppPurchasePriceProvider>(item, *purchases);
            return;
        default:
            engine::Log::Error("[Shop] Store item " + item->GetId() + " has a price of unknown type: its button stays off");
            return;
    }
}

void BuyButton::SubscribeListeners() {
    // Before the first Init there is no price provider. The flag then stays false, so an early
    // OnEnable does nothing and the later Init can still subscribe.
    if (_isSubscribed || !_priceProvider) return;
    _isSubscribed = true;
    _priceProvider->SubscribeListeners();
    _statusChanged = _priceProvider->StatusChanged.Add(*this, [this] { RefreshButtonState(); });
    // While the provider's time is not valid the button shows a loading text; this signal makes it
    // check again once the clock is synchronised.
    _timeSynchronised = ConfigService::Instance().Clock().OnServerTimeSynchronised.Add(*this, [this] { RefreshButtonState(); });
    // Its price can be a word ("Free", "Claim").
    _languageChanged = Localizable::FollowLanguage(*this, [this] { RefreshButtonState(); });
}

void BuyButton::UnsubscribeListeners() {
    // Reads and clears the flag in one step, so OnDestroy after OnDisable finds nothing left to
    // do.
    if (!std::exchange(_isSubscribed, false)) return;
    if (_priceProvider) _priceProvider->UnsubscribeListeners();
    _statusChanged.Disconnect();
    _timeSynchronised.Disconnect();
    _languageChanged.Disconnect();
}

bool BuyButton::IsInteractable() const {
    const engine::ui::Button* button = _button.Get();
    return button && button->GetInteractable();
}

void BuyButton::SetInteractable(bool on) {
    // A purchase under way wins over any request to switch on: a refresh in the middle of buying
    // may ask for true, and the button still stays off.
    if (auto* button = _button.Get()) button->SetInteractable(on && !_isBuying);
}

bool BuyButton::IsSellable() const {
    // The provider is asked first, as it also makes the request that the purchase service judges.
    if (!_purchaseProvider || !_purchaseProvider->IsPurchaseAvailable()) return false;
    auto* purchases = LiveOpsSystem::FindIfInitialized<PurchaseService>();
    // With no purchase service initialised, the provider's answer stands alone.
    return !purchases || purchases->IsAvailable(_purchaseProvider->GetPurchaseRequest());
}

// Repaints the whole button from its two providers and can be called at any time. Time not yet
// valid comes first, then on sale, and what remains is not on sale, with a countdown until it is.
void BuyButton::RefreshButtonState() {
    SetText(_priceText.Get(), _priceProvider ? _priceProvider->GetPriceText() : std::string());
    if (engine::ui::Image* icon = _icon.Get()) {
        // Hidden first, so a price without an icon does not keep the icon of the price before it.
        icon->GetSceneObject().SetActive(false);
        if (_priceProvider)
            _priceProvider->TryLoadIcon([icon = engine::Ref<engine::ui::Image>(icon)](const PriceIcon& sprite) {
                if (!sprite.empty()) SetImage(icon.Get(), {sprite});
            });
    }
    liveops::TimerView* timer = _timerView.Get();
    if (_purchaseProvider && !_purchaseProvider->IsTimeValid()) {
        SetInteractable(false);
        // Replaces the price written at the top of this method until the time is valid.
        SetText(_priceText.Get(), ConfigService::Instance().Localize("DEFAULT/Loading..."));
    } else if (_priceProvider && IsSellable() && _priceProvider->IsAvailable()) {
        SetInteractable(true);
        // The provider cannot be null here, since IsSellable answers false without one. An empty
        // hint is treated like none.
        const std::optional<std::string> hint = _purchaseProvider->GetHintText();
        if (!hint || hint->empty()) {
            SetShown(_amountContainer.Get(), false);
        } else {
            SetShown(timer, false);
            SetShown(_amountContainer.Get(), true);
            SetText(_amountText.Get(), *hint);
        }
    } else {
        // A provider that reports 0 seconds leaves the countdown hidden, and the button then shows
        // its price but cannot be pressed. When a countdown ends, this method runs again and
        // either puts the slot on sale or starts the next countdown.
        SetInteractable(false);
        SetShown(_amountContainer.Get(), false);
        if (timer) {
            BasePurchaseProvider* provider = _purchaseProvider.get();
            timer->InitTimer(provider ? std::function<int32_t()>([provider] { return provider->GetSecondsLeftUntilAvailable(); })
                                      : std::function<int32_t()>(),
                             [self = engine::Ref<BuyButton>(this)] {
                                 if (BuyButton* button = self.Get()) button->RefreshButtonState();
                             });
        }
    }
    // The stock template lays the countdown over the same box as the price, so only one of them
    // may show. This comes last because the branches above can start the timer.
    SetShown(_priceLayout.Get(), !(timer && timer->IsActive()));
}

// _isBuying is set before the purchase starts and stops a second press from buying twice while the
// first has no answer.
void BuyButton::TryToBuy() {
    if (!_purchaseProvider || _isBuying) return;
    _isBuying = true;
    SetInteractable(false);
    _purchaseProvider->Purchase(GetName(), [self = engine::Ref<BuyButton>(this)](bool) {
        // The answer can come after the button is gone, so it is reached through a Ref and
        // checked.
        BuyButton* button = self.Get();
        if (!button) return;
        // Must be cleared before SetInteractable(true), which would otherwise still leave the
        // button off. The refresh then decides the real state, whether or not the purchase
        // succeeded.
        button->_isBuying = false;
        button->SetInteractable(true);
        button->RefreshButtonState();
    });
}

void BuyButton::Start() {
    // Connected once: TryToBuy uses whichever provider is current at the press, so a later Init
    // needs no new connection.
    if (auto* button = _button.Get()) _pressed = button->onClick.Add(*this, [this] { TryToBuy(); });
}

void BuyButton::OnEnable() { SubscribeListeners(); }
void BuyButton::OnDisable() { UnsubscribeListeners(); }
void BuyButton::OnDestroy() { UnsubscribeListeners(); }

// --- badges and reward items ----------------------------------------------------------------------------------

void OfferBadgeView::SetText(const std::string& title, const std::string& subTitle) {
    // The namespace is spelled out because this class's own SetText hides the helper of the same
    // name.
    kinloom::SetText(_title.Get(), title);
    kinloom::SetText(_subTitle.Get(), subTitle);
}

void OfferBadgeView::SetBackground(const sdk::liveops::AssetReference& image) { SetImage(_background.Get(), image); }

void ShopSlotBadgeView::ApplySlotBadge(const sdk::liveops::StoreSlot& slot) { HandleSlotType(slot.Type); }

// The first configured badge of the slot's type is shown. The default type, or a type without an
// entry, leaves the badge as it was, which in the stock row is hidden.
void ShopSlotBadgeView::HandleSlotType(int slotType) {
    if (slotType == static_cast<int>(config::SlotType::Default)) return;
    for (const auto& badge : DataEditor::Shop::BadgeInfos) {
        if (!badge || static_cast<int>(badge->Type) != slotType) continue;
        GetSceneObject().SetActive(true);
        kinloom::SetText(_text.Get(), badge->Text.Value());
        SetImage(_background.Get(), badge->Background);
        return;
    }
}

// The icon comes from the look if it names one, otherwise from the inventory's entry for the item.
void RewardView::Init(const sdk::liveops::ServiceReward::Entry& item, const config::ItemUI* ui) {
    if (engine::ui::Image* icon = _icon.Get()) {
        if (ui && ui->Icon.IsSet()) {
            SetImage(icon, ui->Icon);
        } else if (auto* inventory = LiveOpsSystem::FindIfInitialized<InventoryService>()) {
            auto entry = inventory->GetItem(item.itemId);
            // The item must also be a MyItem of the configuration; if it is not, the icon stays as
            // the template made it.
            if (entry && ConfigService::Instance().Models().Get<config::MyItem>(item.itemId)) {
                // Shown once its sprite arrives: a name the atlases lack leaves no blank square.
                icon->GetSceneObject().SetActive(false);
                SetImage(icon, {entry->Icon});
            }
        }
    }
    if (ui) SetImage(_background.Get(), ui->Background);
    kinloom::SetText(_text.Get(), ItemsExtensions::GetCountText(item, ui));
    // Measures the text just set, so it has to come after it.
    FitWidth();
}

// A word that would shrink past reading ("Niente pubblicità") widens its item instead.
void RewardView::FitWidth() {
    engine::ui::Text* text = _text.Get();
    auto* element = GetSceneObject().GetComponent<engine::ui::LayoutElement>();
    engine::RectTransform* rect = GetSceneObject().GetRectTransform();
    if (!text || !element || !rect) return;
    // A negative width means not measured yet. The template's width is kept from the first call,
    // because a later one would read the widened value and the item could never get narrow again.
    if (_tileWidth < 0) _tileWidth = element->GetPreferredWidth();
    engine::TextStyle readable = text->GetStyle();
    // Auto-sizing is off for the measurement, which asks how wide the text is at one fixed size,
    // the smallest that still counts as readable. If the share were 0.7, a largest size of 17
    // would give 11.9, rounded up to 12.
    readable.autoSize = false;
    readable.size = std::ceil(readable.maxSize * kReadableShare);
    const float needed = engine::PreferredSize(engine::FontSet::Current(), text->GetText(), readable).x + 4;
    // Never narrower than the template: with a tile of 66, a text needing 40 keeps 66 and one
    // needing 90 gets 90.
    const float width = std::max(_tileWidth, needed);
    element->SetPreferredWidth(width);
    // The size delta is a plain width only when both anchors share one x. On a stretched item it
    // is the difference from the parent's width, so it is left alone.
    if (rect->GetAnchorMin().x == rect->GetAnchorMax().x) rect->SetSizeDelta({width, rect->GetSizeDelta().y});
}

// --- slot view -----------------------------------------------------------------------------------------------

void SlotView::InitShopSlot(const sdk::liveops::ActiveSlot& slot) {
    // Without a store item there is nothing to sell, and the view is left untouched.
    if (!slot.storeItem) return;
    const sdk::liveops::StoreItem& item = *slot.storeItem;
    const config::ViewUI* viewUI = nullptr;
    // Keeps the look's record alive while the plain pointer viewUI is used below.
    std::shared_ptr<const config::ShopSlotUI> held;
    if (auto mine = std::dynamic_pointer_cast<config::MyShopSlot>(slot.slot)) {
        held = mine->SlotUI.Get();
        viewUI = held.get();
    }
    UpdateView(item, viewUI);
    if (auto* button = _buyButton.Get()) button->Init(slot, viewUI);
    // Its own countdown is off: the button shows the one until the slot comes back.
    if (auto* timer = _timerView.Get()) timer->InitTimer({}, {});
    if (auto* badge = _shopSlotBadgeView.Get(); badge && slot.slot) badge->HandleSlotType(slot.slot->Type);
    SetStoreItemDescription(item);
    SetStoreItemIcon(item);
}

void SlotView::InitTLOView(std::shared_ptr<TLOData> tloData, const config::ViewUI* viewUI) {
    auto item = tloData ? StoreItemOf(*tloData) : nullptr;
    if (!item) return;
    InitTloData(tloData, viewUI, *item);
    SetStoreItemDescription(*item);
    SetStoreItemIcon(*item);
}

void SlotView::InitTLOPopup(std::shared_ptr<TLOData> tloData, const config::ViewUI* popupUI) {
    // The offer's record has no description or image of its own here: the store item's are used.
    InitTLOView(std::move(tloData), popupUI);
}

void SlotView::InitTloData(std::shared_ptr<TLOData> tloData, const config::ViewUI* viewUI,
                           const sdk::liveops::StoreItem& storeItem) {
    UpdateView(storeItem, viewUI);
    if (auto* button = _buyButton.Get()) button->Init(tloData, viewUI);
    // The timer holds the offer weakly and so does not prolong its life. Once the offer is gone
    // the time left reads 0 and the countdown hides.
    if (auto* timer = _timerView.Get())
        timer->InitTimer([offer = std::weak_ptr<TLOData>(tloData)] {
            auto o = offer.lock();
            return o ? Clamp32(o->GetSecondsLeft()) : 0;
        }, {});
    // Comes after UpdateView because both use the same badge: an offer has the last word, and one
    // without a badge also hides a multiplier badge shown just before.
    DisplayOfferBadge(tloData->gameOffer.get());
}

void SlotView::UpdateView(const sdk::liveops::StoreItem& storeItem, const config::ViewUI* viewUI) {
    if (viewUI) {
        SetImage(_background.Get(), viewUI->Background);
        SetImage(_innerBackground.Get(), viewUI->InnerBackground);
        SetImage(_cooldownBackground.Get(), viewUI->CooldownBackground);
    }
    UpdateName(storeItem);
    UpdateCount(storeItem, viewUI);
    ShowReward(storeItem, viewUI);
    DisplayMultiplierBadge(storeItem);
}

namespace {
// A name is a text key of the configuration, an English text of the translation table, or the text itself.
std::string ShownName(const std::string& name) {
    std::string text = ConfigService::Instance().Localize(name);
    // Localize is taken to have found nothing when it hands back the text it was given.
    if (text != name) return text;
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? localizer->GetByValue(name) : name;
}
}  // namespace

void SlotView::UpdateName(const sdk::liveops::StoreItem& storeItem) { SetText(_slotName.Get(), ShownName(storeItem.Name)); }

void SlotView::UpdateCount(const sdk::liveops::StoreItem& storeItem, const config::ViewUI* viewUI) {
    engine::ui::Text* count = _count.Get();
    if (!count) return;
    // The count on the row is that of the first reward only; with no rewards it is hidden.
    if (storeItem.Reward.items.empty()) {
        count->GetSceneObject().SetActive(false);
        return;
    }
    count->GetSceneObject().SetActive(true);
    SetText(count, ItemsExtensions::GetCountText(storeItem.Reward.items.front(), GetItemInfo(viewUI, 0)));
}

const config::ItemUI* SlotView::GetItemInfo(const config::ViewUI* viewUI, size_t index) {
    if (!viewUI) return nullptr;
    auto rewards = viewUI->RewardsUI.Get();
    if (!rewards || rewards->UI.empty()) return nullptr;
    // When there are more items than looks, the last look serves the rest: with two looks, items
    // 0, 1 and 5 get looks 0, 1 and 1.
    return &rewards->UI[std::min(index, rewards->UI.size() - 1)];
}

// Clears the old items, loads every template the look names, then makes the new items in one go.
void SlotView::ShowReward(const sdk::liveops::StoreItem& storeItem, const config::ViewUI* viewUI) {
    engine::RectTransform* layout = _contentLayout.Get();
    if (!layout) return;
    TransformExtension::RemoveChildren(layout);
    // Each call takes a new number. Work still waiting from an earlier call finds its number
    // outdated and stops, so a row bound twice does not show both sets of rewards.
    const int fill = ++_rewardFill;
    // Copies: the configuration may be replaced before the templates arrive.
    std::vector<sdk::liveops::ServiceReward::Entry> items = storeItem.Reward.items;
    std::vector<std::optional<config::ItemUI>> looks;
    for (size_t i = 0; i < items.size(); ++i) {
        const config::ItemUI* ui = GetItemInfo(viewUI, i);
        looks.push_back(ui ? std::optional<config::ItemUI>(*ui) : std::nullopt);
    }
    // Every template first, so that the items are then made at once, in the reward's order.
    std::vector<std::string> names;
    if (auto rewards = viewUI ? viewUI->RewardsUI.Get() : nullptr)
        for (const auto& entry : rewards->UI)
            if (!entry.Asset.name.empty()) names.push_back(entry.Asset.name);
    // Set to the full number before the first load, so a load that answers at once cannot reach
    // zero early. A name listed twice is counted twice and loaded twice, and a load without a
    // result counts down too, so one missing template does not hold up the row.
    auto pending = std::make_shared<size_t>(names.size());
    auto create = [this, fill, items = std::move(items), looks = std::move(looks)] {
        if (fill != _rewardFill) return;
        for (size_t i = 0; i < items.size(); ++i) {
            const config::ItemUI* look = looks[i] ? &*looks[i] : nullptr;
            if (!look || look->Asset.name.empty()) {
                AddRewardItem(_defaultItemView, items[i], look, fill);
                continue;
            }
            // The item and its look are copied into the callback, because the pointer leads into
            // create's own list.
            ConfigService::Instance().Views().Load(GetLifetime(), look->Asset.name,
                                                   [this, item = items[i], look = *look, fill](const sdk::liveops::ViewAssetLoader::Template& view) {
                                                       if (view) {
                                                           AddRewardItem(*view, item, &look, fill);
                                                           return;
                                                       }
                                                       engine::Log::Warning("[Shop] Reward item " + item.itemId + " uses the default item view");
                                                       AddRewardItem(_defaultItemView, item, &look, fill);
                                                   });
        }
    };
    // With nothing to load, no callback would ever bring the count to zero, so the items are made
    // here.
    if (names.empty()) {
        create();
        return;
    }
    for (const std::string& name : names)
        ConfigService::Instance().Views().Load(GetLifetime(), name, [pending, create](const sdk::liveops::ViewAssetLoader::Template&) {
            if (--*pending == 0) create();
        });
}

void SlotView::AddRewardItem(const engine::Prefab& view, const sdk::liveops::ServiceReward::Entry& item,
                             const config::ItemUI* ui, int fill) {
    engine::RectTransform* layout = _contentLayout.Get();
    // Checked again for each item, as its template may arrive after a newer fill has begun.
    if (!layout || fill != _rewardFill || !view.IsValid()) return;
    engine::SceneObject* made = engine::Instantiate(view, &layout->GetSceneObject(), "Reward " + item.itemId);
    // A row read from right to left starts its items at the right: each new one goes first.
    if (const ShopMirror* row = GetSceneObject().GetComponent<ShopMirror>(); made && row && row->IsRightToLeft()) {
        made->AddComponent<ShopMirror>().SetRightToLeft(true);
        made->GetTransform().SetAsFirstSibling();
    }
    if (RewardView* reward = made ? made->GetComponent<RewardView>() : nullptr) reward->Init(item, ui);
}

void SlotView::DisplayMultiplierBadge(const sdk::liveops::StoreItem& storeItem) {
    OfferBadgeView* badge = _offerBadgeView.Get();
    if (!badge) return;
    // A multiplier of 1 or less hides the badge; 2.5 shows as "x2.5".
    const bool multiplied = storeItem.Multiplier > 1;
    badge->GetSceneObject().SetActive(multiplied);
    if (multiplied)
        badge->SetText(ConfigService::Instance().Localize("DEFAULT/FIRST PURCHASE"), "x" + MultiplierText(storeItem.Multiplier));
}

void SlotView::DisplayOfferBadge(const config::OfferTLO* offer) {
    OfferBadgeView* badge = _offerBadgeView.Get();
    // Without an offer the badge keeps what DisplayMultiplierBadge decided.
    if (!offer || !badge) return;
    auto info = offer->OfferBadge.Get();
    badge->GetSceneObject().SetActive(info != nullptr);
    if (!info) return;
    badge->SetText(info->Title.Value(), info->SubTitle.Value());
    badge->SetBackground(info->Background);
}

void SlotView::SetStoreItemDescription(const sdk::liveops::StoreItem& storeItem) {
    const auto* mine = dynamic_cast<const config::MyStoreItem*>(&storeItem);
    // Only a MyStoreItem with a description key has a text; for other items the empty string hides
    // the line.
    SetDescription(mine && !mine->Description.key.empty() ? mine->Description.Value() : std::string());
}

void SlotView::SetDescription(const std::string& description) {
    engine::ui::Text* text = _slotDescription.Get();
    if (!text) return;
    text->GetSceneObject().SetActive(!description.empty());
    if (!description.empty()) SetText(text, description);
}

void SlotView::SetStoreItemIcon(const sdk::liveops::StoreItem& storeItem) { SetIcon(storeItem.Icon); }

void SlotView::SetIcon(const sdk::liveops::AssetReference& reference) { SetImage(_icon.Get(), reference); }

// --- chain offer in the shop ------------------------------------------------------------------------------------

void COShopSlotView::Init(std::shared_ptr<COData> coData) {
    if (!coData) return;
    if (auto* timer = _timerView.Get())
        timer->InitTimer([offer = std::weak_ptr<COData>(coData)] {
            auto o = offer.lock();
            return o ? Clamp32(o->GetSecondsLeft()) : 0;
        }, {});
    // This reference keeps the offer alive for the button press, while the countdown above holds
    // it only weakly.
    _offerData = coData;
    const config::OfferCO* group = coData->group.get();
    auto ui = group ? group->ShopSlotUI.Get() : nullptr;
    if (ui) SetImage(_background.Get(), ui->Background);
    // An offer without a name leaves the text already in the row.
    if (const std::string name = coData->GetOfferName(); !name.empty()) SetText(_slotName.Get(), ShownName(name));
    if (engine::ui::Text* description = _slotDescription.Get()) {
        const std::string text = group && !group->ShopDescription.key.empty() ? group->ShopDescription.Value() : std::string();
        description->GetSceneObject().SetActive(!text.empty());
        SetText(description, text);
    }
    if (ui) SetImage(_icon.Get(), ui->Foreground);
}

void COShopSlotView::Start() {
    auto* button = _button.Get();
    if (!button) return;
    // The offer is looked up at the press, so Init may run before or after Start and may change
    // the offer later. Until there is one, a press does nothing.
    _pressed = button->onClick.Add(*this, [this] {
        if (!_offerData) return;
        if (auto* popups = LiveOpsSystem::FindIfInitialized<OfferPopupService>()) popups->ShowOffer(_offerData, {});
    });
}

void COShopSlotView::OnDestroy() { _pressed.Disconnect(); }

}  // namespace kinloom
