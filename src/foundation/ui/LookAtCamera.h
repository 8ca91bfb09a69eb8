#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"

namespace kinloom {

// Keeps its object facing the camera with the camera's up direction. The cameras look along the view axis,
// so facing one means turning as it is turned.
class LookAtCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> _mainCamera;
    bool _lookAtOnStart = true;
    bool _lookAtOnUpdate = true;

    void LookAt();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kinloom
