/*
 * Fades an overlay in, slides its content up to a resting place and pauses, then fades everything
 * out on hide. Build assembles the parts and leaves them hidden, and the show and hide methods
 * then drive two canvas groups, the outer one for the whole view and the inner one for the
 * content. All three show and hide methods go through one tween slot, so a new call takes over
 * from whatever is still running.
 */
#include "gameplay/PreIntAdView.h"

#include "engine/render/Canvas.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

engine::tween::Tween PreIntAdView::AnimateShow() {
    _tween.Stop();
    PopupLook::SetInput(_canvasGroup, true);
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(0);
    if (auto* g = _contentCanvasGroup.Get()) g->SetAlpha(0);
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.Append(PopupLook::FadeGroup(*this, _canvasGroup, 1, _fadeInDuration));
    sequence.Insert(_contentDelay, PopupLook::FadeGroup(*this, _contentCanvasGroup, 1, _contentDuration));
    if (auto* content = _contentTransform.Get()) {
        // Read once, before the first slide moves the content. A later show may find it halfway,
        // and reading again would take that spot as the rest position.
        if (!_restKnown) {
            _contentRestY = content->GetAnchoredPosition().y;
            _restKnown = true;
        }
        content->SetAnchoredPosition({content->GetAnchoredPosition().x, _contentStartOffset});
        sequence.Insert(_contentDelay, engine::tween::AnchorPosY(*content, _contentRestY, _contentDuration).SetEase(engine::tween::Ease::OutBack));
    }
    // The pause is part of the returned tween, so a caller that waits for it also waits while the
    // message stands still.
    sequence.AppendInterval(_showPause);
    return _tween.Replace(engine::tween::Tween(sequence));
}

engine::tween::Tween PreIntAdView::AnimateHide() {
    _tween.Stop();
    PopupLook::SetInput(_canvasGroup, false);
    return _tween.Replace(PopupLook::FadeGroup(*this, _canvasGroup, 0, _fadeOutDuration).SetEase(engine::tween::Ease::Linear));
}

// The slot is stopped first, or a running fade would raise the alpha again after it is set to 0.
void PreIntAdView::ImmediateHide() {
    _tween.Stop();
    PopupLook::SetInput(_canvasGroup, false);
    if (auto* g = _canvasGroup.Get()) g->SetAlpha(0);
}

PreIntAdView& PreIntAdView::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("PreIntAdView", &parent);
    auto& view = root.AddComponent<PreIntAdView>();
    engine::ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Root().GetRectTransform()->SetSizeDelta({0, 0});
    b.Image("Overlay", PopupLook::Dim).Stretch();
    b.Panel("Content").Anchor({0.5f, 0.5f}).Size({420, 260}).Group(1, false, false);
    view._contentTransform = b.Last().GetRectTransform();
    view._contentCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
    b.Image("Card", engine::Sprite::Shape("shape/rounded?r=40"), PopupLook::Card).Stretch().RaycastTarget(false);
    b.Image("Icon", engine::Sprite::Emoji("📺")).Anchor({0.5f, 1}).Pos({0, -80}).Size({100, 100}).RaycastTarget(false);
    engine::Ref<engine::ui::Text> text;
    b.Text("Text", "Please wait...", 34).Anchor({0.5f, 0}).Pos({0, 60}).Size({380, 60}).Color(PopupLook::Ink).RaycastTarget(false).Bind(text);
    b.End();
    view._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    if (auto* t = text.Get()) TextLocalizable::Attach(*t, "loading.title");
    // Must come after _canvasGroup is assigned, since the hide works through that reference.
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
