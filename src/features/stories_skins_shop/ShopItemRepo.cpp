/*
 * Turns the JSON list of shop products into catalogue entries and settles which reward a product
 * grants. FromJson passes the entries one by one to Read and keeps those that parse, so a bad
 * entry is logged and costs only itself. GetById hands out pointers into the repo's own vector,
 * which is why an override set through the repo is seen by any later FinalReward call on that
 * entry. FinalReward stores its choice in the entry, so the order of overrides and reads matters.
 */
#include "features/stories_skins_shop/ShopItemRepo.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Log.h"
#include "game/GameManagerSettings.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Shop";

// Separates a missing key from a bad value: without the key the result is the enum's zero value,
// while a non-integer or a number outside `known` gives nullopt. For itemType, 20 yields
// HardCurrency and 15 yields nullopt. A new enum value must be added to the caller's list too, or
// its entries are left out.
template <class E>
std::optional<E> EnumOf(const engine::Json& entry, const char* key, std::initializer_list<E> known) {
    if (!engine::json::Has(entry, key)) return E{};
    auto value = engine::json::TryInt(entry[key]);
    if (!value) return std::nullopt;
    for (E e : known)
        if (static_cast<int>(e) == *value) return e;
    return std::nullopt;
}

// Why the entry cannot be taken, or empty; `item` is filled as far as it was read.
std::string Read(const engine::Json& e, ShopItemData& item) {
    if (!e.is_object()) return "not an object";
    item._itemId = engine::json::GetString(e, "itemId");
    if (item._itemId.empty()) return "no itemId";
    auto type = EnumOf(e, "itemType", {ShopItemType::None, ShopItemType::Bundle, ShopItemType::HardCurrency, ShopItemType::Other});
    if (!type) return "unknown itemType " + engine::json::Dump(e["itemType"]);
    item._itemType = *type;
    using P = PaymentType;
    auto payment = EnumOf(e, "paymentType", {P::None, P::TownCurrency, P::HardCurrency, P::SolveCurrency, P::EraserCurrency,
                                             P::FreezeCurrency, P::Ads, P::RealCurrency, P::Custom1, P::Custom2});
    if (!payment) return "unknown paymentType " + engine::json::Dump(e["paymentType"]);
    item._paymentType = *payment;
    if (engine::json::Has(e, "baseReward")) {
        if (!e["baseReward"].is_object()) return "baseReward is not a reward";
        // Replaces the whole bag, so the Easter value has to be set after this line or it would be
        // lost.
        item._reward = GameItem(e["baseReward"]);
    }
    // The Easter premium is never part of a written bag, so the item names it beside its reward.
    if (engine::json::Has(e, "easter24Event")) item._reward.SetEaster24Event(engine::json::GetInt(e, "easter24Event"));
    if (engine::json::Has(e, "platformRewards")) {
        if (!e["platformRewards"].is_array()) return "platformRewards is not a list";
        for (const auto& p : e["platformRewards"]) {
            // A platform that is no object yields nullopt here, and the test of `platform` below
            // then stops before `contains` is called on it. One unreadable platform reward rejects
            // the whole product, not just that platform.
            auto platform = p.is_object() && p.contains("platform") ? engine::json::TryInt(p["platform"]) : std::nullopt;
            if (!platform || !p.contains("gameItem") || !p["gameItem"].is_object()) return "a platform reward is unreadable";
            item._platformRewards.push_back({engine::json::GetString(p, "name"), *platform, GameItem(p["gameItem"])});
        }
    }
    item._displayName = engine::json::GetString(e, "displayName");
    item._highlightText = engine::json::GetString(e, "highlightText");
    if (std::string sprite = engine::json::GetString(e, "hardCurrencySprite"); !sprite.empty())
        item._overrideHardCurrencySprite = engine::Sprite::Emoji(sprite);
    return {};
}

}  // namespace

const GameItem* ShopItemData::GetPlatformReward(int platform) const {
    for (const PlatformGameItem& p : _platformRewards)
        if (p._platform == platform) return &p._gameItem;
    return nullptr;
}

// Overriding with an empty bag amounts to clearing the override, since FinalReward passes over an
// empty stored bag and chooses again.
void ShopItemData::OverrideFinalReward(const GameItem& reward) {
    if (_finalReward && !_finalReward->IsEmpty()) _finalReward->Copy(reward);
    else _finalReward = GameItem::CopyOf(reward);
}

// Not const, because the choice is stored. Once a non-empty bag is stored, later changes to
// _reward or _platformRewards no longer show. An Android entry wins by being present, even if its
// bag is empty.
const GameItem& ShopItemData::FinalReward() {
    if (_finalReward && !_finalReward->IsEmpty()) return *_finalReward;
    const GameItem* android = GetPlatformReward(AndroidPlatform);
    _finalReward = GameItem::CopyOf(android ? *android : _reward);
    return *_finalReward;
}

// The first match wins, so a second entry with the same id, which FromJson does not filter out, is
// never reached here. The pointer goes stale when _shopItems grows or is replaced.
ShopItemData* ShopItemRepo::GetById(const std::string& id) {
    for (ShopItemData& item : _shopItems)
        if (item._itemId == id) return &item;
    return nullptr;
}

bool ShopItemRepo::OverrideItemFinalReward(const std::string& id, const GameItem& reward) {
    ShopItemData* item = GetById(id);
    if (!item) return false;
    item->OverrideFinalReward(reward);
    return true;
}

ShopItemRepo ShopItemRepo::FromJson(const engine::Json& j) {
    ShopItemRepo repo;
    if (!j.is_array()) {
        // A null catalogue counts as absent and gives an empty repo silently; any other non-list
        // is reported.
        if (!j.is_null()) engine::Log::Error(kTag, "The shop catalogue is not a list; it is empty");
        return repo;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        ShopItemData item;
        if (std::string why = Read(j[i], item); !why.empty()) {
            engine::Log::Error(kTag, "Shop catalogue entry " + std::to_string(i) + (item._itemId.empty() ? "" : " (" + item._itemId + ")") +
                                         " left out: " + why);
            continue;
        }
        repo._shopItems.push_back(std::move(item));
    }
    return repo;
}

ShopItemRepo ShopItemRepo::Shipped() { return FromJson(engine::json::GetArray(GameManagerSettings::Shipped(), kSettingsMember)); }

}  // namespace kinloom
