#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {
namespace {

constexpr float Pi = 3.14159265358979323846f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, Out and InOut from the In curve: Out mirrors it, InOut runs In on the first half and Out on the second.
template <class In>
float Directed(int dir, float t, In in) {
    switch (dir) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    int index = static_cast<int>(ease) - 1;
    int family = index / 3, dir = index % 3;
    switch (family) {
        case 0: return Directed(dir, t, [](float x) { return 1 - std::cos(x * Pi / 2); });
        case 1: return Directed(dir, t, [](float x) { return x * x; });
        case 2: return Directed(dir, t, [](float x) { return x * x * x; });
        case 3: return Directed(dir, t, [](float x) { return x * x * x * x; });
        case 4: return Directed(dir, t, [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); });
        case 5: {
            // The InOut form pulls harder so its overshoot matches the one-sided forms.
            float s = dir == 2 ? overshoot * 1.525f : overshoot;
            return Directed(dir, t, [s](float x) { return (s + 1) * x * x * x - s * x * x; });
        }
        case 6: return Directed(dir, t, [](float x) { return 1 - OutBounce(1 - x); });
        case 7:
            return Directed(dir, t, [](float x) {
                if (x <= 0) return 0.f;
                return -std::pow(2.f, 10 * x - 10) * std::sin((10 * x - 10.75f) * (2 * Pi / 3));
            });
    }
    return t;
}

}  // namespace engine::tween
