#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/render/Sprite.h"
#include "features/stories_skins_shop/ShopItemType.h"
#include "game/GameItem.h"
#include "game/PaymentType.h"

namespace kinloom {

// A reward that replaces the base reward on one platform.
struct PlatformGameItem {
    std::string _name;
    int _platform = 0;
    kinloom::GameItem _gameItem;

    const std::string& Name() const { return _name; }
    int Platform() const { return _platform; }
    const kinloom::GameItem& GameItem() const { return _gameItem; }
};

// One store product of the shop catalogue and what it grants.
class ShopItemData {
public:
    static constexpr int AndroidPlatform = 11;

    std::string _itemId;
    ShopItemType _itemType = ShopItemType::None;
    // Only Ads is acted on (a coin pack claimed by a rewarded advertisement); the rest go through the store.
    kinloom::PaymentType _paymentType = kinloom::PaymentType::None;
    GameItem _reward;
    std::vector<PlatformGameItem> _platformRewards;
    // Default-language texts, translated by value.
    std::string _displayName;
    std::string _highlightText;
    // Empty: the coin row keeps its own icon.
    engine::Sprite _overrideHardCurrencySprite;

    const std::string& ItemId() const { return _itemId; }
    ShopItemType ItemType() const { return _itemType; }
    kinloom::PaymentType PaymentType() const { return _paymentType; }
    const std::string& DisplayName() const { return _displayName; }
    const std::string& HighlightText() const { return _highlightText; }
    const engine::Sprite& OverrideHardCurrencySprite() const { return _overrideHardCurrencySprite; }

    // The reward of the first platform entry for `platform`, else null.
    const GameItem* GetPlatformReward(int platform) const;
    // The bag granted from now on (a copy; the caller keeps its own), until it is overridden again.
    void OverrideFinalReward(const GameItem& reward);
    // The override when one is set and not empty, else the Android reward, else the base reward; the choice
    // is kept.
    const GameItem& FinalReward();

private:
    std::optional<GameItem> _finalReward;
};

// The shop catalogue: every store product that either generation grants, looked up by its id.
class ShopItemRepo {
public:
    // Config/game_manager.json's member.
    static constexpr const char* kSettingsMember = "shopItems";

    std::vector<ShopItemData> _shopItems;

    const std::vector<ShopItemData>& ShopItems() const { return _shopItems; }
    ShopItemData* GetById(const std::string& id);
    // False for an id the catalogue lacks.
    bool OverrideItemFinalReward(const std::string& id, const GameItem& reward);

    // [{"itemId", "itemType", "paymentType", "baseReward": {GameItem}, "platformRewards": [{"name", "platform",
    // "gameItem"}], "displayName", "highlightText", "hardCurrencySprite": emoji}]. An entry without id, with an
    // unknown kind or an unreadable reward is logged and left out.
    static ShopItemRepo FromJson(const engine::Json& j);
    // The catalogue that ships with the game.
    static ShopItemRepo Shipped();
};

}  // namespace kinloom
