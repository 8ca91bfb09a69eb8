/*
 * Runs the shared behaviour of the offer windows: the card enters, the action button pops in, then
 * the close button, and hiding fades everything before switching the object off. BuildFrame
 * creates the parts and binds the refs that the animations use. Derived windows supply what the
 * action button does.
 */
#include "scene_gameplay/IngameOfferWindow.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// Null for an unbound button, which lets the callers skip its animation.
engine::RectTransform* RectOf(const engine::Ref<engine::ui::Button>& button) {
    return button ? button->GetSceneObject().GetRectTransform() : nullptr;
}
// Puts a button at scale zero, ready for its pop, and makes it tappable again in case an earlier
// showing left it disabled.
void ReadyToPop(const engine::Ref<engine::ui::Button>& button) {
    if (auto* b = button.Get()) b->SetInteractable(true);
    if (auto* r = RectOf(button)) r->SetLocalScale(0.f);
}
}  // namespace

void IngameOfferWindow::Awake() {
    if (auto* b = _actionButton.Get()) b->onClick.Add(*this, [this] { OnActionButtonClicked(); });
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, [this] { OnCloseButtonClicked(); });
}

tw::Sequence IngameOfferWindow::AnimateShow() {
    // Done before the sequence starts, so neither button is seen at full size while the card comes
    // in.
    ReadyToPop(_actionButton);
    ReadyToPop(_closeButton);
    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] { GetSceneObject().SetActive(true); });
    s.Append(PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(),
                              EntranceTimings()));
    // Read after the entrance is appended, so the delay counts from its end. If the entrance took
    // 0.6 seconds, the default delays would start the action button at 1.1 and the close button at
    // 1.65, and the whole show would end at 2.05.
    const float buttonsAt = s.Duration() + _buttonShowDelay;
    if (auto* r = RectOf(_actionButton))
        s.Insert(buttonsAt, tw::Scale(*r, 1, _buttonShowDuration).SetEase(tw::Ease::OutBack));
    if (auto* r = RectOf(_closeButton))
        s.Insert(buttonsAt + _closeButtonShowDelay, tw::Scale(*r, 1, _buttonShowDuration).SetEase(tw::Ease::OutBack));
    return s;
}

tw::Sequence IngameOfferWindow::AnimateHide() {
    tw::Sequence s = PopupLook::Exit(*this, _canvasGroup, _hideDuration);
    s.AppendCallback(*this, [this] { GetSceneObject().SetActive(false); });
    return s;
}

// Only the canvas group is touched, so IsOpen, which asks the hierarchy, does not turn false
// through this call.
void IngameOfferWindow::ImmediateHide() { PopupLook::HideNow(_canvasGroup); }

void IngameOfferWindow::Localize() {
    // A localizer set on the window wins over the global instance; with neither, the texts stay as
    // they are.
    if (LocalizerService* service = localizer_ ? localizer_ : LocalizerService::Instance())
        LocalizableExtension::LocalizeAll(_localizables, *service);
}

bool IngameOfferWindow::IsOpen() const { return GetSceneObject().IsActiveInHierarchy(); }

void IngameOfferWindow::BuildFrame(engine::ui::ViewBuilder& b, IngameOfferWindow& view) {
    // The card comes first, because the buttons are placed relative to it: the action button from
    // its bottom centre, the close button from its top right corner.
    view._popupRectTransform = PopupLook::OpenCard(b, {600, 720});
    view._canvasGroup = &b.Root().GetOrAddComponent<engine::CanvasGroup>();
    b.Button("ActionButton", "").Anchor({0.5f, 0}).Pos({0, 110}).Size({380, 108}).Color(PopupLook::Accent)
        .Bind(view._actionButton);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-52, -52}).Size({72, 72}).Color(PopupLook::Mark)
        .Bind(view._closeButton);
}

}  // namespace kinloom
