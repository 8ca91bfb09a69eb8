/*
 * Builds UI hierarchies through chained calls and looks objects up in them afterwards. Two pieces
 * of state steer the chain: a stack of open containers, whose top is the parent of new objects,
 * and the last object, which the modifiers change. Make moves the last object on, Open pushes a
 * level, and End pops one and makes its owner the last object again, so the same modifier acts on
 * different objects before and after End. Widgets create their inner parts without Make, which
 * keeps the widget itself as the last object. Failed lookups are logged through NotFound and
 * return null.
 */
#include "engine/ui/ViewBuilder.h"

#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {
constexpr engine::Color kInk{0.13f, 0.13f, 0.16f, 1};
constexpr engine::Color kAccent{0.25f, 0.52f, 0.96f, 1};
constexpr engine::Color kTrack{0.82f, 0.84f, 0.88f, 1};

// Dereferences without a check, so it is kept for objects just made by CreateUI. The last object
// may be the root, which can lack a RectTransform; LastRect covers that.
RectTransform& RectOf(SceneObject& o) { return *o.GetRectTransform(); }

// Offsets are measured from the parent's corners, so right and top are negated: an inset of 8 on
// all sides gives a minimum of (8, 8) and a maximum of (-8, -8).
void StretchRect(RectTransform& r, Padding inset = {}) {
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({inset.left, inset.bottom});
    r.SetOffsetMax({-inset.right, -inset.top});
}

HorizontalOrVerticalLayoutGroup* LinearGroupOf(SceneObject& o) { return o.GetComponent<HorizontalOrVerticalLayoutGroup>(); }
}  // namespace

// The root is the bottom level of the stack and End does not pop it, so Container() has a level to
// read at any time. The builder keeps plain pointers: the root must outlive it.
ViewBuilder::ViewBuilder(SceneObject& root) : root_(&root), last_(&root) { stack_.push_back({&root, &root}); }

SceneObject& ViewBuilder::Make(std::string name) {
    SceneObject& o = SceneObject::CreateUI(std::move(name), &Container());
    last_ = &o;
    return o;
}

// Returns null after a warning when there is no rect; the modifiers then skip their change and the
// chain goes on.
RectTransform* ViewBuilder::LastRect() const {
    RectTransform* r = last_->GetRectTransform();
    if (!r) Log::Warning("UI", "ViewBuilder: " + last_->GetName() + " has no RectTransform");
    return r;
}

void ViewBuilder::Open(SceneObject& container, SceneObject& owner) { stack_.push_back({&container, &owner}); }

ViewBuilder& ViewBuilder::End() {
    // One level left means just the root is open. A surplus End leaves both the stack and the last
    // object as they were.
    if (stack_.size() <= 1) {
        Log::Warning("UI", "ViewBuilder: End() with no container open");
        return *this;
    }
    // Read before the pop, which destroys the level. Modifiers after End thus act on the container
    // just closed.
    last_ = stack_.back().owner;
    stack_.pop_back();
    return *this;
}

// ---- objects --------------------------------------------------------------------------------------------

ViewBuilder& ViewBuilder::Panel(std::string name) {
    SceneObject& o = Make(std::move(name));
    // A panel is both the place for new children and the object End returns to.
    Open(o, o);
    return *this;
}

ViewBuilder& ViewBuilder::Panel(std::string name, engine::Color fill) {
    Panel(std::move(name));
    // Panel has just made the new object the last one, so the image lands on it.
    last_->AddComponent<ui::Image>().SetColor(fill);
    return *this;
}

ViewBuilder& ViewBuilder::Panel(std::string name, const Sprite& sprite, engine::Color tint) {
    Panel(std::move(name));
    auto& image = last_->AddComponent<ui::Image>();
    image.SetSprite(sprite);
    image.SetColor(tint);
    return *this;
}

ViewBuilder& ViewBuilder::Row(std::string name, float spacing) {
    Panel(std::move(name));
    // Children are expanded across the row but not along it; Column does the reverse.
    last_->AddComponent<HorizontalLayoutGroup>().SetSpacing(spacing).SetControlChildSize(true, true).SetChildForceExpand(false, true);
    return *this;
}

ViewBuilder& ViewBuilder::Column(std::string name, float spacing) {
    Panel(std::move(name));
    last_->AddComponent<VerticalLayoutGroup>().SetSpacing(spacing).SetControlChildSize(true, true).SetChildForceExpand(true, false);
    return *this;
}

ViewBuilder& ViewBuilder::Image(std::string name, const Sprite& sprite, engine::Color tint) {
    auto& image = Make(std::move(name)).AddComponent<ui::Image>();
    image.SetSprite(sprite);
    image.SetColor(tint);
    image.SetPreserveAspect(true);
    return *this;
}

ViewBuilder& ViewBuilder::Image(std::string name, engine::Color color) {
    Make(std::move(name)).AddComponent<ui::Image>().SetColor(color);
    return *this;
}

ViewBuilder& ViewBuilder::Text(std::string name, std::string text, float size) {
    auto& t = Make(std::move(name)).AddComponent<ui::Text>();
    t.SetText(std::move(text)).SetFontSize(size).SetAlignment(TextAnchor::MiddleCenter);
    t.SetColor(kInk);
    // Lets pointer hits pass to whatever lies behind the text.
    t.SetRaycastTarget(false);
    return *this;
}

ViewBuilder& ViewBuilder::Button(std::string name, std::string label, std::function<void()> onClick) {
    SceneObject& o = Make(std::move(name));
    // A starting size; a later Size, Width or Stretch in the chain replaces it.
    RectOf(o).SetSizeDelta({240, 88});
    auto& bg = o.AddComponent<ui::Image>();
    bg.SetSprite(Sprite::Shape("shape/rounded?r=24"));
    bg.SetColor(kAccent);
    auto& button = o.AddComponent<ui::Button>();
    button.SetTargetGraphic(&bg);
    button.SetScaleTransition(0.95f);
    // An empty function is not added, so a button without an action has no listener from here.
    if (onClick) button.onClick.Add(button, std::move(onClick));
    // Made with CreateUI and not Make, so the button stays the last object and Size or Color after
    // it change the button. TextOf looks for the name "Label", so renaming it would cut off
    // FontSize and Align.
    SceneObject& text = SceneObject::CreateUI("Label", &o);
    StretchRect(RectOf(text), Padding::All(8));
    auto& t = text.AddComponent<ui::Text>();
    t.SetText(std::move(label)).SetFontSize(34).SetAlignment(TextAnchor::MiddleCenter).SetBold(true);
    t.SetRaycastTarget(false);
    return *this;
}

ViewBuilder& ViewBuilder::Toggle(std::string name, std::string label, bool on) {
    SceneObject& o = Make(std::move(name));
    RectOf(o).SetSizeDelta({320, 64});
    o.AddComponent<ui::Image>().SetColor(engine::Color::Clear());  // the whole row takes the click
    SceneObject& box = SceneObject::CreateUI("Box", &o);
    RectTransform& br = RectOf(box);
    // Anchor and pivot both sit at the middle of the left edge, so the box covers 0 to 52 across
    // the row.
    br.SetAnchors({0, 0.5f}, {0, 0.5f});
    br.SetPivot({0, 0.5f});
    br.SetSizeDelta({52, 52});
    auto& boxImage = box.AddComponent<ui::Image>();
    boxImage.SetSprite(Sprite::Shape("shape/rounded?r=12"));
    boxImage.SetColor(kTrack);
    SceneObject& check = SceneObject::CreateUI("Check", &box);
    // An inset of 9 leaves a mark of 34 by 34 in the box of 52.
    StretchRect(RectOf(check), Padding::All(9));
    auto& checkImage = check.AddComponent<ui::Image>();
    checkImage.SetSprite(Sprite::Shape("shape/rounded?r=6"));
    checkImage.SetColor(kAccent);
    checkImage.SetRaycastTarget(false);
    SceneObject& text = SceneObject::CreateUI("Label", &o);
    // The label starts at 68: the box's 52 and a gap of 16.
    StretchRect(RectOf(text), {.left = 68});
    auto& t = text.AddComponent<ui::Text>();
    t.SetText(std::move(label)).SetFontSize(32).SetAlignment(TextAnchor::MiddleLeft);
    t.SetColor(kInk);
    t.SetRaycastTarget(false);
    auto& toggle = o.AddComponent<ui::Toggle>();
    toggle.SetTargetGraphic(&boxImage);
    // This call also sets the first visibility. A new toggle is off, so for `on` false the next
    // line returns early and it is this one that hides the check.
    toggle.SetCheckGraphic(&checkImage);
    toggle.SetIsOnWithoutNotify(on);
    return *this;
}

ViewBuilder& ViewBuilder::Slider(std::string name, float value) {
    SceneObject& o = Make(std::move(name));
    RectOf(o).SetSizeDelta({400, 60});
    o.AddComponent<ui::Image>().SetColor(engine::Color::Clear());
    auto bar = [&](const char* n, SceneObject& parent, engine::Color c) -> ui::Image& {
        SceneObject& b = SceneObject::CreateUI(n, &parent);
        RectTransform& r = RectOf(b);
        r.SetAnchors({0, 0.5f}, {1, 0.5f});
        // With the anchors stretched across, the width is the parent's less 40: 360 in a slider of
        // 400. The height, whose anchors coincide, is 16 as given.
        r.SetSizeDelta({-40, 16});
        auto& image = b.AddComponent<ui::Image>();
        image.SetSprite(Sprite::Shape("shape/rounded?r=8"));
        image.SetColor(c);
        image.SetRaycastTarget(false);
        return image;
    };
    bar("Track", o, kTrack);
    SceneObject& fillArea = SceneObject::CreateUI("Fill Area", &o);
    // Matches the track: 400 - 20 - 20 = 360 wide and 60 - 22 - 22 = 16 tall at the starting size.
    StretchRect(RectOf(fillArea), {.left = 20, .right = 20, .top = 22, .bottom = 22});
    SceneObject& fill = SceneObject::CreateUI("Fill", &fillArea);
    RectOf(fill).SetSizeDelta({0, 0});
    auto& fillImage = fill.AddComponent<ui::Image>();
    fillImage.SetSprite(Sprite::Shape("shape/rounded?r=8"));
    fillImage.SetColor(kAccent);
    fillImage.SetRaycastTarget(false);
    SceneObject& slide = SceneObject::CreateUI("Handle Slide Area", &o);
    // The same side insets as the track, so the handle's range has the track's length.
    StretchRect(RectOf(slide), {.left = 20, .right = 20});
    SceneObject& handle = SceneObject::CreateUI("Handle", &slide);
    // On a stretched axis -12 means 12 less than the parent: 60 - 12 = 48, as tall as it is wide.
    RectOf(handle).SetSizeDelta({48, -12});
    auto& handleImage = handle.AddComponent<ui::Image>();
    handleImage.SetSprite(Sprite::Shape("shape/circle"));
    handleImage.SetColor(engine::Color::White());
    auto& slider = o.AddComponent<ui::Slider>();
    slider.SetTargetGraphic(&handleImage);
    slider.SetFillRect(fill.GetRectTransform());
    slider.SetHandleRect(handle.GetRectTransform());
    // Set after both rects are known, so they can follow the value.
    slider.SetValueWithoutNotify(value);
    return *this;
}

ViewBuilder& ViewBuilder::ScrollList(std::string name, float spacing) {
    SceneObject& o = Make(std::move(name));
    o.AddComponent<ui::Image>().SetColor({0.96f, 0.96f, 0.98f, 1});
    SceneObject& viewport = SceneObject::CreateUI("Viewport", &o);
    StretchRect(RectOf(viewport));
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<ui::Image>().SetColor(engine::Color::Clear());  // drags between rows hit the list
    SceneObject& content = SceneObject::CreateUI("Content", &viewport);
    RectTransform& cr = RectOf(content);
    // Anchors and pivot lie on the viewport's top edge, so the content grows downwards when the
    // fitter below changes its height; the first row stays at the top.
    cr.SetAnchors({0, 1}, {1, 1});
    cr.SetPivot({0.5f, 1});
    cr.SetSizeDelta({0, 0});
    cr.SetAnchoredPosition({0, 0});
    content.AddComponent<VerticalLayoutGroup>().SetSpacing(spacing).SetControlChildSize(true, true).SetChildForceExpand(true, false);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = o.AddComponent<ui::ScrollView>();
    scroll.SetHorizontal(false);
    scroll.SetViewport(viewport.GetRectTransform());
    scroll.SetContent(content.GetRectTransform());
    // New objects go into the content while the list remains the last object, so Stretch or Size
    // right after ScrollList act on the list. End returns to the list as well.
    Open(content, o);
    return *this;
}

// ---- the last object's rect -----------------------------------------------------------------------------

ViewBuilder& ViewBuilder::Anchor(Vec2 min, Vec2 max) {
    if (RectTransform* r = LastRect()) r->SetAnchors(min, max);
    return *this;
}

ViewBuilder& ViewBuilder::Pivot(Vec2 pivot) {
    if (RectTransform* r = LastRect()) r->SetPivot(pivot);
    return *this;
}

ViewBuilder& ViewBuilder::Pos(Vec2 p) {
    if (RectTransform* r = LastRect()) r->SetAnchoredPosition(p);
    return *this;
}

ViewBuilder& ViewBuilder::Size(Vec2 size) {
    if (RectTransform* r = LastRect()) r->SetSizeDelta(size);
    return *this;
}

ViewBuilder& ViewBuilder::Stretch(Padding inset) {
    if (RectTransform* r = LastRect()) StretchRect(*r, inset);
    return *this;
}

// The offset is negated because y runs upwards: Top(160, 10) puts the band's upper edge 10 below
// the parent's top.
ViewBuilder& ViewBuilder::Top(float height, float offset) { return Band(1, height, -offset); }
ViewBuilder& ViewBuilder::Bottom(float height, float offset) { return Band(0, height, offset); }

// The edge serves as both anchor and pivot, so the band grows away from it and the offset is the
// distance between the two edges.
ViewBuilder& ViewBuilder::Band(float edge, float height, float offset) {
    RectTransform* r = LastRect();
    if (!r) return *this;
    r->SetAnchors({0, edge}, {1, edge});
    r->SetPivot({0.5f, edge});
    r->SetSizeDelta({0, height});
    r->SetAnchoredPosition({0, offset});
    return *this;
}

ViewBuilder& ViewBuilder::Width(float preferred) {
    last_->GetOrAddComponent<LayoutElement>().SetPreferredWidth(preferred);
    RectTransform* r = LastRect();
    // The size delta is a width only where both x anchors coincide. On a stretched rect 80 would
    // mean 80 wider than the parent, so there just the layout element takes the value.
    if (r && r->GetAnchorMin().x == r->GetAnchorMax().x) r->SetSizeDelta({preferred, r->GetSizeDelta().y});
    return *this;
}

ViewBuilder& ViewBuilder::Height(float preferred) {
    last_->GetOrAddComponent<LayoutElement>().SetPreferredHeight(preferred);
    RectTransform* r = LastRect();
    // The same test on the y axis; the width part of the delta is kept.
    if (r && r->GetAnchorMin().y == r->GetAnchorMax().y) r->SetSizeDelta({r->GetSizeDelta().x, preferred});
    return *this;
}

ViewBuilder& ViewBuilder::Flexible(float width, float height) {
    last_->GetOrAddComponent<LayoutElement>().SetFlexibleWidth(width).SetFlexibleHeight(height);
    return *this;
}

ViewBuilder& ViewBuilder::IgnoreLayout() {
    last_->GetOrAddComponent<LayoutElement>().SetIgnoreLayout(true);
    return *this;
}

// ---- looks and behaviour --------------------------------------------------------------------------------

ViewBuilder& ViewBuilder::Color(engine::Color c) {
    // Changes the graphic already there: a text's own colour or a button's background. An object
    // without one, such as a plain Panel, gets an image and so becomes a filled area.
    if (auto* g = last_->GetComponent<Graphic>())
        g->SetColor(c);
    else
        last_->AddComponent<ui::Image>().SetColor(c);
    return *this;
}

namespace {
// The object's own text comes first, then the one on its "Label" child, so that text modifiers
// work on a Button or Toggle too. Null when neither exists, and the callers then change no text.
ui::Text* TextOf(SceneObject& o) {
    if (auto* t = o.GetComponent<ui::Text>()) return t;
    SceneObject* label = o.FindChild("Label");
    return label ? label->GetComponent<ui::Text>() : nullptr;
}
}  // namespace

ViewBuilder& ViewBuilder::FontSize(float size) {
    if (ui::Text* t = TextOf(*last_)) t->SetFontSize(size);
    return *this;
}

// Text goes before layout: a panel that has a child "Label" with a text gets that text aligned,
// not its group.
ViewBuilder& ViewBuilder::Align(TextAnchor a) {
    if (ui::Text* t = TextOf(*last_))
        t->SetAlignment(a);
    else if (auto* g = last_->GetComponent<LayoutGroup>())
        g->SetChildAlignment(a);
    return *this;
}

ViewBuilder& ViewBuilder::RaycastTarget(bool on) {
    // Reaches the graphics on the object itself; those on its children keep their setting.
    for (Graphic* g : last_->GetComponents<Graphic>()) g->SetRaycastTarget(on);
    return *this;
}

ViewBuilder& ViewBuilder::Active(bool on) {
    last_->SetActive(on);
    return *this;
}

// Adds a new group, so it is meant for a plain Panel; Row and Column already bring their own.
ViewBuilder& ViewBuilder::Horizontal(float spacing, Padding padding, TextAnchor align) {
    auto& g = last_->AddComponent<HorizontalLayoutGroup>();
    g.SetSpacing(spacing).SetControlChildSize(true, true).SetChildForceExpand(false, true);
    g.SetPadding(padding).SetChildAlignment(align);
    return *this;
}

ViewBuilder& ViewBuilder::Vertical(float spacing, Padding padding, TextAnchor align) {
    auto& g = last_->AddComponent<VerticalLayoutGroup>();
    g.SetSpacing(spacing).SetControlChildSize(true, true).SetChildForceExpand(true, false);
    g.SetPadding(padding).SetChildAlignment(align);
    return *this;
}

ViewBuilder& ViewBuilder::Grid(Vec2 cell, Vec2 spacing, int columns) {
    // The column count is fixed and the rows follow from the children: 7 children in 3 columns
    // take 3 rows.
    last_->AddComponent<GridLayoutGroup>().SetCellSize(cell).SetSpacing(spacing).SetConstraint(GridConstraint::FixedColumnCount, columns);
    return *this;
}

ViewBuilder& ViewBuilder::Spacing(float spacing) {
    auto* g = LinearGroupOf(*last_);
    // Falls back to the open container. After ScrollList the last object is the list, which has no
    // group, so the spacing reaches the group on its content. After a child in a Row it likewise
    // reaches the row.
    if (!g) g = LinearGroupOf(Container());
    if (g) g->SetSpacing(spacing);
    return *this;
}

ViewBuilder& ViewBuilder::Padded(Padding padding) {
    // The same fallback as Spacing, but for layout groups in general, grids included.
    auto* g = last_->GetComponent<LayoutGroup>();
    if (!g) g = Container().GetComponent<LayoutGroup>();
    if (g) g->SetPadding(padding);
    return *this;
}

ViewBuilder& ViewBuilder::Fit(bool width, bool height) {
    using Fit = ContentSizeFitter::FitMode;
    // Both axes are written on each call, so Fit(true, false) followed by Fit(false, true) leaves
    // just the height fitted.
    last_->GetOrAddComponent<ContentSizeFitter>()
        .SetHorizontalFit(width ? Fit::PreferredSize : Fit::Unconstrained)
        .SetVerticalFit(height ? Fit::PreferredSize : Fit::Unconstrained);
    return *this;
}

ViewBuilder& ViewBuilder::Group(float alpha, bool interactable, bool blocksRaycasts) {
    // Reuses a group already present, but sets all three values: a call that names just the alpha
    // puts the other two back to true.
    auto& g = last_->GetOrAddComponent<CanvasGroup>();
    g.SetAlpha(alpha);
    g.SetInteractable(interactable);
    g.SetBlocksRaycasts(blocksRaycasts);
    return *this;
}

ViewBuilder& ViewBuilder::Do(const std::function<void(SceneObject&)>& fn) {
    // The function must not be empty, or the call throws std::bad_function_call.
    fn(*last_);
    return *this;
}

std::string ViewBuilder::PathOf(const SceneObject& object) const {
    std::string path = object.GetName();
    // Climbs to the root and leaves its name out: an "Icon" in "Row0" in "Header" gives
    // "Header/Row0/Icon". For the root itself the loop runs up past it, so the names of its own
    // parents are included.
    for (const SceneObject* o = object.GetParent(); o && o != root_; o = o->GetParent()) path = o->GetName() + "/" + path;
    return path;
}

void NotFound(const SceneObject& root, std::string_view path, const std::type_info& type) {
    // The type SceneObject stands for a missing object; another type means a component was sought
    // there.
    std::string what = type == typeid(SceneObject) ? "object" : TypeName(type);
    Log::Error("UI", "view " + root.GetName() + ": no " + what + " at \"" + std::string(path) + "\"");
}

SceneObject* FindInView(SceneObject& root, std::string_view name) {
    size_t slash = name.find('/');
    // Without a slash the position is npos and substr returns the whole name.
    std::string_view first = name.substr(0, slash);
    SceneObject* found = nullptr;
    root.VisitTree(true, [&](SceneObject& o) {
        if (o.GetName() == first) found = &o;
        // False once there is a hit, so that a later object of the same name does not replace the
        // first.
        return !found;
    });
    // Searches below the first match alone: for "Row3/Label" a second "Row3" is not tried when the
    // first has no "Label".
    if (found && slash != std::string_view::npos) found = found->FindChild(name.substr(slash + 1));
    if (!found) NotFound(root, name, typeid(SceneObject));
    return found;
}

SceneObject* FindChildChecked(SceneObject& root, std::string_view path) {
    SceneObject* found = root.FindChild(path);
    // Logged here once; the template form passes the null on to ComponentInView, which returns
    // without logging again.
    if (!found) NotFound(root, path, typeid(SceneObject));
    return found;
}

}  // namespace engine::ui
