/*
 * Keeps the sorting state that renderers share and maps local rectangles to world bounds. The
 * layer's index and name are set or copied together, so they agree. The name is read back from the
 * index, which turns an unknown name into "Default".
 */
#include "engine/render/Renderer.h"

#include "engine/SceneObject.h"

namespace engine {

void Renderer::SetSortingLayerName(std::string name) {
    sortingLayer_ = SortingLayers::IndexOf(name);
    sortingLayerName_ = SortingLayers::NameOf(sortingLayer_);
}

void Renderer::CopyRendererValues(Renderer& to) const {
    to.sortingLayerName_ = sortingLayerName_;
    to.sortingLayer_ = sortingLayer_;
    to.sortingOrder_ = sortingOrder_;
    to.maskInteraction_ = maskInteraction_;
    to.SetEnabled(IsEnabled());
}

void SetSortingLayerOfTree(SceneObject& root, const std::string& layer) {
    for (Renderer* r : root.GetComponentsInChildren<Renderer>(true))
        if (r->GetSortingLayerName() != layer) r->SetSortingLayerName(layer);
}

Rect WorldBoundsOf(const Transform& t, const Rect& local) {
    const Affine2D& m = t.LocalToWorld();
    Vec2 corners[4] = {local.Min(), {local.xMax(), local.y}, local.Max(), {local.x, local.yMax()}};
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    // Under rotation any corner can be the extreme one: a unit square turned 45 degrees spans
    // about 1.41 each way.
    for (Vec2 c : corners) {
        Vec3 w = m.Apply(Vec3{c, 0});
        mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
        mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
    }
    return Rect::MinMax(mn, mx);
}

}  // namespace engine
