/*
 * Fills three lists of skin tiles from the skin catalogue and keeps each tile's look in step with
 * ownership and use. BuildTab lays out the view and sets the tile template, Initialize then
 * subscribes to the tabs, the saved data, the skin service and the localizer, and the first
 * activation makes the tiles. A purchase runs from OnSkinItemBuy, directly or after a rewarded
 * video, through DoBuySkin to UseAndShow. Presses and change events both end in RefreshItem, which
 * asks the skin service for the current state, so nothing about ownership is cached here.
 */
#include "features/stories_skins_shop/MenuSkinManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/MenuTabView.h"
#include "features/stories_skins_shop/SkinItem.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/stories_skins_shop/SkinRules.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameManager.h"
#include "game/GameSkinManager.h"
#include "liveops/BaseOfferBannerHolder.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom {

namespace {
// The claim placement goes with the rewarded video; the buy placement goes with the shop popup
// opened when CanBuySkin refuses.
constexpr const char* kPlacementClaim = "claim_skin";
constexpr const char* kPlacementBuy = "skin_buy";

// Null when the game manager is gone or has no skin service, so callers test the result before
// using it.
GameSkinManager* Skins(const engine::Ref<GameManager>& gm) { return gm ? gm->SkinManager() : nullptr; }
}  // namespace

// Run after BuildTab: tab views not set by then are skipped and get no click handler. Without a
// game manager the tabs still switch lists, but button feedback, language changes and newly owned
// skins are not followed.
void MenuSkinManager::Initialize() {
    _gameManager = GameManager::Instance();
    GameManager* gm = _gameManager.Get();
    const std::pair<const engine::Ref<MenuTabView>*, SkinType> tabs[] = {
        {&_frameTabView, SkinType::Frame}, {&_bgTabView, SkinType::Background}, {&_panelTabView, SkinType::Panel}};
    for (const auto& [tab, type] : tabs) {
        MenuTabView* view = tab->Get();
        if (!view) continue;
        view->ClickedCallback.Add(*this, [this, type] { ActivateMenu(type); });
        // The game manager is fetched again at press time through the reference, so the handler
        // does nothing if it has ended since.
        if (gm) view->ClickedCallback.Add(*this, [this] {
                if (GameManager* root = _gameManager.Get()) root->TriggerButtonFeedback();
            });
    }
    // The skin in use is part of the player's saved data, so this subscription does not depend on
    // a game manager or a skin service.
    PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>().UsedSkinChangedCallback.Add(
        *this, [this](SkinType type, const std::string& oldId, const std::string& newId) { OnUsedSkinChanged(type, oldId, newId); });
    if (gm) {
        if (Localizer* localizer = gm->Localizer())
            localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language language) { OnLocalizerActiveLanguageChanged(language); });
        if (GameSkinManager* skins = gm->SkinManager())
            skins->OwnCallback.Add(*this, [this](const std::vector<std::string>& ids) { OnSkinManagerOwn(ids); });
    }
    SetMenuNavManagerInitialized();
}

void MenuSkinManager::HandleMenuActiveChanged(bool activeStatus) {
    SetOfferArea(activeStatus);
    if (activeStatus) {
        // The flag stays false when InitializeItems finds no skin service, so the next opening
        // tries again.
        if (!_isItemsInitialized) InitializeItems();
        // Also refreshes the three lists, which brings in whatever changed while the tab was
        // closed, such as a secret skin granted meanwhile.
        ActivateMenu(SkinType::Frame);
    }
    IMenuNavManager::HandleMenuActiveChanged(activeStatus);
}

void MenuSkinManager::SetOfferArea(bool offer) {
    if (BaseOfferBannerHolder* area = offerArea.Get()) area->SetShown(offer);
}

std::vector<engine::Ref<SkinItem>>& MenuSkinManager::SkinItems(SkinType type) {
    switch (type) {
        case SkinType::Background: return _bgSkinItems;
        case SkinType::Panel: return _panelSkinItems;
        // A reference has to be returned, so an unknown kind falls back to the frame list. Callers
        // that may receive such a kind check it first.
        default: return _frameSkinItems;
    }
}

engine::RectTransform* MenuSkinManager::Container(SkinType type) const {
    switch (type) {
        case SkinType::Frame: return _frameContainerRectTransform.Get();
        case SkinType::Background: return _bgContainerRectTransform.Get();
        case SkinType::Panel: return _panelContainerRectTransform.Get();
        default: return nullptr;
    }
}

SkinItem* MenuSkinManager::FindItem(SkinType type, const std::string& id) {
    // Without this check an unknown kind would search the frame tiles, because SkinItems falls
    // back to them.
    if (type != SkinType::Frame && type != SkinType::Background && type != SkinType::Panel) return nullptr;
    for (const auto& ref : SkinItems(type))
        if (SkinItem* item = ref.Get(); item && item->SkinId() == id) return item;
    return nullptr;
}

void MenuSkinManager::InitializeItems() {
    GameSkinManager* skins = Skins(_gameManager);
    if (!skins) {
        engine::Log::Error("Skins", "No skin service; the skins tab stays empty");
        return;
    }
    // Set before the tiles are made: a tile that fails below is logged and left out, and later
    // openings do not try it again.
    _isItemsInitialized = true;
    Localizer* localizer = _gameManager->Localizer();
    const std::pair<SkinType, engine::Ref<engine::Transform>> parents[] = {
        {SkinType::Frame, _frameItemParentTransform}, {SkinType::Background, _bgItemParentTransform}, {SkinType::Panel, _panelItemParentTransform}};
    for (const auto& [type, parentRef] : parents) {
        engine::Transform* parent = parentRef.Get();
        auto& items = SkinItems(type);
        skins->GetSkinRepo().ForEach(type, [&](const BaseSkin& skin) {
            // With no parent nothing is instantiated, and each skin of that kind is logged as an
            // error instead.
            engine::SceneObject* made = parent ? engine::Instantiate(_skinItemTemplate, parent, "SkinItem_" + skin.Id()) : nullptr;
            SkinItem* item = made ? made->GetComponent<SkinItem>() : nullptr;
            if (!item) {
                engine::Log::Error("Skins", "No tile could be made for skin \"" + skin.Id() + "\"");
                // Leaves the callback for this skin alone; ForEach still visits the others.
                return;
            }
            item->BuyCallback.Add(*this, [this](SkinItem& i) { OnSkinItemBuy(i); });
            item->UseCallback.Add(*this, [this](SkinItem& i) { OnSkinItemUse(i); });
            item->SetSkinId(skin.Id());
            item->SetSkinType(type);
            item->SetItemSprite(skin.ShopSprite());
            item->SetBackgroundSprite(skin.ShopBackground());
            // The price is put on the tile here and RefreshItem does not renew it. OnSkinItemBuy
            // reads the payment again, so the charge follows the service and not what the tile
            // displays.
            const auto [kind, amount] = skins->GetSkinPayment(type, skin.Id());
            item->SetPaymentView(kind, amount);
            item->SetStarParticleActive(skin.IsItemShowParticle());
            // The catalogue names the ribbon by its translation id. Translated once: a later language change
            // leaves the ribbon as it is.
            const std::string& banner = skin.BannerText();
            item->SetBanner(localizer && !banner.empty() ? localizer->GetById(banner, banner) : banner);
            items.push_back(item);
        });
        // Comes after the list is filled, since RefreshItems walks that list to give the new tiles
        // their visibility, ribbon and state.
        RefreshItems(type);
    }
}

void MenuSkinManager::RefreshItems(SkinType type) {
    if (type != SkinType::Frame && type != SkinType::Background && type != SkinType::Panel) return;
    for (const auto& ref : SkinItems(type))
        if (SkinItem* item = ref.Get()) RefreshItem(*item);
}

void MenuSkinManager::RefreshItem(SkinItem& item) {
    GameSkinManager* skins = Skins(_gameManager);
    if (!skins) return;
    const SkinType type = item.SkinType();
    const std::string& id = item.SkinId();
    // The two flags give four cases. Ordinary and not owned: tile and ribbon show. Ordinary and
    // owned: the tile shows without its ribbon. Secret and not owned: the tile is hidden. Secret
    // and owned: tile and ribbon show.
    const bool secret = skins->IsSkinSecret(type, id), owned = skins->IsSkinOwned(type, id);
    item.GetSceneObject().SetActive(!secret || owned);
    // A ribbon sells the skin: gone once it is bought. A secret skin is listed only once owned, and its
    // ribbon says where it came from.
    item.SetBannerShown(!owned || secret);
    switch (skins->GetSkinState(type, id)) {
        case SkinState::Locked: item.SetViewAsLocked(); break;
        case SkinState::Unused: item.SetViewAsUnused(); break;
        case SkinState::Used: item.SetViewAsUsed(); break;
        // Any other state leaves the tile with the look it had.
        default: break;
    }
}

void MenuSkinManager::ActivateMenu(SkinType type) {
    const std::pair<MenuTabView*, SkinType> tabs[] = {
        {_frameTabView.Get(), SkinType::Frame}, {_bgTabView.Get(), SkinType::Background}, {_panelTabView.Get(), SkinType::Panel}};
    const bool known = std::any_of(std::begin(tabs), std::end(tabs), [type](const auto& t) { return t.second == type; });
    // For an unknown kind every comparison below would be false and all three lists would be
    // hidden, so the current tab and list are kept instead.
    if (known)
        for (const auto& [tab, kind] : tabs) {
            if (tab) tab->SetTabActive(kind == type);
            if (engine::RectTransform* list = Container(kind)) list->GetSceneObject().SetActive(kind == type);
        }
    for (SkinType kind : skin_rules::kKinds) RefreshItems(kind);
}

// Sorts a press into four outcomes: a price kind that cannot be charged, a video, a direct
// purchase, or the shop popup when the skin cannot be bought now. The haptic follows in each of
// them, and for a video it does not wait for the reward.
void MenuSkinManager::OnSkinItemBuy(SkinItem& item) {
    GameManager* gm = _gameManager.Get();
    GameSkinManager* skins = Skins(_gameManager);
    if (!gm || !skins) return;
    const SkinType type = item.SkinType();
    const std::string id = item.SkinId();
    const auto payment = skins->GetSkinPayment(type, id);
    if (!skin_rules::IsChargeable(payment.first)) {
        engine::Log::Warning("Skins", "\"" + id + "\" is priced in a kind the tab cannot charge; nothing is bought");
    } else if (gm->CanBuySkin(type, id)) {
        if (payment.first == PaymentType::Ads) {
            // The video can finish after the menu has ended, so the callback holds a reference it
            // can test rather than a bare `this`. The type and id are copied into it and do not
            // depend on the tile.
            engine::Ref<MenuSkinManager> self(this);
            gm->ShowRewardedOrInfo(kPlacementClaim, [self, type, id] {
                if (MenuSkinManager* tab = self.Get()) tab->DoBuySkin(type, id);
                else engine::Log::Warning("Skins", "The skins tab ended before the video paid out; \"" + id + "\" is not owned");
            });
        } else {
            DoBuySkin(type, id);
        }
    } else {
        gm->ShowShopPopup(true, kPlacementBuy);
    }
    HapticLight();
}

// Shared end of the direct and the video purchase. Success is judged by asking for ownership
// afterwards, so a refused purchase neither changes the skin in use nor plays the animation.
void MenuSkinManager::DoBuySkin(SkinType type, const std::string& id) {
    GameManager* gm = _gameManager.Get();
    GameSkinManager* skins = Skins(_gameManager);
    if (!gm || !skins) return;
    gm->BuySkin(type, id, false);
    // A coin balance spent meanwhile leaves the skin unbought; it is not put in use then.
    if (!skins->IsSkinOwned(type, id)) {
        engine::Log::Warning("Skins", "\"" + id + "\" could not be bought");
        return;
    }
    UseAndShow(type, id);
}

void MenuSkinManager::OnSkinItemUse(SkinItem& item) {
    UseAndShow(item.SkinType(), item.SkinId());
    HapticLight();
}

void MenuSkinManager::UseAndShow(SkinType type, const std::string& id) {
    if (GameSkinManager* skins = Skins(_gameManager)) skins->UseSkin(type, id);
    // The whole kind is refreshed because two tiles change: the newly used one and the one that
    // was in use before.
    RefreshItems(type);
    // Played after the refresh, so the tile that scales up already has its new look. A skin
    // without a tile is put in use without animation.
    if (SkinItem* item = FindItem(type, id)) item->AnimateScaleUp();
}

void MenuSkinManager::HapticLight() {
    if (GameManager* gm = _gameManager.Get())
        if (auto* haptics = gm->HapticManager()) haptics->HapticLight();
}

void MenuSkinManager::OnUsedSkinChanged(SkinType type, const std::string& oldId, const std::string& newId) {
    switch (type) {
        case SkinType::Frame: OnSkinPersonalFrameChanged(oldId, newId); break;
        case SkinType::Background: OnSkinPersonalBackgroundChanged(oldId, newId); break;
        case SkinType::Panel: OnSkinPersonalPanelChanged(oldId, newId); break;
        default: break;
    }
}

void MenuSkinManager::OnSkinPersonalFrameChanged(const std::string& oldId, const std::string& newId) {
    // A change from "a" to "b" refreshes both tiles: "a" loses its used look and "b" gains it. An
    // id that has no tile is skipped.
    for (const std::string* id : {&oldId, &newId})
        if (SkinItem* item = FindItem(SkinType::Frame, *id)) RefreshItem(*item);
}

void MenuSkinManager::OnSkinPersonalBackgroundChanged(const std::string& oldId, const std::string& newId) {
    for (const std::string* id : {&oldId, &newId})
        if (SkinItem* item = FindItem(SkinType::Background, *id)) RefreshItem(*item);
}

void MenuSkinManager::OnSkinPersonalPanelChanged(const std::string& oldId, const std::string& newId) {
    for (const std::string* id : {&oldId, &newId})
        if (SkinItem* item = FindItem(SkinType::Panel, *id)) RefreshItem(*item);
}

void MenuSkinManager::OnSkinManagerOwn(const std::vector<std::string>& ids) {
    for (SkinType type : skin_rules::kKinds)
        for (const auto& ref : SkinItems(type)) {
            SkinItem* item = ref.Get();
            // The tile's own active flag is tested, not its list's, so tiles in a list hidden by
            // ActivateMenu are still refreshed.
            if (item && item->GetSceneObject().IsActiveSelf() && std::find(ids.begin(), ids.end(), item->SkinId()) != ids.end())
                RefreshItem(*item);
        }
}

void MenuSkinManager::OnLocalizerActiveLanguageChanged(Language) {
    LocalizableExtension::LocalizeAll(_localizables);
    for (auto* tab : {_frameTabView.Get(), _bgTabView.Get(), _panelTabView.Get()})
        if (tab) tab->Localize();
    // Tiles of hidden lists are included, so switching lists later needs no further translation.
    for (SkinType type : skin_rules::kKinds)
        for (const auto& ref : SkinItems(type))
            if (SkinItem* item = ref.Get()) item->Localize();
}

// Has to run before Initialize, which reads the tab views set here, and before the first opening,
// which needs the list parents and the tile template.
void MenuSkinManager::BuildTab(engine::SceneObject& content, MenuSkinManager& manager) {
    namespace ui = engine::ui;
    ui::ViewBuilder b(content);
    b.Text("Title", "Skins", 56).Anchor({0.5f, 1}).Pos({0, -60}).Size({600, 90}).Color(PopupLook::Ink);
    b.Get<ui::Text>()->SetFont("Title");
    manager._localizables.push_back(TextLocalizable::Attach(b.Get<ui::Text>(), "skins.title"));
    b.Panel("Tabs").Anchor({0.5f, 1}).Pos({0, -160}).Size({690, 84});
    engine::SceneObject& tabs = b.Last();
    b.End();
    MenuTabView::BuildSkinKindTabs(tabs, manager._frameTabView, manager._bgTabView, manager._panelTabView);
    const struct {
        engine::Ref<engine::RectTransform>& container;
        engine::Ref<engine::Transform>& parent;
        const char* name;
    } lists[] = {{manager._frameContainerRectTransform, manager._frameItemParentTransform, "FrameList"},
                 {manager._bgContainerRectTransform, manager._bgItemParentTransform, "BackgroundList"},
                 {manager._panelContainerRectTransform, manager._panelItemParentTransform, "PanelList"}};
    for (const auto& list : lists) {
        // Three columns of 210 with two gaps of 25 make 3 * 210 + 2 * 25 = 680, the panel's width;
        // two rows make 2 * 300 + 25 = 625, its height. Changing the cell or gap size means
        // changing the panel too. The three panels share one position, so ActivateMenu must leave
        // just one active.
        b.Panel(list.name).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -230}).Size({680, 625}).Grid({210, 300}, {25, 25}, 3);
        b.Bind(list.container);
        // The panel that ActivateMenu shows and hides is also the parent of the tiles.
        list.parent = &b.Last().GetTransform();
        b.End();
    }
    b.Panel("OfferArea").Anchor({0.5f, 0}).Pos({0, 95}).Size({640, 150});
    manager.offerArea = &BaseOfferBannerHolder::AddTo(b.Last(), "skin_section");
    b.End();
    // Stores the recipe for a tile; InitializeItems runs it once per skin.
    manager._skinItemTemplate = {.key = "SkinItem", .build = [](engine::SceneObject& r) { SkinItem::BuildInto(r); }, .uiRoot = true};
}

}  // namespace kinloom
