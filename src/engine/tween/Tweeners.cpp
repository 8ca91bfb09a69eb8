/*
 * Builds tweens of transform properties by pairing a getter with a setter and handing both to the
 * generic factories To, Path, Punch and Shake. Property ties an object reference to two member
 * function pointers, and Axis narrows such a vector property to a single float. The small helpers
 * below choose the property, and the public functions add the end value, duration and other
 * settings. No property is read or written by this code directly: that happens when the closures
 * run.
 */
#include "engine/tween/Tweeners.h"

#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine::tween {
namespace {

// Getter and setter of one property through a Ref: a target that is gone throws MissingReference, which the
// tweener logs once before it stops.
template <class T, class V>
struct Property {
    Ref<T> target;
    // The signatures must match exactly: a const getter returning V by value and a setter taking V
    // by value.
    V (T::*get)() const;
    void (T::*set)(V);
    std::function<V()> Getter() const {
        // Captures copies of the reference and the pointer rather than `this`, because the
        // Property is usually a temporary that is gone before the tween runs.
        return [r = target, g = get] { return ((*r).*g)(); };
    }
    std::function<void(V)> Setter() const {
        return [r = target, s = set](V v) { ((*r).*s)(v); };
    }
};

// One axis of a vector property (0: x, 1: y, 2: z); the other axes are read live at each step.
template <class T, class V>
struct Axis {
    Property<T, V> p;
    int axis;
    // With a Vec2 only 0 and 1 are meaningful, as every other index selects y.
    static float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
    static float& At(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    std::function<float()> Getter() const {
        return [g = p.Getter(), a = axis] {
            // At returns a reference into its argument, so the vector needs a named local copy
            // first.
            V v = g();
            return At(v, a);
        };
    }
    std::function<void(float)> Setter() const {
        return [g = p.Getter(), s = p.Setter(), a = axis](float x) {
            // Reads, changes one component and writes the whole vector back. With the target at
            // (1, 5, 0), setting x to 3 writes (3, 5, 0), so an x tween and a y tween can run on
            // one property together.
            V v = g();
            At(v, a) = x;
            s(v);
        };
    }
};

using TransformVec = Property<Transform, Vec3>;
TransformVec PositionOf(Transform& t) { return {Ref<Transform>(t), &Transform::GetPosition, &Transform::SetPosition}; }
TransformVec LocalPositionOf(Transform& t) {
    return {Ref<Transform>(t), &Transform::GetLocalPosition, &Transform::SetLocalPosition};
}
TransformVec ScaleOf(Transform& t) {
    // The cast names the overload that takes a Vec3, the setter type this Property holds.
    return {Ref<Transform>(t), &Transform::GetLocalScale, static_cast<void (Transform::*)(Vec3)>(&Transform::SetLocalScale)};
}
// Index 2 is z; the x and y angles are read and written back at each step. The angle is handled as
// a plain float, so interpolating from 350 to 10 passes through 180 rather than through 0.
Axis<Transform, Vec3> EulerZ(Transform& t, bool local) {
    if (local) return {{Ref<Transform>(t), &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles}, 2};
    return {{Ref<Transform>(t), &Transform::GetEulerAngles, &Transform::SetEulerAngles}, 2};
}
Property<RectTransform, Vec2> AnchoredOf(RectTransform& t) {
    return {Ref<RectTransform>(t), &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition};
}

// V is deduced from `end`, which must therefore suit the closures: a float for an Axis, the full
// vector for a Property. A RectTransform arrives here as its Transform base.
template <class P, class V>
Tween Make(Transform& owner, const P& p, V end, float duration) {
    return To<V>(owner, p.Getter(), p.Setter(), end, duration);
}

}  // namespace

Tween Move(Transform& t, Vec3 end, float d) { return Make(t, PositionOf(t), end, d); }
Tween MoveX(Transform& t, float end, float d) { return Make(t, Axis<Transform, Vec3>{PositionOf(t), 0}, end, d); }
Tween MoveY(Transform& t, float end, float d) { return Make(t, Axis<Transform, Vec3>{PositionOf(t), 1}, end, d); }
Tween LocalMove(Transform& t, Vec3 end, float d) { return Make(t, LocalPositionOf(t), end, d); }
Tween LocalMoveX(Transform& t, float end, float d) { return Make(t, Axis<Transform, Vec3>{LocalPositionOf(t), 0}, end, d); }
Tween LocalMoveY(Transform& t, float end, float d) { return Make(t, Axis<Transform, Vec3>{LocalPositionOf(t), 1}, end, d); }
Tween Scale(Transform& t, Vec3 end, float d) { return Make(t, ScaleOf(t), end, d); }
// One factor for all axes: 2 becomes an end scale of (2, 2, 2).
Tween Scale(Transform& t, float uniform, float d) { return Scale(t, Vec3{uniform, uniform, uniform}, d); }
Tween LocalPath(Transform& t, std::vector<Vec3> points, float d) {
    auto p = LocalPositionOf(t);
    return Path<Vec3>(t, p.Getter(), p.Setter(), std::move(points), d);
}
Tween Rotate(Transform& t, float z, float d) { return Make(t, EulerZ(t, false), z, d); }
Tween LocalRotate(Transform& t, float z, float d) { return Make(t, EulerZ(t, true), z, d); }

Tween AnchorPos(RectTransform& t, Vec2 end, float d) { return Make(t, AnchoredOf(t), end, d); }
Tween AnchorPosX(RectTransform& t, float end, float d) { return Make(t, Axis<RectTransform, Vec2>{AnchoredOf(t), 0}, end, d); }
Tween AnchorPosY(RectTransform& t, float end, float d) { return Make(t, Axis<RectTransform, Vec2>{AnchoredOf(t), 1}, end, d); }
Tween SizeDelta(RectTransform& t, Vec2 end, float d) {
    return Make(t, Property<RectTransform, Vec2>{Ref<RectTransform>(t), &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta},
                end, d);
}

// Acts on the local position, so a parent that moves meanwhile still carries the object along.
Tween PunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    auto p = LocalPositionOf(t);
    return Punch<Vec3>(t, p.Getter(), p.Setter(), punch, d, vibrato, elasticity);
}
Tween PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    auto p = ScaleOf(t);
    return Punch<Vec3>(t, p.Getter(), p.Setter(), punch, d, vibrato, elasticity);
}
// The Axis closures deal in floats, hence Punch<float> where the position and scale versions use
// Vec3.
Tween PunchRotation(Transform& t, float z, float d, int vibrato, float elasticity) {
    auto p = EulerZ(t, true);
    return Punch<float>(t, p.Getter(), p.Setter(), z, d, vibrato, elasticity);
}
// Shake takes the duration before the strength, the reverse of Punch. Swapping them in the
// rotation version would still compile, since both are floats there.
Tween ShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut, RandomRange random) {
    auto p = LocalPositionOf(t);
    return Shake<Vec3>(t, p.Getter(), p.Setter(), d, strength, vibrato, randomness, fadeOut, std::move(random));
}
Tween ShakeRotation(Transform& t, float d, float z, int vibrato, float randomness, bool fadeOut, RandomRange random) {
    auto p = EulerZ(t, true);
    return Shake<float>(t, p.Getter(), p.Setter(), d, z, vibrato, randomness, fadeOut, std::move(random));
}
Tween ShakeScale(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut, RandomRange random) {
    auto p = ScaleOf(t);
    return Shake<Vec3>(t, p.Getter(), p.Setter(), d, strength, vibrato, randomness, fadeOut, std::move(random));
}

}  // namespace engine::tween
