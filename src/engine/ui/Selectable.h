#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Graphic;
}

namespace engine::ui {

// Colours a selectable tints its target graphic with, by state; the tint multiplies the graphic's colour.
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // seconds, unscaled
};

// The base of buttons, toggles and sliders: interactable (its own flag and every canvas group above it),
// a state from the pointer (normal, highlighted, pressed, disabled) shown by a colour tint of the target
// graphic and/or a scale of its own transform.
class Selectable : public Component, public IPointerEnter, public IPointerExit, public IPointerDown, public IPointerUp {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and the canvas groups above it (up to one that ignores its parents).
    bool IsInteractable() const;
    State GetState() const;

    void SetTargetGraphic(Graphic* g);
    Graphic* GetTargetGraphic() const;
    const ColorBlock& GetColors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    void SetColorTransition(bool on);
    bool HasColorTransition() const { return colorTransition_; }
    // Pressed scale (1: off). It multiplies the transform's scale from just before the press, and the transform is
    // written only while a press (or its fade back) is in effect: a view that scales the button itself, say to 0
    // to hide it, keeps that scale across hovers, state changes and canvas groups above.
    void SetScaleTransition(float pressedScale) { pressedScale_ = pressedScale; }
    float GetPressedScale() const { return pressedScale_; }

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows the current state; instant skips the fade.
    void Refresh(bool instant);
    void CopySelectableInto(Selectable& to, RefRemap& remap) const;

private:
    void Apply(Color tint, float scale);

    bool interactable_ = true;
    bool hovered_ = false, pressed_ = false;
    Ref<Graphic> target_;
    ColorBlock colors_;
    bool colorTransition_ = true;
    float pressedScale_ = 1;
    Vec3 baseScale_{1, 1, 1};  // the transform's scale before the press
    Vec3 written_{1, 1, 1};    // the last scale this wrote; any other value means someone else took the scale
    bool drivesScale_ = false;
    State shown_ = State::Normal;
    Color tintFrom_{1, 1, 1, 1}, tintTo_{1, 1, 1, 1};
    float scaleFrom_ = 1, scaleTo_ = 1;
    float fade_ = 1;  // 0..1 through the current fade
};

}  // namespace engine::ui
