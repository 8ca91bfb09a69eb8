#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class GameManager;
class ItemDetailView;
class Localizable;
class ShopItemData;

// A coin-pack tile of the old shops: its coins, and its price or, for a pack paid by an advertisement, the
// advertisement mark.
class ShopHardCurrencyItem : public engine::Component {
public:
    static constexpr const char* AdPlacement = "shop_coin";

    std::string _itemId;
    engine::Ref<ItemDetailView> _hardCurrencyItem;
    engine::Ref<engine::ui::Button> _buyButton;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::SceneObject> _priceAdGO;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<ShopHardCurrencyItem&> BuyCallback;

    const std::string& ItemId() const { return _itemId; }
    void SetView(ShopItemData& item, const std::string& price);
    void Localize();

    // The purchase of a pack through the root: a store product bought at `location`, or for an Ads pack a
    // rewarded advertisement at "shop_coin" (the info popup when none is ready) whose reward is claimed once.
    static void Buy(GameManager& root, const std::string& itemId, const std::string& location);
    // The advertisement's reward: the success view shows the pack's final reward while it is granted.
    static void OnShopHardCurrencyRVCollect(GameManager& root, ShopItemData& entry);

    static ShopHardCurrencyItem& Build(engine::SceneObject& parent, std::string itemId);

protected:
    void Start() override;
};

}  // namespace kinloom
