/*
 * Draws a text along a curve by replacing it with one child text per visible glyph. Warp takes a
 * snapshot of the text, style, size and curve, measures where each glyph sits, and works out its
 * lift and angle; Draw then hides the original text and rebuilds the children from that list.
 * Update compares the live values with the snapshot and warps again when they differ. The first
 * enable prepares the scale and does the first warp, and a disable ends further updates for good.
 */
#include "liveops/WarpText.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/text/FontSet.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Text.h"

namespace kinloom {

// Keys must be in ascending order of time, since the first segment that ends at or after the given
// time is used. No keys at all give 0.
float WarpCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        // The share of the segment is eased so that the slope is zero at both keys. Between (0, 0)
        // and (0.25, 2), time 0.125 gives s = 0.5, an eased share of 0.5 and the value 1.
        const float s = span > 0 ? (time - a.time) / span : 1;
        return a.value + (b.value - a.value) * s * s * (3 - 2 * s);
    }
    return keys.back().value;
}

namespace {

// The end of the character starting at `at`: marks, joined sequences and flag pairs stay one glyph, as the
// layout keeps them.
size_t NextCharacter(std::string_view text, size_t at) {
    using namespace engine::unicode;
    size_t next = at;
    char32_t prev = Next(text, next);
    const bool flag = IsRegionalIndicator(prev);
    int count = 1;
    while (next < text.size()) {
        size_t peek = next;
        const char32_t cp = Next(text, peek);
        // U+200D is the zero-width joiner, so whatever follows it belongs to the same glyph. The
        // count test lets a flag take just one more regional indicator: four in a row make two
        // flags, not one long glyph.
        if (!(Extends(cp) || prev == 0x200D || (flag && count == 1 && IsRegionalIndicator(cp)))) break;
        next = peek;
        prev = cp;
        ++count;
    }
    return next;
}

bool IsBlank(std::string_view glyph) {
    for (size_t i = 0; i < glyph.size();)
        if (!engine::unicode::IsSpace(engine::unicode::Next(glyph, i))) return false;
    return true;
}

}  // namespace

void WarpText::Awake() {
    if (!m_TextComponent.Get()) m_TextComponent = GetSceneObject().GetComponent<engine::ui::Text>();
}

void WarpText::OnEnable() {
    if (_started) return;
    _started = true;
    // The scale is multiplied in place, so the _started test above must keep this to a single run;
    // otherwise each enable would make the lifts ten times larger.
    CurveScale *= kScaleFactor;
    _text.clear();
    _scale = CurveScale;
    _curve = CopyAnimationCurve(VertexCurve);
    _wait = 0;
    Warp();
}

// Once switched off it stays as it is.
void WarpText::OnDisable() { _ended = true; }

bool WarpText::Changed() const {
    const engine::ui::Text* text = m_TextComponent.Get();
    if (!text) return false;
    auto second = [](const WarpCurve& c) { return c.keys.size() > 1 ? c.keys[1].value : 0.f; };
    const engine::RectTransform* rect = text->GetSceneObject().GetRectTransform();
    const engine::Vec2 size = rect ? rect->GetSize() : engine::Vec2{};
    return text->GetText() != _text || !(text->GetStyle() == _style) || size != _size || CurveScale != _scale ||
           second(VertexCurve) != second(_curve);
}

void WarpText::Update() {
    if (_ended) return;
    // The wait goes on falling below zero while nothing changes, so a change after a quiet spell
    // is drawn in the same update. Changes in quick succession are drawn at least kPassSeconds
    // apart.
    _wait -= static_cast<float>(engine::Time::Current().DeltaTime());
    if (_wait > 0 || !Changed()) return;
    Warp();
    _wait = kPassSeconds;
}

void WarpText::Warp() {
    engine::ui::Text* text = m_TextComponent.Get();
    if (!text) return;
    // This snapshot is what Changed compares against, so it is taken even when the text is empty
    // and there are no glyphs to place.
    _text = text->GetText();
    _style = text->GetStyle();
    _scale = CurveScale;
    _curve = CopyAnimationCurve(VertexCurve);
    const engine::RectTransform* rect = text->GetSceneObject().GetRectTransform();
    _size = rect ? rect->GetSize() : engine::Vec2{};
    _glyphs.clear();
    if (!_text.empty()) {
        engine::FontSet& fonts = GetEngine().Module<engine::FontSet>();
        engine::TextStyle plain = _style;
        plain.wrap = false;
        plain.autoSize = false;
        engine::TextLayout layout = engine::LayoutText(fonts, _text, plain, _size);
        // Each glyph's edges along its line (run x is from the box's left), from the run's growing prefixes.
        struct Edge {
            std::string text;
            float left, right, baseline;
        };
        std::vector<Edge> edges;
        for (const engine::TextLine& line : layout.lines)
            for (const engine::TextRun& run : line.runs) {
                engine::TextStyle style = plain;
                style.size = run.size;
                style.bold = run.bold;
                style.italic = run.italic;
                // Tags were already resolved into runs by the layout above, so the run's text is
                // measured literally.
                style.richText = false;
                // A bar after the prefix keeps a trailing space's width in the measure.
                const float bar = engine::PreferredSize(fonts, "|", style).x;
                float left = run.x;
                size_t at = 0;
                while (at < run.text.size()) {
                    const size_t next = NextCharacter(run.text, at);
                    // Measuring the whole prefix rather than single glyphs takes in the spacing
                    // between neighbours. If the bar is 4 wide and the prefix with its bar is 30,
                    // the right edge lies 26 after the start of the run.
                    const float right = run.x + engine::PreferredSize(fonts, run.text.substr(0, next) + "|", style).x - bar;
                    std::string glyph = run.text.substr(at, next - at);
                    // Blanks get no child text, but `left` still moves past them, so the gap
                    // between words remains.
                    if (!IsBlank(glyph)) edges.push_back({glyph, left, right, line.y + line.baseline});
                    left = right;
                    at = next;
                }
            }
        // The extent is taken over all lines together, so every line is bent by the same stretch
        // of the curve.
        float minX = 0, maxX = 0;
        if (!edges.empty()) {
            minX = edges.front().left;
            maxX = edges.front().right;
            for (const Edge& e : edges) {
                minX = std::min(minX, e.left);
                maxX = std::max(maxX, e.right);
            }
        }
        // The lower bound keeps the division below from being by zero when the glyphs have no
        // width.
        const float width = std::max(maxX - minX, 1e-5f);
        for (const Edge& e : edges) {
            const engine::Vec2 m{(e.left + e.right) / 2, e.baseline};
            const float x0 = (m.x - minX) / width;
            // The slope is taken from a second point a tiny step along the curve. With the default
            // curve, a scale of 10 and a width of 200, a glyph at x0 = 0.125 is lifted by 10 and
            // has a slope of 0.6, which is an angle of about 31 degrees.
            const float x1 = x0 + 0.0001f;
            const float y0 = _curve.Evaluate(x0) * CurveScale;
            const float y1 = _curve.Evaluate(x1) * CurveScale;
            engine::Vec2 tangent{x1 * width + minX - m.x, y1 - y0};
            const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
            tangent = length > 1e-5f ? engine::Vec2{tangent.x / length, tangent.y / length} : engine::Vec2{};
            const float a = std::acos(std::clamp(tangent.x, -1.f, 1.f)) * 57.29578f;
            // The arc cosine gives only the size of the angle, so a falling slope is turned the
            // other way: 31 degrees down becomes 329. A level tangent gives 360, the same as no
            // turn.
            _glyphs.push_back({e.text, m, y0, tangent.y > 0 ? a : 360 - a});
        }
    }
    Draw();
}

void WarpText::Draw() {
    engine::ui::Text* text = m_TextComponent.Get();
    if (!text) return;
    // The text keeps its place in layouts; only its glyphs are seen.
    if (text->GetColor().a > 0) _color = text->GetColor();
    // Only a visible colour is remembered above. On a redraw the alpha is already 0 from this
    // line, and the saved colour goes on being used for the glyphs.
    text->SetColor({_color.r, _color.g, _color.b, 0});
    for (auto& view : _glyphViews)
        if (auto* v = view.Get()) engine::DestroyImmediate(v->GetSceneObject());
    _glyphViews.clear();
    engine::TextStyle style = _style;
    style.wrap = false;
    style.autoSize = false;
    style.richText = false;
    engine::FontSet& fonts = GetEngine().Module<engine::FontSet>();
    for (size_t i = 0; i < _glyphs.size(); ++i) {
        const Glyph& g = _glyphs[i];
        // The glyph's own box and baseline: a glyph of a fallback face has its own ascent.
        const engine::TextLayout alone = engine::LayoutText(fonts, g.text, style);
        const engine::Vec2 own = alone.size;
        const float ascent = alone.lines.empty() ? style.size : alone.lines.front().baseline;
        // The height is kept at 1 or more because the pivot below divides by it.
        const float height = std::max(own.y, 1.f);
        auto& object = engine::SceneObject::CreateUI("Glyph" + std::to_string(i), &text->GetSceneObject());
        auto* rect = object.GetRectTransform();
        rect->SetAnchors({0, 1}, {0, 1});
        // The glyph is centred in its box, so the spare width does not shift it.
        rect->SetSizeDelta({std::max(own.x, 1.f) + 2 * style.size, height});
        // Turned about the glyph's centre on its baseline.
        rect->SetPivot({0.5f, 1 - ascent / height});
        // Glyph positions count downwards from the top-left while the anchored position counts
        // upwards: a baseline at 40 with a lift of 10 ends up at -30.
        rect->SetAnchoredPosition({g.position.x, -g.position.y + g.lift});
        object.GetTransform().SetLocalEulerAngles({0, 0, g.angle});
        auto& glyph = object.AddComponent<engine::ui::Text>();
        glyph.SetStyle(style);
        glyph.SetAlignment(engine::ui::TextAnchor::UpperCenter);
        glyph.SetText(g.text);
        glyph.SetColor(_color);
        glyph.SetRaycastTarget(false);
        _glyphViews.push_back(&glyph);
    }
}

}  // namespace kinloom
