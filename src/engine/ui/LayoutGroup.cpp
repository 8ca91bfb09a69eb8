/*
 * Measures and places children in rows, columns and grids, and fits rects to their content.
 * ForceRebuild runs the horizontal axis to the end and then the vertical one. Within an axis,
 * Calculate climbs from the leaves so that parents can sum their children, and Place then descends
 * so that each child divides a rect its parent has already sized. Groups and fitters register with
 * the LayoutSystem while enabled and offer it a Signature of what they depend on. All of them read
 * sizes through the layout functions, which share the cache ForceRebuild installs.
 */
#include "engine/ui/LayoutGroup.h"

#include <cstring>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutSystem.h"

namespace engine::ui {

namespace {

constexpr int Index(Axis a) { return static_cast<int>(a); }

uint64_t Mix(uint64_t h, uint64_t v) {
    // The running hash is shifted into each step, so the same values in another order give another
    // result.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
uint64_t Mix(uint64_t h, float f) {
    uint32_t bits;
    // Hashes the float's exact bits, so even the smallest change in size shows.
    std::memcpy(&bits, &f, sizeof bits);
    return Mix(h, static_cast<uint64_t>(bits));
}

// Sums up a rect's size and, for groups, which children it has, in what order, whether each is
// ignored and its sizeDelta. Child positions are left out, so moving a child does not change the
// signature.
uint64_t RectSignature(const RectTransform& rect, bool withChildren) {
    Vec2 size = rect.GetSize();
    uint64_t h = Mix(Mix(0ull, size.x), size.y);
    if (!withChildren) return h;
    for (Transform* child : rect.Children()) {
        const SceneObject& o = child->GetSceneObject();
        // The child's address stands for its identity: adding, removing or reordering siblings
        // changes the hash even when their sizes are equal.
        h = Mix(h, reinterpret_cast<uintptr_t>(child));
        h = Mix(h, static_cast<uint64_t>(layout::Ignored(o)));
        if (const RectTransform* r = child->AsRect()) {
            Vec2 sd = r->GetSizeDelta();
            h = Mix(Mix(h, sd.x), sd.y);
        }
    }
    return h;
}

// Children come first, because a group's CalculateLayout reads the sizes its children's sources
// have just worked out. Inactive branches are skipped whole.
void Calculate(layout::RebuildCache& cache, SceneObject& o, Axis axis) {
    for (Transform* child : o.GetTransform().Children()) {
        SceneObject& c = child->GetSceneObject();
        if (c.IsActiveInHierarchy() && c.IsAlive()) Calculate(cache, c, axis);
    }
    for (LayoutSource* s : cache.Of(o).sources) s->CalculateLayout(axis);
}

void Place(layout::RebuildCache& cache, SceneObject& o, Axis axis) {
    const layout::Node& n = cache.Of(o);
    // Fitters run before groups so that the group on the same object divides the rect at its
    // fitted size, not the old one.
    for (LayoutController* c : n.fitters) c->SetLayout(axis);
    for (LayoutController* c : n.groups) c->SetLayout(axis);
    // Descends only after this object's controllers have run, since a child group reads its own
    // rect size, which may just have been set here.
    for (Transform* child : o.GetTransform().Children()) {
        SceneObject& c = child->GetSceneObject();
        if (c.IsActiveInHierarchy() && c.IsAlive()) Place(cache, c, axis);
    }
}

}  // namespace

// ---- LayoutGroup ----------------------------------------------------------------------------------------

LayoutGroup& LayoutGroup::SetPadding(Padding p) { return Set(padding_, p); }
LayoutGroup& LayoutGroup::SetChildAlignment(TextAnchor a) { return Set(alignment_, a); }

// Callers have checked that there is one.
RectTransform& LayoutGroup::Rect() const { return *GetSceneObject().GetRectTransform(); }

void LayoutGroup::MarkDirty() {
    if (RectTransform* r = GetSceneObject().GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
}

void LayoutGroup::OnEnable() {
    // Module creates the layout system if there is none yet, so the first enabled group brings it
    // up.
    GetEngine().Module<LayoutSystem>().Watch(*this);
    MarkDirty();
}
// Going away never makes the layout module (the engine may be ending).
void LayoutGroup::OnDisable() {
    if (auto* layout = GetEngine().FindModule<LayoutSystem>()) {
        layout->Unwatch(*this);
        // Leaving changes what the parents should measure, so the rect is marked through the
        // module already found, not through LayoutRebuilder, which could create one.
        if (RectTransform* r = GetSceneObject().GetRectTransform()) layout->MarkDirty(*r);
    }
}

uint64_t LayoutGroup::Signature() const {
    const RectTransform* r = GetSceneObject().GetRectTransform();
    return r ? RectSignature(*r, true) : 0;
}

// ---- horizontal and vertical ----------------------------------------------------------------------------

HorizontalOrVerticalLayoutGroup& HorizontalOrVerticalLayoutGroup::SetControlChildSize(bool width, bool height) {
    control_ = {width, height};
    MarkDirty();
    return *this;
}

HorizontalOrVerticalLayoutGroup& HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    expand_ = {width, height};
    MarkDirty();
    return *this;
}

// Translates the group's settings into one axis for the linear layout functions. The container
// size is read from the rect at the time of the call, so in SetLayout it already includes what the
// parent or a fitter set.
LinearAxis HorizontalOrVerticalLayoutGroup::AxisSpec(Axis axis) const {
    const Padding& p = GetPadding();
    bool horizontal = axis == Axis::Horizontal;
    LinearAxis a;
    a.containerSize = horizontal ? Rect().GetSize().x : Rect().GetSize().y;
    a.padStart = horizontal ? p.left : p.top;
    a.padEnd = horizontal ? p.right : p.bottom;
    a.spacing = spacing_;
    a.alignment = horizontal ? AlignmentX(GetChildAlignment()) : AlignmentY(GetChildAlignment());
    a.controlSize = control_[Index(axis)];
    a.forceExpand = expand_[Index(axis)];
    // True when the axis is the one the children line up on: with vertical_ false that is the
    // horizontal axis, with vertical_ true the vertical one. Across it, the children are not in a
    // row.
    a.along = horizontal != vertical_;
    return a;
}

// Fills three lists that share an index: child i, what it asks for on the axis, and the size it
// has now. The last two let LinearTotals and LinearPlace work without the scene tree.
void HorizontalOrVerticalLayoutGroup::Collect(Axis axis, std::vector<RectTransform*>& kids,
                                              std::vector<AxisSizes>& sizes, std::vector<float>& current) const {
    kids = layout::LayoutChildren(Rect());
    sizes.clear();
    current.clear();
    for (RectTransform* k : kids) {
        sizes.push_back(layout::SizesOf(*k, axis));
        Vec2 s = k->GetSize();
        current.push_back(axis == Axis::Horizontal ? s.x : s.y);
    }
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(Axis axis) {
    if (!GetSceneObject().GetRectTransform()) return;  // not on a UI object: nothing to place
    std::vector<RectTransform*> kids;
    std::vector<AxisSizes> sizes;
    std::vector<float> current;
    Collect(axis, kids, sizes, current);
    // Keeps the totals per axis, so the vertical pass leaves the horizontal result in place.
    sizes_[Index(axis)] = LinearTotals(sizes, current, AxisSpec(axis));
}

void HorizontalOrVerticalLayoutGroup::SetLayout(Axis axis) {
    if (!GetSceneObject().GetRectTransform()) return;  // not on a UI object: nothing to place
    std::vector<RectTransform*> kids;
    std::vector<AxisSizes> sizes;
    std::vector<float> current;
    // Gathers again instead of reusing CalculateLayout's lists, because the children's current
    // sizes can have changed since the measuring pass.
    Collect(axis, kids, sizes, current);
    LinearAxis axisSpec = AxisSpec(axis);
    auto spans = LinearPlace(sizes, current, axisSpec);
    // Without size control the group passes -1, which makes SetChildAlongAxis keep the child's
    // size and only move it.
    for (size_t i = 0; i < kids.size(); ++i)
        layout::SetChildAlongAxis(*kids[i], axis, spans[i].pos, axisSpec.controlSize ? spans[i].size : -1);
}

bool HorizontalOrVerticalLayoutGroup::CopyGroupInto(HorizontalOrVerticalLayoutGroup& to) const {
    // Carries over the settings but not sizes_, which the copy computes in its own rebuild.
    to.SetPadding(GetPadding());
    to.SetChildAlignment(GetChildAlignment());
    to.spacing_ = spacing_;
    to.control_ = control_;
    to.expand_ = expand_;
    to.SetEnabled(IsEnabled());
    return true;
}

bool HorizontalLayoutGroup::CloneInto(SceneObject& copy, RefRemap&) const {
    return CopyGroupInto(copy.AddComponent<HorizontalLayoutGroup>());
}
bool VerticalLayoutGroup::CloneInto(SceneObject& copy, RefRemap&) const {
    return CopyGroupInto(copy.AddComponent<VerticalLayoutGroup>());
}

// ---- grid -----------------------------------------------------------------------------------------------

GridLayoutGroup& GridLayoutGroup::SetConstraint(GridConstraint c, int count) {
    spec_.constraint = c;
    spec_.constraintCount = count;
    MarkDirty();
    return *this;
}

GridSpec GridLayoutGroup::Grid() const {
    // spec_ holds only what the grid adds; padding and alignment live in the base class and are
    // filled in on a copy, so the two cannot drift apart.
    GridSpec g = spec_;
    g.padding = GetPadding();
    g.alignment = GetChildAlignment();
    return g;
}

void GridLayoutGroup::CalculateLayout(Axis axis) {
    if (!GetSceneObject().GetRectTransform()) return;  // not on a UI object: nothing to place
    int n = static_cast<int>(layout::LayoutChildren(Rect()).size());
    // The height depends on the rect's width, since width decides how many cells fit in a row when
    // columns are flexible. This is why the horizontal pass must have set the width first.
    sizes_[Index(axis)] = axis == Axis::Horizontal ? GridWidth(Grid(), n) : GridHeight(Grid(), n, Rect().GetSize().x);
}

void GridLayoutGroup::SetLayout(Axis axis) {
    if (!GetSceneObject().GetRectTransform()) return;  // not on a UI object: nothing to place
    auto kids = layout::LayoutChildren(Rect());
    // Cells are computed whole in both passes, but each pass writes only its own axis. The y
    // values found in the horizontal pass are dropped and worked out again once the rect's height
    // is settled.
    auto cells = GridPlace(Grid(), static_cast<int>(kids.size()), Rect().GetSize());
    for (size_t i = 0; i < kids.size(); ++i) {
        const engine::Rect& c = cells[i];
        if (axis == Axis::Horizontal)
            layout::SetChildAlongAxis(*kids[i], axis, c.x, c.width);
        else
            layout::SetChildAlongAxis(*kids[i], axis, c.y, c.height);
    }
}

bool GridLayoutGroup::CloneInto(SceneObject& copy, RefRemap&) const {
    auto& g = copy.AddComponent<GridLayoutGroup>();
    g.SetPadding(GetPadding());
    g.SetChildAlignment(GetChildAlignment());
    g.spec_ = spec_;
    g.SetEnabled(IsEnabled());
    return true;
}

// ---- content size fitter --------------------------------------------------------------------------------

ContentSizeFitter& ContentSizeFitter::SetHorizontalFit(FitMode m) {
    fit_[0] = m;
    if (RectTransform* r = GetSceneObject().GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
    return *this;
}
ContentSizeFitter& ContentSizeFitter::SetVerticalFit(FitMode m) {
    fit_[1] = m;
    if (RectTransform* r = GetSceneObject().GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
    return *this;
}

void ContentSizeFitter::SetLayout(Axis axis) {
    FitMode m = fit_[Index(axis)];
    RectTransform* r = GetSceneObject().GetRectTransform();
    if (m == FitMode::Unconstrained || !r) return;
    // Reads the merged sizes of the fitter's own object, so a group or text beside it decides the
    // size, and a LayoutElement there can override it.
    AxisSizes s = layout::SizesOf(*r, axis);
    float want = m == FitMode::MinSize ? s.min : s.preferred;
    Vec2 size = r->GetSize();
    // Writes only on a real difference, so a rect that already fits is not touched on every
    // rebuild.
    if ((axis == Axis::Horizontal ? size.x : size.y) != want) r->SetSizeWithCurrentAnchors(axis, want);
}

uint64_t ContentSizeFitter::Signature() const {
    const RectTransform* r = GetSceneObject().GetRectTransform();
    // Only the rect's own size counts here: a fitter places no children, so theirs are left to the
    // groups' signatures.
    return r ? RectSignature(*r, false) : 0;
}

void ContentSizeFitter::OnEnable() {
    GetEngine().Module<LayoutSystem>().Watch(*this);
    if (RectTransform* r = GetSceneObject().GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
}
void ContentSizeFitter::OnDisable() {
    if (auto* layout = GetEngine().FindModule<LayoutSystem>()) layout->Unwatch(*this);
}

bool ContentSizeFitter::CloneInto(SceneObject& copy, RefRemap&) const {
    auto& f = copy.AddComponent<ContentSizeFitter>();
    f.fit_ = fit_;
    f.SetEnabled(IsEnabled());
    return true;
}

// ---- rebuilder ------------------------------------------------------------------------------------------

void LayoutRebuilder::ForceRebuild(RectTransform& rect) {
    SceneObject& root = rect.GetSceneObject();
    // A destroyed root has nothing to lay out, and leaving here avoids creating the layout system
    // for it.
    if (!root.IsAlive()) return;
    layout::RebuildCache cache;
    // The cache is the system's only while this rebuild runs, even if a source throws.
    struct Scope {
        LayoutSystem& system;
        // The cache that was active before, or null. Putting it back lets a rebuild started from
        // inside another one end without taking the outer cache away.
        layout::RebuildCache* outer;
        ~Scope() { system.SetCache(outer); }
    } scope{rect.GetEngine().Module<LayoutSystem>(), nullptr};
    // Must be read before SetCache below; otherwise the scope would restore the pointer to this
    // local cache, which dies when the function returns.
    scope.outer = scope.system.Cache();
    scope.system.SetCache(&cache);
    // Widths are measured and placed through the whole tree before any height is asked for,
    // because heights such as a grid's follow from the final width. Both axes share the one cache,
    // so each object's components are gathered once per rebuild.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        Calculate(cache, root, axis);
        Place(cache, root, axis);
    }
}

void LayoutRebuilder::MarkDirty(RectTransform& rect) { rect.GetEngine().Module<LayoutSystem>().MarkDirty(rect); }

}  // namespace engine::ui
