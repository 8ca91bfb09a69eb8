#include "liveops/OfferPopupTemplates.h"

#include <functional>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "engine/ui/ViewBuilder.h"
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

// A full-screen popup with its appear zoom, and a card from `margin` above and below holding the title; the
// builder is left inside the card.
template <class P>
P& OpenPopup(engine::SceneObject& root, ui::ViewBuilder& b, float margin) {
    Stretch(root);
    auto& popup = root.AddComponent<P>();
    popup._popupAppearAnimation = &root.AddComponent<PopupAppearZoomIn>();
    b.Panel("Panel", Sprite::Shape("shape/rounded?r=36"), ShopLook::Paper).Stretch({24, 24, margin, margin}).Vertical(14, {20, 20, 24, 24});
    b.Text("Title", "", 46).Height(96).Color(ShopLook::Pink).Bind(popup._title);
    b.Get<ui::Text>()->SetBold(true);
    return popup;
}

// The popup's reward items: the shop's row is packed tight, the popup has room for counts that read.
void BuildPopupRewardItem(engine::SceneObject& root) {
    ShopSlotTemplates::BuildRewardItem(root, {.size = {104, 64}, .icon = 30, .fontSize = 26, .countHeight = 32, .bold = true});
}

// The offer's slot at popup size: larger first count and reward items.
SlotView& BuildPopupSlot(ui::ViewBuilder& b) {
    b.Panel("Slot").Height(ShopSlotTemplates::kSlotHeight);
    SlotView& slot = ShopSlotTemplates::BuildOfferSlot(b.Last());
    b.End();
    slot._defaultItemView = engine::Prefab{"PopupRewardItem", BuildPopupRewardItem, true};
    if (auto* rewards = slot._contentLayout.Get()) rewards->SetSizeDelta({268, 64});
    if (auto* count = slot._count.Get()) count->SetFontSize(28);
    return slot;
}

// Title, header image, how many are left, the offer's slot and the close button, top to bottom.
void BuildTLOPopup(engine::SceneObject& root, const std::function<void(ui::ViewBuilder&, TLOPopup&)>& beforeClose = {}) {
    ui::ViewBuilder b(root);
    auto& popup = OpenPopup<TLOPopup>(root, b, 150);
    b.Get<ui::Text>()->SetWrap(false);
    // One arch: the two humps' trough turns the glyphs beside it towards each other, and on a short title their
    // tops meet.
    auto& warp = b.Last().AddComponent<WarpText>();
    warp.VertexCurve = WarpCurve{{{0, 0}, {0.5f, 2}, {1, 0}}};
    warp.CurveScale = 0.3f;
    b.Image("Header", Sprite::Emoji("\U0001F381")).Height(150).RaycastTarget(false).Bind(popup._popupHeader);
    b.Text("Limit", "", 30).Height(40).Color(kInk).RaycastTarget(false).Active(false).Bind(popup._tloLimit);
    popup._slotView = &BuildPopupSlot(b);
    if (beforeClose) beforeClose(b, popup);
    b.Button("Close", "Close").Height(88).Bind(popup._closeButton);
}

// With the no-ads reminder line and a second close button.
void BuildNoAdsPopup(engine::SceneObject& root) {
    BuildTLOPopup(root, [&root](ui::ViewBuilder& b, TLOPopup& popup) {
        b.Panel("ReminderLine").Height(72);
        NoAdsExpireReminder::BuildInto(b.Last());
        b.End();
        auto& helper = root.AddComponent<TLOHelper>();
        helper.popup = &popup;
        b.Button("NoThanks", "No, thanks").Height(64).Bind(helper.extraCloseButton);
    });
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
