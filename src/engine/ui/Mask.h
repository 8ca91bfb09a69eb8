#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Graphic.h"

namespace engine::ui {

// Cuts its children to its rect: a clip rect on the target, and no raycast hits outside it.
class RectMask : public CanvasClipper {
public:
    void BeginClip(DrawContext& context) override;
    void EndClip(DrawContext& context) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;
};

// Cuts its children to its graphic's rect, and shows that graphic or not. Under a mask whose image has a
// shape (a circle for a portrait), child images are composed inside the shape; other children (texts) are
// cut by the rect.
class Mask : public RectMask {
public:
    bool GetShowMaskGraphic() const { return showGraphic_; }
    void SetShowMaskGraphic(bool on);
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showGraphic_ = true;
};

// The enabled masks of an engine, for images that ask whether one is above them.
class MaskRegistry {
public:
    explicit MaskRegistry(Engine&) {}
    std::vector<Ref<Mask>> masks;
};

// The graphic of the nearest enabled Mask above `object` (not its own) whose sprite has a shape a clip rect
// cannot cut (a circle); null when there is none. Looks only at the masks that exist, not at every parent.
const class Image* ShapedMaskAbove(const SceneObject& object);

// Whether a screen point is inside every enabled mask above `object` (its own included).
bool InsideMasks(const SceneObject& object, Vec2 screen, const RectTransform::ScreenToWorld& toWorld);

}  // namespace engine::ui
