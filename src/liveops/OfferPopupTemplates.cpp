#include "liveops/OfferPopupTemplates.h"

#include <functional>

#include "app/RuntimeData.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "liveops/OfferService.h"
#include "liveops/COPopup.h"
#include "liveops/COPopupTemplates.h"
#include "liveops/NoAdsViews.h"
#include "liveops/OfferViewTemplates.h"
#include "liveops/PopupAppearZoomIn.h"
#include "liveops/ShopSlotTemplates.h"
#include "liveops/ShopSlotViews.h"
#include "liveops/TLOHelper.h"
#include "liveops/TLOPopup.h"
#include "liveops/WarpText.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;

constexpr Color kInk = ShopLook::Ink;

void Stretch(engine::SceneObject& root) {
    if (auto* rect = root.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

// A full-screen popup with its appear zoom and a card in the middle, as tall as what it holds, with the
// title on top; the builder is left inside the card.
template <class P>
P& OpenPopup(engine::SceneObject& root, ui::ViewBuilder& b) {
    Stretch(root);
    auto& popup = root.AddComponent<P>();
    popup._popupAppearAnimation = &root.AddComponent<PopupAppearZoomIn>();
    b.Panel("Panel", Sprite::Shape("shape/rounded?r=36"), ShopLook::Paper).Anchor({0.5f, 0.5f}).Pivot({0.5f, 0.5f}).Size({640, 0})
        .Vertical(18, {28, 28, 22, 30}).Fit(false, true).Bind(popup._card);
    b.Text("Title", "", 46).Height(84).Color(ShopLook::Pink).Bind(popup._title);
    b.Get<ui::Text>()->SetBold(true);
    return popup;
}

// The popup's reward items: tiles large enough for the item's picture and a count that reads.
void BuildPopupRewardItem(engine::SceneObject& root) {
    ShopSlotTemplates::BuildRewardItem(root, {.size = {128, 136}, .icon = 76, .fontSize = 30, .countHeight = 44, .bold = true,
                                              .tile = Color::FromBytes(255, 255, 255), .iconTop = 12});
}

// The offer's slot at popup size: its countdown, the reward tiles and the price button, one under another.
// The shop row's name and first count would only repeat the title and the first tile.
SlotView& BuildPopupSlot(ui::ViewBuilder& b) {
    // Each row keeps its own width, and a row that is off (an offer without an end) takes no room.
    b.Panel("Slot", Sprite::Shape("shape/rounded?r=28"), Color::FromBytes(255, 232, 214)).Vertical(14, {20, 20, 22, 26});
    b.With<ui::VerticalLayoutGroup>([](ui::VerticalLayoutGroup& g) { g.SetChildForceExpand(false, false); });
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.RaycastTarget(false);
    auto& slot = b.Last().AddComponent<SlotView>();
    slot._defaultItemView = engine::Prefab{"PopupRewardItem", BuildPopupRewardItem, true};
    b.Panel("Timer", Sprite::Shape("shape/rounded?r=22"), ShopLook::Pink).Width(260).Height(48).Active(false);
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    auto& timer = b.Last().AddComponent<liveops::TimerView>();
    slot._timerView = &timer;
    b.Text("Time", "", 28).Stretch().Color(Color::White()).RaycastTarget(false).Bind(timer._timerText);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    b.Panel("Rewards").Width(568).Height(136).Horizontal(14, {}, ui::TextAnchor::MiddleCenter).Bind(slot._contentLayout);
    b.End();
    slot._buyButton = &ShopSlotTemplates::BuildBuyButton(b, {0.5f, 0.5f}, {0, 0}, {300, 84});
    b.Width(300).Height(84);
    b.End();
    return slot;
}

// Title, header picture with how many are left, the offer's slot and the close button, top to bottom.
void BuildTLOPopup(engine::SceneObject& root, const std::function<void(ui::ViewBuilder&, TLOPopup&)>& beforeClose = {},
                   const char* headerArt = "shape/gradient?from=#FFD98A&to=#F29A76&r=30") {
    ui::ViewBuilder b(root);
    auto& popup = OpenPopup<TLOPopup>(root, b);
    b.Get<ui::Text>()->SetWrap(false);
    // One arch: the two humps' trough turns the glyphs beside it towards each other, and on a short title their
    // tops meet.
    auto& warp = b.Last().AddComponent<WarpText>();
    warp.VertexCurve = WarpCurve{{{0, 0}, {0.5f, 2}, {1, 0}}};
    warp.CurveScale = 0.3f;
    // The drawn band is the header picture a record's own image replaces; the offer's first reward stands on it.
    b.Panel("Header", Sprite::Shape(headerArt)).Height(200).RaycastTarget(false).Bind(popup._popupHeader);
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Glow", Sprite::Shape("shape/circle"), Color(1, 1, 1, 0.45f)).Anchor({0.5f, 0.5f}).Size({176, 176}).RaycastTarget(false);
    b.Image("Ring", Sprite::Shape("shape/ring?w=6"), Color(1, 1, 1, 0.8f)).Anchor({0.5f, 0.5f}).Size({196, 196}).RaycastTarget(false);
    b.Image("Item", Color::White()).Anchor({0.5f, 0.5f}).Size({124, 124}).RaycastTarget(false).Active(false).Bind(popup._headerItem);
    b.Panel("LimitBadge", Sprite::Shape("shape/rounded?r=24"), ShopLook::Pink).Anchor({1, 1}).Pivot({1, 1}).Pos({-16, -16}).Size({96, 48})
        .RaycastTarget(false).Active(false).Bind(popup._limitBadge);
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Text("Limit", "", 28).Stretch().Color(Color::White()).RaycastTarget(false).Active(false).Bind(popup._tloLimit);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    b.End();
    popup._slotView = &BuildPopupSlot(b);
    if (beforeClose) beforeClose(b, popup);
    b.Button("Close", "Close").Height(84).Bind(popup._closeButton);
    if (auto* label = ui::FindInView<ui::Text>(b.Last(), "Label")) TextLocalizable::Follow(*label, "general.close");
}

// With the no-ads reminder line and a second close button.
void BuildNoAdsPopup(engine::SceneObject& root) {
    BuildTLOPopup(root, [&root](ui::ViewBuilder& b, TLOPopup& popup) {
        b.Panel("ReminderLine").Height(72);
        // The whole line goes when there is nothing to remind of, and the card closes up. Without the reminder's
        // flag it stays off from the start, so the card does not shrink under a finger a frame after it opens.
        NoAdsExpireReminder::BuildInto(b.Last()).parentObject = &b.Last();
        if (!RuntimeData::NoAdsExpireNotif()) b.Last().SetActive(false);
        b.End();
        auto& helper = root.AddComponent<TLOHelper>();
        helper.popup = &popup;
        b.Button("NoThanks", "No, thanks").Height(64).Bind(helper.extraCloseButton);
        if (auto* label = ui::FindInView<ui::Text>(b.Last(), "Label")) TextLocalizable::Follow(*label, "offers.no_thanks");
    }, "shape/gradient?from=#BFE3FF&to=#8FA8F2&r=30");
}

}  // namespace

void OfferPopupTemplates::Register(engine::Registry& registry) {
    registry.AddPrefab({.key = TLOPopupKey, .build = [](engine::SceneObject& root) { BuildTLOPopup(root); }, .uiRoot = true});
    registry.AddPrefab(COPopupTemplates::Popup());
    registry.AddPrefab({.key = NoAdsPopupKey, .build = [](engine::SceneObject& root) { BuildNoAdsPopup(root); }, .uiRoot = true});
    // Buttons and banners open these popups.
    OfferViewTemplates::Register(registry);
}

}  // namespace kinloom
