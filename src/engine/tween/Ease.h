#pragma once

namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

// The ease of every tweener that names none. The game's moves and fades mostly want to arrive softly, and
// OutQuad does that without the overshoot of Back or the lag of Sine.
inline constexpr Ease DefaultEase = Ease::OutQuad;
inline constexpr float DefaultOvershoot = 1.70158f;

// Eased progress for t in [0, 1]: 0 at 0 and 1 at 1; Back and Elastic leave [0, 1] on the way.
// `overshoot` is used by the Back eases only.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

}  // namespace engine::tween
