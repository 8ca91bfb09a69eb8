/*
 * Holds each node's local position, angles and scale, and derives from them a cached affine map to
 * world space. Setters change local values and mark the node and its descendants dirty;
 * LocalToWorld rebuilds maps on demand through the parents. Only z rotation enters the map, while
 * x and y angles are just summed along the parent chain. Parent and sibling changes go through the
 * World.
 */
#include "engine/Transform.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

namespace {
// Exact values at multiples of 90 degrees, so quarter turns leave no float noise.
void SinCosDegrees(float degrees, float& s, float& c) {
    double r = std::fmod(static_cast<double>(degrees), 360.0);
    // fmod keeps the sign, so -90 becomes 270 here and still meets the exact cases below.
    if (r < 0) r += 360.0;
    if (r == 0) { s = 0; c = 1; return; }
    if (r == 90) { s = 1; c = 0; return; }
    if (r == 180) { s = 0; c = -1; return; }
    if (r == 270) { s = -1; c = 0; return; }
    double rad = r * 3.14159265358979323846 / 180.0;
    s = static_cast<float>(std::sin(rad));
    c = static_cast<float>(std::cos(rad));
}

// Wraps an angle into one turn: -30 becomes 330 and 725 becomes 5.
float Normalize360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0) r += 360.f;
    return r;
}
}  // namespace

// Scale applies first, then rotation, then translation, with x' = a*x + b*y + tx and y' = c*x +
// d*y + ty. A 90 degree turn with scale (2, 3) gives a=0, b=-3, c=2, d=0, so (1, 0) lands on (0,
// 2) before translation.
Affine2D Affine2D::Make(Vec3 position, float rotationZDegrees, Vec3 scale) {
    float s, c;
    SinCosDegrees(rotationZDegrees, s, c);
    Affine2D m;
    m.a = c * scale.x;
    m.b = -s * scale.y;
    m.c = s * scale.x;
    m.d = c * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.sz = scale.z;
    m.tz = position.z;
    return m;
}

// The right-hand map applies first, which is why LocalToWorld puts the parent on the left. z has
// its own scale and offset and never mixes with x and y.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D m;
    m.a = a * o.a + b * o.c;
    m.b = a * o.b + b * o.d;
    m.c = c * o.a + d * o.c;
    m.d = c * o.b + d * o.d;
    m.tx = a * o.tx + b * o.ty + tx;
    m.ty = c * o.tx + d * o.ty + ty;
    m.sz = sz * o.sz;
    m.tz = sz * o.tz + tz;
    return m;
}

Affine2D Affine2D::Inverse() const {
    Affine2D m;
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;  // a zero scale: no real inverse
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the inverted a to d set above, so it must follow them. With scale 2 and tx 10, a is 0.5
    // and tx becomes -5, which takes 10 back to 0.
    m.tx = -(m.a * tx + m.b * ty);
    m.ty = -(m.c * tx + m.d * ty);
    float z = std::fabs(sz) < 1e-12f ? 1e-12f : sz;
    m.sz = 1 / z;
    m.tz = -tz / z;
    return m;
}

float Affine2D::RotationZDegrees() const { return std::atan2(c, a) * math::Rad2Deg; }

// The x scale is a length and so never negative; a mirror shows up in y through the determinant.
// Scale (-1, 1) reads back as (1, -1), which describes the same map together with the half turn
// RotationZDegrees reports.
Vec3 Affine2D::Scale() const {
    float sx = std::sqrt(a * a + c * c);
    float det = a * d - b * c;
    float sy = sx > 0 ? det / sx : std::sqrt(b * b + d * d);
    return {sx, sy, sz};
}

Transform::Transform() : Transform(false) {}
Transform::Transform(bool isRect) : isRect_(isRect) {}

// The flag given at construction stands in for a dynamic_cast, so only a RectTransform may pass
// true.
RectTransform* Transform::AsRect() { return isRect_ ? static_cast<RectTransform*>(this) : nullptr; }
const RectTransform* Transform::AsRect() const { return isRect_ ? static_cast<const RectTransform*>(this) : nullptr; }

// A dirty node's descendants are all dirty (a child computes its map through its parent's), so the walk
// stops at the first dirty one.
void Transform::Invalidate() {
    if (worldDirty_) return;
    InvalidateForced();
}

// Reaches the children even if this node is already dirty. SetParent needs that: it sets its own
// flag first, and Invalidate would then stop before the children.
void Transform::InvalidateForced() {
    worldDirty_ = true;
    for (Transform* c : children_) c->Invalidate();
}

const Affine2D& Transform::LocalToWorld() const {
    if (worldDirty_) {
        Affine2D local = Affine2D::Make(ComputeLocalPosition(), localEuler_.z, localScale_);
        // Asking the parent first also cleans every dirty ancestor, which keeps the rule that a
        // clean node has no dirty ancestor.
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the node itself, so this refuses self-parenting as well as cycles.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Engine", "SetParent: '" + GetName() + "' cannot go under its own descendant");
        return;
    }
    if (parent && !parent->IsAlive()) {
        Log::Error("Engine", "SetParent: the new parent of '" + GetName() + "' is destroyed");
        return;
    }
    // Copied by value before the relink, because afterwards the map would be computed through the
    // new parent.
    Affine2D world = LocalToWorld();
    Vec3 worldEuler = GetEulerAngles();
    World& w = GetSceneObject().GetWorld();
    w.Unlink(GetSceneObject());
    w.Link(GetSceneObject(), parent);
    if (worldPositionStays) {
        // Expresses the old world map in the new parent's space. A node at x 10 with scale 1, put
        // under a parent at x 4 with scale 2, gets local x 3 and scale 0.5. Shear from a rotated,
        // unevenly scaled parent cannot be held as rotation and scale, so it is lost.
        Affine2D local = parent ? parent->WorldToLocal() * world : world;
        Vec3 parentEuler = parent ? parent->GetEulerAngles() : Vec3{};
        localScale_ = local.Scale();
        localEuler_ = {worldEuler.x - parentEuler.x, worldEuler.y - parentEuler.y, local.RotationZDegrees()};
        worldDirty_ = true;
        AssignLocalPosition({local.tx, local.ty, local.tz});
    }
    InvalidateForced();
    // Comes last, so anything run by the activation change sees the final placement.
    w.ActivationChanged(GetSceneObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Engine", "GetChild: index " + std::to_string(index) + " out of range on '" + GetName() + "'");
        return nullptr;
    }
    return children_[index];
}

// Takes the first living child that matches each name and does not backtrack: if only the second
// of two \"Panel\" children has a \"Title\", \"Panel/Title\" gives nullptr. An empty path also
// gives nullptr, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->GetName() == part && c->IsAlive()) { next = c; break; }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const { return GetSceneObject().GetWorld().SiblingIndex(GetSceneObject()); }

void Transform::SetSiblingIndex(int index) { GetSceneObject().GetWorld().SetSiblingIndex(GetSceneObject(), index); }

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Vec3 Transform::GetLocalPosition() const { return ComputeLocalPosition(); }

void Transform::SetLocalPosition(Vec3 p) {
    AssignLocalPosition(p);
    Invalidate();
}

Vec3 Transform::GetPosition() const {
    const Affine2D& m = LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    Invalidate();
}

Vec3 Transform::GetEulerAngles() const {
    Vec3 sum = localEuler_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        sum.x += t->localEuler_.x;
        sum.y += t->localEuler_.y;
    }
    // z is read from the map, so the parents' scales and mirrors count. Under a plain parent
    // turned by 30, a local 350 gives 20.
    float z = parent_ ? LocalToWorld().RotationZDegrees() : localEuler_.z;
    return {Normalize360(sum.x), Normalize360(sum.y), Normalize360(z)};
}

void Transform::SetEulerAngles(Vec3 degrees) {
    Vec3 parentEuler = parent_ ? parent_->GetEulerAngles() : Vec3{};
    SetLocalEulerAngles(degrees - parentEuler);
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
}

Vec3 Transform::GetLossyScale() const { return LocalToWorld().Scale(); }

// The map's first column is the local x axis in world space. Dividing by its length removes the
// scale, and a collapsed axis falls back to (1, 0, 0) instead of dividing by zero.
Vec3 Transform::Right() const {
    const Affine2D& m = LocalToWorld();
    Vec3 v{m.a, m.c, 0};
    return v.Length() > 0 ? v / v.Length() : Vec3{1, 0, 0};
}

Vec3 Transform::Up() const {
    const Affine2D& m = LocalToWorld();
    Vec3 v{m.b, m.d, 0};
    return v.Length() > 0 ? v / v.Length() : Vec3{0, 1, 0};
}

// Only local values are copied, so `other` keeps its own parent and children, whose cached maps
// must then be rebuilt.
void Transform::CopyValuesTo(Transform& other) const {
    other.localEuler_ = localEuler_;
    other.localScale_ = localScale_;
    other.localPosition_ = localPosition_;
    other.InvalidateForced();
}

// Writes into the transform the copy already has, since each object is created with one.
bool Transform::CloneInto(SceneObject& copy, RefRemap&) const {
    CopyValuesTo(copy.GetTransform());
    return true;
}

}  // namespace engine
