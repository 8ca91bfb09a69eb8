#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"

namespace kinloom {

// World-space drag input of the primary pointer, read once per frame. With `_isCheckUI`, presses and moves
// over the UI are ignored (a release never is). Switching emission off keeps the tracking going, so turning
// it on in the middle of a drag reports moves from the last tracked position.
class DragEmitter : public engine::Component {
public:
    bool _isEmit = true;
    bool _isCheckUI = true;
    engine::Ref<engine::Camera> _inputCamera;
    float _cameraDepth = 0;
    float _dragDistanceThreshold = 0;
    engine::Callback<engine::Vec3> DragStartCallback;
    engine::Callback<engine::Vec3, engine::Vec3> DraggingCallback;  // previous, new
    engine::Callback<engine::Vec3> DragEndCallback;

    void SetIsEmit(bool value) { _isEmit = value; }
    bool IsEmit() const { return _isEmit; }
    bool IsDragging() const { return _isDragging; }

protected:
    void Start() override;
    void Update() override;

private:
    bool _isDragging = false;
    engine::Vec3 _dragLastPosition{};
};

}  // namespace kinloom
