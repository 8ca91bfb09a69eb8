/*
 * Turns the tab's activation into a request for the shop popup, skipped when no game manager is
 * held, before the base handler runs.
 */
#include "features/stories_skins_shop/MenuShopManager.h"

#include "game/GameManager.h"

namespace kinloom {

void MenuShopManager::Initialize() {
    _gameManager = GameManager::Instance();
    SetMenuNavManagerInitialized();
}

void MenuShopManager::HandleMenuActiveChanged(bool activeStatus) {
    if (activeStatus)
        if (auto* root = _gameManager.Get()) root->ShowShopPopup(false, ShopPlacement);
    IMenuNavManager::HandleMenuActiveChanged(activeStatus);
}

}  // namespace kinloom
