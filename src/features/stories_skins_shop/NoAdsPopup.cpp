/*
 * Shows the contents and the price of the no-ads bundle and reports what is pressed. The owner
 * fills it through SetRewardQty and SetPriceText, opens it with AnimateShow and buys when
 * ActionCallback is raised; that press does not close the popup, so hiding it afterwards is up to
 * the owner too. The close button hides it by itself and then raises CloseCallback. The movements
 * come from ShopEntrancePopup, and _isShow is kept beside them.
 */
#include "features/stories_skins_shop/NoAdsPopup.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/ShopTileLook.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/ItemDetailView.h"
#include "game/GameItem.h"

namespace kinloom {

namespace tw = engine::tween;

void NoAdsPopup::Start() {
    if (auto* b = _actionButton.Get()) b->onClick.Add(*this, [this] { ActionCallback.InvokeCatching(); });
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, [this] { OnCloseButtonClicked(); });
}

// The hide starts before the callback, so a CloseCallback handler already finds IsShow false.
void NoAdsPopup::OnCloseButtonClicked() {
    AnimateHide();
    CloseCallback.Invoke();
}

// Writes each of the four amounts, a zero included; a text that is not set is skipped.
void NoAdsPopup::SetRewardQty(const GameItem& item) {
    const std::pair<engine::ui::Text*, int> amounts[] = {{_hardCurrencyText.Get(), item.HardCurrency()},
                                                         {_townCurrencyText.Get(), item.TownCurrency()},
                                                         {_solveCurrencyText.Get(), item.SolveCurrency()},
                                                         {_eraserCurrencyText.Get(), item.EraserCurrency()}};
    for (auto [text, amount] : amounts)
        if (text) text->SetText(ShopTileLook::Count(amount));
}

void NoAdsPopup::SetPriceText(const std::string& text) {
    if (auto* t = _priceText.Get()) t->SetText(text);
}

void NoAdsPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

// Each show replaces the callback of the one before, even with an empty one, so the owner must
// test it before calling. The popup neither runs nor clears it: after a hide it is still there.
tw::Sequence NoAdsPopup::AnimateShow(std::function<void()> onBuySuccessHide) {
    BuySuccessHideCallback = std::move(onBuySuccessHide);
    _isShow = true;
    return Enter();
}

tw::Sequence NoAdsPopup::AnimateHide() {
    _isShow = false;
    return Exit();
}

void NoAdsPopup::ImmediateHide() {
    _isShow = false;
    HideNow();
}

NoAdsPopup& NoAdsPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    return BuildInto(engine::SceneObject::CreateUI("NoAdsPopup", &parent));
}

NoAdsPopup& NoAdsPopup::BuildInto(engine::SceneObject& root) {
    engine::BuildHold hold;
    auto& popup = root.AddComponent<NoAdsPopup>();
    engine::Ref<engine::ui::Text> title, content;
    engine::ui::ViewBuilder b(root);
    popup._popupRectTransform = &PopupLook::OpenCard(b, {620, 820});
    b.Text("Title", "No Ads", 52).Anchor({0.5f, 1}).Pos({0, -70}).Size({460, 72}).Color(PopupLook::Ink).Bind(title);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-52, -52}).Size({72, 72}).Color(PopupLook::Mark).Bind(popup._closeButton);
    b.Image("Icon", engine::Sprite::Emoji("🚫")).Anchor({0.5f, 1}).Pos({0, -200}).Size({140, 140}).RaycastTarget(false);
    b.Text("ContentText", "No more ads, and a bundle of items!", 34).Anchor({0.5f, 1}).Pos({0, -320}).Size({540, 90})
        .Color(PopupLook::Ink).Bind(content);
    // Two columns of 250 with a gap of 20 fill the 520 exactly; two rows of 80 with their gap take
    // 180 of the 200.
    b.Panel("Items").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -390}).Size({520, 200}).Grid({250, 80}, {20, 20}, 2);
    const std::pair<engine::Ref<engine::ui::Text>*, std::pair<const char*, const char*>> rows[] = {
        {&popup._hardCurrencyText, {"Coins", "🪙"}},
        {&popup._townCurrencyText, {"Hammers", "🔨"}},
        {&popup._solveCurrencyText, {"Hints", "💡"}},
        {&popup._eraserCurrencyText, {"Erasers", "🧽"}}};
    for (auto [field, look] : rows) {
        // The row builds its own text; the popup keeps a reference to it for SetRewardQty to write
        // into.
        engine::Ref<ItemDetailView> row = ShopTileLook::DetailRow(b, look.first, look.second, 250, 80);
        *field = row->_itemText;
    }
    b.End();
    // The label starts empty and gets no translation entry, since the owner supplies the finished
    // price through SetPriceText.
    b.Button("ActionButton", "").Anchor({0.5f, 0}).Pos({0, 100}).Size({360, 110}).Color(PopupLook::Accent).Bind(popup._actionButton)
        .Bind(popup._priceText, "Label");
    b.End();  // the card
    popup._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    for (auto [text, id] : {std::pair{title, "no_ads.title"}, std::pair{content, "no_ads.content"}})
        popup._localizables.push_back(TextLocalizable::Attach(text, id));
    popup.ImmediateHide();
    return popup;
}

}  // namespace kinloom
