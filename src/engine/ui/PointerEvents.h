#pragma once
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine::ui {

// What the event system tells a handler about a pointer. Positions are screen pixels, origin bottom-left,
// y up (as Input gives them).
struct PointerEvent {
    int pointerId = -1;
    Vec2 position;
    Vec2 delta;          // since the last frame
    Vec2 pressPosition;  // where it went down
    Vec2 scrollDelta;    // the mouse wheel this frame, in wheel steps (y > 0 away from the user)
    bool dragging = false;
    Ref<SceneObject> hit;       // what the raycast found under the pointer this frame (may be null)
    Ref<SceneObject> pressed;   // the object that got the down (or the click handler), while held
    // Maps a screen point onto the plane of the canvas the pointer went down on (or is over).
    RectTransform::ScreenToWorld toWorld;

    // The pointer in `rect`'s local space; false when the canvas cannot map it.
    bool LocalPoint(const RectTransform& rect, Vec2& local) const {
        return rect.ScreenPointToLocalPoint(position, toWorld, local);
    }
};

// Handlers: a component implementing one of these on the hit object or one of its ancestors gets the event.
// The nearest ancestor that implements an interface is the one that gets it.
class IPointerEnter {
public:
    virtual ~IPointerEnter() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
class IPointerExit {
public:
    virtual ~IPointerExit() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};
class IPointerDown {
public:
    virtual ~IPointerDown() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUp {
public:
    virtual ~IPointerUp() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
// Down and up on the same handler, with no drag begun in between by someone else.
class IPointerClick {
public:
    virtual ~IPointerClick() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
// Drags go to the nearest IDrag handler of where the pointer went down, once it moved past the threshold.
class IBeginDrag {
public:
    virtual ~IBeginDrag() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class IDrag {
public:
    virtual ~IDrag() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class IEndDrag {
public:
    virtual ~IEndDrag() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};
// The mouse wheel turned over it.
class IScroll {
public:
    virtual ~IScroll() = default;
    virtual void OnScroll(const PointerEvent& e) = 0;
};

}  // namespace engine::ui
