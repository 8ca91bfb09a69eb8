#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Engine;
class Graphic;
class Canvas;
}  // namespace engine

namespace engine::ui {

// One UI element under a screen point.
struct RaycastHit {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    RectTransform::ScreenToWorld toWorld;  // the canvas's mapping of screen points onto its plane
};

// The engine module of the UI events phase. Each frame, for every pointer Input reports, it raycasts the UI
// (canvases topmost first; inside a canvas the graphic drawn last first; only raycast targets, not under a
// canvas group that blocks no raycasts, not clipped away by a rect mask) and sends enter, exit, down, up,
// click and drag events to the handlers of what it hit. It filters nothing else: world input and physics
// see every pointer, and code that must ignore pointers over the UI asks IsPointerOverUI.
class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Current();

    // Everything under `screen` (bottom-left origin, y up), topmost first.
    std::vector<RaycastHit> RaycastAll(Vec2 screen) const;
    // Whether the pointer (-1: the mouse or primary pointer; else a finger id) was over a UI element that
    // blocks raycasts when the UI events phase of this frame looked.
    bool IsPointerOverUI(int pointerId = -1) const;

    // Screen pixels a held pointer must move before a drag begins.
    float GetDragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // Off: no events are sent (pointer-over-UI is still computed).
    void SetEnabled(bool on) { enabled_ = on; }
    bool IsEnabled() const { return enabled_; }

    // The phase's work; tests may call it directly.
    void Process();

private:
    struct Track {
        std::vector<Ref<SceneObject>> hovered;  // the hit object and its ancestors, deepest first
        Ref<SceneObject> pressed, clickTarget, dragTarget;
        bool eligibleForClick = false;
        bool dragging = false;
        bool overUI = false;
        Vec2 pressPosition{};
        RectTransform::ScreenToWorld toWorld;
    };
    void ProcessPointer(int id, Vec2 position, Vec2 delta, bool down, bool held, bool up, Vec2 wheel, Track& t);
    void UpdateHover(Track& t, SceneObject* top, PointerEvent& e);
    void ExitAll(Track& t, PointerEvent& e);

    Engine& engine_;
    std::map<int, Track> tracks_;
    float dragThreshold_ = 10;
    bool enabled_ = true;
};

}  // namespace engine::ui
