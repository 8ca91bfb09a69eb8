#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace kinloom {

// Tells its owner when a pointer drag begins on its UI element. Drags go to the object that handles them (a
// scroll view, say), so the listener sits beside that handler and takes nothing from it.
class ComponentDragListener : public engine::Component, public engine::ui::IBeginDrag {
public:
    engine::Callback<> BeginDragCallback;

    void OnBeginDrag(const engine::ui::PointerEvent&) override { BeginDragCallback.Invoke(); }
};

}  // namespace kinloom
