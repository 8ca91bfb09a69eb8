#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/render/Camera.h"

namespace kinloom {

// Places UI over world objects: world positions to positions on the UI canvas, directly or through the
// picture of a second camera shown by a UI rect (the town view). A component of the lobby and gameplay scenes.
class WorldToViewportTransformer : public engine::Component {
public:
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::RectTransform> _canvasRectTransform;
    engine::Ref<engine::RectTransform> renderTexture;

    // Relative to the canvas centre, in canvas units. Zero when a reference is missing.
    engine::Vec2 GetViewportPos(engine::Vec3 worldPos) const;
    // In the canvas rect's local space, through the rect that shows the camera's picture.
    engine::Vec2 GetTownPos(engine::Vec3 worldPos) const;
};

}  // namespace kinloom
