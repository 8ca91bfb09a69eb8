#pragma once
#include <array>
#include <cstdint>

#include "engine/ui/LayoutElement.h"

namespace engine::ui {

// Places the children of its rect (the active ones that do not ignore layout), and tells its own size
// from theirs. Setters mark the UI tree for the next layout phase; LayoutRebuilder::ForceRebuild lays out now.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    const Padding& GetPadding() const { return padding_; }
    LayoutGroup& SetPadding(Padding p);
    TextAnchor GetChildAlignment() const { return alignment_; }
    LayoutGroup& SetChildAlignment(TextAnchor a);

    AxisSizes GetLayoutSizes(Axis axis) const override { return sizes_[static_cast<int>(axis)]; }
    // A digest of what the layout depends on that no setter reports (children coming, going, switching on
    // and off, resized; the group's own rect resized), for the layout phase to spot changes.
    uint64_t Signature() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void MarkDirty();
    RectTransform& Rect() const;
    template <class T>
    LayoutGroup& Set(T& field, T v) {
        field = v;
        MarkDirty();
        return *this;
    }
    std::array<AxisSizes, 2> sizes_{};

private:
    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

// Children one after the other, left to right or top to bottom.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return spacing_; }
    HorizontalOrVerticalLayoutGroup& SetSpacing(float v) { Set(spacing_, v); return *this; }
    // Whether the group sets its children's sizes (from their min/preferred/flexible) or only places them.
    HorizontalOrVerticalLayoutGroup& SetControlChildSize(bool width, bool height);
    // Whether every child counts as flexible (takes a share of spare room).
    HorizontalOrVerticalLayoutGroup& SetChildForceExpand(bool width, bool height);
    bool ControlsChildWidth() const { return control_[0]; }
    bool ControlsChildHeight() const { return control_[1]; }

    void CalculateLayout(Axis axis) override;
    void SetLayout(Axis axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    bool CopyGroupInto(HorizontalOrVerticalLayoutGroup& to) const;

private:
    LinearAxis AxisSpec(Axis axis) const;
    void Collect(Axis axis, std::vector<RectTransform*>& kids, std::vector<AxisSizes>& sizes,
                 std::vector<float>& current) const;
    bool vertical_;
    float spacing_ = 0;
    std::array<bool, 2> control_{false, false};
    std::array<bool, 2> expand_{false, false};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;
};

// Children in cells of one size, row by row (or column by column), wrapping at the rect's edge or after a
// fixed count.
class GridLayoutGroup : public LayoutGroup {
public:
    const GridSpec& GetSpec() const { return spec_; }
    GridLayoutGroup& SetCellSize(Vec2 v) { Set(spec_.cellSize, v); return *this; }
    GridLayoutGroup& SetSpacing(Vec2 v) { Set(spec_.spacing, v); return *this; }
    GridLayoutGroup& SetConstraint(GridConstraint c, int count = 2);
    GridLayoutGroup& SetStartAxis(GridStartAxis a) { Set(spec_.startAxis, a); return *this; }

    void CalculateLayout(Axis axis) override;
    void SetLayout(Axis axis) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

private:
    GridSpec Grid() const;
    GridSpec spec_;
};

// Sizes its own rect to what its object asks for (the min or preferred of its group, text or image).
class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode GetHorizontalFit() const { return fit_[0]; }
    FitMode GetVerticalFit() const { return fit_[1]; }
    ContentSizeFitter& SetHorizontalFit(FitMode m);
    ContentSizeFitter& SetVerticalFit(FitMode m);

    void SetLayout(Axis axis) override;
    uint64_t Signature() const;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<FitMode, 2> fit_{FitMode::Unconstrained, FitMode::Unconstrained};
};

// Lays out UI trees: at once for one rect's subtree, or at the layout phase for every tree marked dirty.
class LayoutRebuilder {
public:
    // Computes sizes bottom-up and places top-down, widths first, then heights (which may depend on widths).
    static void ForceRebuild(RectTransform& rect);
    // Queues the UI tree holding `rect` (its topmost rect ancestor) for the next layout phase.
    static void MarkDirty(RectTransform& rect);
};

}  // namespace engine::ui
