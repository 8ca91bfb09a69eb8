/*
 * Works out where scrolled content stands on one axis and keeps no state: positions, bounds and
 * velocity come from the caller and go back to it. Overreach measures how far the content is off
 * its allowed range. DragPosition uses that to stop or soften a pull, StepFree to spring back,
 * stop or coast.
 */
#include "engine/ui/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// With a view of 0 to 100, content of 0 to 40 and pivot 1, the content counts as -60 to 40, so the
// result is 60 and it comes to rest at 60 to 100.
float Overreach(const AxisBounds& b, float pivot) {
    float view = b.viewMax - b.viewMin;
    float cMin = b.contentMin, cMax = b.contentMax;
    if (cMax - cMin < view) {
        // Grow the content to the view's size about its pivot, so a short list rests at its start.
        float grow = view - (cMax - cMin);
        cMin -= grow * pivot;
        cMax += grow * (1 - pivot);
    }
    if (cMin > b.viewMin) return b.viewMin - cMin;
    if (cMax < b.viewMax) return b.viewMax - cMax;
    return 0;
}

float RubberBand(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return 0.5f * over * viewSize / (std::fabs(over) + viewSize);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return current;
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never pass the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

float DragPosition(float current, float wanted, const AxisBounds& bounds, const ScrollAxisMotion& m) {
    if (m.movement == MovementType::Unrestricted) return wanted;
    float offset = Overreach(bounds.Shifted(wanted - current), m.pivot);
    if (offset == 0) return wanted;
    if (m.movement == MovementType::Clamped) return wanted + offset;
    // Adding the offset gives the edge, and the band puts part of the pull back: 20 past the edge
    // of a 100 unit view, offset is -20 and about 8.3 of the pull shows.
    return wanted + offset - RubberBand(offset, bounds.viewMax - bounds.viewMin);
}

float StepFree(float position, float& velocity, const AxisBounds& bounds, const ScrollAxisMotion& m, float dt) {
    float offset = m.movement == MovementType::Unrestricted ? 0.f : Overreach(bounds, m.pivot);
    if (std::fabs(offset) < 0.001f) offset = 0;  // rounding in the corners' transforms, not a pull
    if (m.movement == MovementType::Elastic && offset != 0) {
        float next = SmoothDamp(position, position + offset, velocity, m.elasticity, dt);
        if (std::fabs(next - (position + offset)) < 0.01f) {
            next = position + offset;
            velocity = 0;
        }
        return next;
    }
    if (!m.inertia) {
        velocity = 0;
        return position + (m.movement == MovementType::Clamped ? offset : 0.f);
    }
    // The power of dt makes the loss of speed independent of the frame rate: two half-second steps
    // leave the same share as one full second.
    velocity *= std::pow(m.decelerationRate, dt);
    if (std::fabs(velocity) < 1) velocity = 0;
    float next = position + velocity * dt;
    if (m.movement == MovementType::Clamped) {
        // The bounds belong to the old position, so they are shifted by this frame's move before
        // the landing place is tested.
        float back = Overreach(bounds.Shifted(next - position), m.pivot);
        if (back != 0) {
            next += back;
            velocity = 0;
        }
    }
    return next;
}

}  // namespace engine::ui
