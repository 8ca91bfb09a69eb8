/*
 * Translates between the GameItem bag and the flatter shapes other systems use: compact item
 * records, live-ops rewards, an analytics product and a line of text. Incoming conversions start
 * from an empty bag and fill it entry by entry through the bag's setters, so nothing carries over
 * from one call to the next. Outgoing ones read the bag's getters, leave out counts of zero or
 * less and write their parts in a fixed order. The functions hold no state; only the live-ops
 * conversion reaches outside its arguments, to look up item names in the loaded configuration
 * models.
 */
#include "game/GameItemExtension.h"

#include "game/GameConstants.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

// Two Coin records of 50 and 20 leave 20 coins, while two Event records of the same size leave 70,
// because only the event count goes through an adder. A skin id that comes twice is kept once,
// since AddSkinId refuses an id the list already holds.
GameItem GameItemExtension::ToGameItem(const std::vector<SimpleGameItem>& items) {
    GameItem bag;
    for (const auto& item : items) {
        switch (item.Type) {
            case GameItemType::Coin: bag.SetHardCurrency(item.Count); break;
            case GameItemType::Hammer: bag.SetTownCurrency(item.Count); break;
            case GameItemType::Hint: bag.SetSolveCurrency(item.Count); break;
            case GameItemType::Eraser: bag.SetEraserCurrency(item.Count); break;
            case GameItemType::Freeze: bag.SetFreezeCurrency(item.Count); break;
            case GameItemType::AllStories: bag.SetIsUnlockStories(true); break;
            case GameItemType::Story: bag.SetIsUnlockExistingStories(true); break;
            case GameItemType::Skin: bag.AddSkinId(item.StringTarget); break;
            case GameItemType::Event: bag.AddEventCurrency(item.Count); break;
            default: break;
        }
    }
    return bag;
}

GameItem GameItemExtension::ToGameItem(const std::optional<SimpleGameItem>& item) {
    if (!item) return {};
    // On an empty bag the list's rules are the single item's, except that only a single item carries days.
    if (item->Type != GameItemType::TemporaryNoAds) return ToGameItem(std::vector<SimpleGameItem>{*item});
    GameItem bag;
    bag.SetTempNoAds(item->Count);
    return bag;
}

GameItem GameItemExtension::ToGameItem(const sdk::liveops::ServiceReward& reward) {
    GameItem bag;
    auto& models = sdk::liveops::ConfigService::Instance().Models();
    for (const auto& entry : reward.items) {
        // A reward entry carries only an item id, so its kind comes from the catalogue's item of
        // that id. An id the models do not know is skipped and the rest of the reward still
        // converts.
        auto item = models.Get<sdk::liveops::Item>(entry.itemId);
        if (!item) continue;
        // A skin entry sets the flag for owning the existing skins instead of adding a skin id,
        // and its count is not read; the two story entries likewise only set flags.
        const std::string& name = item->Name;
        if (name == GameConstants::LiveOpsItemCoin) bag.SetHardCurrency(entry.count);
        else if (name == GameConstants::LiveOpsItemHammer) bag.SetTownCurrency(entry.count);
        else if (name == GameConstants::LiveOpsItemSolve) bag.SetSolveCurrency(entry.count);
        else if (name == GameConstants::LiveOpsItemEraser) bag.SetEraserCurrency(entry.count);
        else if (name == GameConstants::LiveOpsItemFreeze) bag.SetFreezeCurrency(entry.count);
        else if (name == GameConstants::LiveOpsItemAllStories) bag.SetIsUnlockStories(true);
        else if (name == GameConstants::LiveOpsItemStory) bag.SetIsUnlockExistingStories(true);
        else if (name == GameConstants::LiveOpsItemSkin) bag.SetIsOwnExistingSkins(true);
    }
    return bag;
}

std::vector<SimpleGameItem> GameItemExtension::ToSimpleGameItems(const GameItem* item) {
    std::vector<SimpleGameItem> out;
    if (!item) return out;
    // Counts of zero or less give no record, so a reader of the list never meets an empty entry
    // from here.
    auto countIf = [&](GameItemType type, int count) {
        if (count > 0) out.emplace_back(type, count);
    };
    countIf(GameItemType::Coin, item->HardCurrency());
    countIf(GameItemType::Hammer, item->TownCurrency());
    countIf(GameItemType::Hint, item->SolveCurrency());
    countIf(GameItemType::Eraser, item->EraserCurrency());
    countIf(GameItemType::Freeze, item->FreezeCurrency());
    // Skins shrink to one record with their number: ids "a" and "b" become Skin with count 2. The
    // ids themselves are not in the record, so converting the list back does not restore them.
    countIf(GameItemType::Skin, static_cast<int>(item->SkinIds().size()));
    if (item->NoAds()) out.emplace_back(GameItemType::NoAds, 1);
    if (item->IsUnlockStories()) out.emplace_back(GameItemType::AllStories, 1);
    if (item->IsOwnExistingSkins()) out.emplace_back(GameItemType::AllSkins, 1);
    // The count is 1 for the one pass and the month code travels as the third argument: March 2024
    // is 202403. A code of 0 means the bag has no pass.
    if (item->DailyChallengePass() > 0) out.emplace_back(GameItemType::DailyPass, 1, item->DailyChallengePass());
    countIf(GameItemType::Event, item->EventCurrency());
    countIf(GameItemType::TemporaryNoAds, item->TempNoAds());
    return out;
}

sdk::analytics::Product GameItemExtension::ToAnalyticsProduct(const GameItem& item) {
    using C = GameConstants;
    sdk::analytics::Product product;
    // Balances go to the virtual currencies, while power-ups, skins and flags go to the items
    // below. This helper tests the amount itself; add does not, so its callers must test first.
    auto currency = [&](std::string_view name, std::string_view type, int amount) {
        if (amount > 0) product.virtualCurrencies.push_back({std::string(name), std::string(type), amount});
    };
    auto add = [&](std::string_view name, std::string_view type, int amount) {
        product.items.push_back({std::string(name), std::string(type), amount});
    };
    currency(C::CurrencyHardName, C::CurrencyHardType, item.HardCurrency());
    currency(C::CurrencySoftName, C::CurrencySoftType, item.TownCurrency());
    currency(C::CurrencyChineseGoldName, C::CurrencySoftType, item.EventCurrency());
    if (item.SolveCurrency() > 0) add(C::CurrencySolveName, C::CurrencyPowerupType, item.SolveCurrency());
    if (item.EraserCurrency() > 0) add(C::CurrencyEraserName, C::CurrencyPowerupType, item.EraserCurrency());
    if (item.FreezeCurrency() > 0) add(C::CurrencyFreezeName, C::CurrencyPowerupType, item.FreezeCurrency());
    for (const auto& id : item.SkinIds()) add(id, C::ItemTypeSkin, 1);
    if (item.NoAds()) add(C::ItemTypeNoAds, {}, 1);
    if (item.IsUnlockStories()) add(C::ItemTypeUnlockStories, {}, 1);
    if (item.Easter24Event() > 0) add("easter24_premium", {}, 1);
    // The amount here is the number of days, unlike the flags above, which are reported with
    // amount 1.
    if (item.TempNoAds() > 0) add(C::ItemTypeTempNoAds, {}, item.TempNoAds());
    return product;
}

std::string GameItemExtension::CurrencyLine(const GameItem& item) {
    std::string line;
    for (auto [amount, name] : {std::pair{item.HardCurrency(), "coins"}, std::pair{item.TownCurrency(), "hammers"}, std::pair{item.SolveCurrency(), "hints"},
                                std::pair{item.EraserCurrency(), "erasers"}, std::pair{item.FreezeCurrency(), "freezes"}, std::pair{item.EventCurrency(), "event points"}}) {
        // Skipping before the separator is added keeps the commas right: 50 coins, 0 hammers and 3
        // hints give "50 coins, 3 hints".
        if (amount <= 0) continue;
        if (!line.empty()) line += ", ";
        line += std::to_string(amount) + " " + name;
    }
    return line;
}

}  // namespace kinloom
