/*
 * Turns the pointer's state, polled each frame, into start, move and end events in world space. A
 * press off the UI starts a drag, and the first frame without the pointer held ends it.
 */
#include "foundation/ui/DragEmitter.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace kinloom {

void DragEmitter::Start() {
    if (!_inputCamera) _inputCamera = engine::Camera::Main();
    _isDragging = false;
}

void DragEmitter::Update() {
    auto* cam = _inputCamera.Get();
    if (!cam) return;
    auto& input = GetEngine().Module<engine::Input>();
    engine::Vec2 screen = input.PointerPosition();
    engine::Vec3 position = cam->ScreenToWorldPoint({screen.x, screen.y, _cameraDepth});
    auto overUI = [&] { return _isCheckUI && GetEngine().Module<engine::ui::EventSystem>().IsPointerOverUI(); };

    if (!_isDragging) {
        if (!input.PointerDown() || overUI()) return;
        _dragLastPosition = position;
        _isDragging = true;
        if (_isEmit) DragStartCallback.Invoke(position);
    } else if (input.PointerHeld()) {
        if (overUI()) return;
        // The last position stays as it is, so small moves add up: with a threshold of 1, two
        // steps of 0.6 in one direction are reported together as 1.2. A threshold of 0 reports
        // every held frame, even without movement.
        if (engine::Vec3::Distance(_dragLastPosition, position) < _dragDistanceThreshold) return;
        if (_isEmit) DraggingCallback.Invoke(_dragLastPosition, position);
        _dragLastPosition = position;
    } else {
        _isDragging = false;
        if (_isEmit) DragEndCallback.Invoke(position);
    }
}

}  // namespace kinloom
