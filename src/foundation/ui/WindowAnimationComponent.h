#pragma once
#include <functional>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace kinloom {

// The base of window show and hide animations; windows call them through it. The base animates nothing and
// returns no tween.
class WindowAnimationComponent : public engine::Component {
public:
    engine::Callback<> HideCallback;

    virtual engine::tween::Tween AnimateShow(std::function<void()> onHide) { return {}; }
    virtual engine::tween::Tween AnimateHide() { return {}; }
};

}  // namespace kinloom
