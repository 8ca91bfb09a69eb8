/*
 * Fills shop tiles from the catalogue and the store, and passes on the events that call for
 * filling them again. RefreshCoins takes the entry from EntryOf and the price text from PriceOf,
 * while Listen reports purchases, store readiness and language changes. A null manager is accepted
 * throughout.
 */
#include "features/stories_skins_shop/ShopTileRefresh.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/stories_skins_shop/ShopHardCurrencyItem.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "foundation/localisation/Localizer.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "platform/IAPManager.h"

namespace kinloom {

// A missing root or shop manager ends like an unknown id: the tile is hidden and the caller gets
// null, which it must test.
ShopItemData* ShopTileRefresh::EntryOf(GameManager* root, engine::Component& tile, const std::string& itemId) {
    GameShopManager* shop = root ? root->ShopManager() : nullptr;
    ShopItemData* entry = shop ? shop->GetShopItemById(itemId) : nullptr;
    if (!entry) {
        engine::Log::Error("Shop", "The shop tile " + itemId + " names no product of the catalogue; it is hidden");
        tile.GetSceneObject().SetActive(false);
    }
    return entry;
}

std::string ShopTileRefresh::PriceOf(GameManager* root, const std::string& id) {
    kinloom::IAPManager* iap = root ? root->IAPManager() : nullptr;
    return iap ? iap->GetProductPrice(id) : std::string();
}

void ShopTileRefresh::RefreshCoins(GameManager* root, ShopHardCurrencyItem& tile) {
    ShopItemData* entry = EntryOf(root, tile, tile.ItemId());
    if (!entry) return;
    // EntryOf hides a tile but never shows one, so a tile hidden by an earlier refresh is brought
    // back here.
    tile.GetSceneObject().SetActive(true);
    tile.SetView(*entry, PriceOf(root, entry->ItemId()));
}

void ShopTileRefresh::Listen(engine::Component& owner, GameManager* root, std::function<void(const std::string& productId)> refreshItem,
                             std::function<void(bool loading)> loading, std::function<void()> languageChanged) {
    // The listeners outlive this call, so each lambda holds its own copy of the function passed
    // in.
    IAPManager::OnPurchaseSuccess().Add(owner, [refreshItem](const IAPManager::Product& p) { refreshItem(p.definition.id); });
    kinloom::IAPManager* iap = root ? root->IAPManager() : nullptr;
    if (iap && iap->IsInitialized()) {
        loading(false);
    } else {
        loading(true);
        // Without a store there is nothing to wait for, and the tiles stay in the loading state.
        if (iap) iap->InitializedCallback.Add(owner, [loading](kinloom::IAPManager&) { loading(false); });
    }
    if (Localizer* localizer = root ? root->Localizer() : nullptr)
        localizer->ActiveLanguageChangedCallback.Add(owner, [languageChanged](Language) { languageChanged(); });
}

void ShopTileRefresh::Feedback(const engine::Ref<GameManager>& root) {
    if (auto* r = root.Get()) r->TriggerButtonFeedback();
}

}  // namespace kinloom
