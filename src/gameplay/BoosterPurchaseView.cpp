/*
 * Builds the booster popup and fills it for one booster at a time. Build leaves it inactive; SetUp
 * then stores the booster, which the button callbacks and the description both read, and SetActive
 * shows it. Taps on the two paying buttons only go out through Purchase and Ad, while the close
 * button hides the popup itself. The icon comes separately, from a load that SetUp starts without
 * waiting for it.
 */
#include "gameplay/BoosterPurchaseView.h"

#include "app/AtlasAddressableRef.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizerBase.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "game/GameManager.h"
#include "liveops/BaseOfferBannerHolder.h"
#include "liveops/OfferBanners.h"

namespace kinloom {

void BoosterPurchaseView::Awake() {
    // The handlers read currentBooster when tapped, not when registered, so this single
    // registration serves every later SetUp.
    if (auto* b = adButton.Get()) b->onClick.Add(*this, [this] { Ad.Invoke(currentBooster); });
    if (auto* b = purchaseButton.Get()) b->onClick.Add(*this, [this] { Purchase.Invoke(currentBooster); });
    if (auto* b = closeBtn.Get()) b->onClick.Add(*this, [this] { SetActive(false); });
}

void BoosterPurchaseView::Start() {
    if (auto* t = titleText.Get()) t->SetText(title.GetRunningTranslateValue());
    Localizable::FollowLanguage(*this, [this] {
        if (!GetSceneObject().IsActiveInHierarchy()) return;
        if (auto* t = titleText.Get()) t->SetText(title.GetRunningTranslateValue());
        ShowDescription();
        if (auto* f = free.Get()) f->Localize();
    });
}

void BoosterPurchaseView::ShowDescription() {
    auto* t = description.Get();
    // None is the value before the first SetUp, when there is no booster to describe.
    if (!t || currentBooster == GameItemType::None) return;
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    const std::string id = ToString(currentBooster) + "Description";
    // Without a localizer the text is emptied, so the description of the previous booster doesn't
    // stay under a new icon.
    t->SetText(localizer ? localizer->GetById(id, "", "UI") : std::string());
}

namespace {
// The card with the advertisement button in its last row; without it the card ends the same margin under the
// coin button, so no empty band stays in the advertisement's place.
constexpr engine::Vec2 kCard{580, 740};
// Used twice, and both uses must agree: SetUp takes it off the card's height, and BuildView places
// the advertisement button this far below the purchase button.
constexpr float kAdRow = 110;
}  // namespace

void BoosterPurchaseView::SetUp(GameItemType booster, int amount, int rvCap, bool canAfford) {
    currentBooster = booster;
    // With rvCap 2 and too few coins the button shows and the card is 740 high; with enough coins,
    // or rvCap 0, the button is hidden and the card is 740 - 110 = 630 high.
    const bool offerAd = rvCap > 0 && !canAfford;
    if (auto* b = adButton.Get()) b->GetSceneObject().SetActive(offerAd);
    if (auto* c = card.Get()) c->SetSizeDelta({kCard.x, offerAd ? kCard.y : kCard.y - kAdRow});
    if (auto* t = cost.Get()) t->SetText(std::to_string(amount));
    // Nothing here clears the old icon, so the previous one stays visible until the load ends.
    LoadIcon(ToString(booster)).Forget();
    ShowDescription();
    if (auto* area = offerArea.Get()) area->SetShown(true);
}

// The name is taken by value because a coroutine keeps its parameters in its own frame; a
// reference to the temporary string made in SetUp would dangle after the first suspension.
engine::Task<> BoosterPurchaseView::LoadIcon(std::string spriteName) {
    engine::Task<std::optional<engine::Sprite>> load = AtlasAddressableRef::LoadSprite(*this, iconAtlas, spriteName);
    std::optional<engine::Sprite> sprite = co_await load;
    // A failed load leaves the icon as it was, at first the bulb set by BuildView.
    if (!sprite) co_return;
    // The Ref is read only after the wait, so no raw image pointer is held across it.
    if (auto* icon = boosterIcon.Get()) icon->SetSprite(*sprite);
}

void BoosterPurchaseView::SetActive(bool active) { GetSceneObject().SetActive(active); }

bool BoosterPurchaseView::IsShown() const { return GetSceneObject().IsActiveInHierarchy(); }

BoosterPurchaseView& BoosterPurchaseView::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    namespace ui = engine::ui;
    auto& root = engine::SceneObject::CreateUI("BoosterPurchaseView", &parent);
    auto& view = root.AddComponent<BoosterPurchaseView>();
    BuildView(root, view);
    root.SetActive(false);
    return view;
}

// Rows are anchored to the card's top edge with negative offsets, so they keep their distance from
// the top when SetUp shortens the card.
void BoosterPurchaseView::BuildView(engine::SceneObject& root, BoosterPurchaseView& view) {
    namespace ui = engine::ui;
    ui::ViewBuilder b(root);
    view.card = &PopupLook::OpenCard(b, kCard);
    b.Text("Title", view.title.DefValue(), 44).Anchor({0.5f, 1}).Pos({0, -64}).Size({500, 64}).Color(PopupLook::Ink).Bind(view.titleText);
    b.Image("Icon", engine::Sprite::Emoji("💡")).Anchor({0.5f, 1}).Pos({0, -190}).Size({150, 150}).RaycastTarget(false).Bind(view.boosterIcon);
    b.Text("Description", "", 30).Anchor({0.5f, 1}).Pos({0, -320}).Size({500, 80}).Color(PopupLook::Ink).Bind(view.description);
    b.Panel("OfferArea", engine::Sprite::Shape("shape/rounded?r=24"), engine::Color::FromBytes(246, 232, 210)).Anchor({0.5f, 1}).Pos({0, -440}).Size({500, 100}).Active(false);
    if (auto* image = b.Get<ui::Image>()) image->SetPreserveAspect(false);
    view.offerArea = &BaseOfferBannerHolder::AddTo(b.Last(), "booster_purchase");
    b.End();
    engine::Ref<ui::Text> purchaseLabel, freeLabel;
    b.Button("PurchaseButton", "").Anchor({0.5f, 1}).Pos({0, -550}).Size({300, 96}).Color(PopupLook::Accent).Bind(view.purchaseButton)
        .Bind(purchaseLabel, "Label");
    // The price and coin below are this button's caption, so its own empty label is switched off.
    if (auto* label = purchaseLabel.Get()) label->GetSceneObject().SetActive(false);
    {
        // A second builder rooted at the button makes the price and coin its children. Neither is
        // a raycast target, so a tap on them still reaches the button.
        ui::ViewBuilder p(b.Last());
        p.Text("Cost", "0", 38).Anchor({0.5f, 0.5f}).Pos({-26, 0}).Size({160, 70}).Color(engine::Color::White()).RaycastTarget(false).Bind(view.cost);
        p.Image("Coin", engine::Sprite::Emoji("🪙")).Anchor({0.5f, 0.5f}).Pos({80, 0}).Size({52, 52}).RaycastTarget(false);
    }
    // Centred at -550 - 110 = -660, inside the strip that SetUp cuts off when no advertisement is
    // offered.
    b.Button("AdButton", "FREE").Anchor({0.5f, 1}).Pos({0, -550 - kAdRow}).Size({300, 88}).Color(PopupLook::Mark).Bind(view.adButton)
        .Bind(freeLabel, "Label");
    {
        ui::ViewBuilder a(b.Last());
        a.Image("Video", engine::Sprite::Emoji("🎬")).Anchor({0, 0.5f}).Pos({46, 0}).Size({48, 48}).RaycastTarget(false);
    }
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-44, -44}).Size({64, 64}).Color(PopupLook::Mark).Bind(view.closeBtn);
    b.End();
    // The localised caption is kept in view.free so that the language handler in Start can word it
    // again.
    if (auto* free = freeLabel.Get()) view.free = &TextLocalizable::Attach(*free, "general.free_caps");
}

}  // namespace kinloom
