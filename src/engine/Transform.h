#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

// A 2D affine map (linear part a b / c d, then translation) plus a z that is scaled and offset on its own.
// Rotation is about z; the x and y Euler angles are kept as data for whoever needs them.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float sz = 1, tz = 0;

    static Affine2D Make(Vec3 position, float rotationZDegrees, Vec3 scale);
    Affine2D operator*(const Affine2D& o) const;
    Vec3 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }
    Vec3 ApplyVector(Vec3 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y, sz * v.z}; }
    Affine2D Inverse() const;
    float RotationZDegrees() const;
    Vec3 Scale() const;
};

// Position, rotation and scale of a scene object relative to its parent, and the object's place among its
// parent's children. The first component of every object; it cannot be removed.
class Transform : public Component {
public:
    Transform();

    Transform* GetParent() const { return parent_; }
    // Reparents; worldPositionStays keeps the world position, rotation and scale. nullptr makes it a root of
    // its scene. A parent inside this object's own subtree is refused with a log.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    // A descendant by a path of names ("Panel/Title"), or nullptr.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vec3 GetLocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 GetPosition() const;
    void SetPosition(Vec3 p);
    Vec3 GetLocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 GetEulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    Vec3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, uniform}); }
    Vec3 GetLossyScale() const;

    const Affine2D& LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
    Vec3 TransformVector(Vec3 local) const { return LocalToWorld().ApplyVector(local); }
    Vec3 Right() const;  // unit +x in world space
    Vec3 Up() const;     // unit +y in world space

    RectTransform* AsRect();
    const RectTransform* AsRect() const;
    bool IsRect() const { return isRect_; }

    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    explicit Transform(bool isRect);
    // Marks this and every descendant's cached world map stale.
    void Invalidate();
    void InvalidateForced();
    Vec3 localPosition_{};
    // A RectTransform derives its position from its anchors and its parent's rect.
    virtual Vec3 ComputeLocalPosition() const { return localPosition_; }
    virtual void AssignLocalPosition(Vec3 p) { localPosition_ = p; }

private:
    friend class World;
    friend class SceneObject;
    friend class RectTransform;
    void CopyValuesTo(Transform& other) const;

    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool isRect_ = false;
    mutable bool worldDirty_ = true;
    mutable Affine2D world_;
};

}  // namespace engine
