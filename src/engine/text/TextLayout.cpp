/*
 * Places text in a box as lines of positioned runs. Itemise cuts the text into clusters and picks
 * a face for each, which does not depend on size; LayoutAt then measures, breaks, orders and
 * aligns them for one size, so the automatic size search repeats only that second step. Measuring
 * and placing use whole pixels, and the results are divided by the pixel scale at the end. Public
 * entry points sanitise the style first, and the inner functions count on that.
 */
#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/text/RichText.h"
#include "engine/text/Unicode.h"

namespace engine {
namespace {

using Face = FontSet::Face;

constexpr float kMaxSize = 1000;      // em size, layout units
constexpr float kMaxScale = 16;       // pixels per layout unit
constexpr float kMaxExtent = 100000;  // box sides, layout units

// One character as the reader sees it, possibly several code points. It is the smallest unit that
// gets a face or is moved to another line, so a combined emoji is never cut in two.
struct Cluster {
    int span = 0;
    uint32_t begin = 0, end = 0;      // bytes of the span's text
    uint32_t cpBegin = 0, cpEnd = 0;  // code points in Itemised::cps
    bool newline = false, space = false, cjk = false, noBreakBefore = false, noBreakAfter = false, hyphen = false;
    bool sticky = false;  // spaces and punctuation: keep the face of the run they are in
    bool digit = false;
    bool wantsEmoji = false;
    Face* face = nullptr;
};

// The text cut into characters with a face each: independent of the size, so auto-size does it once.
struct Itemised {
    std::vector<TextSpan> spans;
    std::u32string cps;
    std::vector<Cluster> clusters;
    std::u32string missing;
    Face* metricsFace = nullptr;  // for the height of empty lines
};

// Gives the same shape of result as the rich-text parser, with each newline a span of its own, so
// Itemise treats both alike.
std::vector<TextSpan> PlainSpans(std::string_view text, const TextStyle& style) {
    std::vector<TextSpan> spans;
    TextSpan look{{}, style.bold, style.italic, style.underline, style.color, style.size};
    auto flush = [&] {
        if (look.text.empty()) return;
        spans.push_back(look);
        look.text.clear();
    };
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            flush();
            look.text.push_back('\n');
            flush();
        } else {
            look.text += c;
        }
    }
    flush();
    return spans;
}

// Works in two passes: first the clusters with their break and face hints, then a face for each
// cluster. The byte offsets it stores point into the spans' text, which must not change length
// afterwards.
Itemised Itemise(FontSet& fonts, std::string_view text, const TextStyle& style) {
    using namespace unicode;
    Itemised it;
    it.spans = style.richText
                   ? ParseRichText(text, style.color, style.size, style.bold, style.italic, style.underline)
                   : PlainSpans(text, style);
    for (int s = 0; s < static_cast<int>(it.spans.size()); ++s) {
        std::string& t = it.spans[s].text;
        for (char& ch : t)  // tabs and other controls show as spaces (and never cut a shaped string short)
            if (static_cast<unsigned char>(ch) < 0x20 && ch != '\n') ch = ' ';
        if (t == "\n") {
            Cluster c;
            c.span = s;
            c.newline = true;
            it.clusters.push_back(c);
            continue;
        }
        size_t i = 0;
        char32_t prev = 0;
        while (i < t.size()) {
            size_t at = i;
            char32_t cp = Next(t, i);
            // A code point joins the cluster before it if it extends it, follows a zero-width
            // joiner, or completes a flag. The length test pairs regional indicators two by two:
            // of four in a row, the third finds a cluster of two and starts a new one. Clusters
            // never reach across spans.
            bool joins = !it.clusters.empty() && it.clusters.back().span == s && !it.clusters.back().newline &&
                         (Extends(cp) || prev == 0x200D ||
                          (IsRegionalIndicator(cp) && IsRegionalIndicator(prev) &&
                           it.clusters.back().cpEnd - it.clusters.back().cpBegin == 1));
            if (!joins) {
                Cluster c;
                c.span = s;
                c.begin = static_cast<uint32_t>(at);
                c.cpBegin = static_cast<uint32_t>(it.cps.size());
                c.space = IsSpace(cp);
                c.cjk = IsCjk(cp);
                c.noBreakBefore = NoBreakBefore(cp);
                c.noBreakAfter = NoBreakAfter(cp);
                c.hyphen = cp == '-' || cp == 0x2010;
                c.digit = cp >= '0' && cp <= '9';
                // Digits are neutral for direction but not sticky, so they get their face from the
                // ordinary search.
                c.sticky = IsNeutral(cp) && !c.digit;
                it.clusters.push_back(c);
            }
            Cluster& c = it.clusters.back();
            it.cps += cp;
            c.cpEnd = static_cast<uint32_t>(it.cps.size());
            c.end = static_cast<uint32_t>(i);
            if (AsksForEmoji(cp)) c.wantsEmoji = true;
            if (cp == 0xFE0E) c.wantsEmoji = false;  // text presentation asked for
            prev = cp;
        }
    }

    FontSet::ChainFaces chain = fonts.Chain(style.font);
    std::vector<Face*>& faces = chain.faces;
    // Controls and ignorable code points need no glyph, so they neither rule out a face nor count
    // as missing.
    auto needsGlyph = [](char32_t cp) { return cp >= 0x20 && !unicode::IsIgnorable(cp); };
    auto covers = [&](Face* f, const Cluster& c) {
        for (uint32_t k = c.cpBegin; k < c.cpEnd; ++k)
            if (needsGlyph(it.cps[k]) && !fonts.Provides(*f, it.cps[k])) return false;
        return true;
    };
    if (chain.primaryOnlyIfCovers) {
        for (const Cluster& c : it.clusters) {
            // Spaces, newlines and emoji do not count against the primary face. The first other
            // cluster it lacks removes it for the whole text, so a title never mixes it with the
            // fallbacks.
            if (c.newline || c.space || c.wantsEmoji || covers(faces[0], c)) continue;
            faces.erase(faces.begin());
            break;
        }
    }
    // A colour face is passed over here, so that emoji do not set the height of empty lines.
    for (Face* f : faces)
        if (!FontSet::Source(*f).colour && fonts.Usable(*f)) {
            it.metricsFace = f;
            break;
        }
    Face* prev = nullptr;
    for (Cluster& c : it.clusters) {
        if (c.newline) continue;
        Face* chosen = nullptr;
        // Keeping punctuation and spaces in the previous cluster's face avoids splitting a run at
        // each of them. Colour faces are left out, so text after an emoji does not take on its
        // face.
        if (c.sticky && prev && !FontSet::Source(*prev).colour && covers(prev, c)) chosen = prev;
        // Tries colour faces first; if none covers the cluster, the ordinary search below still
        // runs.
        if (!chosen && c.wantsEmoji)
            for (Face* f : faces)
                if (FontSet::Source(*f).colour && covers(f, c)) {
                    chosen = f;
                    break;
                }
        // The order of the chain is the priority: the first face that covers the whole cluster
        // wins.
        for (Face* f : faces) {
            if (chosen) break;
            if (covers(f, c)) chosen = f;
        }
        // No face has the whole cluster, so settle for one with its first code point: a letter
        // then still shows when its combining mark is not available.
        for (Face* f : faces) {
            if (chosen) break;
            if (fonts.Provides(*f, it.cps[c.cpBegin])) chosen = f;
        }
        // The last resort keeps the cluster measurable even though its glyph is absent; the loop
        // below records what is missing, each code point once.
        if (!chosen) chosen = it.metricsFace ? it.metricsFace : (faces.empty() ? nullptr : faces[0]);
        for (uint32_t k = c.cpBegin; k < c.cpEnd; ++k) {
            char32_t cp = it.cps[k];
            if (needsGlyph(cp) && (!chosen || !fonts.Provides(*chosen, cp)) &&
                it.missing.find(cp) == std::u32string::npos)
                it.missing += cp;
        }
        c.face = chosen;
        prev = chosen;
    }
    return it;
}

// Sizes in pixels for one em size factor and pixel scale.
class Measurer {
public:
    Measurer(FontSet& fonts, const Itemised& it, float sizeFactor, float scale)
        : fonts_(fonts), it_(it), sizeFactor_(sizeFactor), scale_(scale) {}

    int PixelSize(const TextSpan& span) const {
        // At least one pixel, because a tiny size times a small scale could round to zero.
        return std::max(1, static_cast<int>(std::lround(span.size * sizeFactor_ * scale_)));
    }

    // The font and the factor from its pixels to the wanted ones (not 1 only for fixed-strike faces).
    TTF_Font* Font(Face* face, const TextSpan& span, float& factor) const {
        factor = 1;
        if (!face) return nullptr;
        int px = PixelSize(span);
        TTF_Font* font = fonts_.Open(*face, px, span.bold, span.italic);
        int strike = FontSet::Source(*face).fixedStrike;
        // For example, 32 pixels wanted from a strike of 128 give 0.25, by which widths and
        // heights measured at the strike are multiplied.
        if (font && strike > 0) factor = static_cast<float>(px) / static_cast<float>(strike);
        return font;
    }

    int Width(Face* face, const TextSpan& span, std::string_view text) const {
        float factor;
        TTF_Font* font = Font(face, span, factor);
        return static_cast<int>(std::lround(fonts_.TextWidth(font, text) * factor));
    }

    void Metrics(Face* face, const TextSpan& span, int& ascent, int& descent) const {
        float factor;
        if (TTF_Font* font = Font(face, span, factor)) {
            ascent = static_cast<int>(std::lround(TTF_FontAscent(font) * factor));
            // SDL_ttf gives the descent as a negative number below the baseline; here it is kept
            // as a positive height.
            descent = static_cast<int>(std::lround(-TTF_FontDescent(font) * factor));
        } else {
            int px = PixelSize(span);
            // Without a font a line still needs a height: 20 pixels are split into 16 above the
            // baseline and 4 below.
            ascent = static_cast<int>(std::lround(px * 0.8f));
            descent = px - ascent;
        }
    }

    // Calls fn(span, face, first cluster, end cluster) for each stretch of one span and one face.
    template <class Fn>
    void ForRuns(size_t first, size_t end, Fn&& fn) const {
        size_t k = first;
        while (k < end) {
            size_t j = k + 1;
            while (j < end && it_.clusters[j].span == it_.clusters[k].span && it_.clusters[j].face == it_.clusters[k].face)
                ++j;
            fn(it_.spans[it_.clusters[k].span], it_.clusters[k].face, k, j);
            k = j;
        }
    }

    // The clusters must all lie in one span, as those of a ForRuns stretch do, because the result
    // is a slice of that span's text.
    std::string_view Text(size_t first, size_t end) const {
        const Cluster& a = it_.clusters[first];
        return std::string_view(it_.spans[a.span].text).substr(a.begin, it_.clusters[end - 1].end - a.begin);
    }

    // Each stretch is shaped as a whole, so kerning and joined letters count. The sum of single
    // clusters can differ from it.
    int RangeWidth(size_t first, size_t end) const {
        int w = 0;
        ForRuns(first, end, [&](const TextSpan& span, Face* face, size_t a, size_t b) { w += Width(face, span, Text(a, b)); });
        return w;
    }

private:
    FontSet& fonts_;
    const Itemised& it_;
    float sizeFactor_, scale_;
};

// A line as a range of clusters, with trailing spaces left outside contentEnd. metricsSpan is set
// only when a hard break ended the line, and LayoutAt also uses it to tell where a new paragraph
// begins.
struct LineRange {
    size_t first = 0, contentEnd = 0;
    int metricsSpan = -1;
};

// Whether a line may end between clusters k - 1 and k; k must be at least 1. Spaces stay with the
// word before them, so a break comes after the last space and never in front of one.
bool BreakBefore(const std::vector<Cluster>& cl, size_t k) {
    const Cluster& prev = cl[k - 1];
    const Cluster& cur = cl[k];
    if (cur.space) return false;
    if (prev.space) return true;
    // After a hyphen inside a word ("great-|grandmother"), not after a leading one ("-5").
    if (prev.hyphen && k >= 2 && !cl[k - 2].space && !cl[k - 2].newline && !cur.hyphen && !cur.noBreakBefore)
        return true;
    // Text with a CJK character on either side may break without a space, unless one of the two
    // characters forbids it.
    return (prev.cjk || cur.cjk) && !cur.noBreakBefore && !prev.noBreakAfter;
}

// Greedy: each unbreakable piece goes on the current line if it fits, otherwise on a new one.
// `cut` is set when a piece had to be split between characters, which later counts as not fitting.
std::vector<LineRange> BreakLines(const Itemised& it, const Measurer& m, int maxWidth, bool& cut) {
    const std::vector<Cluster>& cl = it.clusters;
    std::vector<LineRange> lines;
    LineRange cur;
    bool empty = true;
    // `pending` is the width of the spaces after the last piece. It is added only when another
    // piece follows on the same line, so trailing spaces neither cause a wrap nor widen the line.
    int w = 0, pending = 0;
    auto newLine = [&](size_t first) {
        lines.push_back(cur);
        cur = LineRange{first, first, -1};
        empty = true;
        w = pending = 0;
    };
    size_t i = 0;
    while (i < cl.size()) {
        if (cl[i].newline) {
            cur.metricsSpan = cl[i].span;
            newLine(i + 1);
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < cl.size() && !cl[j].newline && !BreakBefore(cl, j)) ++j;
        size_t contentEnd = j;
        while (contentEnd > i && cl[contentEnd - 1].space) --contentEnd;
        int content = contentEnd > i ? m.RangeWidth(i, contentEnd) : 0;
        int space = contentEnd < j ? m.RangeWidth(contentEnd, j) : 0;
        // With a limit of 100, 70 used and 5 pending, a piece of 30 makes 105 and moves to a new
        // line. An empty line takes its piece whatever the width.
        if (!empty && w + pending + content > maxWidth) newLine(i);
        if (content > maxWidth) {
            // A word longer than the line: cut it between characters.
            cut = true;
            for (size_t k = i; k < contentEnd; ++k) {
                int cw = m.RangeWidth(k, k + 1);
                // The test for an empty line puts at least one character on each line, even one
                // wider than the limit.
                if (!empty && w + pending + cw > maxWidth) newLine(k);
                w += pending + cw;
                pending = 0;
                cur.contentEnd = k + 1;
                empty = false;
            }
        } else {
            w += pending + content;
            // A piece made only of spaces leaves the line empty, yet its width stays pending:
            // leading spaces count once a word follows them.
            if (content > 0) {
                cur.contentEnd = contentEnd;
                empty = false;
            }
        }
        pending = space;
        i = j;
    }
    // The last line is added even when empty, so an empty text has one line and a text ending in a
    // newline has an extra one.
    lines.push_back(cur);
    return lines;
}

enum class Dir { Ltr, Rtl, Neutral };

// Spaces and punctuation between right-to-left runs read right to left too: reversed, brackets mirrored.
std::string Reversed(std::string_view text) {
    std::u32string cps;
    for (size_t i = 0; i < text.size();) cps += unicode::Next(text, i);
    std::string out;
    constexpr std::u32string_view kPairs = U"()[]{}<>«»";
    // Partners sit side by side in kPairs, so flipping the lowest bit of the index gives the other
    // one. ", (" becomes ") ,": the order turns round and the bracket is mirrored.
    for (size_t k = cps.size(); k-- > 0;) {
        size_t at = kPairs.find(cps[k]);
        unicode::Append(out, at == std::u32string_view::npos ? cps[k] : kPairs[at ^ 1]);
    }
    return out;
}

// Orders a line's runs for display: runs of a right-to-left face read from the right, with the spaces
// between them, in the paragraph's base direction.
void OrderRuns(std::vector<TextRun>& runs, std::vector<Dir>& dirs, Dir base) {
    size_t n = runs.size();
    for (size_t k = 0; k < n; ++k) {
        if (dirs[k] != Dir::Neutral) continue;
        Dir before = base, after = base;
        for (size_t a = k; a-- > 0;)
            if (dirs[a] != Dir::Neutral) { before = dirs[a]; break; }
        for (size_t a = k + 1; a < n; ++a)
            if (dirs[a] != Dir::Neutral) { after = dirs[a]; break; }
        // A neutral run between two runs of one direction joins them; between different ones, or
        // at an edge, the paragraph decides. So in a left-to-right line "A R1 , R2" the comma
        // turns right to left.
        dirs[k] = before == after ? before : base;
        if (dirs[k] == Dir::Rtl) runs[k].text = Reversed(runs[k].text);
    }
    Dir flip = base == Dir::Rtl ? Dir::Ltr : Dir::Rtl;
    if (base == Dir::Rtl) {
        // The whole line is turned first, then each stretch of the opposite direction is turned
        // back. In a right-to-left line, R L1 L2 becomes L2 L1 R and then L1 L2 R, which keeps the
        // Latin part readable.
        std::reverse(runs.begin(), runs.end());
        std::reverse(dirs.begin(), dirs.end());
    }
    for (size_t k = 0; k < n;) {
        if (dirs[k] != flip) { ++k; continue; }
        size_t j = k;
        while (j < n && dirs[j] == flip) ++j;
        std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(k), runs.begin() + static_cast<std::ptrdiff_t>(j));
        k = j;
    }
}

// Lays the itemised text out at one size: break into lines, measure and order each line's runs,
// stack the lines, then align them in the box. A box side of 0 means no limit on that side.
TextLayout LayoutAt(FontSet& fonts, const Itemised& it, const TextStyle& style, Vec2 box, float scale,
                    float size) {
    // Applied to every span, so sizes set by tags keep their proportion: going from 20 to 40 turns
    // a <size=30> into 60.
    float factor = style.size > 0 ? size / style.size : 1;
    Measurer m(fonts, it, factor, scale);
    TextLayout out;
    out.fonts = &fonts;
    out.box = box;
    out.pixelScale = scale;
    out.fontSize = size;
    out.missing = it.missing;
    // A quarter of the int range, still far from overflow when widths are added and compared.
    const int unbounded = std::numeric_limits<int>::max() / 4;
    // The small addition absorbs float error: a product of 99.999 counts as 100 pixels instead of
    // dropping to 99.
    int maxWidth = style.wrap && box.x > 0 ? static_cast<int>(std::floor(box.x * scale + 0.01f)) : unbounded;
    bool cut = false;
    std::vector<LineRange> ranges = BreakLines(it, m, maxWidth, cut);

    struct PixelLine {
        std::vector<TextRun> runs;
        std::vector<int> widths;
        int width = 0, ascent = 0, descent = 0;
        Dir direction = Dir::Ltr;  // of its paragraph
    };
    std::vector<PixelLine> lines(ranges.size());
    Dir paragraph = Dir::Ltr;
    bool paragraphKnown = false, paragraphStarts = true;
    // In a right-to-left language a paragraph with any right-to-left letter reads right to left, whatever it
    // opens with (an Arabic sentence starting with a Latin name).
    auto holdsRightToLeft = [&](size_t first) {
        for (size_t k = first; k < it.clusters.size() && !it.clusters[k].newline; ++k)
            for (uint32_t c = it.clusters[k].cpBegin; c < it.clusters[k].cpEnd; ++c)
                if (unicode::IsRightToLeft(it.cps[c])) return true;
        return false;
    };
    const bool rightToLeftLanguage = fonts.RightToLeftLanguage();
    for (size_t li = 0; li < ranges.size(); ++li) {
        const LineRange& r = ranges[li];
        PixelLine& pl = lines[li];
        // Asked once at the start of a paragraph and over its whole length, so a right-to-left
        // letter that wraps onto a later line still turns the first one.
        if (paragraphStarts && rightToLeftLanguage && holdsRightToLeft(r.first)) {
            paragraph = Dir::Rtl;
            paragraphKnown = true;
        }
        paragraphStarts = false;
        std::vector<Dir> dirs;
        m.ForRuns(r.first, r.contentEnd, [&](const TextSpan& span, Face* face, size_t a, size_t b) {
            TextRun run;
            run.text = std::string(m.Text(a, b));
            run.face = face;
            run.size = span.size * factor;
            run.color = span.color;
            run.bold = span.bold;
            run.italic = span.italic;
            run.underline = span.underline;
            // Measured by the same call as in line breaking, so a line is as wide here as when its
            // break was chosen, except where a word was cut character by character.
            int w = m.Width(face, span, run.text);
            int asc, desc;
            m.Metrics(face, span, asc, desc);
            pl.ascent = std::max(pl.ascent, asc);
            pl.descent = std::max(pl.descent, desc);
            pl.width += w;
            bool neutral = true, weak = true;
            for (size_t k = a; k < b && weak; ++k) {
                // `neutral` stays true for a run of spaces and punctuation only; `weak` also lets
                // digits through. The loop stops at the first cluster that is neither.
                neutral = neutral && it.clusters[k].sticky;
                weak = it.clusters[k].sticky || it.clusters[k].digit;
            }
            Dir d = neutral ? Dir::Neutral : (face && FontSet::Source(*face).rightToLeft ? Dir::Rtl : Dir::Ltr);
            // Digits read left to right but never decide which way their paragraph reads.
            if (!paragraphKnown && !weak) {
                paragraph = d;
                paragraphKnown = true;
            }
            run.width = static_cast<float>(w);  // pixels until placed
            pl.runs.push_back(std::move(run));
            dirs.push_back(d);
        });
        if (pl.runs.empty()) {
            // An empty line takes its height from the span of the break that ended it, or from the
            // last span when nothing did. A text without spans uses the style itself.
            int spanIndex = r.metricsSpan >= 0 ? r.metricsSpan : (it.spans.empty() ? -1 : static_cast<int>(it.spans.size()) - 1);
            TextSpan fallback{{}, style.bold, style.italic, false, style.color, style.size};
            m.Metrics(it.metricsFace, spanIndex >= 0 ? it.spans[spanIndex] : fallback, pl.ascent, pl.descent);
        } else if (pl.runs.size() > 1) {
            OrderRuns(pl.runs, dirs, paragraph);
        }
        // Lines after a soft wrap keep the direction found earlier in their paragraph, which also
        // decides their starting edge.
        pl.direction = paragraph;
        if (r.metricsSpan >= 0) {  // a hard break starts a new paragraph
            paragraphKnown = false;
            paragraphStarts = true;
        }
    }

    int widest = 0, totalHeight = 0;
    std::vector<int> tops(lines.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        widest = std::max(widest, lines[li].width);
        tops[li] = totalHeight;
        int height = lines[li].ascent + lines[li].descent;
        // Line spacing stretches the step to the next line but not the last line: two lines of 20
        // with a spacing of 1.5 make 30 + 20 = 50.
        totalHeight = li + 1 < lines.size() ? totalHeight + static_cast<int>(std::lround(height * style.lineSpacing))
                                            : totalHeight + height;
    }
    // On a side without a limit the text is its own box, so alignment then works against the
    // widest line.
    int boxWidth = box.x > 0 ? static_cast<int>(std::lround(box.x * scale)) : widest;
    int boxHeight = box.y > 0 ? static_cast<int>(std::lround(box.y * scale)) : totalHeight;
    float alignX = style.align == TextAlign::Left ? 0.f : style.align == TextAlign::Center ? 0.5f : 1.f;
    float alignY = style.verticalAlign == TextVerticalAlign::Top ? 0.f
                   : style.verticalAlign == TextVerticalAlign::Middle ? 0.5f : 1.f;
    // Negative when the text is taller than the box and not aligned to the top: 80 in a box of 50,
    // in the middle, starts at -15 and spills over both edges.
    int offsetY = static_cast<int>(std::floor((boxHeight - totalHeight) * alignY));
    int minX = boxWidth, maxX = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        PixelLine& pl = lines[li];
        // Left is where a line starts: a right-to-left paragraph starts at the right edge.
        float lineAlignX = style.align == TextAlign::Left && pl.direction == Dir::Rtl ? 1.f : alignX;
        // Rounded down to a whole pixel. A line of 60 centred in 100 starts at 20; one wider than
        // the box gets a negative start unless it is aligned to the left edge.
        int x = static_cast<int>(std::floor((boxWidth - pl.width) * lineAlignX));
        TextLine line;
        line.x = x / scale;
        line.y = (tops[li] + offsetY) / scale;
        line.width = pl.width / scale;
        line.height = (pl.ascent + pl.descent) / scale;
        line.baseline = pl.ascent / scale;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + pl.width);
        for (TextRun& run : pl.runs) {
            // The width was stored in pixels until now. Adding up integers before dividing by the
            // scale keeps neighbouring runs free of rounding gaps.
            int w = static_cast<int>(run.width);
            run.x = x / scale;
            run.width = w / scale;
            x += w;
        }
        line.runs = std::move(pl.runs);
        out.lines.push_back(std::move(line));
    }
    out.size = {widest / scale, totalHeight / scale};
    // The bounds take in the whole box as well as any text that sticks out of it, so they can
    // begin at negative coordinates.
    int left = std::min(0, minX), right = std::max(boxWidth, maxX);
    int top = std::min(0, offsetY), bottom = std::max(boxHeight, offsetY + totalHeight);
    out.bounds = {left / scale, top / scale, (right - left) / scale, (bottom - top) / scale};
    // A word split between characters counts as too wide even though each piece fits, which makes
    // the size search go smaller instead of cutting words.
    bool widthFits = !cut && (box.x <= 0 || widest <= boxWidth);
    bool heightFits = box.y <= 0 || totalHeight <= boxHeight;
    out.fits = widthFits && heightFits;
    return out;
}

}  // namespace

std::size_t TextStyle::Hash() const {
    std::size_t h = std::hash<std::string>{}(font);
    // Folds each value into the hash along with shifted copies of it, so the result depends on the
    // order of the fields as well as on their values.
    auto mix = [&h](auto v) { h ^= std::hash<decltype(v)>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (float f : {size, color.r, color.g, color.b, color.a, lineSpacing, minSize, maxSize}) mix(f);
    // Packs the enums and flags into one integer: two bits for each alignment, then a bit for each
    // flag from bit 4 on.
    mix(static_cast<int>(align) | static_cast<int>(verticalAlign) << 2 | bold << 4 | italic << 5 | underline << 6 |
        wrap << 7 | richText << 8 | autoSize << 9);
    return h;
}

namespace {

// The finite test comes first because a NaN would pass through std::clamp unchanged.
float Sane(float v, float lo, float hi, float otherwise) { return std::isfinite(v) ? std::clamp(v, lo, hi) : otherwise; }

// Styles and boxes come from data and code alike: keep every number in a range the pixel maths can take.
TextStyle Sanitised(const TextStyle& in) {
    TextStyle s = in;
    s.size = Sane(s.size, 1, kMaxSize, 24);
    s.minSize = Sane(s.minSize, 1, kMaxSize, 10);
    // Uses the minSize cleaned just above, so the order of these lines matters: clamp needs a
    // lower bound that is not above the upper one.
    s.maxSize = Sane(s.maxSize, s.minSize, kMaxSize, s.minSize);
    s.lineSpacing = Sane(s.lineSpacing, 0, 10, 1);
    return s;
}

// Negative and non-finite sides become 0, which the layout reads as no limit.
Vec2 SanitisedBox(Vec2 box) { return {Sane(box.x, 0, kMaxExtent, 0), Sane(box.y, 0, kMaxExtent, 0)}; }

}  // namespace

TextLayout LayoutText(FontSet& fonts, std::string_view text, const TextStyle& styleIn, Vec2 box, float pixelScale) {
    // Zero, negative and NaN scales all fail the comparison and become 1.
    pixelScale = pixelScale > 0 ? Sane(pixelScale, 0.01f, kMaxScale, 1) : 1;
    const TextStyle style = Sanitised(styleIn);
    box = SanitisedBox(box);
    Itemised it = Itemise(fonts, text, style);
    // With no limit on either side there is nothing to fit into, so the style's own size is used.
    if (!style.autoSize || (box.x <= 0 && box.y <= 0))
        return LayoutAt(fonts, it, style, box, pixelScale, style.size);
    // Only whole sizes inside the range are tried: a minimum of 10.5 and a maximum of 20.5 search
    // 11 to 20.
    int lo = std::max(1, static_cast<int>(std::ceil(style.minSize)));
    int hi = std::max(lo, static_cast<int>(std::floor(style.maxSize)));
    TextLayout best = LayoutAt(fonts, it, style, box, pixelScale, static_cast<float>(lo));
    // If even the smallest size is too big it is returned as it is, with `fits` false for the
    // caller to see.
    if (!best.fits) return best;
    while (lo < hi) {
        // Rounds up so that the range shrinks on each pass: with lo 10 and hi 11, rounding down
        // would try 10 again without end. `best` holds the layout for lo throughout, and the
        // search relies on smaller sizes fitting whenever a larger one does.
        int mid = (lo + hi + 1) / 2;
        TextLayout at = LayoutAt(fonts, it, style, box, pixelScale, static_cast<float>(mid));
        if (at.fits) {
            lo = mid;
            best = std::move(at);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// Measures at a pixel scale of 1 and at the style's own size, whatever autoSize says. The width
// returned is that of the text without wrapping, while the height is the one it has when wrapped
// to `width`, if that is above 0.
Vec2 PreferredSize(FontSet& fonts, std::string_view text, const TextStyle& styleIn, float width) {
    const TextStyle style = Sanitised(styleIn);
    width = Sane(width, 0, kMaxExtent, 0);
    Itemised it = Itemise(fonts, text, style);
    float wide = LayoutAt(fonts, it, style, {}, 1, style.size).size.x;
    float tall = width > 0 ? LayoutAt(fonts, it, style, {width, 0}, 1, style.size).size.y
                           : LayoutAt(fonts, it, style, {}, 1, style.size).size.y;
    return {wide, tall};
}

// Needs no measuring, since face selection alone finds the code points that the chosen faces lack.
std::u32string MissingGlyphs(FontSet& fonts, std::string_view text, const TextStyle& style) {
    return Itemise(fonts, text, Sanitised(style)).missing;
}

}  // namespace engine
