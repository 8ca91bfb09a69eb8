#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace kinloom {

// Pans the main camera when the player drags the board where no card, slot or tray is, within the limits of
// the level. Hard pan is whether the level may be panned at all; soft pan switches it off for a while.
class CameraXYPanner : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;

    engine::Callback<engine::Camera&> PanCallback;

    engine::Camera* GetCamera() const;
    void SetLimits(float minX, float maxX, float minY, float maxY);
    engine::Vec2 MinLimit() const { return {_minX, _minY}; }
    engine::Vec2 MaxLimit() const { return {_maxX, _maxY}; }
    void SetHardPanEnabled(bool on) { _hardPan = on; }
    bool IsHardPanEnabled() const { return _hardPan; }
    void SetSoftPanEnabled(bool on);
    bool IsSoftPanEnabled() const { return _softPan; }

protected:
    void Update() override;

private:
    bool _hardPan = false;
    bool _softPan = false;
    bool _panning = false;
    engine::Vec3 _grabWorld{};
    float _minX = 0, _maxX = 0, _minY = 0, _maxY = 0;
};

}  // namespace kinloom
