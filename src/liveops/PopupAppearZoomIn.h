#pragma once
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "liveops/UIAnimation.h"

namespace kinloom {

// A popup's appearance: it settles from a little larger to its own size.
class PopupAppearZoomIn : public UIAnimation<engine::Transform> {
public:
    static constexpr float kDelay = 0.03f;

    engine::tween::Ease _ease = engine::tween::Ease::OutBack;
    engine::Vec3 _initialScale{1.05f, 1.05f, 1.05f};
    float _zoomTime = 0.2f;

    void Animate(engine::Transform& target, std::function<void()> onCompleted) override;
};

}  // namespace kinloom
