/*
 * Turns pointer events, the interactable flag and the canvas groups above into one state, and
 * shows that state as a tint and a scale. Refresh picks the goal for the state and starts a fade,
 * Update advances it, and Apply does the writing. The scale is shared with other code, so Apply
 * remembers what it last wrote and lets go when it finds another value.
 */
#include "engine/ui/Selectable.h"

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/render/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicAccess.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Without this, turning the flag back on could return to Pressed. The hover flag stays, so a
    // pointer still over it shows as highlighted again.
    if (!on) pressed_ = false;
    Refresh(false);
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllowInteraction(GetSceneObject()); }

Selectable::State Selectable::GetState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep the tint of the last state for good.
    if (Graphic* old = target_.Get(); old && old != g) SetTransitionTint(*old, Color::White());
    target_ = g;
    Refresh(true);
}

Graphic* Selectable::GetTargetGraphic() const { return target_.Get(); }

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    Refresh(true);
}

void Selectable::SetColorTransition(bool on) {
    colorTransition_ = on;
    if (!on)
        if (Graphic* g = target_.Get()) SetTransitionTint(*g, Color::White());
    Refresh(true);
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    hovered_ = true;
    Refresh(false);
}
void Selectable::OnPointerExit(const PointerEvent&) {
    hovered_ = false;
    Refresh(false);
}
void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Refresh(false);
}
void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    Refresh(false);
}

void Selectable::Awake() {
    GetEngine().Module<EventSystem>();
    // A target set before Awake is kept; the graphic on the same object is only the fallback.
    if (!target_) target_ = GetSceneObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable() {
    hovered_ = pressed_ = false;
    if (Graphic* g = target_.Get(); g && colorTransition_) SetTransitionTint(*g, Color::White());
    // If the scale is no longer the one last written, someone else owns it and it is left as it
    // is.
    if (drivesScale_ && GetTransform().GetLocalScale() == written_) GetTransform().SetLocalScale(baseScale_);
    drivesScale_ = false;
    scaleFrom_ = scaleTo_ = 1;
}

void Selectable::Refresh(bool instant) {
    State s = GetState();
    Color tint = colors_.normal;
    switch (s) {
    case State::Normal: tint = colors_.normal; break;
    case State::Highlighted: tint = colors_.highlighted; break;
    case State::Pressed: tint = colors_.pressed; break;
    case State::Disabled: tint = colors_.disabled; break;
    }
    float scale = s == State::Pressed ? pressedScale_ : 1.f;
    if (s == shown_ && !instant && fade_ >= 1) return;
    // A fade cut short starts the next one from what is on screen: half-way from 1 to 0.78 the
    // tint is 0.89, and the new fade begins there without a jump. Both start values must be taken
    // before the goals are overwritten.
    float t = math::Clamp01(fade_);
    tintFrom_ = Color::Lerp(tintFrom_, tintTo_, t);
    scaleFrom_ = math::Lerp(scaleFrom_, scaleTo_, t);
    tintTo_ = tint;
    scaleTo_ = scale;
    shown_ = s;
    fade_ = instant || colors_.fadeDuration <= 0 ? 1.f : 0.f;
    Apply(fade_ >= 1 ? tintTo_ : tintFrom_, fade_ >= 1 ? scaleTo_ : scaleFrom_);
}

void Selectable::Update() {
    // The canvas groups above may have changed since the last frame.
    if (GetState() != shown_) Refresh(false);
    if (fade_ >= 1) return;
    float dt = static_cast<float>(GetEngine().GetTime().UnscaledDeltaTime());
    // The duration may have been set to zero since the fade began, which would divide by zero
    // here.
    fade_ = colors_.fadeDuration > 0 ? fade_ + dt / colors_.fadeDuration : 1.f;
    float t = math::Clamp01(fade_);
    Apply(Color::Lerp(tintFrom_, tintTo_, t), math::Lerp(scaleFrom_, scaleTo_, t));
}

void Selectable::Apply(Color tint, float scale) {
    if (colorTransition_)
        if (Graphic* g = target_.Get()) SetTransitionTint(*g, tint);
    Transform& t = GetTransform();
    if (drivesScale_ && t.GetLocalScale() != written_) drivesScale_ = false;  // a tween or a view took the scale over
    if (!drivesScale_) {
        // The base is taken at the first scale other than 1 on the way into a press. With a base
        // of 2 and a scale of 0.98, 1.96 is written. During the fade back the goal is 1, so a
        // scale that was taken over is not claimed again.
        if (scale == 1 || scaleTo_ == 1) return;  // not pressed: the scale is the view's own
        baseScale_ = t.GetLocalScale();
        drivesScale_ = true;
    }
    written_ = baseScale_ * scale;
    t.SetLocalScale(written_);
    if (scale == 1) drivesScale_ = false;  // back at rest: the scale is the view's again
}

void Selectable::CopySelectableInto(Selectable& to, RefRemap& remap) const {
    to.interactable_ = interactable_;
    to.colors_ = colors_;
    to.colorTransition_ = colorTransition_;
    to.pressedScale_ = pressedScale_;
    to.target_ = target_;
    // The target is copied as it stands and then remapped in place. Hover, press and fade progress
    // are not copied.
    remap.Remap(to.target_);
    to.SetEnabled(IsEnabled());
}

}  // namespace engine::ui
