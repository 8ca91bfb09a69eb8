/*
 * Shared behaviour of the buttons that sell all stories: it forwards presses, shows the price and
 * picks the product. Derived views call BuildBuyButton first and NameCatalogueProduct afterwards,
 * because the price needs its text to exist.
 */
#include "features/stories_skins_shop/BaseUnlockStoryIAPView.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "platform/IAPManager.h"

namespace kinloom {

void BaseUnlockStoryIAPView::Start() {
    if (auto* b = _buyButton.Get()) b->onClick.Add(*this, [this] { BuyCallback.Invoke(*this); });
}

bool BaseUnlockStoryIAPView::IsViewActive() const { return GetSceneObject().IsActiveSelf(); }

void BaseUnlockStoryIAPView::SetViewActive(bool value) { GetSceneObject().SetActive(value); }

void BaseUnlockStoryIAPView::SetPriceText(const std::string& text) {
    if (auto* t = _priceText.Get()) t->SetText(text);
}

void BaseUnlockStoryIAPView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

// Takes the first unlock-stories item and ignores the rest. With no shop or an empty list, the
// default id stays and the price is untouched.
void BaseUnlockStoryIAPView::NameCatalogueProduct() {
    GameManager* gm = GameManager::Current();
    GameShopManager* shop = gm ? gm->ShopManager() : nullptr;
    if (!shop) return;
    for (const ShopItemData* item : shop->GetUnlockStoriesItems()) {
        _iapItemId = item->ItemId();
        // Until the store is initialized the id is set but the price stays blank; SetPriceText can
        // fill it later.
        if (IAPManager* iap = gm->IAPManager(); iap && iap->IsInitialized()) SetPriceText(iap->GetProductPrice(_iapItemId));
        return;
    }
}

void BaseUnlockStoryIAPView::BuildBuyButton(engine::ui::ViewBuilder& b, engine::Vec2 at) {
    b.Button("BuyButton", "").Anchor({0.5f, 0}).Pos(at).Size({260, 84}).Color(SectionViews::Gold).Bind(_buyButton);
    // A second builder on the button's own object makes the price its child, while the outer
    // builder remains at the panel.
    b.Do([this](engine::SceneObject& o) {
        engine::ui::ViewBuilder inner(o);
        inner.Text("Price", "", 38).Stretch({8, 8, 4, 4}).Color(engine::Color::White()).RaycastTarget(false).Bind(_priceText);
        inner.Get<engine::ui::Text>()->SetBold(true);
    });
}

}  // namespace kinloom
