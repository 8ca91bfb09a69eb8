/*
 * Moves a content rect from drags, the wheel and its own velocity, with the per-axis rules left to
 * the scroll physics functions. Pointer events write the anchored position directly; LateUpdate
 * then either measures velocity while a drag lasts or spends it once the drag is over, and reports
 * any change since the last frame. Pointer positions, extents and anchored positions are all
 * handled in the space of the content's parent, so they can be added and compared directly.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vec2& v, int axis, float f) { (axis == 0 ? v.x : v.y) = f; }
}  // namespace

ScrollView& ScrollView::SetContent(RectTransform* content) {
    content_ = content;
    // The stored position belongs to the old content; comparing the new one with it would raise a
    // false change and a false velocity.
    hasPrevious_ = false;
    return *this;
}

ScrollView& ScrollView::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    return *this;
}

RectTransform* ScrollView::GetViewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetSceneObject().GetRectTransform();
}

AxisBounds ScrollView::Bounds(int axis) const {
    RectTransform* content = content_.Get();
    RectTransform* view = GetViewport();
    // All-zero bounds give no overreach, so the physics leaves the position alone.
    if (!content || !view) return {};
    Transform* space = content->GetParent();
    auto extent = [&](const RectTransform& r, float& lo, float& hi) {
        lo = 1e30f;
        hi = -1e30f;
        for (Vec3 c : r.GetWorldCorners()) {
            // Taking all four corners through the parent's space and keeping the smallest and
            // largest also covers a rotated or scaled viewport.
            Vec3 p = space ? space->InverseTransformPoint(c) : c;
            float v = axis == 0 ? p.x : p.y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    AxisBounds b;
    extent(*view, b.viewMin, b.viewMax);
    extent(*content, b.contentMin, b.contentMax);
    return b;
}

ScrollAxisMotion ScrollView::Motion(int axis) const {
    ScrollAxisMotion m = motion_;
    // The content's own pivot decides at which side content shorter than the view rests.
    if (RectTransform* c = content_.Get()) m.pivot = Get(c->GetPivot(), axis);
    return m;
}

Vec2 ScrollView::GetNormalizedPosition() const {
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        AxisBounds b = Bounds(axis);
        float room = (b.contentMax - b.contentMin) - (b.viewMax - b.viewMin);
        // With the view at 0 to 100 and the content at -50 to 250, room is 200 and the result is
        // 50 / 200 = 0.25. Content that does not outgrow the view has no range to divide by, so it
        // reads as 0 or 1 by which side of the view's start it begins on.
        float n = room > 0.001f ? (b.viewMin - b.contentMin) / room : (b.viewMin > b.contentMin ? 1.f : 0.f);
        Put(out, axis, n);
    }
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float v) { SetAxisNormalized(0, v); }
void ScrollView::SetVerticalNormalizedPosition(float v) { SetAxisNormalized(1, v); }

void ScrollView::SetAxisNormalized(int axis, float v) {
    RectTransform* c = content_.Get();
    if (!c) return;
    AxisBounds b = Bounds(axis);
    float room = (b.contentMax - b.contentMin) - (b.viewMax - b.viewMin);
    // The reverse of GetNormalizedPosition: 0.25 with a room of 200 puts the content's start 50
    // before the view's. Content without room is lined up with the view's start whatever v is. v
    // is not clamped, so values outside 0..1 place the content past an end.
    float wantMin = b.viewMin - v * std::max(room, 0.f);
    Vec2 ap = c->GetAnchoredPosition();
    Put(ap, axis, Get(ap, axis) + wantMin - b.contentMin);
    c->SetAnchoredPosition(ap);
    Put(velocity_, axis, 0);
}

// Gives the pointer in the space of the content's parent. That space stays put while the content
// moves, so a drag does not feed its own movement back into the next reading.
bool ScrollView::LocalPointer(const PointerEvent& e, Vec2& out) const {
    RectTransform* view = GetViewport();
    RectTransform* content = content_.Get();
    if (!view || !content) return false;
    Vec2 local;
    if (!e.LocalPoint(*view, local)) return false;
    Vec3 world = view->TransformPoint(Vec3(local));
    Transform* space = content->GetParent();
    out = space ? space->InverseTransformPoint(world).xy() : world.xy();
    return true;
}

// A press catches coasting content, even when no drag follows.
void ScrollView::OnPointerDown(const PointerEvent&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(const PointerEvent& e) {
    if (!IsActiveAndEnabled() || !content_) return;
    if (!LocalPointer(e, pointerStart_)) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    contentStart_ = content_->GetAnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    RectTransform* c = content_.Get();
    if (!dragging_ || e.pointerId != dragPointer_ || !c || !IsActiveAndEnabled()) return;
    Vec2 local;
    if (!LocalPointer(e, local)) return;
    // Measured from the start of the drag and not from the last event, so the rubber band's
    // resistance does not pile up from one event to the next.
    Vec2 wanted = contentStart_ + (local - pointerStart_);
    Vec2 pos = c->GetAnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!Enabled(axis)) continue;
        // The content is moved only after the loop, so Bounds still matches the position passed as
        // current, which DragPosition relies on.
        Put(pos, axis, DragPosition(Get(pos, axis), Get(wanted, axis), Bounds(axis), Motion(axis)));
    }
    c->SetAnchoredPosition(pos);
}

void ScrollView::OnEndDrag(const PointerEvent& e) {
    // Another pointer's release must not end this drag.
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollView::Awake() { GetEngine().Module<EventSystem>(); }

void ScrollView::OnScroll(const PointerEvent& e) {
    RectTransform* c = content_.Get();
    if (!c || dragging_ || !IsActiveAndEnabled()) return;
    // A wheel turned away from the user shows what is above; with one axis only, the wheel drives it.
    Vec2 wheel = e.scrollDelta;
    // With a sensitivity of 60, a wheel y of 1 becomes x -1 and then a step of +60: the content
    // moves right and shows what lies to its left.
    if (!vertical_ && horizontal_ && wheel.x == 0) wheel = {-wheel.y, 0};
    Vec2 pos = c->GetAnchoredPosition();
    Vec2 step{-wheel.x * scrollSensitivity_, -wheel.y * scrollSensitivity_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!Enabled(axis) || Get(step, axis) == 0) continue;
        ScrollAxisMotion m = Motion(axis);
        // The wheel never pulls past an end, elastic or not.
        if (m.movement == MovementType::Elastic) m.movement = MovementType::Clamped;
        Put(pos, axis, DragPosition(Get(pos, axis), Get(pos, axis) + Get(step, axis), Bounds(axis), m));
        // Otherwise earlier coasting would go on on top of the wheel's step.
        Put(velocity_, axis, 0);
    }
    c->SetAnchoredPosition(pos);
}

// Movement made while disabled is neither reported nor taken for speed.
void ScrollView::OnEnable() { hasPrevious_ = false; }

void ScrollView::OnDisable() {
    // Drag events that still arrive after this are ignored until a new drag begins.
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    float dt = static_cast<float>(GetEngine().GetTime().UnscaledDeltaTime());
    Vec2 pos = c->GetAnchoredPosition();
    // A zero dt skips both the free motion and the velocity estimate below, which divides by it.
    if (!dragging_ && dt > 0) {
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(velocity_, axis);
            if (!Enabled(axis)) {
                v = 0;
            } else {
                Put(pos, axis, StepFree(Get(pos, axis), v, Bounds(axis), Motion(axis), dt));
            }
            Put(velocity_, axis, v);
        }
        // Content at rest is not written, so its transform stays untouched.
        if (pos != c->GetAnchoredPosition()) c->SetAnchoredPosition(pos);
    }
    if (dragging_ && motion_.inertia && dt > 0 && hasPrevious_) {
        // Smoothed, so one uneven frame does not fling the list.
        Vec2 now = (pos - previousPosition_) / dt;
        // A frame of 0.02 s blends in a fifth of the new speed; one of 0.1 s or longer takes it
        // whole.
        velocity_ = Vec2::Lerp(velocity_, now, std::min(1.f, dt * 10));
    }
    // Comparing with the last frame also catches moves by drag, wheel or setter, and merges
    // several in one frame into one call. A move made by the handler itself is seen in the next
    // frame, because pos was read before the call.
    if (hasPrevious_ && pos != previousPosition_) onValueChanged.InvokeCatching(GetNormalizedPosition());
    previousPosition_ = pos;
    hasPrevious_ = true;
}

bool ScrollView::CloneInto(SceneObject& copy, RefRemap& remap) const {
    CloneFields(*this, copy, remap, &ScrollView::content_, &ScrollView::viewport_, &ScrollView::horizontal_,
            &ScrollView::vertical_, &ScrollView::motion_).SetEnabled(IsEnabled());
    return true;
}

}  // namespace engine::ui
