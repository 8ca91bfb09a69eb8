/*
 * Follows by two separate means: a tween turns the rig to the fixed angle when a follow begins,
 * while each physics step damps its position towards Target, carrying _posVelocity from one step
 * to the next.
 */
#include "gameplay/PosDispFixAngleCamFollowable.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollPhysics.h"

namespace kinloom {

engine::Vec3 PosDispFixAngleCamFollowable::Target() const { return GetSceneObject().GetTransform().GetPosition() + _posDisplacement; }

void PosDispFixAngleCamFollowable::OnFollow(engine::Camera&, engine::Transform& follow) {
    // The tween outlives this call, so it holds a Ref and leaves a vanished transform alone.
    engine::Ref<engine::Transform> moved(&follow);
    _angleTween.Replace(engine::tween::To<engine::Vec3>(
        *this, [moved] { return moved ? moved->GetEulerAngles() : engine::Vec3{}; },
        [moved](engine::Vec3 v) {
            if (auto* t = moved.Get()) t->SetEulerAngles(v);
        },
        _eulerAngle, _angleAdjustDuration));
    // Speed left from an earlier follow would make the first damped step lurch.
    _posVelocity = {};
}

void PosDispFixAngleCamFollowable::FollowInstant(engine::Camera&, engine::Transform& follow) {
    follow.SetPosition(Target());
    _posVelocity = {};
}

void PosDispFixAngleCamFollowable::FollowOnPhysicsStep(engine::Camera&, engine::Transform& follow) {
    const float dt = static_cast<float>(GetEngine().GetTime().DeltaTime());
    const engine::Vec3 from = follow.GetPosition(), to = Target();
    // Each axis is damped on its own and keeps its own speed in _posVelocity.
    follow.SetPosition({engine::ui::SmoothDamp(from.x, to.x, _posVelocity.x, _posSmoothTime, dt),
                        engine::ui::SmoothDamp(from.y, to.y, _posVelocity.y, _posSmoothTime, dt),
                        engine::ui::SmoothDamp(from.z, to.z, _posVelocity.z, _posSmoothTime, dt)});
}

}  // namespace kinloom
