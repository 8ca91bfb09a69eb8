/*
 * Builds the old shop popup and keeps its tiles in line with the catalogue, the store and the
 * language. BuildInto creates the view and its tiles, and Initialize later connects them to the
 * game, so purchases and refreshes work only after both. Events then arrive through
 * ShopTileRefresh::Listen: a changed product redraws its tiles, the end of loading redraws all of
 * them, and a language change translates the labels before redrawing. A tap on a tile travels the
 * other way, through its BuyCallback to the game manager.
 */
#include "features/stories_skins_shop/ShopPopup.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/ShopBundleItem.h"
#include "features/stories_skins_shop/ShopHardCurrencyItem.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "features/stories_skins_shop/ShopTileRefresh.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "gameplay/FloatingText.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {

constexpr const char* kBundleIds[] = {"kinloom.starter_bundle", "bundle_no_ads", "kinloom.family_bundle"};

// Looks the text up by its default-language wording, not by a key, and returns it unchanged when
// there is no game manager or localizer.
std::string ByValue(GameManager* root, const std::string& text) {
    Localizer* localizer = root ? root->Localizer() : nullptr;
    return localizer ? localizer->GetByValue(text) : text;
}

}  // namespace

// With _isInitializeOnStart off, nothing happens here, and whoever owns the popup has to call
// Initialize.
void ShopPopup::Start() {
    if (!_isInitializeOnStart) return;
    Initialize();
    ImmediateHide();
}

void ShopPopup::Initialize() {
    if (_isInitialized) return;
    // Set before any handler is added, so that a second call cannot connect a tile twice and start
    // two purchases from one tap.
    _isInitialized = true;
    GameManager* root = GameManager::Instance();
    // Stored before the handlers are wired, since they are built with it and the purchase and
    // refresh methods read it later.
    _gameManager = root;
    for (auto& tile : _bundleItems)
        if (tile)
            tile->BuyCallback.Add(*this, ShopTileRefresh::AfterFeedback<ShopBundleItem&>(_gameManager, [this](ShopBundleItem& t) { OnBundleItemBuy(t); }));
    for (auto& tile : _hardCurrencyItems)
        if (tile)
            tile->BuyCallback.Add(*this, ShopTileRefresh::AfterFeedback<ShopHardCurrencyItem&>(
                                             _gameManager, [this](ShopHardCurrencyItem& t) { OnHardCurrencyItemBuy(t); }));
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, ShopTileRefresh::AfterFeedback<>(_gameManager, [this] { OnCloseButtonClicked(); }));
    ShopTileRefresh::Listen(
        *this, root, [this](const std::string& id) { RefreshItem(id); },
        [this](bool loading) {
            SetLoading(loading);
            // Tiles are redrawn when loading ends, not when it starts, because the content is
            // hidden until then.
            if (!loading) RefreshItems();
        },
        [this] { OnLanguageChanged(); });
}

// The two views are switched as opposites, so the tiles are never shown together with the waiting
// view.
void ShopPopup::SetLoading(bool loading) {
    if (auto* l = _loadingRectTransform.Get()) l->GetSceneObject().SetActive(loading);
    if (auto* c = _contentRectTransform.Get()) c->GetSceneObject().SetActive(!loading);
}

// A product without a catalogue entry gets no further than the early return, so its tile is not
// filled. Title and highlight are translated on each refresh, which is why a language change has
// to end in RefreshItems.
void ShopPopup::RefreshBundle(ShopBundleItem& tile) {
    GameManager* root = _gameManager.Get();
    ShopItemData* entry = ShopTileRefresh::EntryOf(root, tile, tile.ItemId());
    if (!entry) return;
    const std::string title = ByValue(root, entry->DisplayName());
    // An empty highlight means the product has none, so it is not looked up.
    const std::string highlight = entry->HighlightText().empty() ? std::string() : ByValue(root, entry->HighlightText());
    const bool bought = root->ShopManager()->IsItemBought(*entry);
    tile.GetSceneObject().SetActive(true);
    // The two texts are passed as pointers to locals and are valid only during this call.
    tile.SetView(*entry, bought, ShopTileRefresh::PriceOf(root, entry->ItemId()), &title, &highlight);
}

void ShopPopup::RefreshItems() {
    for (auto& tile : _bundleItems)
        if (tile) RefreshBundle(*tile);
    for (auto& tile : _hardCurrencyItems)
        if (tile) ShopTileRefresh::RefreshCoins(_gameManager.Get(), *tile);
}

// Goes through all tiles without stopping at a match, so several tiles selling the same product
// stay equal. An id that no tile carries changes nothing.
void ShopPopup::RefreshItem(const std::string& productId) {
    for (auto& tile : _bundleItems)
        if (tile && tile->ItemId() == productId) RefreshBundle(*tile);
    for (auto& tile : _hardCurrencyItems)
        if (tile && tile->ItemId() == productId) ShopTileRefresh::RefreshCoins(_gameManager.Get(), *tile);
}

void ShopPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void ShopPopup::OnLanguageChanged() {
    Localize();
    // The template is not among _localizables, so its text is set here by hand, with the default
    // wording when there is no localizer.
    if (auto* effect = _noCoinEffectTemplate.Get()) {
        Localizer* localizer = _gameManager ? _gameManager->Localizer() : nullptr;
        effect->SetText(localizer ? _noCoinEffectL10N.GetTranslateValue(*localizer) : _noCoinEffectL10N.DefValue());
    }
    for (auto& tile : _bundleItems)
        if (tile) tile->Localize();
    for (auto& tile : _hardCurrencyItems)
        if (tile) tile->Localize();
    // Comes last because the product titles and highlights are translated inside the refresh, not
    // by the tiles' Localize.
    RefreshItems();
}

void ShopPopup::OnBundleItemBuy(ShopBundleItem& item) {
    if (auto* root = _gameManager.Get()) root->InitiateIAPBuy(item.ItemId(), BuyLocation, {});
}

// Unlike a bundle, a coin pack may be paid by an advertisement, so it goes through the tile's own
// Buy, which tells the two cases apart.
void ShopPopup::OnHardCurrencyItemBuy(ShopHardCurrencyItem& item) {
    if (auto* root = _gameManager.Get()) ShopHardCurrencyItem::Buy(*root, item.ItemId(), BuyLocation);
}

tw::Sequence ShopPopup::AnimateShow() {
    // Puts the content back to the top of the card before the entrance while keeping its x, so an
    // earlier vertical offset does not carry over.
    if (auto* content = _contentRectTransform.Get()) {
        engine::Vec2 p = content->GetAnchoredPosition();
        content->SetAnchoredPosition({p.x, 0});
    }
    return Enter();
}

tw::Sequence ShopPopup::AnimateHide() { return Exit(); }

void ShopPopup::ImmediateHide() { HideNow(); }

tw::Sequence ShopPopup::AnimateNoCoinFloating() { return FloatingText::FloatCopy(*this, _noCoinEffectTemplate); }

ShopPopup& ShopPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    return BuildInto(engine::SceneObject::CreateUI("ShopPopup", &parent));
}

// A panel opens a level that lasts until its End, whereas texts, images and buttons are leaves
// without one. When adding a panel, add its End too, or what follows lands inside it.
ShopPopup& ShopPopup::BuildInto(engine::SceneObject& root) {
    engine::BuildHold hold;
    auto& popup = root.AddComponent<ShopPopup>();
    engine::Ref<engine::ui::Text> title, loadingText, noCoinText;
    engine::Ref<engine::SceneObject> noCoin;
    engine::ui::ViewBuilder b(root);
    popup._popupRectTransform = &PopupLook::OpenCard(b, {680, 1180});
    b.Text("Title", "Shop", 52).Anchor({0.5f, 1}).Pos({0, -64}).Size({500, 72}).Color(PopupLook::Ink).Bind(title);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-52, -52}).Size({72, 72}).Color(PopupLook::Mark).Bind(popup._closeButton);
    b.Panel("Loading").Stretch({0, 0, 130, 0}).Bind(popup._loadingRectTransform);
    b.Image("Spinner", engine::Sprite::Emoji("⏳")).Anchor({0.5f, 0.5f}).Pos({0, 60}).Size({120, 120}).RaycastTarget(false);
    b.Text("Text", "Please wait...", 36).Anchor({0.5f, 0.5f}).Pos({0, -60}).Size({500, 60}).Color(PopupLook::Ink).Bind(loadingText);
    b.End();
    b.Panel("Content").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, 0}).Size({680, 1180}).Bind(popup._contentRectTransform);
    // On the 1180-high card the bundles span 130 to 860 from the top, and the coin packs, 240 high
    // and 40 above the bottom, span 900 to 1140. That leaves a gap of 40, so a taller list needs a
    // smaller row below.
    b.Panel("Bundles").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -130}).Size({620, 730}).Vertical(14, {}, engine::ui::TextAnchor::UpperCenter);
    // Kept now, because the tiles are built into this panel only after the builder has moved on
    // and closed the card.
    engine::SceneObject& bundles = b.Last();
    b.End();
    b.Panel("CoinPacks").Anchor({0.5f, 0}).Pivot({0.5f, 0}).Pos({0, 40}).Size({620, 240}).Horizontal(14, {}, engine::ui::TextAnchor::MiddleCenter);
    engine::SceneObject& coins = b.Last();
    b.End();
    b.End();
    b.Panel("NoCoin").Anchor({0.5f, 0.5f}).Pos({0, -480}).Size({560, 90}).Group(1, false, false).Bind(noCoin);
    auto& floating = noCoin->AddComponent<FloatingText>();
    // The component exists only once its panel does, so its canvas group is bound in a separate
    // step.
    b.Bind(floating._canvasGroup);
    b.Text("Label", "Not enough coins!", 46).Stretch().Color(PopupLook::Mark).Bind(noCoinText).Bind(floating._text);
    b.End();
    b.End();  // the card

    for (const char* id : kBundleIds) popup._bundleItems.emplace_back(&ShopBundleItem::Build(bundles, id));
    for (const char* id : ShopTileRefresh::CoinPackIds) popup._hardCurrencyItems.emplace_back(&ShopHardCurrencyItem::Build(coins, id));
    popup._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    // The template stays inactive; AnimateNoCoinFloating shows a copy of it.
    noCoin->SetActive(false);
    popup._noCoinEffectTemplate = &floating;
    // The floating text takes its translation on a language change, so its copies carry no label.
    for (auto [text, id] : {std::pair{title, "shop.title"}, std::pair{loadingText, "loading.title"}})
        popup._localizables.push_back(TextLocalizable::Attach(text, id));
    // Hidden as soon as it is built, so the popup does not depend on Start to keep it out of
    // sight.
    popup.ImmediateHide();
    return popup;
}

}  // namespace kinloom
