#pragma once
#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace kinloom {

class GameManager;
class ShopHardCurrencyItem;
class ShopItemData;

// How the old shop popups fill their tiles: each tile's catalogue entry and the store's price text, and the
// wait for the store before the tiles can be priced.
class ShopTileRefresh {
public:
    // The coin packs the old shops sell, in tile order; the first is paid by an advertisement.
    static constexpr const char* CoinPackIds[] = {"kinloom.coins_free", "kinloom.coins_small", "kinloom.coins_medium",
                                                  "kinloom.coins_large"};

    // The catalogue entry of the tile's id; a tile the catalogue lacks is logged and hidden (null).
    static ShopItemData* EntryOf(GameManager* root, engine::Component& tile, const std::string& itemId);
    // The store's price text of `id`; empty without a store.
    static std::string PriceOf(GameManager* root, const std::string& id);
    // Shows the coin tile with its entry and price, or hides it when the catalogue lacks it.
    static void RefreshCoins(GameManager* root, ShopHardCurrencyItem& tile);
    // `loading(false)` now when the root's store is up; else `loading(true)` now and `loading(false)` once it
    // comes up, heard for as long as `owner` lives.
    static void WhenStoreReady(engine::Component& owner, GameManager* root, std::function<void(bool loading)> loading);
};

}  // namespace kinloom
