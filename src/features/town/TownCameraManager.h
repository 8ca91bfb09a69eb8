#pragma once
#include <optional>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "game/GameConstants.h"

namespace engine {
class BoxCollider2D;
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace kinloom {

class Building;
class EventItem;
class Town;
class TownLot;

// The town camera: a tap picks a building site, a built building, a town's ground or an egg; the camera
// moves between towns along x and between its home, active and completion poses. There is no free pan or zoom.
class TownCameraManager : public engine::Component {
public:
    // The interface element that shows the town's picture sits on this layer.
    static constexpr int kTownPictureLayer = static_cast<int>(GameConstants::TownLayer);

    engine::Ref<engine::Transform> _cameraParentTransform;
    engine::Ref<engine::Camera> _camera;
    // The old home screen lays its town out on the menu's canvas instead of a camera: taps map through it.
    engine::Ref<engine::Canvas> _townCanvas;
    // Poses: the camera takes a reference's local position and rotation; the reference's scale stands for its
    // distance, scaling the orthographic size the camera was set up with.
    engine::Ref<engine::Transform> _completeDispRefTransform;
    engine::Ref<engine::Transform> _activeDispRefTransform;
    engine::Ref<engine::Transform> _homeDispRefTransform;
    float _dispDefDuration = 0.25f;
    // Without a camera (the old home screen) the poses move this view of the town instead: against the
    // camera's move, and smaller for a camera farther away.
    engine::Ref<engine::Transform> _townView;
    // The newer generation's rectangle that shows the camera's render texture.
    engine::Ref<engine::RectTransform> renderTexture;
    bool _isSelectEnabled = true;
    float _rayRadius = 0.02f;
    // The town is flat: every collider of the mask lies within reach.
    float _rayDistance = 600;
    uint32_t _rayLayerMask = 1u << kTownPictureLayer;

    engine::Callback<Town*> SelectTownCallback;
    engine::Callback<EventItem*> SelectEventItem;
    engine::Callback<TownLot*> SelectTownLotCallback;
    engine::Callback<Building*> SelectBuildingCallback;
    engine::Callback<> SelectNothingCallback;

    engine::Transform* CompleteDispRefTransform() const { return _completeDispRefTransform.Get(); }
    engine::Transform* ActiveDispRefTransform() const { return _activeDispRefTransform.Get(); }
    engine::Transform* HomeDispRefTransform() const { return _homeDispRefTransform.Get(); }

    void SetSelectEnabled(bool value) { _isSelectEnabled = value; }
    void UpdateCameraX(float x);
    engine::tween::Tween AnimateCameraX(float toX, float duration);
    engine::tween::Sequence AnimateDisplacement(const engine::Transform& reference, std::optional<float> duration = std::nullopt);

    // Whether the pointer is over the interface; `townScreenPoint` becomes the point on the town's picture.
    bool IsMouseOverUI(engine::Vec2 position, engine::Vec2& townScreenPoint) const;
    // The point of the town's world under a screen point; none (logged) without a camera to see it through.
    std::optional<engine::Vec2> GetRay(engine::Vec2 townScreenPoint) const;
    // What a tap at that world point picks, raised through the callbacks.
    void SelectAt(engine::Vec2 world);

    // What a tap picked; nothing while selection is off.
    void Select(Town* town) {
        if (_isSelectEnabled) SelectTownCallback.Invoke(town);
    }
    void Select(TownLot* lot) {
        if (_isSelectEnabled) SelectTownLotCallback.Invoke(lot);
    }
    void Select(Building* building) {
        if (_isSelectEnabled) SelectBuildingCallback.Invoke(building);
    }

protected:
    void Update() override;

private:
    void SelectCollider(const engine::BoxCollider2D& collider);
    // The size the camera was set up with, taken at the first pose change.
    float BaseOrthographicSize();

    float _baseOrthographicSize = 0;
};

}  // namespace kinloom
