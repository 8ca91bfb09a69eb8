#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A polyline of a given width and colour, solid or dashed (the relation lines). Points are in the object's
// local space unless world space is set. Each segment is rasterised anti-aliased at its on-screen size and
// cached, so a still line is drawn 1:1.
class Line : public Renderer {
public:
    const std::vector<Vec3>& GetPoints() const { return points_; }
    void SetPoints(std::vector<Vec3> points) { points_ = std::move(points); }
    void SetPoints(Vec3 start, Vec3 end) { points_ = {start, end}; }
    bool GetUseWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world) { worldSpace_ = world; }
    // Width, dash and gap lengths in world units.
    float GetWidth() const { return width_; }
    void SetWidth(float w) { width_ = std::max(0.f, w); }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool GetDashed() const { return dashed_; }
    void SetDashed(bool dashed) { dashed_ = dashed; }
    void SetDash(float dash, float gap) { dash_ = std::max(0.001f, dash); gap_ = std::max(0.f, gap); }

    Rect GetBounds() const override;
    void Render(RenderContext& context) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

private:
    Vec3 ToWorld(Vec3 p) const;
    std::vector<Vec3> points_;
    bool worldSpace_ = false;
    float width_ = 0.05f;
    Color color_ = Color::White();
    bool dashed_ = false;
    float dash_ = 0.15f, gap_ = 0.1f;
};

}  // namespace engine
