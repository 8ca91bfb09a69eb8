/*
 * Fades a full-screen cover in and out through one CanvasGroup, which carries both its alpha and
 * its input state. Build creates the cover hidden; showing and hiding each stop the sequence in
 * _showHideTween, set the shown flag at once and return the new sequence to the caller.
 */
#include "app/FullLoadingView.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

void FullLoadingView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void FullLoadingView::StopRunning() {
    if (_showHideTween.IsActive()) _showHideTween.Kill();
}

void FullLoadingView::SetInput(bool on) { PopupLook::SetInput(_canvasGroup, on); }

tw::Sequence FullLoadingView::AnimateShow(std::optional<std::string> overrideText) {
    // The old fade must go first, or two sequences would drive the same alpha.
    StopRunning();
    // An empty override is shown as it is; only an absent one falls back to the translation.
    if (auto* t = _loadingText1.Get()) t->SetText(overrideText ? *overrideText : _loadingText1LDefL10N.GetRunningTranslateValue());
    _isShown = true;
    tw::Sequence s = tw::MakeSequence(*this);
    // Input is switched before the fade, so the cover blocks touches from the first frame of its
    // 0.4 seconds, not only once opaque.
    s.AppendCallback(*this, [this] { SetInput(true); });
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, _showDuration));
    _showHideTween = s;
    return s;
}

tw::Sequence FullLoadingView::AnimateHide() {
    StopRunning();
    _isShown = false;
    tw::Sequence s = tw::MakeSequence(*this);
    // Input is released first, so the screen below can be used while the cover is still fading
    // out.
    s.AppendCallback(*this, [this] { SetInput(false); });
    s.Append(PopupLook::FadeGroup(*this, _canvasGroup, 0, _hideDuration));
    _showHideTween = s;
    return s;
}

void FullLoadingView::ImmediateHide() {
    StopRunning();
    _isShown = false;
    SetInput(false);
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(0);
}

FullLoadingView& FullLoadingView::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("FullLoadingView", &parent);
    root.AddComponent<engine::Canvas>().SetSortingOrder(900);
    auto& view = root.AddComponent<FullLoadingView>();
    view._canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    engine::ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Image("Backdrop", engine::Color{0.09f, 0.07f, 0.14f, 0.78f}).Stretch();
    b.Image("Spinner", engine::Sprite::Emoji("⏳")).Anchor({0.5f, 0.5f}).Pos({0, 90}).Size({120, 120}).RaycastTarget(false);
    // This starts with the untranslated default; AnimateShow replaces it through the bound
    // _loadingText1.
    b.Text("LoadingText1", view._loadingText1LDefL10N.DefValue(), 40)
        .Anchor({0.5f, 0.5f})
        .Pos({0, -50})
        .Size({620, 110})
        .Color(engine::Color::White())
        .Bind(view._loadingText1);
    // This needs _canvasGroup, assigned above, to set the alpha to 0.
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
