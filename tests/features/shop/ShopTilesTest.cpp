/*
 * Checks the bundle tile and the coin tile by themselves, filled directly through SetView and not
 * through the shop popup. Catalogue entries are parsed from JSON, a tile is built for each under a
 * new parent, and the test reads back which parts are switched on and what the texts say. In the
 * bundle table the expected flags stand beside the entry, so a row states the whole path from
 * entry to tile.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/ShopBundleItem.h"
#include "features/stories_skins_shop/ShopHardCurrencyItem.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "foundation/ui/rewards/ItemDetailView.h"
#include "game/GameFixture.h"

using namespace kinloom;

namespace {

class ShopTilesTest : public GameTest {
protected:
    engine::SceneObject& Parent() { return engine::SceneObject::CreateUI("Shop"); }
    // Null gives false. Only the object's own flag counts, so a row under a hidden group can still
    // be on.
    static bool On(engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }
    static std::string Amount(const engine::Ref<ItemDetailView>& row) { return row->_itemText->GetText(); }
};

TEST_F(ShopTilesTest, ABundleShowsARowForEachCountAboveZeroAndItsTickOnceBought) {
    struct Case {
        const char* entry;
        bool bought;
        // A hint or an eraser count alone switches the power-up block on, while coins with a
        // freeze_currency of 3 leave it off. The ribbon is on only for the entry that carries a
        // highlight text.
        bool coins, hammers, hints, erasers, noAds, powerups, ribbon;
    };
    const Case cases[] = {
        {R"({"itemId": "b", "baseReward": {"hard_currency": 1500, "town_currency": 10, "solve_currency": 5, "eraser_currency": 4,
             "no_ads": true}, "displayName": "No Ads Bundle", "highlightText": "Most Popular"})",
         true, true, true, true, true, true, true, true},
        {R"({"itemId": "b", "baseReward": {"hard_currency": 500, "freeze_currency": 3}, "displayName": "Coins"})",
         false, true, false, false, false, false, false, false},
        {R"({"itemId": "b", "baseReward": {"solve_currency": 2}, "displayName": "Hints"})", false, false, false, true, false, false, true, false},
        {R"({"itemId": "b", "baseReward": {"eraser_currency": 3}, "displayName": "Erasers"})", false, false, false, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        ShopItemRepo repo = ShopItemRepo::FromJson(engine::Json::array({engine::Json::parse(c.entry)}));
        // A reference into the repo, which therefore has to outlive every use of the entry.
        ShopItemData& entry = repo._shopItems.at(0);
        ShopBundleItem& tile = ShopBundleItem::Build(Parent(), "b");
        // The two null pointers stand for missing translations, so the tile falls back to the
        // entry's own title and highlight.
        tile.SetView(entry, c.bought, "€7.99", nullptr, nullptr);
        EXPECT_EQ(tile._titleText->GetText(), entry.DisplayName()) << c.entry;
        EXPECT_EQ(tile._priceText->GetText(), "€7.99");
        EXPECT_EQ(On(tile._buyButton.Get()), !c.bought) << c.entry;
        EXPECT_EQ(On(tile._boughtTickImage.Get()), c.bought) << c.entry;
        EXPECT_EQ(On(tile._hardCurrencyItem.Get()), c.coins) << c.entry;
        EXPECT_EQ(On(tile._townCurrencyItem.Get()), c.hammers) << c.entry;
        EXPECT_EQ(On(tile._solveCurrencyItem.Get()), c.hints) << c.entry;
        EXPECT_EQ(On(tile._eraserCurrencyItem.Get()), c.erasers) << c.entry;
        EXPECT_EQ(On(tile._noAdsItem.Get()), c.noAds) << c.entry;
        EXPECT_EQ(tile._powerupGO->IsActiveSelf(), c.powerups) << c.entry;
        EXPECT_EQ(tile._highlightGO->IsActiveSelf(), c.ribbon) << c.entry;
        // The row is compared with the final reward, not with the base reward written in the JSON.
        if (c.coins) {
            EXPECT_EQ(Amount(tile._hardCurrencyItem), std::to_string(entry.FinalReward().HardCurrency()));
        }
        if (c.ribbon) {
            EXPECT_EQ(tile._highlightText->GetText(), "Most Popular");
        }
    }
    // Translated texts replace the entry's own; an empty highlight hides the ribbon; the entry's coin icon.
    ShopItemRepo repo = ShopItemRepo::FromJson(engine::Json::parse(
        R"([{"itemId": "x", "baseReward": {"hard_currency": 9}, "displayName": "Bag", "highlightText": "Hot", "hardCurrencySprite": "💰"}])"));
    ShopBundleItem& tile = ShopBundleItem::Build(Parent(), "x");
    const std::string title = "Sac", none;
    // A null pointer and a pointer to an empty string differ here. Null keeps the entry's own
    // text, as in the table above; a pointer replaces it, so neither "Bag" nor "Hot" is shown.
    tile.SetView(repo._shopItems[0], false, "", &title, &none);
    EXPECT_EQ(tile._titleText->GetText(), "Sac");
    EXPECT_FALSE(tile._highlightGO->IsActiveSelf());
    EXPECT_EQ(tile._hardCurrencyItem->ItemImage()->GetSprite().key, engine::Sprite::Emoji("💰").key);
}

TEST_F(ShopTilesTest, ACoinPackPaidByAnAdShowsTheAdMarkInPlaceOfItsPrice) {
    // Both entries have itemType 20. Apart from id and coins they differ only in paymentType: 40
    // for the pack paid by an ad, 50 for the one with a price.
    ShopItemRepo repo = ShopItemRepo::FromJson(engine::Json::parse(R"([
        {"itemId": "ad", "itemType": 20, "paymentType": 40, "baseReward": {"hard_currency": 25}},
        {"itemId": "paid", "itemType": 20, "paymentType": 50, "baseReward": {"hard_currency": 500}}])"));
    for (ShopItemData& entry : repo._shopItems) {
        const bool byAd = entry.ItemId() == "ad";
        ShopHardCurrencyItem& tile = ShopHardCurrencyItem::Build(Parent(), entry.ItemId());
        // Both tiles get the same price string, so the entry alone decides what is visible. The ad
        // tile holds the text too, with its object switched off.
        tile.SetView(entry, "€1.99");
        EXPECT_EQ(On(tile._priceText.Get()), !byAd) << entry.ItemId();
        EXPECT_EQ(tile._priceAdGO->IsActiveSelf(), byAd) << entry.ItemId();
        EXPECT_EQ(tile._priceText->GetText(), "€1.99") << "set in both cases";
        EXPECT_EQ(Amount(tile._hardCurrencyItem), byAd ? "25" : "500");
    }
}

}  // namespace
