#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollPhysics.h"

namespace engine::ui {

// A content rect moved inside a viewport by dragging: it follows the pointer, coasts after a release
// (inertia), and springs back (elastic), stops (clamped) or goes anywhere (unrestricted) at its ends.
// Positions are the content's anchored position; time is unscaled, so a paused game still scrolls.
class ScrollView : public Component, public IBeginDrag, public IDrag, public IEndDrag, public IPointerDown, public IScroll {
public:
    ScrollView& SetContent(RectTransform* content);
    RectTransform* GetContent() const { return content_.Get(); }
    // The area the content shows through; its own rect when none is set.
    ScrollView& SetViewport(RectTransform* viewport);
    RectTransform* GetViewport() const;

    bool IsHorizontal() const { return horizontal_; }
    bool IsVertical() const { return vertical_; }
    ScrollView& SetHorizontal(bool on) { horizontal_ = on; return *this; }
    ScrollView& SetVertical(bool on) { vertical_ = on; return *this; }
    MovementType GetMovementType() const { return motion_.movement; }
    ScrollView& SetMovementType(MovementType m) { motion_.movement = m; return *this; }
    ScrollView& SetElasticity(float seconds) { motion_.elasticity = seconds; return *this; }
    float GetElasticity() const { return motion_.elasticity; }
    ScrollView& SetInertia(bool on) { motion_.inertia = on; return *this; }
    bool GetInertia() const { return motion_.inertia; }
    ScrollView& SetDecelerationRate(float rate) { motion_.decelerationRate = rate; return *this; }
    // Content units one wheel step moves.
    ScrollView& SetScrollSensitivity(float units) { scrollSensitivity_ = units; return *this; }
    float GetScrollSensitivity() const { return scrollSensitivity_; }
    float GetDecelerationRate() const { return motion_.decelerationRate; }

    // Content units per second.
    Vec2 GetVelocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // 0..1 per axis: x 0 shows the content's left end, y 1 its top end. Outside 0..1 while pulled past an end.
    Vec2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    // Raised with the normalized position whenever the content moved in a frame.
    Callback<Vec2> onValueChanged;

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // View and content extents along both axes, in the space of the content's parent.
    AxisBounds Bounds(int axis) const;
    ScrollAxisMotion Motion(int axis) const;
    void SetAxisNormalized(int axis, float v);
    bool Enabled(int axis) const { return axis == 0 ? horizontal_ : vertical_; }
    bool LocalPointer(const PointerEvent& e, Vec2& out) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true, vertical_ = true;
    ScrollAxisMotion motion_;
    Vec2 velocity_{};
    float scrollSensitivity_ = 60;
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStart_{}, contentStart_{};
    Vec2 previousPosition_{};
    bool hasPrevious_ = false;
};

}  // namespace engine::ui
