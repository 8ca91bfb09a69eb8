#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/text/FontSet.h"

struct SDL_Surface;

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text looks. Sizes and lengths are in layout units (UI pixels at pixel scale 1).
struct TextStyle {
    std::string font = "Body";  // a font (chain) of the FontSet
    float size = 24;            // em size
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    bool wrap = true;          // wrap at the box width (at spaces and between CJK characters)
    float lineSpacing = 1;     // multiple of the line height
    bool richText = true;      // parse <b> <i> <u> <color> <size> <br>
    bool autoSize = false;     // the largest whole size in [minSize, maxSize] that fits the box; <size> tags
                               // scale with it (relative to `size`)
    float minSize = 10;
    float maxSize = 40;

    bool operator==(const TextStyle&) const = default;
    std::size_t Hash() const;
};

// A piece of a line drawn with one face and one look, in logical order.
struct TextRun {
    std::string text;  // UTF-8
    FontSet::Face* face = nullptr;
    float x = 0;           // left edge, relative to the box's left
    float width = 0;
    float size = 0;        // em size in layout units
    Color color;
    bool bold = false, italic = false, underline = false;
};

struct TextLine {
    std::vector<TextRun> runs;  // in visual order, left to right
    float x = 0, y = 0;         // top-left, relative to the box's top-left (y grows downwards)
    float width = 0, height = 0;
    float baseline = 0;         // from the line's top
};

struct TextLayout {
    FontSet* fonts = nullptr;  // the faces of the runs: keep it alive until the layout is rasterised
    std::vector<TextLine> lines;
    Vec2 box;            // the box laid out in; 0 on an axis means unbounded
    Vec2 size;           // measured: widest line, top of the first line to bottom of the last
    Rect bounds;         // what a rasterised surface covers, relative to the box's top-left: box and text
    float fontSize = 0;  // the size used (auto-size's choice)
    float pixelScale = 1;
    bool fits = true;    // no word was cut to fit the width and the text is within the box height
    std::u32string missing;  // characters no face of the chain provides, each once, in order
};

// Lays out `text` in a box (top-left origin, y down). pixelScale is the on-screen pixels per layout unit: glyphs
// are measured at size * pixelScale so the breaks and positions are those of the pixels that will be drawn.
TextLayout LayoutText(FontSet& fonts, std::string_view text, const TextStyle& style, Vec2 box = {},
                      float pixelScale = 1);

// Draws a layout into a new surface of ceil(bounds.size * pixelScale) pixels (at least 1x1), whose top-left is
// bounds' top-left. Format SDL_PIXELFORMAT_RGBA32 with straight (not premultiplied) alpha, blend mode BLEND.
// Every colour is multiplied by tint. The caller frees it with SDL_FreeSurface. Null only if SDL fails.
SDL_Surface* RasteriseText(const TextLayout& layout, Color tint = Color::White());

// The size the text wants: x with no width limit, y when wrapped at `width` (0: no limit). Auto-size is not
// applied: the style's size is used.
Vec2 PreferredSize(FontSet& fonts, std::string_view text, const TextStyle& style, float width = 0);

// Characters of the text (tags removed when style.richText) that no face of the style's font provides.
std::u32string MissingGlyphs(FontSet& fonts, std::string_view text, const TextStyle& style = {});

}  // namespace engine
