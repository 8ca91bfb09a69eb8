#pragma once
#include <array>
#include <functional>

#include "engine/Transform.h"

namespace engine {

// A transform for UI: a rectangle placed by anchors in its parent's rectangle. The anchor corners are
// fractions of the parent's rect; the pivot is a fraction of its own rect. Under a parent that is not a
// RectTransform, the parent's rect is empty and centred on its origin, so the anchored position is the
// local position.
class RectTransform : public Transform {
public:
    RectTransform();

    Vec2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 GetPivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    Vec2 GetAnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 v);
    Vec2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    // Offsets of the rect's lower-left and upper-right corners from their anchors.
    Vec2 GetOffsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 GetOffsetMax() const;
    void SetOffsetMax(Vec2 v);
    enum class Axis { Horizontal, Vertical };
    // Sets the rect's size along an axis, keeping the anchors (and the pivot where it is).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect in local space (relative to the pivot).
    Rect GetRect() const;
    Vec2 GetSize() const { return GetRect().Size(); }
    // The parent's rect in the parent's local space (empty when the parent is not a RectTransform).
    Rect GetParentRect() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    std::array<Vec3, 4> GetLocalCorners() const;
    // The rect's world-space bounds (axis aligned over the four corners).
    Rect GetWorldRect() const;

    // Maps a screen point to world space on this rect's plane; false when it cannot (behind a camera).
    // Empty means "screen is world" (an overlay canvas whose scaling the caller has applied).
    using ScreenToWorld = std::function<bool(Vec2 screen, Vec3& world)>;
    bool ScreenPointToLocalPoint(Vec2 screen, const ScreenToWorld& toWorld, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen, const ScreenToWorld& toWorld) const;

    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    Vec3 ComputeLocalPosition() const override;
    void AssignLocalPosition(Vec3 p) override;

private:
    // Where the anchored position is measured from, in the parent's local space.
    Vec2 AnchorReference() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
