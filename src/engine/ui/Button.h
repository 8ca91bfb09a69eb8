#pragma once
#include "engine/Callback.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Clicked when the pointer goes down and up on it while it is interactable.
class Button : public Selectable, public IPointerClick {
public:
    Callback<> onClick;

    void OnPointerClick(const PointerEvent& e) override;
    // As a click: raises onClick when interactable.
    void Press();
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;
};

}  // namespace engine::ui
