/*
 * Adds rate times frame time to the local Euler angles on each update, so the speed does not
 * depend on the frame rate.
 */
#include "foundation/ui/Rotator.h"

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace kinloom {

void Rotator::Update() {
    if (_isPaused) return;
    auto& t = GetTransform();
    float dt = static_cast<float>(GetEngine().GetTime().DeltaTime());
    // At 90 degrees per second, a frame of 0.1 s adds 9 degrees.
    t.SetLocalEulerAngles(t.GetLocalEulerAngles() + _rotateVec * dt);
}

bool Rotator::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    engine::CloneFields(*this, copy, remap, &Rotator::_rotateVec, &Rotator::_isPaused);
    return true;
}

}  // namespace kinloom
