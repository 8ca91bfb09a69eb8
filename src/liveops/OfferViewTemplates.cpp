#include "liveops/OfferViewTemplates.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "liveops/OfferBanners.h"
#include "liveops/OfferButtons.h"
#include "liveops/ShopSlotTemplates.h"
#include "liveops/ShopSlotViews.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Sprite;

// A round button with its icon, and the countdown on a strip below.
void BuildButton(engine::SceneObject& root) {
    ui::ViewBuilder b(root);
    auto& button = root.AddComponent<OfferButton>();
    b.Panel("Background", Sprite::Shape("shape/rounded?r=60"), ShopLook::Pink).Stretch().Bind(button._background);
    b.Last().AddComponent<ui::Button>();
    button._button = b.Get<ui::Button>();
    b.End();
    b.Image("Icon", Sprite::Emoji("\U0001F381")).Stretch({18, 18, 12, 22}).RaycastTarget(false).Bind(button._icon);
    // A pill hanging from the button's bottom edge, so the countdown covers little of the button.
    b.Panel("TimerBackground", Sprite::Shape("shape/rounded?r=16"), ShopLook::Paper).Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0.5f})
        .Pos({0, 4}).Size({16, 34}).RaycastTarget(false).Bind(button._timerBackground);
    auto& timer = b.Last().AddComponent<liveops::TimerView>();
    button._timer = &timer;
    b.Text("Time", "", 22).Stretch({6, 6, 0, 0}).Color(ShopLook::Ink).RaycastTarget(false).Bind(timer._timerText);
    b.Get<ui::Text>()->SetBold(true);
    b.Get<ui::Text>()->SetWrap(false);
    // A title longer than a countdown shrinks to stay on its pill.
    b.Get<ui::Text>()->SetAutoSize(true, 14, 22);
    b.End();
}

// A flat strip for areas 100 to 150 px tall: the icon on the left (the offer's background behind it, kept in
// shape), name over the rewards in the middle, countdown over the buy button on the right.
void BuildBanner(engine::SceneObject& root) {
    auto& banner = root.AddComponent<OfferBanner>();
    auto& slot = root.AddComponent<SlotView>();
    banner._slotView = &slot;
    slot._defaultItemView = ShopSlotTemplates::DefaultRewardItem();
    constexpr float kRight = 170;
    ui::ViewBuilder b(root);
    b.Image("Card", Sprite::Shape("shape/rounded?r=22"), engine::Color::FromBytes(255, 222, 200)).Stretch({4, 4, 4, 4}).RaycastTarget(false);
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(false); });
    b.Image("Background", engine::Color(1, 1, 1, 0.55f)).Anchor({0, 0}, {0, 1}).Pivot({0, 0.5f}).Pos({10, 0}).Size({86, -12})
        .RaycastTarget(false).Active(false).Bind(slot._background);
    b.With<ui::Image>([](ui::Image& i) { i.SetPreserveAspect(true); });
    b.Image("Icon", Sprite::Emoji("\u2B50")).Anchor({0, 0}, {0, 1}).Pivot({0, 0.5f}).Pos({16, 10}).Size({74, -44}).RaycastTarget(false).Bind(slot._icon);
    b.Text("Count", "", 20).Anchor({0, 0}).Pivot({0.5f, 0}).Pos({53, 6}).Size({86, 26}).Color(ShopLook::Ink).RaycastTarget(false).Bind(slot._count);
    b.Get<ui::Text>()->SetBold(true);
    // Insets 104 left, kRight + 6 right, 6 at the top.
    b.Text("Name", "", 24).Anchor({0, 0.5f}, {1, 1}).Pos({(104 - kRight - 6) / 2, -3}).Size({-104 - kRight - 6, -6}).Color(ShopLook::Ink).Bind(slot._slotName);
    b.Get<ui::Text>()->SetBold(true);
    b.Get<ui::Text>()->SetWrap(false);
    b.Get<ui::Text>()->SetAutoSize(true, 14, 24);
    b.Get<ui::Text>()->SetAlignment(ui::TextAnchor::MiddleLeft);
    b.Panel("Rewards").Anchor({0, 0}, {1, 0}).Pivot({0, 0}).Pos({104, 4}).Size({-104 - kRight - 6, 44}).Horizontal(2).Bind(slot._contentLayout);
    b.End();
    b.Panel("Timer").Anchor({1, 1}).Pivot({1, 1}).Pos({-10, -6}).Size({kRight - 10, 28}).Active(false);
    auto& timer = b.Last().AddComponent<liveops::TimerView>();
    slot._timerView = &timer;
    b.Text("Time", "", 20).Stretch().Color(ShopLook::Ink).RaycastTarget(false).Bind(timer._timerText);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    slot._buyButton = &ShopSlotTemplates::BuildBuyButton(b, {1, 0}, {-10 - (kRight - 10) / 2, 36}, {kRight - 10, 56});
}

}  // namespace

void OfferViewTemplates::Register(engine::Registry& registry) {
    registry.AddPrefab({.key = ButtonKey, .build = [](engine::SceneObject& root) { BuildButton(root); }, .uiRoot = true});
    registry.AddPrefab({.key = BannerKey, .build = [](engine::SceneObject& root) { BuildBanner(root); }, .uiRoot = true});
}

}  // namespace kinloom
