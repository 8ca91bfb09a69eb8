/*
 * Plays a pop, a wait and a rise on its own object, with a fade laid over the rise, and can
 * destroy the object afterwards. Copies take their settings through CopySettingsTo, which derived
 * classes can use too.
 */
#include "gameplay/FloatingEffect.h"

#include <algorithm>

#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

engine::tween::Sequence FloatingEffect::AnimateFloat(bool autoDestroy) {
    auto& transform = GetTransform();
    // The current scale is the pop's target, so it must be read before the next line sets it to 0.
    engine::Vec3 scale = transform.GetLocalScale();
    transform.SetLocalScale(engine::Vec3{0, 0, 0});
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(tw::Scale(transform, scale, _scaleUpDuration).SetEase(tw::Ease::OutBack, _scaleUpEaseMult));
    seq.AppendInterval(_floatDelay);
    float moveStart = _scaleUpDuration + _floatDelay;
    // The rise needs a RectTransform; without one an interval fills its time, so the end of the
    // sequence does not move.
    if (auto* rect = GetSceneObject().GetRectTransform())
        seq.Append(tw::AnchorPosY(*rect, _floatDistance, _floatDuration).SetRelative().SetEase(tw::Ease::InSine));
    else
        seq.AppendInterval(_floatDuration);
    if (_canvasGroup) {
        // The fade ends with the rise: by default it starts at 0.3 + 0.2 + 0.1 = 0.6 s and lasts
        // 0.5 - 0.1 = 0.4 s. A fade delay longer than the rise gives length 0, not a negative one.
        auto fade = PopupLook::FadeGroup(*this, _canvasGroup, 0.f, std::max(_floatDuration - _fadeDelay, 0.f));
        seq.Insert(moveStart + _fadeDelay, fade.SetEase(tw::Ease::Linear));
    }
    if (autoDestroy) seq.AppendCallback(*this, [this] { DestroyEffect(); });
    return seq;
}

void FloatingEffect::DestroyEffect() { engine::Destroy(GetSceneObject()); }

void FloatingEffect::CopySettingsTo(FloatingEffect& c, engine::RefRemap& remap) const {
    // A new setting has to be listed here, or copies keep its default.
    engine::CopyFields(*this, c, remap, &FloatingEffect::_canvasGroup, &FloatingEffect::_scaleUpDuration,
                       &FloatingEffect::_scaleUpEaseMult, &FloatingEffect::_floatDelay, &FloatingEffect::_floatDistance,
                       &FloatingEffect::_fadeDelay, &FloatingEffect::_floatDuration);
}

bool FloatingEffect::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    CopySettingsTo(copy.AddComponent<FloatingEffect>(), remap);
    return true;
}

}  // namespace kinloom
