#include "gameplay/CameraXYPanner.h"

#include <algorithm>
#include <array>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace kinloom {

engine::Camera* CameraXYPanner::GetCamera() const { return _camera ? _camera.Get() : engine::Camera::Main(); }

void CameraXYPanner::SetLimits(float minX, float maxX, float minY, float maxY) {
    _minX = std::min(minX, maxX);
    _maxX = std::max(minX, maxX);
    _minY = std::min(minY, maxY);
    _maxY = std::max(minY, maxY);
}

void CameraXYPanner::SetSoftPanEnabled(bool on) {
    _softPan = on;
    if (!on) _panning = false;
}

void CameraXYPanner::Update() {
    engine::Camera* camera = GetCamera();
    const engine::Input& input = engine::Input::Current();
    if (!camera || !_hardPan || !_softPan) return;
    const engine::Vec2 screen = input.PointerPosition();
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    if (input.PointerDown()) {
        std::array<engine::RaycastHit2D, 1> hits;
        const bool onBoard = engine::Physics2D::Current().OverlapPoint({world.x, world.y}, hits) > 0;
        _panning = !onBoard && !engine::ui::EventSystem::Current().IsPointerOverUI(-1);
        _grabWorld = world;
        return;
    }
    if (!input.PointerHeld()) {
        _panning = false;
        return;
    }
    if (!_panning) return;
    // The grabbed world point stays under the pointer.
    engine::Transform& t = camera->GetSceneObject().GetTransform();
    engine::Vec3 p = t.GetPosition() + (_grabWorld - world);
    p.x = std::clamp(p.x, _minX, _maxX);
    p.y = std::clamp(p.y, _minY, _maxY);
    if (p.x == t.GetPosition().x && p.y == t.GetPosition().y) return;
    t.SetPosition(p);
    PanCallback.InvokeLogged("CameraXYPanner.Pan", *camera);
}

}  // namespace kinloom
