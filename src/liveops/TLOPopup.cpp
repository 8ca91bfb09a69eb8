/*
 * Fills the popup of a time-limited offer and closes it when the offer is over. Init has to come
 * first: it stores the offer and its store item, which the other methods read, then draws the
 * title, slot, header and remaining count. While the popup is enabled, a purchase event either
 * redraws the count or closes the popup, and a language change redraws the title. Refresh closes
 * the popup once the offer is no longer active.
 */
#include "liveops/TLOPopup.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/EventSchema.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "foundation/localisation/Localizable.h"
#include "liveops/PurchaseService.h"
#include "liveops/ShopSlotViews.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/PurchaseBook.h"

namespace kinloom {

void TLOPopup::Init(std::shared_ptr<kinloom::OfferData> offerData, kinloom::OfferService& offerService,
                    kinloom::OfferPopupService& offerPopupService) {
    BaseOfferPopup::Init(offerData, offerService, offerPopupService);
    // An offer of another type leaves _tloData null; the drawing and closing methods test for that
    // and leave the popup alone.
    _tloData = std::dynamic_pointer_cast<TLOData>(offerData);
    if (!_tloData) {
        engine::Log::Error("OFFER SYSTEM", "A time-limited popup was given another kind of offer");
        return;
    }
    _currentStoreItem = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(_tloData->StoreItemId());
    auto popupUI = _tloData->gameOffer ? _tloData->gameOffer->PopupUI.Get() : nullptr;
    ShowTitle();
    if (auto* slot = _slotView.Get()) {
        slot->InitTLOPopup(_tloData, popupUI.get());
        BuyButton* buy = slot->_buyButton.Get();
        if (engine::ui::Button* button = buy ? buy->_button.Get() : nullptr)
            _buyPressed = button->onClick.Add(*this, [this] {
                // This handler only logs the press; it starts no purchase itself.
                if (_currentStoreItem) engine::Log::Info("[OFFER SYSTEM] Popup buys " + _currentStoreItem->GetId());
            });
    }
    UpdateHeader();
    UpdateLimitText();
}

// The two images are independent: a missing background does not keep the first reward's icon from
// loading, and an item without an icon leaves its image as it was.
void TLOPopup::UpdateHeader() {
    auto popupUI = _tloData && _tloData->gameOffer ? _tloData->gameOffer->PopupUI.Get() : nullptr;
    if (popupUI && _popupHeader.Get() && popupUI->HeaderBackground.IsSet())
        UnnyObjectExtensions::LoadAndSetSprite(popupUI->HeaderBackground, _popupHeader.Get());
    engine::ui::Image* item = _headerItem.Get();
    auto* inventory = LiveOpsSystem::FindIfInitialized<InventoryService>();
    if (!item || !inventory || !_currentStoreItem || _currentStoreItem->Reward.items.empty()) return;
    if (auto entry = inventory->GetItem(_currentStoreItem->Reward.items.front().itemId); entry && !entry->Icon.empty())
        UnnyObjectExtensions::LoadAndSetSprite({entry->Icon}, item);
}

int TLOPopup::Limit() const { return _tloData ? _tloData->active.limit : 0; }

void TLOPopup::UpdateLimitText() {
    engine::ui::Text* text = _tloLimit.Get();
    if (!text || !_tloData) return;
    const int limit = Limit();
    // Both bounds are inclusive: limits of 1 and 99 are shown, while 0 and 100 hide the text and
    // its badge.
    const bool shown = limit >= kMinShownLimit && limit <= kMaxShownLimit;
    if (auto* badge = _limitBadge.Get()) badge->SetActive(shown);
    if (!shown) {
        text->GetSceneObject().SetActive(false);
        return;
    }
    const int bought = sdk::liveops::ConfigService::Instance().Purchases().OfferPurchases(_tloData->GetInstanceID());
    // The number left comes first: a limit of 5 with 2 bought reads "3/5".
    text->SetText(engine::Format("{0}/{1}", limit - bought, limit));
    text->GetSceneObject().SetActive(true);
}

bool TLOPopup::IsOfferActive() const { return OfferService && _tloData && OfferService->IsOfferActive(*_tloData); }

void TLOPopup::OnEnable() {
    if (auto* purchases = LiveOpsSystem::FindIfInitialized<PurchaseService>())
        _purchased = purchases->OnStoreItemPurchased.Add(*this, [this](const std::string& id) { OnStoreItemPurchased(id); });
    _languageChanged = Localizable::FollowLanguage(*this, [this] { ShowTitle(); });
}

void TLOPopup::OnDisable() {
    _purchased = {};
    _languageChanged.Disconnect();
}

void TLOPopup::ShowTitle() {
    // The name is escaped so that markup characters in it are not read as rich text.
    if (auto* title = _title.Get(); title && _tloData) title->SetText(engine::EscapeRichText(LocalizedOfferName(*_tloData)));
}

void TLOPopup::OnStoreItemPurchased(const std::string& storeItemId) {
    // An offer bought up to its limit has ended: the next offers update closes the popup.
    if (!IsOfferActive()) return;
    // With a limit of 9 or less the popup stays open and the count is redrawn whichever item was
    // bought. From 10 on, only a purchase of this popup's own item closes it.
    if (Limit() < kCloseOnPurchaseLimit) {
        UpdateLimitText();
        return;
    }
    if (_currentStoreItem && storeItemId == _currentStoreItem->GetId() && OfferPopupService)
        OfferPopupService->DestroyCurrentPopup();
}

void TLOPopup::Refresh() {
    if (_tloData && !IsOfferActive() && OfferPopupService) OfferPopupService->DestroyCurrentPopup();
}

}  // namespace kinloom
