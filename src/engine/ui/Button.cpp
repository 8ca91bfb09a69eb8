/*
 * Raises onClick for a pointer click or a direct Press(), and recreates the button on a cloned
 * object.
 */
#include "engine/ui/Button.h"

#include "engine/Prefab.h"
#include "engine/SceneObject.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
    // Tested here so that calls from code obey the same conditions as clicks.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

bool Button::CloneInto(SceneObject& copy, RefRemap& remap) const {
    CopySelectableInto(copy.AddComponent<Button>(), remap);
    return true;
}

}  // namespace engine::ui
