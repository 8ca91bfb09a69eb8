/*
 * Pops the button in and out by scaling its object, and passes clicks on to ClickedCallback.
 * Showing and hiding share _scaleTween, and each kills the one before, so two tweens never pull at
 * the same scale. IsShown tells the direction last asked for, not whether the object is still
 * visible.
 */
#include "features/stories_skins_shop/NoAdsButton.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

void NoAdsButton::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeCatching(); });
}

tw::Tween NoAdsButton::AnimateShow() {
    _isShown = true;
    if (auto* b = _button.Get()) b->SetInteractable(true);
    // Activated before the growth starts, since a finished hide has left the object inactive.
    GetSceneObject().SetActive(true);
    _scaleTween.Kill();
    _scaleTween = tw::Scale(GetTransform(), 1, _showDuration).SetEase(tw::Ease::OutBack, 3);
    return _scaleTween;
}

tw::Tween NoAdsButton::AnimateHide() {
    _isShown = false;
    // Presses are refused from the start of the shrink, while the object stays active until its
    // end.
    if (auto* b = _button.Get()) b->SetInteractable(false);
    _scaleTween.Kill();
    _scaleTween = tw::Scale(GetTransform(), 0, _hideDuration).OnComplete(*this, [this] { GetSceneObject().SetActive(false); });
    return _scaleTween;
}

void NoAdsButton::ImmediateHide() {
    _isShown = false;
    if (auto* b = _button.Get()) b->SetInteractable(false);
    _scaleTween.Kill();
    // Left at scale 0, so that a later AnimateShow grows from nothing.
    GetTransform().SetLocalScale(0.f);
    GetSceneObject().SetActive(false);
}

NoAdsButton& NoAdsButton::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    return BuildInto(engine::SceneObject::CreateUI("NoAdsButton", &parent));
}

// Leaves the button shown, with _isShown true; an owner that wants it to pop in calls
// ImmediateHide first.
NoAdsButton& NoAdsButton::BuildInto(engine::SceneObject& root) {
    engine::BuildHold hold;
    auto& view = root.AddComponent<NoAdsButton>();
    root.GetRectTransform()->SetSizeDelta({150, 150});
    engine::ui::ViewBuilder b(root);
    b.Button("Button", "").Stretch().Color(PopupLook::Mark).Bind(view._button);
    b.Image("Icon", engine::Sprite::Emoji("🚫")).Anchor({0.5f, 0.5f}).Pos({0, 14}).Size({80, 80}).RaycastTarget(false);
    b.Text("Label", "No Ads", 26).Anchor({0.5f, 0}).Pos({0, 22}).Size({140, 36}).Color(PopupLook::Ink).RaycastTarget(false);
    return view;
}

}  // namespace kinloom
