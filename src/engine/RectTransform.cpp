/*
 * Works out a rectangle from its parent's rectangle, two anchors, a pivot, an anchored position
 * and a size delta. Only those inputs are stored: size and position are computed on request,
 * asking up the chain of rect parents. The setters therefore end by invalidating what the base
 * transform derives from them. World corners and screen tests then go through the base's matrix.
 */
#include "engine/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform::RectTransform() : Transform(true) {}

void RectTransform::SetAnchorMin(Vec2 v) { anchorMin_ = v; Invalidate(); }
void RectTransform::SetAnchorMax(Vec2 v) { anchorMax_ = v; Invalidate(); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Invalidate();
}
void RectTransform::SetPivot(Vec2 v) { pivot_ = v; Invalidate(); }
void RectTransform::SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; Invalidate(); }
void RectTransform::SetSizeDelta(Vec2 v) { sizeDelta_ = v; Invalidate(); }

Vec2 RectTransform::GetOffsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }
Vec2 RectTransform::GetOffsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

// Moves the lower-left corner and leaves the upper-right where it is. With pivot 0.5, size delta
// 100 and position 0, the offsets are -50 and 50; setting the minimum to -30 gives size delta 80
// and position 10, so the maximum is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - GetOffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vec2{1, 1} - pivot_);
    Invalidate();
}

// The mirror case: the position moves by the pivot's share of the change, which keeps the
// lower-left corner in place.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - GetOffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    Invalidate();
}

// Solves GetRect's formula for the size delta. With a parent 200 wide, anchors at 0 and 1 and a
// wanted width of 150, the delta is -50. A later change of the parent's size still changes this
// one.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = GetParentRect().Size();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Invalidate();
}

Rect RectTransform::GetParentRect() const {
    const Transform* p = GetParent();
    if (p && p->IsRect()) return p->AsRect()->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    Vec2 parentSize = GetParentRect().Size();
    Vec2 size = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    // The origin of local space is the pivot, so the rect starts at minus the pivot's share of the
    // size.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Takes the point at the pivot's fraction between the two anchors. For a parent from -100 to 100,
// anchors 0 and 1 and pivot 0.25, that is -50.
Vec2 RectTransform::AnchorReference() const {
    Rect pr = GetParentRect();
    Vec2 lo = pr.Min() + Mul(pr.Size(), anchorMin_);
    Vec2 hi = pr.Min() + Mul(pr.Size(), anchorMax_);
    return lo + Mul(hi - lo, pivot_);
}

Vec3 RectTransform::ComputeLocalPosition() const {
    Vec2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

// The inverse of ComputeLocalPosition: x and y are kept as an anchored position, and only z goes
// into localPosition_. Changing one of the two needs the same change in the other.
void RectTransform::AssignLocalPosition(Vec3 p) {
    anchoredPosition_ = p.xy() - AnchorReference();
    localPosition_.z = p.z;
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
            Vec3{r.xMax(), r.yMin(), 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Affine2D& m = LocalToWorld();
    for (auto& c : corners) c = m.Apply(c);
    return corners;
}

Rect RectTransform::GetWorldRect() const {
    auto c = GetWorldCorners();
    Vec2 lo = c[0].xy(), hi = c[0].xy();
    // Rotation or a negative scale can make any corner the lowest, so all four are compared.
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

// Without a mapping the screen point itself is taken as the world point at z 0. On false, local is
// left untouched.
bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, const ScreenToWorld& toWorld, Vec2& local) const {
    Vec3 world{screen.x, screen.y, 0};
    if (toWorld && !toWorld(screen, world)) return false;
    local = InverseTransformPoint(world).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, const ScreenToWorld& toWorld) const {
    // A rect scaled to nothing covers no point; its inverse would put every point on its pivot.
    const Affine2D m = LocalToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    Vec2 local;
    return ScreenPointToLocalPoint(screen, toWorld, local) && GetRect().Contains(local);
}

bool RectTransform::CloneInto(SceneObject& copy, RefRemap& remap) const {
    RectTransform* other = copy.GetRectTransform();
    if (!other) return false;
    Transform::CloneInto(copy, remap);
    // The fields are written directly, without the setters, so the single invalidation after them
    // covers them all.
    other->anchorMin_ = anchorMin_;
    other->anchorMax_ = anchorMax_;
    other->pivot_ = pivot_;
    other->anchoredPosition_ = anchoredPosition_;
    other->sizeDelta_ = sizeDelta_;
    other->InvalidateForced();
    return true;
}

}  // namespace engine
