#include "liveops/COPopupTemplates.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "liveops/COGridLayout.h"
#include "liveops/COPopup.h"
#include "liveops/PopupAppearZoomIn.h"
#include "liveops/ShopSlotTemplates.h"
#include "liveops/ShopSlotViews.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;
using engine::Vec3;

// The lock drops off as the step unlocks (ending in "Completed"); a locked step wobbles when pressed.
void AddSlotAnimator(engine::SceneObject& slot, COPopupSlotUnlockAnimation& unlock, LockedCOSlotAnimationTrigger& trigger) {
    auto& animator = slot.AddComponent<engine::Animator>();
    engine::AnimationClip open(COPopupSlotUnlockAnimation::kUnlock);
    open.Scale("Lock", {{0, Vec3{1, 1, 1}}, {0.15f, Vec3{1.3f, 1.3f, 1}}, {0.35f, Vec3{0, 0, 1}}});
    open.Event(0.35f, COPopupSlotUnlockAnimation::kCompleted);
    engine::AnimationClip shake(LockedCOSlotAnimationTrigger::kShake);
    shake.Rotation("", {{0, Vec3{0, 0, 0}}, {0.08f, Vec3{0, 0, 4}}, {0.16f, Vec3{0, 0, -4}}, {0.24f, Vec3{0, 0, 3}}, {0.32f, Vec3{0, 0, 0}}});
    animator.AddClip(std::move(open)).AddClip(std::move(shake));
    unlock._animator = &animator;
    trigger._animator = &animator;
}

void BuildSlot(engine::SceneObject& root) {
    ui::ViewBuilder b(root);
    auto& slot = root.AddComponent<COPopupSlotView>();
    slot._rectTransform = root.GetRectTransform();
    root.AddComponent<ui::Image>().SetSprite(Sprite::Shape("shape/rounded?r=28"));
    root.GetComponent<ui::Image>()->SetColor(Color::FromBytes(255, 222, 200));
    slot._background = root.GetComponent<ui::Image>();
    b.Row("Rewards", 8).Top(84, 10).Bind(slot._rewardContainer);
    b.Get<ui::HorizontalLayoutGroup>()->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    b.End();
    slot._rewardViewTemplate = ShopSlotTemplates::DefaultRewardItem();

    auto& buy = ShopSlotTemplates::BuildBuyButton(b, {0.5f, 0}, {0, 46}, {220, 68});
    slot._buyButton = &buy;

    b.Image("Lock", Sprite::Emoji("\U0001F512")).Anchor({1, 1}).Pos({-28, -28}).Size({48, 48}).RaycastTarget(false).Bind(slot._lockIcon);
    b.Image("Completed", Sprite::Emoji("\u2705")).Anchor({0.5f, 0.5f}).Size({120, 120}).RaycastTarget(false).Active(false).Bind(slot._completedImage);

    slot._moveAnimation = &root.AddComponent<COPopupSlotMoveAnimation>();
    slot._disappearAnimation = &root.AddComponent<COPopupSlotDisappearAnimation>();
    auto& unlock = root.AddComponent<COPopupSlotUnlockAnimation>();
    slot._unlockAnimation = &unlock;
    auto& trigger = root.AddComponent<LockedCOSlotAnimationTrigger>();
    trigger._buyButton = &buy;
    AddSlotAnimator(root, unlock, trigger);
}

void BuildArrow(engine::SceneObject& root) {
    auto& arrow = root.AddComponent<COPopupSlotArrow>();
    if (auto* rect = root.GetRectTransform()) rect->SetSizeDelta({72, 72});
    auto& image = root.AddComponent<ui::Image>();
    image.SetSprite(Sprite::Emoji("\u27A1\uFE0F"));
    image.SetRaycastTarget(false);
    arrow._arrowImage = &image;
    arrow._disappearAnimation = &root.AddComponent<COPopupArrowDisappearAnimation>();
}

// Title, description, countdown and counter over the ladder, and the close button below it.
void BuildPopup(engine::SceneObject& root) {
    if (auto* rect = root.GetRectTransform()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    ui::ViewBuilder b(root);
    auto& popup = root.AddComponent<COPopup>();
    popup._popupAppearAnimation = &root.AddComponent<PopupAppearZoomIn>();
    b.Panel("Panel", Sprite::Shape("shape/rounded?r=36"), ShopLook::Paper).Stretch({24, 24, 100, 100}).Vertical(10, {20, 20, 20, 24}).Bind(popup._popupBackground);
    b.Panel("Header", Sprite::Shape("shape/rounded?r=28"), ShopLook::Pink).Height(110).Bind(popup._headerBackground);
    b.Image("HeaderImage", Sprite::Emoji("\U0001F517")).Anchor({0, 0.5f}).Pos({70, 0}).Size({90, 90}).RaycastTarget(false).Bind(popup._headerImage);
    b.Text("Title", "", 46).Stretch({120, 20, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(popup._headerTitle);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    b.Text("Description", "", 30).Height(80).Color(ShopLook::Ink).RaycastTarget(false).Bind(popup._description);
    b.Panel("Status").Height(50);
    b.Panel("Timer").Stretch().Anchor({0, 0}, {0.5f, 1}).Active(false);
    auto& timer = b.Last().AddComponent<liveops::TimerView>();
    popup._timerView = &timer;
    b.Text("Time", "", 30).Stretch().Color(ShopLook::Ink).RaycastTarget(false).Bind(timer._timerText);
    b.End();
    b.Text("Counter", "", 34).Stretch().Anchor({0.5f, 0}, {1, 1}).Color(ShopLook::Pink).RaycastTarget(false).Bind(popup._counter);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    const float ladder = COPopupTemplates::kTopMargin + 3 * COPopupTemplates::kCell.y + 2 * COPopupTemplates::kSpacing.y;
    // Slots stand at their ladder positions from the top centre.
    b.Panel("Ladder").Height(ladder + 10).Pivot({0.5f, 1}).Grid(COPopupTemplates::kCell, COPopupTemplates::kSpacing, 2);
    b.Get<ui::GridLayoutGroup>()->SetPadding({0, 0, COPopupTemplates::kTopMargin, 0});
    auto& grid = b.Last().AddComponent<COGridLayout>();
    grid._gridLayout = b.Get<ui::GridLayoutGroup>();
    popup._gridLayout = &grid;
    b.End();
    b.Button("Close", "Close").Height(88).Bind(popup._closeButton);
    if (auto* label = ui::FindInView<ui::Text>(b.Last(), "Label")) TextLocalizable::Follow(*label, "general.close");
    popup._slotTemplate = COPopupTemplates::Slot();
    popup._arrowTemplate = COPopupTemplates::Arrow();
}

}  // namespace

engine::Prefab COPopupTemplates::Popup() { return {.key = PopupKey, .build = BuildPopup, .uiRoot = true}; }
engine::Prefab COPopupTemplates::Slot() { return {.key = "COPopupSlot", .build = BuildSlot, .uiRoot = true}; }
engine::Prefab COPopupTemplates::Arrow() { return {.key = "COPopupArrow", .build = BuildArrow, .uiRoot = true}; }

}  // namespace kinloom
