/*
 * Shows coin-pack tiles and turns their presses into purchases. Build makes the view hidden and
 * without handlers; Initialize then connects the tiles, both close buttons and the refresh events.
 * From then on events drive the view: a product event refreshes the tiles of that product, a
 * loading event swaps the body and the loading view, and a language event rewrites the labels.
 * What a tile shows is worked out by ShopTileRefresh, and the purchase itself by
 * ShopHardCurrencyItem.
 */
#include "features/stories_skins_shop/MiniShopPopup.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/ShopHardCurrencyItem.h"
#include "features/stories_skins_shop/ShopTileRefresh.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameManager.h"

namespace kinloom {

namespace tw = engine::tween;

// The flag keeps a second call from adding the handlers again, which would run
// OnHardCurrencyItemBuy twice for one press. The tiles must exist by now, since only those already
// in _hardCurrencyItems are connected.
void MiniShopPopup::Initialize() {
    if (_isInitialized) return;
    GameManager* root = GameManager::Instance();
    _gameManager = root;
    for (auto& tile : _hardCurrencyItems)
        if (tile)
            tile->BuyCallback.Add(*this, ShopTileRefresh::AfterFeedback<ShopHardCurrencyItem&>(
                                             _gameManager, [this](ShopHardCurrencyItem& t) { OnHardCurrencyItemBuy(t); }));
    for (auto* close : {_closeButton.Get(), _closeButtonBg.Get()})
        if (close) close->onClick.Add(*this, ShopTileRefresh::AfterFeedback<>(_gameManager, [this] { OnCloseButtonClicked(); }));
    ShopTileRefresh::Listen(
        *this, root, [this](const std::string& id) { RefreshItem(id); },
        [this](bool loading) {
            // When loading ends the body is shown first and its tiles are refreshed after; when
            // loading begins they are left as they are.
            SetLoading(loading);
            if (!loading) RefreshItems();
        },
        [this] { OnLanguageChanged(); });
    _isInitialized = true;
}

// The two views swap: true shows the loading view and hides the body, false does the reverse.
// Neither opens or closes the popup itself.
void MiniShopPopup::SetLoading(bool loading) {
    if (auto* l = _loadingRectTransform.Get()) l->GetSceneObject().SetActive(loading);
    if (auto* body = _popupRectTransform.Get()) body->GetSceneObject().SetActive(!loading);
}

void MiniShopPopup::RefreshItems() {
    for (auto& tile : _hardCurrencyItems)
        if (tile) RefreshItem(*tile);
}

// Goes through the whole list without stopping at a match, as two tiles may carry the same
// product.
void MiniShopPopup::RefreshItem(const std::string& productId) {
    for (auto& tile : _hardCurrencyItems)
        if (tile && tile->ItemId() == productId) RefreshItem(*tile);
}

void MiniShopPopup::RefreshItem(ShopHardCurrencyItem& tile) { ShopTileRefresh::RefreshCoins(_gameManager.Get(), tile); }

// Labels and tiles are translated first and refreshed after, so what the refresh writes stands
// last.
void MiniShopPopup::OnLanguageChanged() {
    LocalizableExtension::LocalizeAll(_localizables);
    for (auto& tile : _hardCurrencyItems)
        if (tile) tile->Localize();
    RefreshItems();
}

void MiniShopPopup::OnHardCurrencyItemBuy(ShopHardCurrencyItem& tile) {
    if (auto* root = _gameManager.Get()) ShopHardCurrencyItem::Buy(*root, tile.ItemId(), BuyLocation);
}

tw::Sequence MiniShopPopup::AnimateShow() { return Enter(); }

tw::Sequence MiniShopPopup::AnimateHide() { return Exit(); }

void MiniShopPopup::ImmediateHide() { HideNow(); }

MiniShopPopup& MiniShopPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("MiniShopPopup", &parent);
    auto& popup = root.AddComponent<MiniShopPopup>();
    engine::Ref<engine::ui::Text> title, loadingText;
    engine::ui::ViewBuilder b(root);
    popup._popupRectTransform = &PopupLook::OpenCard(b, {660, 440});
    b.Text("Title", "Coins", 50).Anchor({0.5f, 1}).Pos({0, -64}).Size({480, 70}).Color(PopupLook::Ink).Bind(title);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-52, -52}).Size({72, 72}).Color(PopupLook::Mark).Bind(popup._closeButton);
    // With four packs the three gaps of 14 take 42 of the 620, which leaves 578 for the tiles.
    b.Panel("CoinPacks").Anchor({0.5f, 0}).Pivot({0.5f, 0}).Pos({0, 40}).Size({620, 260}).Horizontal(14, {}, engine::ui::TextAnchor::MiddleCenter);
    engine::SceneObject& coins = b.Last();
    b.End();
    b.End();  // the card
    // The loading view stands beside the body, which is hidden while the store is not ready.
    b.Panel("Loading").Anchor({0.5f, 0.5f}).Size({520, 300}).Bind(popup._loadingRectTransform);
    b.Image("Spinner", engine::Sprite::Emoji("⏳")).Anchor({0.5f, 0.5f}).Pos({0, 50}).Size({110, 110}).RaycastTarget(false);
    b.Text("Text", "Please wait...", 36).Anchor({0.5f, 0.5f}).Pos({0, -60}).Size({500, 60}).Color(PopupLook::Card).Bind(loadingText);
    b.End();
    // Without a backdrop the card's own close button is the only one, and Initialize skips the
    // empty reference.
    if (auto* backdrop = engine::ui::FindInView(root, "Backdrop")) popup._closeButtonBg = &backdrop->AddComponent<engine::ui::Button>();

    for (const char* id : ShopTileRefresh::CoinPackIds) popup._hardCurrencyItems.emplace_back(&ShopHardCurrencyItem::Build(coins, id));
    popup._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    for (auto [text, id] : {std::pair{title, "mini_shop.title"}, std::pair{loadingText, "loading.title"}})
        popup._localizables.push_back(TextLocalizable::Attach(text, id));
    // The same state as SetLoading(false) gives, kept until the first loading event.
    popup._loadingRectTransform->GetSceneObject().SetActive(false);
    popup.ImmediateHide();
    return popup;
}

}  // namespace kinloom
