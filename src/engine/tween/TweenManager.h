#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/tween/TweenNode.h"

namespace engine {
class Engine;
}

namespace engine::tween {

// A source of random floats in [min, max] (an engine::Random's Range fits), for shakes.
using RandomRange = std::function<float(float min, float max)>;

// The engine module that owns the running tweens and steps them in the Tweens phase. A tween made now takes
// its first step at the next Step, with that step's whole delta.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current engine's.
    static TweenManager& Current();

    // Advances every running tween, the scaled ones by `scaledDt` and the unscaled ones by `unscaledDt`.
    // The Tweens phase calls it with the frame's deltas; tests may call it directly.
    void Step(Nanos scaledDt, Nanos unscaledDt);
    void Step(double seconds);

    void Add(std::shared_ptr<detail::Node> node);
    // Kills the running tweens (of one owner); returns how many.
    int KillAll();
    int KillAll(const Lifetime& owner);
    // Running root tweens (sequences count once).
    int RunningCount() const;

    // The source shakes use when they are given none (else the engine's cosmetic stream).
    void SetRandom(RandomRange random) { random_ = std::move(random); }
    float RandomIn(float min, float max);

private:
    template <class F>
    int KillWhere(F pred);

    Engine& engine_;
    std::vector<std::shared_ptr<detail::Node>> roots_, pending_;
    bool stepping_ = false;
    RandomRange random_;
};

}  // namespace engine::tween
