#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

// Keeps its rect inside the screen's safe area (clear of a notch or rounded corners): its anchors follow the
// safe rect as fractions of the screen. The desktop's safe area is the whole screen unless one is set.
class SafeArea : public Component {
public:
    // In screen pixels, bottom-left origin; an empty rect means the whole screen.
    static void SetScreenSafeArea(Engine& engine, Rect safe);
    static Rect GetScreenSafeArea(Engine& engine, Vec2 screenSize);
    // Applies the safe area now (also done every LateUpdate when the area or the screen changed).
    void Apply(Vec2 screenSize);
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void LateUpdate() override;

private:
    Rect applied_{-1, -1, -1, -1};
    Vec2 appliedScreen_{};
};

}  // namespace engine::ui
