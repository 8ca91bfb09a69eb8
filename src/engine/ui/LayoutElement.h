#pragma once
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutMath.h"

namespace engine::ui {

using Axis = RectTransform::Axis;

// Something on an object that tells the layout how big the object wants to be: a text, an image, a group
// (from its children), a LayoutElement (overriding the others).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    // Called bottom-up before the sizes of `axis` are read; the vertical pass comes after widths are set.
    virtual void CalculateLayout(Axis axis) {}
    virtual AxisSizes GetLayoutSizes(Axis axis) const = 0;
};

// Something that sets rect sizes and places: groups set their children, a fitter its own rect.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(Axis axis) = 0;
};

// Overrides what the other sources of its object ask for; a negative value leaves that size to them.
// With ignoreLayout set, groups leave the object alone.
class LayoutElement : public Component, public LayoutSource {
public:
    float GetMinWidth() const { return min_.x; }
    float GetMinHeight() const { return min_.y; }
    float GetPreferredWidth() const { return preferred_.x; }
    float GetPreferredHeight() const { return preferred_.y; }
    float GetFlexibleWidth() const { return flexible_.x; }
    float GetFlexibleHeight() const { return flexible_.y; }
    bool GetIgnoreLayout() const { return ignoreLayout_; }
    LayoutElement& SetMinWidth(float v) { return Set(min_.x, v); }
    LayoutElement& SetMinHeight(float v) { return Set(min_.y, v); }
    LayoutElement& SetPreferredWidth(float v) { return Set(preferred_.x, v); }
    LayoutElement& SetPreferredHeight(float v) { return Set(preferred_.y, v); }
    LayoutElement& SetFlexibleWidth(float v) { return Set(flexible_.x, v); }
    LayoutElement& SetFlexibleHeight(float v) { return Set(flexible_.y, v); }
    LayoutElement& SetIgnoreLayout(bool v);

    // Only the sizes set here (negative where unset).
    AxisSizes GetLayoutSizes(Axis axis) const override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LayoutElement& Set(float& field, float v);
    Vec2 min_{-1, -1}, preferred_{-1, -1}, flexible_{-1, -1};
    bool ignoreLayout_ = false;
};

namespace layout {
// What a rebuild gathers of one object's components, once, instead of asking for them at every turn.
struct Node {
    std::vector<LayoutSource*> sources;  // enabled, LayoutElements apart
    const LayoutElement* element = nullptr;
    std::vector<LayoutController*> fitters, groups;  // enabled; fitters size the rect before groups fill it
    bool ignored = false;
};
Node Gather(const SceneObject& object);

// Nodes of the objects one rebuild has looked at; layout::SizesOf and Ignored read it while a rebuild runs.
class RebuildCache {
public:
    const Node& Of(const SceneObject& object);

private:
    std::unordered_map<const SceneObject*, Node> nodes_;
};

// What the object of `rect` asks for along `axis`: the largest of its sources, each size overridden by a
// LayoutElement that sets it. Preferred is never below min.
AxisSizes SizesOf(const RectTransform& rect, Axis axis);
// True when layout groups must skip this object: inactive, or an active LayoutElement says so.
bool Ignored(const SceneObject& object);
// The children of `rect` that a group lays out, in sibling order.
std::vector<RectTransform*> LayoutChildren(const RectTransform& rect);
// Places `child` from its parent's top (or left) edge at `pos`; a negative size keeps its own.
void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size);
}  // namespace layout

}  // namespace engine::ui
