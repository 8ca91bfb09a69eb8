#pragma once
#include <functional>
#include <string>

#include "engine/Ref.h"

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
    // What an old shop hears for as long as `owner` lives: a purchase success (`refreshItem` of its product),
    // the store's readiness (`loading(false)` now when it is up, else `loading(true)` now and `loading(false)`
    // once it comes up) and the old localiser's language change.
    static void Listen(engine::Component& owner, GameManager* root, std::function<void(const std::string& productId)> refreshItem,
                       std::function<void(bool loading)> loading, std::function<void()> languageChanged);
    // `handler` with the root's button feedback first.
    template <class... Args, class F>
    static auto AfterFeedback(const engine::Ref<GameManager>& root, F handler) {
        return [root, handler](Args... args) {
            Feedback(root);
            handler(args...);
        };
    }
    static void Feedback(const engine::Ref<GameManager>& root);
};

}  // namespace kinloom
