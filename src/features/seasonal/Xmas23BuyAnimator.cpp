/*
 * Builds the tween sequence in which a bought part pops up and flies into its grid box. The grid
 * item's own icon is hidden while a stand-alone image makes the trip, and the last callback swaps
 * the two back. _tween remembers the newest flight, which the next call or the component's
 * destruction ends.
 */
#include "features/seasonal/Xmas23BuyAnimator.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "features/seasonal/SnowmanPartViews.h"
#include "features/seasonal/SnowmanRepo.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/OneShotAudioPlayer.h"

namespace kinloom {

namespace tw = engine::tween;

void Xmas23BuyAnimator::ResetView() {
    if (auto* shine = _shineCanvasGroup.Get()) shine->SetAlpha(0);
    if (auto* icon = _dummyItemIcon.Get()) icon->GetSceneObject().SetActive(false);
}

tw::Sequence Xmas23BuyAnimator::AnimateBuyPart(const SnowmanPart& part, SnowmanPartItem& partItem) {
    // A flight inside the builder's buy sequence is ended by that sequence.
    if (!_tween.IsNested()) _tween.Kill();
    // Hidden so the part is not seen twice; both paths below end with a callback that shows it
    // again.
    partItem.SetIconImageEnabled(false);
    auto* shine = _shineCanvasGroup.Get();
    auto* icon = _dummyItemIcon.Get();
    // The callbacks hold a Ref rather than the reference, because the grid item may be destroyed
    // before the flight lands.
    engine::Ref<SnowmanPartItem> item(&partItem);
    auto s = tw::MakeSequence(*this);
    _tween = s;
    if (!icon) {
        s.AppendCallback(*this, [item] {
            if (auto* i = item.Get()) i->SetIconImageEnabled(true);
        });
        return s;
    }
    if (shine) shine->SetAlpha(1);
    auto& flying = icon->GetTransform();
    icon->SetSprite(SnowmanPartSprite(part.ShopSprite));
    icon->SetNativeSize();
    icon->GetSceneObject().SetActive(true);
    if (shine) flying.SetPosition(shine->GetTransform().GetPosition());
    flying.SetLocalScale(0.f);

    s.AppendCallback(*this, [this] {
        if (auto* player = _spawnOneShotPlayer.Get()) player->PlayOneShot();
    });
    s.Append(tw::Scale(flying, _showHighlightScale, _showHighlightDuration).SetEase(tw::Ease::OutBack, 2.5f));
    s.AppendInterval(_showHighlightPostDelay);
    // The target is read while the sequence is built, not when the move starts, so the grid must
    // already be laid out. Without an icon rect the part stays in place and scales to 1.
    engine::Vec3 to = flying.GetPosition();
    engine::Vec3 toScale{1, 1, 1};
    if (auto* target = partItem.IconRectTransform()) {
        to = target->GetPosition();
        toScale = target->GetLocalScale();
    }
    // With the default times the move starts at 0.5 + 0.3 = 0.8 s and lands at 1.55 s; the shine
    // fades from 1.0 s to 1.35 s, so it is gone before the landing.
    const float moveAt = s.Duration();
    s.Append(tw::Move(flying, to, _moveDuration));
    s.Join(tw::Scale(flying, toScale, _moveDuration));
    if (shine) s.Insert(moveAt + _shineHideDelay, FadeTweens::GroupAlpha(*shine, 0, _shineHideDuration));
    engine::Ref<engine::ui::Image> iconRef(icon);
    s.AppendCallback(*this, [iconRef, item] {
        if (auto* i = iconRef.Get()) i->GetSceneObject().SetActive(false);
        if (auto* i = item.Get()) i->SetIconImageEnabled(true);
    });
    return s;
}

}  // namespace kinloom
