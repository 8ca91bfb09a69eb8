/*
 * Runs one shop tile: builds its view, shows the pictures, ribbon and price it is given, and
 * passes button presses on through callbacks that carry the tile. BuildInto adds the component and
 * binds the references the setters use. SetPaymentView stores the payment kind that
 * SetViewAsLocked reads, so the payment has to be set before the locked view. The three SetViewAs
 * methods go through SetView and show at most one of the buy button, the use button and the in-use
 * mark.
 */
#include "features/stories_skins_shop/SkinItem.h"

#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "features/stories_skins_shop/SkinRules.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace tw = engine::tween;

// The callbacks are looked up at the press, not here, so they can be set after the tile has woken.
void SkinItem::Awake() {
    if (auto* b = _buyButton.Get()) b->onClick.Add(*this, [this] { BuyCallback.Invoke(*this); });
    if (auto* b = _useButton.Get()) b->onClick.Add(*this, [this] { UseCallback.Invoke(*this); });
}

void SkinItem::SetBackgroundSprite(const engine::Sprite& sprite) {
    if (auto* image = _backgroundImage.Get()) image->SetSprite(sprite);
}

void SkinItem::SetItemSprite(const engine::Sprite& sprite) {
    if (auto* image = _itemImage.Get()) image->SetSprite(sprite);
}

void SkinItem::SetStarParticleActive(bool value) { SectionViews::Show(_starParticleGO, value); }

// The ribbon needs both its text and the shown flag, kept apart so that either can change first.
// After SetBannerShown(false), SetBanner("New") stores the text but the ribbon stays hidden until
// SetBannerShown(true). Empty text leaves the old words in place, out of sight.
void SkinItem::SetBanner(const std::string& text) {
    _hasBanner = !text.empty();
    SectionViews::Show(_bannerGO, _hasBanner && _bannerShown);
    if (auto* t = _bannerText.Get(); t && _hasBanner) t->SetText(text);
}

void SkinItem::SetBannerShown(bool shown) {
    _bannerShown = shown;
    SectionViews::Show(_bannerGO, _hasBanner && shown);
}

void SkinItem::SetPaymentView(PaymentType kind, int amount) {
    // Stored before the early return below, because SetViewAsLocked needs the kind for videos and
    // for skins without a price too.
    _paymentKind = kind;
    const bool coins = kind == PaymentType::HardCurrency;
    SectionViews::Show(_buyPriceGroupGO, coins);
    SectionViews::Show(_buyAdGroupGO, kind == PaymentType::Ads);
    if (!coins) return;
    if (auto* t = _buyPriceText.Get()) {
        t->SetText(IntExtension::FormatNumber(amount));
        // Lays out the row around the price at once, after the text has changed, instead of
        // leaving it to a later layout pass.
        if (auto* parent = t->GetTransform().GetParent())
            if (auto* rect = parent->GetSceneObject().GetRectTransform()) engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    }
}

void SkinItem::SetView(bool buy, bool use, bool used) {
    SectionViews::Show(_buyButton, buy);
    SectionViews::Show(_useButton, use);
    SectionViews::Show(_usedGO, used);
}

// Uses the kind from the last SetPaymentView call, so a tile given another skin needs its payment
// set again first. Before any such call the kind is None.
void SkinItem::SetViewAsLocked() { SetView(skin_rules::IsChargeable(_paymentKind), false, false); }
void SkinItem::SetViewAsUnused() { SetView(false, true, false); }
void SkinItem::SetViewAsUsed() { SetView(false, false, true); }

// The small scale is set at once, so the tile is already at its starting size before the returned
// tween moves it. With the default fields it grows from 0.7 to 1 in 0.3 seconds, and OutBack
// carries it past 1 before it settles.
tw::Tween SkinItem::AnimateScaleUp() {
    engine::Transform& t = GetTransform();
    t.SetLocalScale(_scaleUpfromScale);
    return tw::Scale(t, 1, _scaleUpDuration).SetEase(tw::Ease::OutBack, 2.5f);
}

// `root` must have a rect transform, as its pointer is used unchecked. The component is added
// before the view because the Bind calls below fill its fields.
SkinItem& SkinItem::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::Sprite;
    auto& tile = root.AddComponent<SkinItem>();
    root.GetRectTransform()->SetSizeDelta({210, 300});
    ui::ViewBuilder b(root);
    auto label = [&tile](engine::Ref<ui::Text> text, const char* id) { tile._localizables.push_back(TextLocalizable::Attach(text, id)); };
    // Pictures and texts are built with raycasts off, so that they do not catch presses meant for
    // the buttons.
    SectionViews::Fill(b, "Card", Sprite::Shape("shape/rounded?r=30"), PopupLook::Card).Stretch().RaycastTarget(false);
    SectionViews::Fill(b, "Background", Sprite::Shape("shape/rounded?r=24"), Color::White()).Anchor({0.5f, 1}).Pos({0, -105}).Size({180, 180})
        .RaycastTarget(false).Bind(tile._backgroundImage);
    b.Image("Item", Sprite::Emoji("🖼️")).Anchor({0.5f, 1}).Pos({0, -105}).Size({130, 130}).RaycastTarget(false).Bind(tile._itemImage);
    b.Image("StarParticle", Sprite::Emoji("✨")).Anchor({1, 1}).Pos({-30, -30}).Size({46, 46}).RaycastTarget(false).Bind(tile._starParticleGO);
    b.Panel("Banner").Anchor({0, 1}).Pivot({0, 1}).Pos({0, -14}).Size({120, 40}).Bind(tile._bannerGO);
    SectionViews::Fill(b, "Ribbon", Sprite::Shape("shape/rounded?r=12"), SectionViews::Rose).Stretch().RaycastTarget(false);
    b.Text("Text", "", 22).Stretch().Color(Color::White()).RaycastTarget(false).Bind(tile._bannerText);
    b.Get<ui::Text>()->SetBold(true);
    b.End();

    // The buy button, the use button and the in-use mark share this place and size, which works
    // because SetView is never asked for two of them together.
    const engine::Vec2 buttonAt{0, 50}, buttonSize{180, 70};
    b.Button("BuyButton", "").Anchor({0.5f, 0}).Pos(buttonAt).Size(buttonSize).Color(SectionViews::Gold).Bind(tile._buyButton);
    b.Do([&](engine::SceneObject& o) {
        // The button's own label stays empty: the price and the video mark are groups of their own.
        ui::ViewBuilder inner(o);
        // This group and the ad group both fill the whole button; SetPaymentView shows one or
        // neither, so they do not overlap on screen.
        inner.Panel("PriceGroup").Stretch().Horizontal(8, {}, ui::TextAnchor::MiddleCenter).Bind(tile._buyPriceGroupGO);
        inner.Image("Coin", Sprite::Emoji("🪙")).Width(40).Height(40).RaycastTarget(false);
        inner.Text("Price", "0", 30).Width(90).Height(50).Color(PopupLook::Ink).RaycastTarget(false).Bind(tile._buyPriceText);
        inner.End();
        inner.Panel("AdGroup").Stretch().Horizontal(8, {}, ui::TextAnchor::MiddleCenter).Bind(tile._buyAdGroupGO);
        inner.Image("Video", Sprite::Emoji("🎬")).Width(40).Height(40).RaycastTarget(false);
        inner.Text("Free", "Free", 28).Width(90).Height(50).Color(PopupLook::Ink).RaycastTarget(false);
        label(inner.Get<ui::Text>(), "skins.free");
        inner.End();
    });
    b.Button("UseButton", "Use").Anchor({0.5f, 0}).Pos(buttonAt).Size(buttonSize).Color(PopupLook::Accent).Bind(tile._useButton);
    label(SectionViews::ButtonLabel(tile._useButton), "skins.use");
    b.Panel("Used").Anchor({0.5f, 0}).Pos(buttonAt).Size(buttonSize).Horizontal(8, {}, ui::TextAnchor::MiddleCenter).Bind(tile._usedGO);
    b.Image("Check", Sprite::Emoji("✅")).Width(36).Height(36).RaycastTarget(false);
    b.Text("InUse", "In use", 28).Width(130).Height(50).Color(PopupLook::Ink).RaycastTarget(false);
    b.Get<ui::Text>()->SetBold(true);
    label(b.Get<ui::Text>(), "skins.in_use");
    b.End();
    return tile;
}

}  // namespace kinloom
