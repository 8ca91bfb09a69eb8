#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace kinloom {

// Pans the board camera when the player drags where no card, tray or interface is, within bounds. The hard
// switch is whether the level may be panned at all, the soft one whether this moment allows it. Small moves
// add up until they are worth a step, so a tap never nudges the board.
class CameraXYPanner : public engine::Component {
public:
    engine::Ref<engine::Camera> _mainCamera;
    float _panMultiplier = 8;
    // In viewport units: the screen is 1 wide and 1 high.
    float _panMinDistance = 0.006f;
    bool _isPanFlip = true;
    std::vector<std::string> _blockerTags{"PersonDrawer", "Person"};

    engine::Callback<engine::Camera&> CameraPanCallback;

    engine::Camera* MainCamera() const;
    bool IsPanEnabled() const { return _isPanHardEnabled && _isPanSoftEnabled; }
    bool IsPanning() const { return _isPanning; }
    void SetIsPanHardEnabled(bool on);
    void SetIsPanSoftEnabled(bool on);
    bool IsPanHardEnabled() const { return _isPanHardEnabled; }
    bool IsPanSoftEnabled() const { return _isPanSoftEnabled; }
    // Either order.
    void SetBoundHorizontal(float a, float b);
    void SetBoundVertical(float a, float b);
    void SetBoundMinX(float v) { _minX = v; }
    void SetBoundMaxX(float v) { _maxX = v; }
    void SetBoundMinY(float v) { _minY = v; }
    void SetBoundMaxY(float v) { _maxY = v; }
    engine::Vec2 MinLimit() const { return {_minX, _minY}; }
    engine::Vec2 MaxLimit() const { return {_maxX, _maxY}; }

protected:
    void Update() override;

private:
    bool MayStartAt(engine::Camera& camera, engine::Vec2 screen) const;
    void Pan(engine::Camera& camera, engine::Vec2 delta);
    float _minX = -10, _maxX = 10, _minY = -10, _maxY = 10;
    bool _isPanHardEnabled = true;
    bool _isPanSoftEnabled = true;
    bool _isPanning = false;
    engine::Vec2 _pivotPos{};
};

}  // namespace kinloom
