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

// The offer's shop slot filling the banner.
void BuildBanner(engine::SceneObject& root) {
    auto& banner = root.AddComponent<OfferBanner>();
    banner._slotView = &ShopSlotTemplates::BuildOfferSlot(root);
}

}  // namespace

void OfferViewTemplates::Register(engine::Registry& registry) {
    registry.AddPrefab({.key = ButtonKey, .build = [](engine::SceneObject& root) { BuildButton(root); }, .uiRoot = true});
    registry.AddPrefab({.key = BannerKey, .build = [](engine::SceneObject& root) { BuildBanner(root); }, .uiRoot = true});
}

}  // namespace kinloom
