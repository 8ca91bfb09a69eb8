#pragma once
#include <memory>
#include <string>

#include "foundation/localisation/Language.h"
#include "liveops/BaseOfferPopup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace sdk::liveops {
struct StoreItem;
}

namespace kinloom {

class SlotView;
class TLOData;

// The popup of a time-limited offer: its store item as a shop slot, a header image and how many are left to
// buy. It closes when the offer ends, or when its item is bought and the offer sells ten or more.
class TLOPopup : public BaseOfferPopup {
public:
    // Below and above these the limit is not shown.
    static constexpr int kMinShownLimit = 1;
    static constexpr int kMaxShownLimit = 99;
    // From this limit a purchase closes the popup.
    static constexpr int kCloseOnPurchaseLimit = 10;

    engine::Ref<engine::ui::Image> _popupHeader;
    engine::Ref<engine::ui::Text> _tloLimit;
    engine::Ref<SlotView> _slotView;
    // The offer's name, over the header.
    engine::Ref<engine::ui::Text> _title;
    // The offer's first reward on the header, and the badge the limit text sits on.
    engine::Ref<engine::ui::Image> _headerItem;
    engine::Ref<engine::SceneObject> _limitBadge;

    void Init(std::shared_ptr<kinloom::OfferData> offerData, kinloom::OfferService& offerService,
              kinloom::OfferPopupService& offerPopupService) override;
    void Refresh() override;
    void OnStoreItemPurchased(const std::string& storeItemId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTitle();
    void UpdateHeader();
    void UpdateLimitText();
    int Limit() const;
    bool IsOfferActive() const;

    std::shared_ptr<TLOData> _tloData;
    std::shared_ptr<sdk::liveops::StoreItem> _currentStoreItem;
    engine::Callback<const std::string&>::Connection _purchased;
    engine::Callback<>::Connection _buyPressed;
    engine::Callback<Language>::Connection _languageChanged;
};

}  // namespace kinloom
