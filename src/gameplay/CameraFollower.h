#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace kinloom {

class BaseCamFollowable;

// Moves `_followTransform` (a camera or its rig) by the rule of the followable it is given: once when set,
// after each frame's updates and on each physics step.
class CameraFollower : public engine::Component {
public:
    engine::Ref<engine::Transform> _followTransform;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<BaseCamFollowable> _followable;

    void SetFollowable(BaseCamFollowable* followable);
    void Unfollow() { _followable = nullptr; }
    void FollowInstant();
    BaseCamFollowable* Followable() const { return _followable.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void OnPhysicsStep();
};

}  // namespace kinloom
