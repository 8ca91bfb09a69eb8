#pragma once
#include "engine/tween/Tween.h"

namespace kinloom {

// The one running tween of a component that loops or shows and hides: a new one stops the old one first.
// Tweens put here are owned by their component, so destroying it stops them too.
class TweenSlot {
public:
    template <class Handle>
    Handle Replace(Handle handle) {
        Stop();
        tween_ = handle;
        return handle;
    }
    // Halts it where it is; no callback runs.
    void Stop() {
        tween_.Kill();
        tween_ = {};
    }
    // Jumps to its end, running what remains.
    void Complete() {
        engine::tween::Tween t = tween_;
        tween_ = {};
        t.Complete();
    }
    bool IsActive() const { return tween_.IsActive(); }
    const engine::tween::Tween& Get() const { return tween_; }

private:
    engine::tween::Tween tween_;
};

}  // namespace kinloom
