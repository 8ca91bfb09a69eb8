/*
 * Copies the camera's Euler angles to the object, at start, every frame or on call.
 */
#include "foundation/ui/LookAtCamera.h"

#include "engine/SceneObject.h"

namespace kinloom {

void LookAtCamera::Start() {
    // A camera assigned beforehand is kept.
    if (!_mainCamera) _mainCamera = engine::Camera::Main();
    if (_lookAtOnStart) LookAt();
}

void LookAtCamera::Update() {
    if (_lookAtOnUpdate) LookAt();
}

void LookAtCamera::LookAt() {
    if (auto* cam = _mainCamera.Get()) GetTransform().SetEulerAngles(cam->GetTransform().GetEulerAngles());
}

}  // namespace kinloom
