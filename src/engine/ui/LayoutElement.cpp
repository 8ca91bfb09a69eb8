/*
 * Finds what each object asks of the layout and writes the resulting places back to its rect.
 * Gather sorts an object's enabled components into sources, fitters, groups and an overriding
 * element, and SizesOf merges their sizes into one answer. While a rebuild has set a cache on the
 * LayoutSystem, SizesOf and Ignored read nodes from it; otherwise they gather afresh on each call.
 * Changes to a LayoutElement only mark its rect dirty.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Engine.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"

namespace engine::ui {

LayoutElement& LayoutElement::Set(float& field, float v) {
    field = v;
    if (RectTransform* r = GetSceneObject().GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
    return *this;
}

LayoutElement& LayoutElement::SetIgnoreLayout(bool v) {
    ignoreLayout_ = v;
    if (RectTransform* r = GetSceneObject().GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
    return *this;
}

void LayoutElement::OnEnable() {
    if (RectTransform* r = GetSceneObject().GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
}
void LayoutElement::OnDisable() {
    RectTransform* r = GetSceneObject().GetRectTransform();
    // Looks the module up without creating it, so disabling an element during shutdown does not
    // bring a layout system into being.
    if (auto* layout = GetEngine().FindModule<LayoutSystem>(); layout && r) layout->MarkDirty(*r);
}

AxisSizes LayoutElement::GetLayoutSizes(Axis axis) const {
    int i = static_cast<int>(axis);
    auto pick = [i](Vec2 v) { return i == 0 ? v.x : v.y; };
    return {pick(min_), pick(preferred_), pick(flexible_)};
}

bool LayoutElement::CloneInto(SceneObject& copy, RefRemap& remap) const {
    CloneFields(*this, copy, remap, &LayoutElement::min_, &LayoutElement::preferred_, &LayoutElement::flexible_,
            &LayoutElement::ignoreLayout_).SetEnabled(IsEnabled());
    return true;
}

namespace layout {

Node Gather(const SceneObject& object) {
    Node n;
    for (auto& c : object.Components()) {
        if (!c->IsAlive() || !c->IsEnabled()) continue;
        if (auto* e = dynamic_cast<const LayoutElement*>(c.get())) {
            n.element = e;
            // One enabled element that ignores the layout is enough, even when a later element
            // replaces it as n.element.
            n.ignored = n.ignored || e->GetIgnoreLayout();
        } else if (auto* s = dynamic_cast<LayoutSource*>(c.get())) {
            n.sources.push_back(s);
        }
        // Tested apart from the source check, because one component can be both, as a group that
        // measures its children and also places them.
        if (auto* ctl = dynamic_cast<LayoutController*>(c.get()))
            (dynamic_cast<LayoutGroup*>(ctl) ? n.groups : n.fitters).push_back(ctl);
    }
    n.ignored = n.ignored || !object.IsActiveInHierarchy() || !object.IsAlive();
    return n;
}

const Node& RebuildCache::Of(const SceneObject& object) {
    auto it = nodes_.find(&object);
    // Gathered once per object, so components added or disabled later in the same rebuild go
    // unnoticed. References to nodes stay valid while others are added, which lets Place hold one
    // across its recursion.
    if (it == nodes_.end()) it = nodes_.emplace(&object, Gather(object)).first;
    return it->second;
}

namespace {
RebuildCache* ActiveCache(const SceneObject& o) {
    auto* system = o.GetEngine().FindModule<LayoutSystem>();
    return system ? system->Cache() : nullptr;
}

AxisSizes SizesOfNode(const Node& n, Axis axis) {
    AxisSizes out;
    for (LayoutSource* source : n.sources) {
        AxisSizes s = source->GetLayoutSizes(axis);
        out.min = std::max(out.min, s.min);
        out.preferred = std::max(out.preferred, s.preferred);
        out.flexible = std::max(out.flexible, s.flexible);
    }
    if (n.element) {
        AxisSizes s = n.element->GetLayoutSizes(axis);
        // Zero counts as set and only negatives leave the sources' value: sources asking min 20
        // and preferred 60 with an element of min 80 and preferred -1 give min 80, preferred 60 so
        // far.
        if (s.min >= 0) out.min = s.min;
        if (s.preferred >= 0) out.preferred = s.preferred;
        if (s.flexible >= 0) out.flexible = s.flexible;
    }
    // Raises preferred to the final min, so the 60 above becomes 80. It has to follow the
    // overrides, which can push min past preferred.
    out.preferred = std::max(out.min, out.preferred);
    return out;
}
}  // namespace

AxisSizes SizesOf(const RectTransform& rect, Axis axis) {
    const SceneObject& o = rect.GetSceneObject();
    if (RebuildCache* cache = ActiveCache(o)) return SizesOfNode(cache->Of(o), axis);
    return SizesOfNode(Gather(o), axis);
}

bool Ignored(const SceneObject& object) {
    // Activity is checked live before the cache, so an object switched off during a rebuild is
    // skipped even if its node was gathered earlier.
    if (!object.IsActiveInHierarchy() || !object.IsAlive()) return true;
    if (RebuildCache* cache = ActiveCache(object)) return cache->Of(object).ignored;
    return Gather(object).ignored;
}

std::vector<RectTransform*> LayoutChildren(const RectTransform& rect) {
    std::vector<RectTransform*> out;
    for (Transform* child : rect.Children()) {
        RectTransform* r = child->AsRect();
        if (r && !Ignored(child->GetSceneObject())) out.push_back(r);
    }
    return out;
}

void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
    Vec2 amin = child.GetAnchorMin(), amax = child.GetAnchorMax();
    Vec2 sd = child.GetSizeDelta(), ap = child.GetAnchoredPosition(), pivot = child.GetPivot();
    if (axis == Axis::Horizontal) {
        if (size < 0) size = child.GetSize().x;
        // Both anchors go to the parent's left edge, which makes sizeDelta the real width. With
        // pos 10, size 100 and pivot 0.5 the anchored x is 60.
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        if (size < 0) size = child.GetSize().y;
        amin.y = amax.y = 1;
        sd.y = size;
        // Measured down from the top edge while y points up, hence the minus: pos 10, size 40 and
        // pivot 0.5 give -(10 + 20) = -30.
        ap.y = -(pos + size * (1 - pivot.y));
    }
    // Only write what changes, so a laid-out tree does not look moved to anyone watching.
    if (amin != child.GetAnchorMin() || amax != child.GetAnchorMax()) child.SetAnchors(amin, amax);
    if (sd != child.GetSizeDelta()) child.SetSizeDelta(sd);
    if (ap != child.GetAnchoredPosition()) child.SetAnchoredPosition(ap);
}

}  // namespace layout
}  // namespace engine::ui
