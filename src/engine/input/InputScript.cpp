/*
 * Builds a frame-ordered list of pointer, wheel and key events and hands over those that have come
 * due. Every builder call, Tap and Drag included, ends in Add, which keeps steps_ sorted by frame
 * so that TakeDue can cut the due events off the front. A step's position is either fixed when it
 * is added or computed by its point source when it is taken.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

InputScript& InputScript::Add(int64_t frame, InputEvent event, PointSource at) {
    // Searching for the first later frame puts a new step behind those already on its frame: with
    // steps on 3, 5, 5 and 8, another 5 goes just before the 8.
    auto pos = std::upper_bound(steps_.begin(), steps_.end(), frame,
                                [](int64_t f, const Step& s) { return f < s.frame; });
    steps_.insert(pos, Step{frame, event, std::move(at)});
    return *this;
}

InputScript& InputScript::Press(int64_t frame, Vec2 screen, int pointerId) {
    return Add(frame, InputEvent::Down(screen, pointerId));
}
InputScript& InputScript::Move(int64_t frame, Vec2 screen, int pointerId) {
    return Add(frame, InputEvent::Move(screen, pointerId));
}
InputScript& InputScript::Release(int64_t frame, Vec2 screen, int pointerId) {
    return Add(frame, InputEvent::Up(screen, pointerId));
}
InputScript& InputScript::Press(int64_t frame, PointSource at, int pointerId) {
    return Add(frame, InputEvent::Down({}, pointerId), std::move(at));
}
InputScript& InputScript::Move(int64_t frame, PointSource at, int pointerId) {
    return Add(frame, InputEvent::Move({}, pointerId), std::move(at));
}
InputScript& InputScript::Release(int64_t frame, PointSource at, int pointerId) {
    return Add(frame, InputEvent::Up({}, pointerId), std::move(at));
}

InputScript::PointSource InputScript::ThroughCamera(const Camera& camera, Vec3 world) {
    // The closure holds a Ref instead of the reference it was given, so it can notice that the
    // camera has gone. The cast is there only to build that Ref.
    Ref<Camera> cam(const_cast<Camera*>(&camera));
    return [cam, world]() -> std::optional<Vec2> {
        if (!cam) return std::nullopt;
        return cam->WorldToScreenPoint(world).xy();
    };
}
InputScript& InputScript::Press(int64_t frame, const Camera& camera, Vec3 world, int pointerId) {
    return Press(frame, ThroughCamera(camera, world), pointerId);
}
InputScript& InputScript::Move(int64_t frame, const Camera& camera, Vec3 world, int pointerId) {
    return Move(frame, ThroughCamera(camera, world), pointerId);
}
InputScript& InputScript::Release(int64_t frame, const Camera& camera, Vec3 world, int pointerId) {
    return Release(frame, ThroughCamera(camera, world), pointerId);
}

InputScript& InputScript::Tap(int64_t frame, Vec2 screen, int pointerId) {
    return Press(frame, screen, pointerId).Release(frame + 1, screen, pointerId);
}

InputScript& InputScript::Drag(int64_t frame, Vec2 from, Vec2 to, int steps, int pointerId) {
    // With zero steps the loop is skipped, so its division never sees zero, and the release falls
    // on frame + 1. Drag(10, from, to, 4) presses on 10, moves on 11 to 14 at 1/4, 2/4, 3/4 and
    // 4/4 of the way, and releases on 15.
    steps = std::max(steps, 0);
    Press(frame, from, pointerId);
    for (int i = 1; i <= steps; ++i) Move(frame + i, Vec2::Lerp(from, to, float(i) / float(steps)), pointerId);
    return Release(frame + steps + 1, to, pointerId);
}

InputScript& InputScript::Scroll(int64_t frame, Vec2 wheel) { return Add(frame, InputEvent::Scroll(wheel)); }
InputScript& InputScript::KeyPress(int64_t frame, Key key) { return Add(frame, InputEvent::KeyPress(key)); }
InputScript& InputScript::KeyRelease(int64_t frame, Key key) { return Add(frame, InputEvent::KeyRelease(key)); }

void InputScript::TakeDue(int64_t frame, std::vector<InputEvent>& out) {
    auto end = std::upper_bound(steps_.begin(), steps_.end(), frame,
                                [](int64_t f, const Step& s) { return f < s.frame; });
    for (auto it = steps_.begin(); it != end; ++it) {
        if (it->at) {
            std::optional<Vec2> p = it->at();
            // A step without a point is skipped here but still erased below, so it is not tried
            // again later.
            if (!p) continue;
            it->event.position = *p;
        }
        out.push_back(it->event);
    }
    steps_.erase(steps_.begin(), end);
}

}  // namespace engine
