/*
 * Passes the moments at which a camera may move on to the current followable, which holds the
 * whole movement rule. Each call is skipped unless the followable, camera and transform are all
 * set.
 */
#include "gameplay/CameraFollower.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "gameplay/BaseCamFollowable.h"

namespace kinloom {

void CameraFollower::Awake() {
    GetEngine().AddPhaseHook(engine::FramePhase::Physics, GetLifetime(), [this] { OnPhysicsStep(); });
}

void CameraFollower::SetFollowable(BaseCamFollowable* followable) {
    _followable = followable;
    if (followable && _camera && _followTransform) followable->OnFollow(*_camera, *_followTransform);
}

void CameraFollower::FollowInstant() {
    if (auto* f = _followable.Get(); f && _camera && _followTransform) f->FollowInstant(*_camera, *_followTransform);
}

void CameraFollower::LateUpdate() {
    if (auto* f = _followable.Get(); f && _camera && _followTransform) f->FollowAfterFrame(*_camera, *_followTransform);
}

void CameraFollower::OnPhysicsStep() {
    // The phase hook is tied to the component's lifetime, not to its enabled state, so a disabled
    // follower has to be filtered out here.
    if (!IsActiveAndEnabled()) return;
    if (auto* f = _followable.Get(); f && _camera && _followTransform) f->FollowOnPhysicsStep(*_camera, *_followTransform);
}

}  // namespace kinloom
