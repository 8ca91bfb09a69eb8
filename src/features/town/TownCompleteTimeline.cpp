/*
 * Folds a finished town's reward view and builds the sequence that opens it. Reset belongs before
 * Show, because Show grows the pieces from the scales that Reset leaves. A missing ribbon or
 * reward bar is replaced by a pause of equal length.
 */
#include "features/town/TownCompleteTimeline.h"

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

namespace tw = engine::tween;
using engine::Vec3;

void TownCompleteTimeline::Reset(const Parts& p) const {
    // Show does not unfold rewardGroup again, so it stays at zero scale until other code grows it.
    for (auto* rect : {p.ribbon, p.badge, p.rewardGroup})
        if (rect) rect->SetLocalScale(Vec3{0, 0, 1});
    if (p.rewardBar) p.rewardBar->SetLocalScale(Vec3{1, 0, 1});
    if (auto* anim = p.rewardBoxAnimator) {
        anim->SetBool(AnimParamIsOpen, false);
        anim->Play(AnimNameIdle);
        // Switched off after the idle state is set, so the box holds still until Show enables the
        // animator.
        anim->SetEnabled(false);
    }
    if (auto* box = p.rewardBox) {
        box->SetAnchoredPosition(rewardBoxInitPos);
        box->SetLocalScale(Vec3{1, 1, 1});
        box->SetLocalEulerAngles(Vec3{});
    }
    if (auto* glow = p.rewardBoxGlow) glow->SetColor(glow->GetColor().WithAlpha(1));
    if (auto* hint = p.hint) hint->SetColor(hint->GetColor().WithAlpha(0));
}

tw::Sequence TownCompleteTimeline::Show(engine::Component& owner, const Parts& p, std::function<void()> begin,
                                        std::function<void()> inputOn) const {
    tw::Sequence s = tw::MakeSequence(owner);
    s.AppendCallback(owner, std::move(begin));
    if (auto* ribbon = p.ribbon) {
        s.Append(tw::Scale(*ribbon, ribbonUpScale, ribbonUpDuration));
        s.AppendInterval(ribbonUpIdleDuration);
        s.Append(tw::Scale(*ribbon, Vec3{1, 1, 1}, ribbonNormalDuration));
    } else {
        // By default 0.45 + 0.15 + 0.35 = 0.95 s, the time the ribbon would have taken.
        s.AppendInterval(ribbonUpDuration + ribbonUpIdleDuration + ribbonNormalDuration);
    }
    if (auto* badge = p.badge) {
        // Moved while the sequence is being built, which goes unseen as long as Reset has left the
        // badge at zero scale.
        badge->SetAnchoredPosition(badgeFromAnchor);
        s.Join(tw::Scale(*badge, Vec3{1, 1, 1}, badgeAnimDuration).SetEase(tw::Ease::OutBack, 2.5f));
        s.Join(tw::AnchorPos(*badge, p.badgeRest, badgeAnimDuration).SetEase(tw::Ease::OutBack));
    }
    s.AppendInterval(barPreDelay);
    engine::Ref<engine::Animator> anim = p.rewardBoxAnimator;
    s.AppendCallback(owner, [anim] {
        if (auto* a = anim.Get()) a->SetEnabled(true);
    });
    if (auto* bar = p.rewardBar) s.Append(tw::Scale(*bar, Vec3{1, 1, 1}, rewardBarScaleDuration).SetEase(tw::Ease::OutBack, 2.5f));
    else s.AppendInterval(rewardBarScaleDuration);
    // Input comes on before the hint fades in, so a tap may land while the hint is still
    // invisible.
    s.AppendCallback(owner, std::move(inputOn));
    if (auto* hint = p.hint) s.Append(FadeTweens::GraphicAlpha(*hint, 1, rewardTextFadeDuration).SetEase(tw::Ease::Linear));
    return s;
}

}  // namespace kinloom
