#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutMath.h"

namespace engine::ui {

// Logs that `path` in view `root` has no object or no component of `type` (an error: a view is built by
// code, so a miss is a typo or a changed builder).
void NotFound(const SceneObject& root, std::string_view path, const std::type_info& type);

// Builds a view's hierarchy in a few readable lines, naming every object so tests can find it:
//
//   ViewBuilder(root)
//       .Panel("Header").Top(160).Color(blue)
//           .Text("Title", "Hello").Stretch()
//       .End()
//       .ScrollList("List").Stretch({0, 0, 160, 200}).Spacing(8)
//           .Panel("Row0").Height(96).Horizontal(12).Image("Icon", Sprite::Emoji("🌳")).Width(80).End()
//       .End();
//
// Every object is made inside the current container and becomes the "last" object, which the modifiers
// (Anchor, Size, Color, Layout...) change. Panel, ScrollList, Row and Column open a container; End closes it.
class ViewBuilder {
public:
    explicit ViewBuilder(SceneObject& root);

    // --- objects ---------------------------------------------------------------------------------------
    // An empty rect (with an image when a colour or sprite is given); opens a container.
    ViewBuilder& Panel(std::string name);
    ViewBuilder& Panel(std::string name, Color fill);
    ViewBuilder& Panel(std::string name, const Sprite& sprite, Color tint = Color::White());
    // Panels that lay out their children left to right / top to bottom; open a container.
    ViewBuilder& Row(std::string name, float spacing = 0);
    ViewBuilder& Column(std::string name, float spacing = 0);
    ViewBuilder& Image(std::string name, const Sprite& sprite, Color tint = Color::White());
    ViewBuilder& Image(std::string name, Color color);
    ViewBuilder& Text(std::string name, std::string text, float size = 32);
    // A rounded button with a centred label ("Label"); onClick is owned by the button.
    ViewBuilder& Button(std::string name, std::string label, std::function<void()> onClick = {});
    // A box ("Box", with "Check" inside) and a label ("Label").
    ViewBuilder& Toggle(std::string name, std::string label, bool on = false);
    // A track ("Track"), a fill ("Fill Area/Fill") and a round handle ("Handle Slide Area/Handle").
    ViewBuilder& Slider(std::string name, float value = 0);
    // A vertical scroll view ("Viewport" masked, "Content" growing with a vertical group); opens the content
    // as the container, so End closes both.
    ViewBuilder& ScrollList(std::string name, float spacing = 0);
    // Closes the innermost open container.
    ViewBuilder& End();

    // --- the last object's rect ------------------------------------------------------------------------
    ViewBuilder& Anchor(Vec2 min, Vec2 max);
    ViewBuilder& Anchor(Vec2 point) { return Anchor(point, point); }
    ViewBuilder& Pivot(Vec2 pivot);
    ViewBuilder& Pos(Vec2 anchoredPosition);
    ViewBuilder& Size(Vec2 size);
    // Fills the parent, inset by left, right, top, bottom.
    ViewBuilder& Stretch(Padding inset = {});
    // Along the parent's top (bottom) edge at full width, `height` tall, `offset` from the edge.
    ViewBuilder& Top(float height, float offset = 0);
    ViewBuilder& Bottom(float height, float offset = 0);
    // Sizes asked of the layout (LayoutElement): preferred width/height, flexible.
    ViewBuilder& Width(float preferred);
    ViewBuilder& Height(float preferred);
    ViewBuilder& Flexible(float width, float height = 0);
    ViewBuilder& IgnoreLayout();

    // --- the last object's looks and behaviour ---------------------------------------------------------
    ViewBuilder& Color(engine::Color c);
    ViewBuilder& FontSize(float size);
    ViewBuilder& Align(TextAnchor a);
    ViewBuilder& RaycastTarget(bool on);
    ViewBuilder& Active(bool on);
    // Layout groups on the last object.
    ViewBuilder& Horizontal(float spacing = 0, Padding padding = {}, TextAnchor align = TextAnchor::MiddleLeft);
    ViewBuilder& Vertical(float spacing = 0, Padding padding = {}, TextAnchor align = TextAnchor::UpperCenter);
    ViewBuilder& Grid(Vec2 cell, Vec2 spacing, int columns);
    ViewBuilder& Spacing(float spacing);
    ViewBuilder& Padded(Padding padding);
    // Grows the last object to its preferred size (ContentSizeFitter).
    ViewBuilder& Fit(bool width, bool height);
    // A CanvasGroup on the last object.
    ViewBuilder& Group(float alpha = 1, bool interactable = true, bool blocksRaycasts = true);
    // Anything else, on the last object.
    ViewBuilder& Do(const std::function<void(SceneObject&)>& fn);
    template <class T>
    ViewBuilder& With(const std::function<void(T&)>& fn) {
        if (T* t = Last().GetComponent<T>()) fn(*t);
        return *this;
    }

    // --- binding a view's fields ------------------------------------------------------------------------
    // Points `field` at the last object made, its RectTransform or its component T, as the builder makes it,
    // so no name is looked up afterwards. A missing component is logged with the view and the path, and the
    // field stays empty. The vector form appends.
    template <class T>
    ViewBuilder& Bind(Ref<T>& field) {
        field = Pick<T>();
        return *this;
    }
    template <class T>
    ViewBuilder& Bind(std::vector<Ref<T>>& fields) {
        fields.push_back(Pick<T>());
        return *this;
    }
    // The same for a child that a widget made inside the last object ("Label" of a Button).
    template <class T>
    ViewBuilder& Bind(Ref<T>& field, std::string_view childPath) {
        field = Pick<T>(childPath);
        return *this;
    }

    SceneObject& Root() const { return *root_; }
    SceneObject& Last() const { return *last_; }
    SceneObject& Container() const { return *stack_.back().container; }
    template <class T>
    T* Get() const { return Last().GetComponent<T>(); }

private:
    template <class T>
    T* Pick(std::string_view childPath = {}) const {
        SceneObject* object = childPath.empty() ? last_ : last_->FindChild(childPath);
        T* found = nullptr;
        if (object) {
            if constexpr (std::is_same_v<T, SceneObject>) found = object;
            else if constexpr (std::is_same_v<T, RectTransform>) found = object->GetRectTransform();
            else found = object->GetComponent<T>();
        }
        if (!found) NotFound(*root_, PathOf(*last_) + (childPath.empty() ? "" : "/" + std::string(childPath)), typeid(T));
        return found;
    }
    std::string PathOf(const SceneObject& object) const;
    SceneObject& Make(std::string name);
    RectTransform* LastRect() const;
    // Full width along the parent's bottom (edge 0) or top (edge 1).
    ViewBuilder& Band(float edge, float height, float offset);
    void Open(SceneObject& container, SceneObject& owner);

    struct Level {
        SceneObject* container;  // where new objects go
        SceneObject* owner;      // the object End makes the last one again (a scroll list for its content)
    };
    SceneObject* root_;
    SceneObject* last_;
    std::vector<Level> stack_;
};

// The first object named `name` in `root`'s subtree (inactive ones too), depth first. A path "Row3/Label"
// finds its first name so, then the rest below it. A miss is logged with the view and the path, and gives
// null: callers check it (views bind their fields as they build them; see ViewBuilder::Bind).
SceneObject* FindInView(SceneObject& root, std::string_view name);
// The T on `found`, the object at `path` of view `root`; a missing one is logged. Null when either is missing.
template <class T>
T* ComponentInView(SceneObject& root, SceneObject* found, std::string_view path) {
    if (!found) return nullptr;
    T* component = found->GetComponent<T>();
    if (!component) NotFound(root, path, typeid(T));
    return component;
}
template <class T>
T* FindInView(SceneObject& root, std::string_view name) {
    return ComponentInView<T>(root, FindInView(root, name), name);
}

// The descendant at exactly `path` below `root` (SceneObject::FindChild), with a miss logged as FindInView logs
// it; the silent FindChild stays for lookups that may miss on purpose.
SceneObject* FindChildChecked(SceneObject& root, std::string_view path);
template <class T>
T* FindChildChecked(SceneObject& root, std::string_view path) {
    return ComponentInView<T>(root, FindChildChecked(root, path), path);
}

}  // namespace engine::ui
