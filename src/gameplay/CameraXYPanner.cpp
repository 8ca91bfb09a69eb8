/*
 * Moves the camera in x and y while the pointer is dragged. Update begins a pan on a press that
 * MayStartAt accepts, measures the drag from _pivotPos and passes each large enough step to Pan,
 * which clamps and reports it. _isPanning carries the drag between frames; releasing the pointer
 * or switching off either pan flag ends it.
 */
#include "gameplay/CameraXYPanner.h"

#include <algorithm>
#include <array>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace kinloom {

engine::Camera* CameraXYPanner::MainCamera() const { return _mainCamera ? _mainCamera.Get() : engine::Camera::Main(); }

void CameraXYPanner::SetIsPanHardEnabled(bool on) {
    _isPanHardEnabled = on;
    if (!on) _isPanning = false;
}

void CameraXYPanner::SetIsPanSoftEnabled(bool on) {
    _isPanSoftEnabled = on;
    if (!on) _isPanning = false;
}

// The ends may come in either order: 5 and -3 are stored as -3 and 5. std::clamp in Pan needs the
// lower one first.
void CameraXYPanner::SetBoundHorizontal(float a, float b) {
    _minX = std::min(a, b);
    _maxX = std::max(a, b);
}

void CameraXYPanner::SetBoundVertical(float a, float b) {
    _minY = std::min(a, b);
    _maxY = std::max(a, b);
}

bool CameraXYPanner::MayStartAt(engine::Camera& camera, engine::Vec2 screen) const {
    const engine::Input& input = engine::Input::Current();
    const auto& events = engine::ui::EventSystem::Current();
    if (events.IsPointerOverUI(-1)) return false;
    if (input.TouchCount() > 0 && events.IsPointerOverUI(input.GetTouch(0).fingerId)) return false;
    const engine::Vec3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    // A card over the tray over a slot: look past the first hits, and at the objects a collider belongs to.
    std::array<engine::RaycastHit2D, 8> hits;
    const int count = engine::Physics2D::Current().OverlapPoint({world.x, world.y}, hits);
    for (int i = 0; i < count; ++i)
        for (auto* t = hits[i].GetSceneObject() ? &hits[i].GetSceneObject()->GetTransform() : nullptr; t; t = t->GetParent())
            for (const auto& tag : _blockerTags)
                if (t->GetSceneObject().CompareTag(tag)) return false;
    return true;
}

void CameraXYPanner::Update() {
    engine::Camera* camera = MainCamera();
    if (!camera || !IsPanEnabled()) return;
    const engine::Input& input = engine::Input::Current();
    const engine::Vec2 screen = input.PointerPosition();
    // Viewport coordinates make a drag a fraction of the view, so the same gesture counts alike at
    // any resolution.
    const engine::Vec3 v = camera->ScreenToViewportPoint({screen.x, screen.y, 0});
    const engine::Vec2 viewport{v.x, v.y};
    if (!_isPanning) {
        if (input.PointerDown() && MayStartAt(*camera, screen)) {
            _pivotPos = viewport;
            _isPanning = true;
        }
        return;
    }
    if (!input.PointerHeld()) {
        _isPanning = false;
        return;
    }
    const engine::Vec2 delta = viewport - _pivotPos;
    // The pivot stays put on a short move, so slow drags add up: with a threshold of 0.02, two
    // steps of 0.015 pass together as 0.03.
    if (delta.Length() < _panMinDistance) return;
    _pivotPos = viewport;
    Pan(*camera, delta);
}

void CameraXYPanner::Pan(engine::Camera& camera, engine::Vec2 delta) {
    engine::Vec2 d = delta * _panMultiplier;
    if (_isPanFlip) d = d * -1.f;
    engine::Transform& t = camera.GetSceneObject().GetTransform();
    engine::Vec3 p = t.GetPosition();
    // Starting from the current position keeps z unchanged. Movement past a bound is dropped, yet
    // the callback below still runs.
    p.x = std::clamp(p.x + d.x, _minX, _maxX);
    p.y = std::clamp(p.y + d.y, _minY, _maxY);
    t.SetPosition(p);
    CameraPanCallback.InvokeLogged("CameraXYPanner.CameraPan", camera);
}

}  // namespace kinloom
