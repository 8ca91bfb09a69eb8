#include "engine/ui/Text.h"

#include <SDL2/SDL.h>
#include <cmath>
#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/text/FontSet.h"

namespace engine::ui {

namespace {
uint32_t PackRgb(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(math::Clamp01(v) * 255.f + 0.5f); };
    return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}
}  // namespace

Text& Text::SetText(std::string text) {
    if (text == text_) return *this;
    text_ = std::move(text);
    Changed();
    return *this;
}

Text& Text::SetStyle(const TextStyle& style) {
    style_ = style;
    style_.color = Color::White();
    Changed();
    return *this;
}

Text& Text::SetFont(std::string font) {
    style_.font = std::move(font);
    Changed();
    return *this;
}

Text& Text::SetFontSize(float size) {
    style_.size = size;
    Changed();
    return *this;
}

Text& Text::SetAlignment(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    style_.align = static_cast<TextAlign>(i % 3);
    style_.verticalAlign = static_cast<TextVerticalAlign>(i / 3);
    Changed();
    return *this;
}

TextAnchor Text::GetAlignment() const {
    return static_cast<TextAnchor>(static_cast<int>(style_.verticalAlign) * 3 + static_cast<int>(style_.align));
}

Text& Text::SetWrap(bool on) {
    style_.wrap = on;
    Changed();
    return *this;
}

Text& Text::SetRichText(bool on) {
    style_.richText = on;
    Changed();
    return *this;
}

Text& Text::SetBold(bool on) {
    style_.bold = on;
    Changed();
    return *this;
}

Text& Text::SetAutoSize(bool on, float minSize, float maxSize) {
    style_.autoSize = on;
    style_.minSize = minSize;
    style_.maxSize = maxSize;
    Changed();
    return *this;
}

Text& Text::SetLineSpacing(float multiple) {
    style_.lineSpacing = multiple;
    Changed();
    return *this;
}

void Text::Changed() {
    layoutKey_.clear();
    if (RectTransform* r = GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
}

FontSet& Text::Fonts() const { return GetEngine().Module<FontSet>(); }

float Text::GetPreferredWidth() const { return PreferredSize(Fonts(), text_, style_).x; }

float Text::GetPreferredHeight() const {
    const RectTransform* r = GetRectTransform();
    float width = r && style_.wrap ? r->GetSize().x : 0.f;
    return PreferredSize(Fonts(), text_, style_, width).y;
}

AxisSizes Text::GetLayoutSizes(Axis axis) const {
    if (text_.empty()) return {};
    return {0, axis == Axis::Horizontal ? GetPreferredWidth() : GetPreferredHeight(), 0};
}

void Text::OnDraw(DrawContext& context) {
    const RectTransform* rt = GetRectTransform();
    Color color = DrawColor();
    if (!rt || text_.empty() || color.a <= 0 || !IsDrawn()) return;
    engine::Rect local = rt->GetRect();
    Placement box = context.Place(*rt, local);
    // Laid out at the pixels it is drawn at, so breaks and glyph positions are those of the screen.
    float pixelScale = std::max(0.01f, std::fabs(box.scale.y));
    uint32_t rgb = PackRgb(color);
    std::string key = fmt::format("uitext|{}|{}x{}|{}|{:06x}|", style_.Hash(), local.width, local.height,
                                  pixelScale, rgb);
    key += text_;
    if (key != layoutKey_ || !layout_) {
        layout_ = LayoutText(Fonts(), text_, style_, {local.width, local.height}, pixelScale);
        layoutKey_ = key;
    }
    const engine::Rect& b = layout_->bounds;  // from the box's top-left, y down
    engine::Rect where{local.x + b.x, local.yMax() - b.y - b.height, b.width, b.height};
    context.SetLabel(GetName());
    const TextLayout& layout = *layout_;
    Color rgbOnly{color.r, color.g, color.b, 1};
    context.DrawCached(key, [&]() -> SurfacePtr { return SurfacePtr(RasteriseText(layout, rgbOnly)); },
                       context.Place(*rt, where), Color{1, 1, 1, color.a});
}

bool Text::CloneInto(SceneObject& copy, RefRemap&) const {
    auto& t = copy.AddComponent<Text>();
    CopyGraphicValues(t);
    t.text_ = text_;
    t.style_ = style_;
    return true;
}

}  // namespace engine::ui
