#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Placement.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Camera;
class SpriteMask;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// What a world renderer draws with: the camera's map from world space to target pixels, the backend and the
// art cache, and the masks that apply to it.
struct RenderContext {
    RenderBackend& backend;
    ArtCache& art;
    const Camera& camera;
    Affine2D worldToTarget;
    std::vector<const SpriteMask*> masks;  // masks whose sorting range holds the renderer being drawn
    // The local space of `t` to target pixels.
    Affine2D LocalToTarget(const Transform& t) const { return worldToTarget * t.LocalToWorld(); }
};

// Anything drawn in the world by a camera, sorted by sorting layer, then order, then tree order.
class Renderer : public Component {
public:
    const std::string& GetSortingLayerName() const { return sortingLayerName_; }
    // An unknown name logs once and sorts as "Default".
    void SetSortingLayerName(std::string name);
    int GetSortingLayerIndex() const { return sortingLayer_; }
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    SpriteMaskInteraction GetMaskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

    // The world-space bounds of what it draws (axis aligned).
    virtual Rect GetBounds() const = 0;
    virtual void Render(RenderContext& context) = 0;

protected:
    void CopyRendererValues(Renderer& to) const;

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

// Moves every renderer of the object and its descendants to a sorting layer (no change where it is there).
void SetSortingLayerOfTree(SceneObject& root, const std::string& layer);
// Bounds over the four corners of a local rectangle mapped to world space.
Rect WorldBoundsOf(const Transform& t, const Rect& local);

}  // namespace engine
