#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class Camera;

// A scripted feed for tests: events on given frames. A frame number is the frame count of the frame whose
// input sampling applies the event (Input::NextFrame() is the next one). Events of one frame are applied in
// the order they were added; events on a frame already sampled are applied at the next sampling.
class InputScript {
public:
    // Turns a point given some other way (a world point through a camera) into a screen point when the
    // event is applied, so a camera that moves meanwhile is taken into account. No value: the event is dropped.
    using PointSource = std::function<std::optional<Vec2>()>;

    InputScript& Press(int64_t frame, Vec2 screen, int pointerId = kMousePointer);
    InputScript& Move(int64_t frame, Vec2 screen, int pointerId = kMousePointer);
    InputScript& Release(int64_t frame, Vec2 screen, int pointerId = kMousePointer);
    InputScript& Press(int64_t frame, PointSource at, int pointerId = kMousePointer);
    InputScript& Move(int64_t frame, PointSource at, int pointerId = kMousePointer);
    InputScript& Release(int64_t frame, PointSource at, int pointerId = kMousePointer);
    // World points, seen through `camera` when the event is applied (dropped once the camera is gone).
    InputScript& Press(int64_t frame, const Camera& camera, Vec3 world, int pointerId = kMousePointer);
    InputScript& Move(int64_t frame, const Camera& camera, Vec3 world, int pointerId = kMousePointer);
    InputScript& Release(int64_t frame, const Camera& camera, Vec3 world, int pointerId = kMousePointer);
    static PointSource ThroughCamera(const Camera& camera, Vec3 world);
    // Press on `frame`, release on the next frame at the same point.
    InputScript& Tap(int64_t frame, Vec2 screen, int pointerId = kMousePointer);
    // Press at `from` on `frame`, move in `steps` equal steps on the following frames, release at `to` on the
    // frame after the last move. Returns the script; the release frame is frame + steps + 1.
    InputScript& Drag(int64_t frame, Vec2 from, Vec2 to, int steps, int pointerId = kMousePointer);
    InputScript& Scroll(int64_t frame, Vec2 wheel);
    InputScript& KeyPress(int64_t frame, Key key);
    InputScript& KeyRelease(int64_t frame, Key key);
    InputScript& Add(int64_t frame, InputEvent event, PointSource at = {});

    bool Empty() const { return steps_.empty(); }
    int64_t LastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }
    void Clear() { steps_.clear(); }

    // Moves every event due at or before `frame` into `out`, in order.
    void TakeDue(int64_t frame, std::vector<InputEvent>& out);

private:
    struct Step {
        int64_t frame;
        InputEvent event;
        PointSource at;
    };
    std::vector<Step> steps_;  // sorted by frame; stable within a frame
};

}  // namespace engine
