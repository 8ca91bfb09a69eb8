/*
 * Keeps a string and a style, measures them for the layout and draws them as one image. The
 * setters end in Changed, which drops the cached sizes and marks the rect for a new layout; the
 * getters measure again when next asked. Drawing fetches a raster made at the screen's pixel scale
 * and places it within the rect.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/render/TextDraw.h"
#include "engine/text/FontSet.h"

namespace engine::ui {

Text& Text::SetText(std::string text) {
    // Setting the same text again costs no measuring and no layout rebuild.
    if (text == text_) return *this;
    text_ = std::move(text);
    Changed();
    return *this;
}

Text& Text::SetStyle(const TextStyle& style) {
    style_ = style;
    // OnDraw puts the graphic's colour in its place, so the stored one is held at white whatever
    // came in.
    style_.color = Color::White();
    Changed();
    return *this;
}

Text& Text::SetFont(std::string font) { return Set(style_.font, std::move(font)); }

Text& Text::SetFontSize(float size) { return Set(style_.size, size); }

Text& Text::SetAlignment(TextAnchor anchor) {
    // Anchors count row by row, three to a row: 5 gives column 5 % 3 = 2 and row 5 / 3 = 1.
    // GetAlignment reverses it: 1 * 3 + 2 = 5.
    int i = static_cast<int>(anchor);
    style_.align = static_cast<TextAlign>(i % 3);
    style_.verticalAlign = static_cast<TextVerticalAlign>(i / 3);
    Changed();
    return *this;
}

TextAnchor Text::GetAlignment() const {
    return static_cast<TextAnchor>(static_cast<int>(style_.verticalAlign) * 3 + static_cast<int>(style_.align));
}

Text& Text::SetWrap(bool on) { return Set(style_.wrap, on); }

Text& Text::SetRichText(bool on) { return Set(style_.richText, on); }

Text& Text::SetBold(bool on) { return Set(style_.bold, on); }

Text& Text::SetAutoSize(bool on, float minSize, float maxSize) {
    style_.autoSize = on;
    style_.minSize = minSize;
    style_.maxSize = maxSize;
    Changed();
    return *this;
}

Text& Text::SetLineSpacing(float multiple) { return Set(style_.lineSpacing, multiple); }

void Text::Changed() {
    // A negative size means not measured yet.
    preferredWidth_ = preferredHeight_ = heightAtWidth_ = -1;
    if (RectTransform* r = GetRectTransform()) LayoutRebuilder::MarkDirty(*r);
}

FontSet& Text::Fonts() const { return GetEngine().Module<FontSet>(); }

float Text::GetPreferredWidth() const {
    if (preferredWidth_ < 0) preferredWidth_ = PreferredSize(Fonts(), text_, style_).x;
    return preferredWidth_;
}

float Text::GetPreferredHeight() const {
    const RectTransform* r = GetRectTransform();
    // Without wrapping the width stays 0, so resizing the rect causes no new measuring.
    float width = r && style_.wrap ? r->GetSize().x : 0.f;
    if (preferredHeight_ < 0 || width != heightAtWidth_) {
        preferredHeight_ = PreferredSize(Fonts(), text_, style_, width).y;
        heightAtWidth_ = width;
    }
    return preferredHeight_;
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
    // Laid out at the pixels it is drawn at, so breaks and glyph positions are those of the screen. The colour
    // goes into the raster (colour emoji stay untinted); alpha and fades are applied when drawing.
    float pixelScale = std::max(0.01f, std::fabs(context.Place(*rt, local).scale.y));
    TextStyle style = style_;
    style.color = {color.r, color.g, color.b, 1};
    TextImage image = GetTextImage(context.Art(), Fonts(), text_, style, {local.width, local.height}, pixelScale);
    if (!image) return;
    const engine::Rect& b = image.bounds;  // from the box's top-left, y down
    // Bounds run down from the top, the rect runs up: with yMax 50, b.y 10 and b.height 30 the
    // bottom edge lies at 10.
    engine::Rect where{local.x + b.x, local.yMax() - b.y - b.height, b.width, b.height};
    context.SetLabel(GetName());
    // The raster already holds the colour, so the tint is white and adds just the alpha.
    context.DrawTexture(image.texture, context.Place(*rt, where), Color{1, 1, 1, color.a});
}

bool Text::CloneInto(SceneObject& copy, RefRemap& remap) const {
    auto& t = CloneFields(*this, copy, remap, &Text::text_, &Text::style_);
    CopyGraphicValues(t);
    return true;
}

}  // namespace engine::ui
