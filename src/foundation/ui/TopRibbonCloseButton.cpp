/*
 * Animates the ribbon and its close icon, and passes the button's clicks on to ClickedCallback. An
 * empty reference just leaves its part out.
 */
#include "foundation/ui/TopRibbonCloseButton.h"

#include "engine/tween/Tweeners.h"

namespace kinloom {

namespace tw = engine::tween;

void TopRibbonCloseButton::Start() {
    // ClickedCallback is invoked at click time, so listeners added after Start are called too.
    if (auto* button = _closeButton.Get()) button->onClick.Add(*this, [this] { ClickedCallback.Invoke(); });
}

tw::Sequence TopRibbonCloseButton::AnimateEntrance() {
    auto seq = tw::MakeSequence(*this);
    auto* ribbon = _ribbonRectTransform.Get();
    auto* close = _closeRectTransform.Get();
    if (ribbon) {
        // Hiding first makes a repeated entrance start from _entranceFromX again.
        ImmediateHide();
        seq.Append(tw::AnchorPosX(*ribbon, _entranceToX, _entranceMoveDuration).SetEase(tw::Ease::OutBack));
    }
    if (close) {
        // The initial scale shows through the delay. With the defaults the icon shrinks from 0.15
        // s to 0.65 s, ending after the ribbon's 0.45 s.
        close->SetLocalScale(_entranceCloseInitialScale);
        seq.Join(tw::Scale(*close, 1.f, _entranceCloseScaleDuration)
                     .SetEase(tw::Ease::OutBack, 2.5f)
                     .SetDelay(_entranceCloseScaleDelay));
    }
    return seq;
}

void TopRibbonCloseButton::ImmediateHide() {
    if (auto* ribbon = _ribbonRectTransform.Get()) {
        engine::Vec2 p = ribbon->GetAnchoredPosition();
        ribbon->SetAnchoredPosition({_entranceFromX, p.y});
    }
}

}  // namespace kinloom
