#pragma once
#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace kinloom {

// The old generation's full-screen cover: shows and hides return their running tweens, so callers can
// append their own steps or wait for them.
class ScreenTransition : public engine::Component {
public:
    // True from the start of a show until the start of a hide.
    bool IsShow() const { return _isShow; }
    void SetIsShow(bool show) { _isShow = show; }

    virtual void ImmediateShow() = 0;
    virtual engine::tween::Tween AnimateShow() = 0;
    virtual engine::tween::Tween AnimateHide() = 0;
    virtual void ImmediateHide() = 0;

private:
    bool _isShow = false;
};

}  // namespace kinloom
