/*
 * Builds and fills a coin pack tile, and carries out the purchase behind it. The tile only reports
 * clicks through BuyCallback; Buy works from an item id and not from the tile's state. It either
 * hands the id to the GameManager as an in-app purchase, or shows a rewarded ad whose reward
 * callback leads to OnShopHardCurrencyRVCollect, where the reward is shown and granted.
 */
#include "features/stories_skins_shop/ShopHardCurrencyItem.h"

#include "analytics/AnalyticManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "features/stories_skins_shop/ShopTileLook.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/ItemDetailView.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/RewardedGate.h"

namespace kinloom {

void ShopHardCurrencyItem::Start() {
    if (auto* b = _buyButton.Get()) b->onClick.Add(*this, [this] { BuyCallback.InvokeCatching(*this); });
}

void ShopHardCurrencyItem::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void ShopHardCurrencyItem::SetView(ShopItemData& item, const std::string& price) {
    const GameItem& reward = item.FinalReward();
    if (auto* coins = _hardCurrencyItem.Get()) {
        coins->GetSceneObject().SetActive(reward.HardCurrency() > 0);
        coins->SetItemText(ShopTileLook::Count(reward.HardCurrency()));
        if (!item.OverrideHardCurrencySprite().Empty()) coins->SetItemSprite(item.OverrideHardCurrencySprite());
    }
    // A pack paid by an ad swaps only the price text for the ad mark; the button itself stays on
    // and takes the click in both cases.
    const bool byAd = item.PaymentType() == PaymentType::Ads;
    if (auto* t = _priceText.Get()) {
        t->GetSceneObject().SetActive(!byAd);
        t->SetText(price);
    }
    if (_priceAdGO) _priceAdGO->SetActive(byAd);
}

void ShopHardCurrencyItem::Buy(GameManager& root, const std::string& itemId, const std::string& location) {
    GameShopManager* shop = root.ShopManager();
    // A missing shop manager and an unknown id both give a null entry and end in the same error,
    // before any payment or ad starts.
    ShopItemData* entry = shop ? shop->GetShopItemById(itemId) : nullptr;
    if (!entry) {
        engine::Log::Error("Shop", "A coin pack " + itemId + " that the shop catalogue lacks cannot be bought");
        return;
    }
    if (entry->PaymentType() != PaymentType::Ads) {
        root.InitiateIAPBuy(itemId, location, {});
        return;
    }
    // The entry is looked up again when the reward comes: the catalogue may have changed meanwhile.
    RewardedGate::Show(&root, AdPlacement, [held = engine::Ref<GameManager>(&root), itemId] {
        // The id is captured by value, since the parameter is a reference that may not outlive the
        // ad. If the manager, its shop or the entry is gone by then, nothing is shown or granted.
        GameManager* r = held.Get();
        ShopItemData* e = r && r->ShopManager() ? r->ShopManager()->GetShopItemById(itemId) : nullptr;
        if (e) OnShopHardCurrencyRVCollect(*r, *e);
    });
}

void ShopHardCurrencyItem::OnShopHardCurrencyRVCollect(GameManager& root, ShopItemData& entry) {
    root.HideLoading();
    // One copy serves the view, the grant and the analytics event, so they agree on the reward
    // whatever happens to the catalogue entry.
    const GameItem reward = GameItem::CopyOf(entry.FinalReward());
    // Must come before ProcessReward, because the view counts up from the balances at this call.
    // With 100 coins and a pack of 50 it starts at 100; after the grant it would start at 150. The
    // task is not awaited, so the grant does not wait for the view's items to load.
    if (auto* view = root.PurchaseSuccessView()) view->ShowPurchaseSuccess(GameItem::CopyOf(reward), {}).Forget();
    if (auto* shop = root.ShopManager()) shop->ProcessReward(reward, true);
    if (auto* analytics = root.AnalyticManager())
        analytics->Send([&](BaseAnalyticClient& c) { c.ClaimShopHardCurrency(reward); });
}

ShopHardCurrencyItem& ShopHardCurrencyItem::Build(engine::SceneObject& parent, std::string itemId) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("Coins_" + itemId, &parent);
    auto& tile = root.AddComponent<ShopHardCurrencyItem>();
    tile._itemId = std::move(itemId);
    engine::ui::ViewBuilder b(root);
    b.Width(144).Height(230);
    b.Image("Card", engine::Sprite::Shape("shape/rounded?r=28"), engine::Color::FromBytes(255, 236, 204)).Stretch().RaycastTarget(false)
        .With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
    b.Panel("Body").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -16}).Size({144, 120}).Vertical(0, {}, engine::ui::TextAnchor::UpperCenter);
    b.Panel("Coins").Width(144).Height(120);
    // The panel just made becomes the detail view, and the icon and amount built next are bound
    // straight into its fields.
    auto& coins = b.Last().AddComponent<ItemDetailView>();
    coins._itemId = "Coins";
    b.Image("Icon", engine::Sprite::Emoji("🪙")).Anchor({0.5f, 1}).Pos({0, -36}).Size({64, 64}).RaycastTarget(false).Bind(coins._itemImage);
    b.Text("Amount", "", 30).Anchor({0.5f, 0}).Pos({0, 20}).Size({140, 40}).Color(PopupLook::Ink).RaycastTarget(false).Bind(coins._itemText);
    b.End();
    b.End();
    tile._hardCurrencyItem = &coins;
    b.Button("BuyButton", "").Anchor({0.5f, 0}).Pos({0, 56}).Size({124, 72}).Color(PopupLook::Accent).Bind(tile._buyButton)
        .Bind(tile._priceText, "Label");
    // Sits at the button's own anchor and position, so it takes no raycasts; otherwise it could
    // catch the taps meant for the button.
    b.Image("AdMark", engine::Sprite::Emoji("🎬")).Anchor({0.5f, 0}).Pos({0, 56}).Size({52, 52}).RaycastTarget(false).Bind(tile._priceAdGO);
    // A new tile looks like a priced pack until SetView reads the payment type.
    tile._priceAdGO->SetActive(false);
    return tile;
}

}  // namespace kinloom
