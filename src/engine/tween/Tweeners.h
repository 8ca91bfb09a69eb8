#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

// Tweeners of transforms. Each is owned by its target's object (SetOwner changes that) and stops touching
// a target that is gone. Rotations are about z, in degrees; shakes move in the xy plane.
namespace engine::tween {

Tween Move(Transform& target, Vec3 end, float duration);
Tween MoveX(Transform& target, float end, float duration);
Tween MoveY(Transform& target, float end, float duration);
Tween LocalMove(Transform& target, Vec3 end, float duration);
Tween LocalMoveX(Transform& target, float end, float duration);
Tween LocalMoveY(Transform& target, float end, float duration);
Tween Scale(Transform& target, Vec3 end, float duration);
Tween Scale(Transform& target, float uniform, float duration);
// Through local points, from where it is, at an even speed.
Tween LocalPath(Transform& target, std::vector<Vec3> points, float duration);
Tween Rotate(Transform& target, float zDegrees, float duration);
Tween LocalRotate(Transform& target, float zDegrees, float duration);

Tween AnchorPos(RectTransform& target, Vec2 end, float duration);
Tween AnchorPosX(RectTransform& target, float end, float duration);
Tween AnchorPosY(RectTransform& target, float end, float duration);
Tween SizeDelta(RectTransform& target, Vec2 end, float duration);

Tween PunchPosition(Transform& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& target, float zDegrees, float duration, int vibrato = 10, float elasticity = 1);
Tween ShakePosition(Transform& target, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, RandomRange random = {});
Tween ShakeRotation(Transform& target, float duration, float zStrength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, RandomRange random = {});
Tween ShakeScale(Transform& target, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true, RandomRange random = {});

}  // namespace engine::tween
