#pragma once
#include "engine/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace kinloom {

// How a camera follows something: the follower hands each step to its followable, which moves `follow`
// (the camera's rig) as its rule says. The base follows nothing.
class BaseCamFollowable : public engine::Component {
public:
    virtual void OnFollow(engine::Camera&, engine::Transform&) {}
    virtual void FollowInstant(engine::Camera&, engine::Transform&) {}
    virtual void FollowAfterFrame(engine::Camera&, engine::Transform&) {}
    virtual void FollowOnPhysicsStep(engine::Camera&, engine::Transform&) {}
};

}  // namespace kinloom
