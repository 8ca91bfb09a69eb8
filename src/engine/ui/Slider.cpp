/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle rect. Value
 * changes from setters and the pointer meet in Set, which limits the value, updates the visuals
 * and then notifies. Pointer events become a fraction of the track's length first, and are ignored
 * while the slider is not interactable.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/Prefab.h"
#include "engine/SceneObject.h"

namespace engine::ui {

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::GetNormalizedValue() const {
    return max_ == min_ ? 0.f : math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float v) { SetValue(math::Lerp(min_, max_, math::Clamp01(v))); }

void Slider::SetRange(float min, float max) {
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    // The old value is fitted to the new range. Going from 0..10 to 0..20 leaves a value of 5
    // alone and raises nothing, yet the handle moves from 0.5 to 0.25.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp, and as it differs from itself it would count as a change
    // on every call.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Visuals come before the callback, so a handler finds the anchors already matching the value.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = GetNormalizedValue();
    int axis = AxisIndex();
    auto along = [&](Vec2 v, float f) {
        (axis == 0 ? v.x : v.y) = f;
        return v;
    };
    if (RectTransform* f = fill_.Get()) {
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; across the axis it keeps the
        // full 0 to 1.
        Vec2 lo = along({0, 0}, Reversed() ? 1 - n : 0);
        Vec2 hi = along({1, 1}, Reversed() ? 1 : n);
        f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handle_.Get()) {
        float at = Reversed() ? 1 - n : n;
        h->SetAnchors(along({0, 0}, at), along({1, 1}, at));
    }
}

void Slider::FollowPointer(const PointerEvent& e) {
    RectTransform* h = handle_.Get();
    RectTransform* f = fill_.Get();
    // Anchors are fractions of the parent, so measuring against the handle's parent puts the
    // handle's anchors under the pointer.
    Transform* trackT = h ? h->GetParent() : (f ? f->GetParent() : nullptr);
    RectTransform* track = trackT && trackT->IsRect() ? trackT->AsRect() : GetSceneObject().GetRectTransform();
    if (!track) return;
    Vec2 local;
    if (!e.LocalPoint(*track, local)) return;
    engine::Rect r = track->GetRect();
    int axis = AxisIndex();
    float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // The rect's x and y are its low corner in local space: with x -50 and width 100, a local x of
    // 25 gives 0.75. A pointer beyond the track is clamped by SetNormalizedValue.
    float n = ((axis == 0 ? local.x - r.x : local.y - r.y)) / length;
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    // The base runs first, so the pressed state is already set when a value callback fires.
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

void Slider::OnBeginDrag(const PointerEvent& e) {
    if (IsActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

bool Slider::CloneInto(SceneObject& copy, RefRemap& remap) const {
    // This list names Slider's own members; the base's settings and the enabled flag go over
    // through CopySelectableInto.
    auto& s = CloneFields(*this, copy, remap, &Slider::value_, &Slider::min_, &Slider::max_, &Slider::whole_,
            &Slider::direction_, &Slider::fill_, &Slider::handle_);
    CopySelectableInto(s, remap);
    return true;
}

}  // namespace engine::ui
