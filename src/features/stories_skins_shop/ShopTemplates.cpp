/*
 * Registers the shop's prefabs, each a key with a function that builds the view into a given root.
 * The reward items and flying icons are built by the two helpers here, while the popups and the
 * no-ads button are left to the BuildInto of their own classes. The build functions capture
 * nothing and work only on the root they receive, so one entry can serve many roots.
 */
#include "features/stories_skins_shop/ShopTemplates.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/NoAdsButton.h"
#include "features/stories_skins_shop/NoAdsPopup.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/ShopTLO2Popup.h"
#include "features/stories_skins_shop/ShopPopup.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/ui/rewards/SpawnEffect.h"

namespace kinloom {

namespace {

// A reward item: its icon over its amount, in a square of `side` UI pixels.
void BuildRewardItem(engine::SceneObject& root, float side) {
    // These hold the widgets until the view component is added below and takes them over.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> amount;
    engine::ui::ViewBuilder b(root);
    // The extra 0.3 of the side makes room for the amount: a side of 130 gives a height of 169,
    // with a picture 104 high at the top and a text box 52 high at the bottom, 13 apart.
    b.Width(side).Height(side + side * 0.3f);
    // A gift until the item's own icon is set.
    b.Image("Icon", engine::Sprite::Emoji("🎁")).Anchor({0.5f, 1}).Pos({0, -side * 0.4f}).Size({side * 0.8f, side * 0.8f}).RaycastTarget(false).Bind(icon);
    b.Text("Amount", "", side * 0.26f).Anchor({0.5f, 0}).Pos({0, side * 0.2f}).Size({side * 1.2f, side * 0.4f}).Color(PopupLook::Ink).Bind(amount);
    // A name such as "All Stories" shrinks to one line rather than spilling over the icon.
    amount->SetAutoSize(true, side * 0.14f, side * 0.26f);
    auto& view = root.AddComponent<SimpleGameItemView>();
    view.gameItemIcon = icon;
    view.amount = amount;
}

void BuildFlyingIcon(engine::SceneObject& root, const char* emoji) {
    root.GetRectTransform()->SetSizeDelta({64, 64});
    // The image sits on the root itself, whose rectangle is the one SpawnEffect gets below, so the
    // picture follows whatever the effect does to it.
    auto& image = root.AddComponent<engine::ui::Image>();
    image.SetSprite(engine::Sprite::Emoji(emoji));
    image.SetRaycastTarget(false);
    root.AddComponent<SpawnEffect>()._rectTransform = root.GetRectTransform();
}

}  // namespace

void ShopTemplates::Register(engine::Registry& registry) {
    // The big and small items differ only in their side, from which all other measures follow: 130
    // here, 96 for the small one.
    registry.AddPrefab({.key = PurchaseSuccessView::BigItemKey, .build = [](engine::SceneObject& r) { BuildRewardItem(r, 130); }, .uiRoot = true});
    registry.AddPrefab({.key = PurchaseSuccessView::SmallItemKey, .build = [](engine::SceneObject& r) { BuildRewardItem(r, 96); }, .uiRoot = true});
    registry.AddPrefab({.key = PurchaseSuccessView::CoinIconKey, .build = [](engine::SceneObject& r) { BuildFlyingIcon(r, "🪙"); }, .uiRoot = true});
    registry.AddPrefab({.key = PurchaseSuccessView::HammerIconKey, .build = [](engine::SceneObject& r) { BuildFlyingIcon(r, "🔨"); }, .uiRoot = true});
    registry.AddPrefab({.key = ShopPopup::PrefabKey, .build = [](engine::SceneObject& r) { ShopPopup::BuildInto(r); }, .uiRoot = true});
    // The offer and no-ads views, for a scene that places them.
    registry.AddPrefab({.key = ShopTLO2Popup::PrefabKey, .build = [](engine::SceneObject& r) { ShopTLO2Popup::BuildInto(r); }, .uiRoot = true});
    registry.AddPrefab({.key = NoAdsPopup::PrefabKey, .build = [](engine::SceneObject& r) { NoAdsPopup::BuildInto(r); }, .uiRoot = true});
    registry.AddPrefab({.key = NoAdsButton::PrefabKey, .build = [](engine::SceneObject& r) { NoAdsButton::BuildInto(r); }, .uiRoot = true});
}

}  // namespace kinloom
