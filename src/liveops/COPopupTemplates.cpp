/*
 * Builds the chain offer's popup, its step slot and its arrow as view trees in code, and hands
 * each builder out as a keyed prefab. Each builder adds the components to its root and wires their
 * references to the children and animations it creates, so the classes of COPopup.h find their
 * parts ready. The popup builder also stores the slot and arrow prefabs on the popup, which makes
 * its ladder steps from them. Texts start empty here and are filled in by the popup.
 */
#include "liveops/COPopupTemplates.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "liveops/COGridLayout.h"
#include "liveops/COPopup.h"
#include "liveops/PopupAppearZoomIn.h"
#include "liveops/ShopMirror.h"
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
    // The references at the end let the unlock animation and the press trigger share this one
    // animator. Clips are keyed by the constants those classes declare, so a clip renamed in one
    // place only would no longer be found.
    auto& animator = slot.AddComponent<engine::Animator>();
    engine::AnimationClip open(COPopupSlotUnlockAnimation::kUnlock);
    // "Lock" is the name of the child image made in BuildSlot; the two must stay the same. The
    // icon swells to 1.3 by 0.15 s and is gone at 0.35 s.
    open.Scale("Lock", {{0, Vec3{1, 1, 1}}, {0.15f, Vec3{1.3f, 1.3f, 1}}, {0.35f, Vec3{0, 0, 1}}});
    // The event sits on the last scale key, so the unlock is reported complete only when the icon
    // has shrunk to nothing.
    open.Event(0.35f, COPopupSlotUnlockAnimation::kCompleted);
    engine::AnimationClip shake(LockedCOSlotAnimationTrigger::kShake);
    // The empty path turns the slot's own root, not a child. The swing of 4, -4 and 3 degrees ends
    // at 0, so the slot is left upright and the clip can be played again.
    shake.Rotation("", {{0, Vec3{0, 0, 0}}, {0.08f, Vec3{0, 0, 4}}, {0.16f, Vec3{0, 0, -4}}, {0.24f, Vec3{0, 0, 3}}, {0.32f, Vec3{0, 0, 0}}});
    animator.AddClip(std::move(open)).AddClip(std::move(shake));
    unlock._animator = &animator;
    trigger._animator = &animator;
}

// The root itself is the slot: it carries the view, the background image and the animations, while
// rewards, button, lock and completed image are children. Children built later are drawn over
// earlier ones, so the lock and the completed image come after the button.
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
    // Only the template is set here; the row stays empty until the slot is given its store item.
    slot._rewardViewTemplate = ShopSlotTemplates::DefaultRewardItem();

    auto& buy = ShopSlotTemplates::BuildBuyButton(b, {0.5f, 0}, {0, 46}, {220, 68});
    slot._buyButton = &buy;

    // The icon is laid over the slot's top right corner and takes no raycasts, so a press on it
    // goes through to what lies beneath.
    b.Image("Lock", Sprite::Emoji("\U0001F512")).Anchor({1, 1}).Pos({-28, -28}).Size({48, 48}).RaycastTarget(false).Bind(slot._lockIcon);
    // Starts inactive, since it belongs to a bought step; the disappear animation grows it after
    // the button has shrunk.
    b.Image("Completed", Sprite::Emoji("\u2705")).Anchor({0.5f, 0.5f}).Size({120, 120}).RaycastTarget(false).Active(false).Bind(slot._completedImage);

    // The animations sit on the slot's root, so they live exactly as long as the slot they move.
    slot._moveAnimation = &root.AddComponent<COPopupSlotMoveAnimation>();
    slot._disappearAnimation = &root.AddComponent<COPopupSlotDisappearAnimation>();
    auto& unlock = root.AddComponent<COPopupSlotUnlockAnimation>();
    slot._unlockAnimation = &unlock;
    auto& trigger = root.AddComponent<LockedCOSlotAnimationTrigger>();
    // The trigger and the slot view hold the same button, so both go by one button state.
    trigger._buyButton = &buy;
    // Comes last because it needs the unlock animation and the trigger to exist already.
    AddSlotAnimator(root, unlock, trigger);
}

// The arrow is a single image without children. Its art points right, which is direction 0 of
// SetDirection; another picture must point the same way or every turn would be off.
void BuildArrow(engine::SceneObject& root) {
    auto& arrow = root.AddComponent<COPopupSlotArrow>();
    if (auto* rect = root.GetRectTransform()) rect->SetSizeDelta({72, 72});
    auto& image = root.AddComponent<ui::Image>();
    image.SetSprite(Sprite::Emoji("\u27A1\uFE0F"));
    // Arrows stand between slots and must not catch presses meant for them.
    image.SetRaycastTarget(false);
    arrow._arrowImage = &image;
    arrow._disappearAnimation = &root.AddComponent<COPopupArrowDisappearAnimation>();
}

// Title, description, countdown and counter over the ladder, and the close button below it. On a landscape
// screen they stand in a column beside the ladder, so the popup is short enough to be drawn at full size.
void BuildPopup(engine::SceneObject& root) {
    // Anchors at both corners with zero offsets make the root fill its parent, whatever the screen
    // size.
    if (auto* rect = root.GetRectTransform()) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    const engine::PixelSize screen = engine::Engine::Current().Module<engine::RenderSystem>().ScreenSize();
    // Decided once, while the popup is built; a later change of screen size does not rearrange it.
    // A square screen counts as portrait.
    const bool landscape = screen.width > screen.height;
    ui::ViewBuilder b(root);
    auto& popup = root.AddComponent<COPopup>();
    popup._popupAppearAnimation = &root.AddComponent<PopupAppearZoomIn>();
    // Height of three rows with two gaps under the top margin: 8 + 3 * 180 + 2 * 34 = 616. With
    // two columns that holds six steps.
    const float ladder = COPopupTemplates::kTopMargin + 3 * COPopupTemplates::kCell.y + 2 * COPopupTemplates::kSpacing.y;
    constexpr float kHeader = 110, kDescription = 80, kStatus = 50, kClose = 88, kGap = 10;
    // One panel serves as both the popup's background and its card.
    b.Panel("Panel", Sprite::Shape("shape/rounded?r=36"), ShopLook::Paper).Bind(popup._popupBackground).Bind(popup._card);
    if (landscape) {
        // The width of 1220 is the sum of its parts: 520 for the column, 20 between, 640 for the
        // ladder and 20 of padding on either side. A change to one of them has to be carried over
        // here. The height of 0 is only a start, as the fitter takes it from the content.
        b.Anchor({0.5f, 0.5f}).Pivot({0.5f, 0.5f}).Size({1220, 0}).Horizontal(20, {20, 20, 20, 24}, ui::TextAnchor::UpperCenter).Fit(false, true);
        // Opened only in landscape; the header, description and status that follow then land in
        // this column, otherwise directly in the panel. The matching End comes after the close
        // button.
        b.Panel("Info").Width(520).Height(ladder + kGap).Vertical(kGap);
    } else {
        b.Stretch({24, 24, 100, 100}).Vertical(kGap, {20, 20, 20, 24});
    }
    b.Panel("Header", Sprite::Shape("shape/rounded?r=28"), ShopLook::Pink).Height(kHeader).Bind(popup._headerBackground);
    b.Image("HeaderImage", Sprite::Emoji("\U0001F517")).Anchor({0, 0.5f}).Pos({70, 0}).Size({90, 90}).RaycastTarget(false).Bind(popup._headerImage);
    b.Text("Title", "", 46).Stretch({120, 20, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(popup._headerTitle);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    b.Text("Description", "", 30).Height(kDescription).Color(ShopLook::Ink).RaycastTarget(false).Bind(popup._description);
    b.Panel("Status").Height(kStatus);
    // Timer and counter share the status row, the timer in the left half and the counter in the
    // right. The timer starts hidden and has to be activated before a countdown shows.
    b.Panel("Timer").Stretch().Anchor({0, 0}, {0.5f, 1}).Active(false);
    auto& timer = b.Last().AddComponent<liveops::TimerView>();
    popup._timerView = &timer;
    b.Text("Time", "", 30).Stretch().Color(ShopLook::Ink).RaycastTarget(false).Bind(timer._timerText);
    b.End();
    b.Text("Counter", "", 34).Stretch().Anchor({0.5f, 0}, {1, 1}).Color(ShopLook::Pink).RaycastTarget(false).Bind(popup._counter);
    b.Get<ui::Text>()->SetBold(true);
    b.End();
    // Adds the button wherever the builder stands at the time of the call, so the same code can
    // put it in the landscape column or under the ladder. The label follows the language through
    // its key.
    auto close = [&] {
        b.Button("Close", "Close").Height(kClose).Bind(popup._closeButton);
        if (auto* label = ui::FindInView<ui::Text>(b.Last(), "Label")) TextLocalizable::Follow(*label, "general.close");
    };
    // The empty panel takes up what the column has left: 616 + 10 - 110 - 80 - 50 - 88 - 4 * 10 =
    // 258. The four gaps are those between the column's five children, so adding a child means
    // changing this sum.
    if (landscape) {
        // The close button at the column's foot, level with the ladder's end.
        b.Panel("Gap").Height(ladder + kGap - kHeader - kDescription - kStatus - kClose - 4 * kGap);
        b.End();
        close();
        b.End();
    }
    // Slots stand at their ladder positions from the top centre.
    b.Panel("Ladder").Height(ladder + kGap).Pivot({0.5f, 1}).Grid(COPopupTemplates::kCell, COPopupTemplates::kSpacing, 2);
    // Two columns of 290, the 40 between them and 20 to spare give 640. In portrait no width is
    // set, because the vertical layout holds the ladder.
    if (landscape) b.Width(2 * COPopupTemplates::kCell.x + COPopupTemplates::kSpacing.x + 20);
    b.Get<ui::GridLayoutGroup>()->SetPadding({0, 0, COPopupTemplates::kTopMargin, 0});
    // The ladder places its steps itself, in the reading direction: the popup's mirror passes it over.
    b.Last().AddComponent<ShopMirror>();
    // The grid component works on the layout group of this same panel, so cell size, spacing and
    // padding are set in one place.
    auto& grid = b.Last().AddComponent<COGridLayout>();
    grid._gridLayout = b.Get<ui::GridLayoutGroup>();
    popup._gridLayout = &grid;
    b.End();
    // In portrait the button is the last child of the vertical layout and so stands below the
    // ladder.
    if (!landscape) close();
    popup._slotTemplate = COPopupTemplates::Slot();
    popup._arrowTemplate = COPopupTemplates::Arrow();
}

}  // namespace

// The key is the public PopupKey constant, so code that looks the popup up by name shares it with
// this prefab.
engine::Prefab COPopupTemplates::Popup() { return {.key = PopupKey, .build = BuildPopup, .uiRoot = true}; }
engine::Prefab COPopupTemplates::Slot() { return {.key = "COPopupSlot", .build = BuildSlot, .uiRoot = true}; }
engine::Prefab COPopupTemplates::Arrow() { return {.key = "COPopupArrow", .build = BuildArrow, .uiRoot = true}; }

}  // namespace kinloom
