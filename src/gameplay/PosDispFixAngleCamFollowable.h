#pragma once
#include "engine/Math.h"
#include "gameplay/BaseCamFollowable.h"
#include "foundation/ui/TweenSlot.h"

namespace kinloom {

// Keeps the rig at a fixed offset from this object, eased in on the physics step, turned to a fixed angle.
class PosDispFixAngleCamFollowable : public BaseCamFollowable {
public:
    engine::Vec3 _posDisplacement{};
    float _posSmoothTime = 0.1f;
    engine::Vec3 _eulerAngle{};
    float _angleAdjustDuration = 0.3f;
    engine::Vec3 _posVelocity{};

    engine::Vec3 Target() const;
    void OnFollow(engine::Camera& camera, engine::Transform& follow) override;
    void FollowInstant(engine::Camera& camera, engine::Transform& follow) override;
    void FollowOnPhysicsStep(engine::Camera& camera, engine::Transform& follow) override;

private:
    TweenSlot _angleTween;
};

}  // namespace kinloom
