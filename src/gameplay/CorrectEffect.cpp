/*
 * Plays one sequence in which the scale tween runs beside the optional fade, both over
 * scaleDuration.
 */
#include "gameplay/CorrectEffect.h"

#include "engine/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweeners.h"
#include "level/board/ItemFades.h"

namespace kinloom {

namespace tw = engine::tween;

engine::tween::Tween CorrectEffect::AnimateEffect() {
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(tw::Scale(GetTransform(), scaleValue, scaleDuration).SetEase(tw::Ease::InSine));
    if (auto* r = _spriteRenderer.Get()) {
        seq.Join(ItemFades::Fade(*r, 0.f, scaleDuration).SetEase(tw::Ease::Linear));
    }
    // Appended rather than joined, so the object goes only after the growth and the fade are
    // through.
    seq.AppendCallback(*this, [this] { engine::Destroy(GetSceneObject()); });
    return seq;
}

}  // namespace kinloom
