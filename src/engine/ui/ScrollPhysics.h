#pragma once

// The motion of a scroll view's content along one axis, apart from the scene tree: bounds, the rubber band
// past an edge, the spring back and the coasting after a release.
namespace engine::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

// The view's and the content's extent along one axis, in the same space, at the content's current position.
struct AxisBounds {
    float viewMin = 0, viewMax = 0;
    float contentMin = 0, contentMax = 0;
    AxisBounds Shifted(float d) const { return {viewMin, viewMax, contentMin + d, contentMax + d}; }
};

// How far the content must move to cover the view again; 0 when it does. Content smaller than the view
// must sit inside it, at the side given by `pivot` (0: min side, 1: max side).
float Overreach(const AxisBounds& b, float pivot);

// How much of a pull `over` past an edge shows: about half at first, never more than half the view.
float RubberBand(float over, float viewSize);

// Critically damped approach to `target`; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

struct ScrollAxisMotion {
    MovementType movement = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second of coasting
    float elasticity = 0.1f;          // seconds the spring back takes, roughly
    float pivot = 1;
};

// Where a drag that asks for `wanted` shows the content (`bounds` measured at the content's current place).
float DragPosition(float current, float wanted, const AxisBounds& bounds, const ScrollAxisMotion& m);

// One frame of free motion after a release; returns the new position and updates `velocity`.
float StepFree(float position, float& velocity, const AxisBounds& bounds, const ScrollAxisMotion& m, float dt);

}  // namespace engine::ui
