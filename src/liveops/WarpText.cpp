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

float WarpCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        const float s = span > 0 ? (time - a.time) / span : 1;
        return a.value + (b.value - a.value) * s * s * (3 - 2 * s);
    }
    return keys.back().value;
}

void WarpText::Awake() {
    if (!m_TextComponent.Get()) m_TextComponent = GetSceneObject().GetComponent<engine::ui::Text>();
}

void WarpText::OnEnable() {
    if (_started) return;
    _started = true;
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
    _wait -= static_cast<float>(engine::Time::Current().DeltaTime());
    if (_wait > 0 || !Changed()) return;
    Warp();
    _wait = kPassSeconds;
}

void WarpText::Warp() {
    engine::ui::Text* text = m_TextComponent.Get();
    if (!text) return;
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
                style.richText = false;
                // A bar after the prefix keeps a trailing space's width in the measure.
                const float bar = engine::PreferredSize(fonts, "|", style).x;
                float left = run.x;
                size_t at = 0;
                while (at < run.text.size()) {
                    size_t next = at;
                    engine::unicode::Next(run.text, next);
                    const float right = run.x + engine::PreferredSize(fonts, run.text.substr(0, next) + "|", style).x - bar;
                    std::string glyph = run.text.substr(at, next - at);
                    if (glyph != " ") edges.push_back({glyph, left, right, line.y + line.baseline});
                    left = right;
                    at = next;
                }
            }
        float minX = 0, maxX = 0;
        if (!edges.empty()) {
            minX = edges.front().left;
            maxX = edges.front().right;
            for (const Edge& e : edges) {
                minX = std::min(minX, e.left);
                maxX = std::max(maxX, e.right);
            }
        }
        const float width = std::max(maxX - minX, 1e-5f);
        for (const Edge& e : edges) {
            const engine::Vec2 m{(e.left + e.right) / 2, e.baseline};
            const float x0 = (m.x - minX) / width;
            const float x1 = x0 + 0.0001f;
            const float y0 = _curve.Evaluate(x0) * CurveScale;
            const float y1 = _curve.Evaluate(x1) * CurveScale;
            engine::Vec2 tangent{x1 * width + minX - m.x, y1 - y0};
            const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
            tangent = length > 1e-5f ? engine::Vec2{tangent.x / length, tangent.y / length} : engine::Vec2{};
            const float a = std::acos(std::clamp(tangent.x, -1.f, 1.f)) * 57.29578f;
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
    text->SetColor({_color.r, _color.g, _color.b, 0});
    for (auto& view : _glyphViews)
        if (auto* v = view.Get()) engine::DestroyImmediate(v->GetSceneObject());
    _glyphViews.clear();
    const float height = std::max(_style.size * 1.6f, 1.f);
    for (size_t i = 0; i < _glyphs.size(); ++i) {
        const Glyph& g = _glyphs[i];
        auto& object = engine::SceneObject::CreateUI("Glyph" + std::to_string(i), &text->GetSceneObject());
        auto* rect = object.GetRectTransform();
        const float ascent = _style.size * 1.1f;
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetSizeDelta({_style.size * 2, height});
        // Turned about the glyph's centre on its baseline.
        rect->SetPivot({0.5f, 1 - ascent / height});
        rect->SetAnchoredPosition({g.position.x, -g.position.y + g.lift});
        object.GetTransform().SetLocalEulerAngles({0, 0, g.angle});
        auto& glyph = object.AddComponent<engine::ui::Text>();
        engine::TextStyle style = _style;
        style.wrap = false;
        style.autoSize = false;
        style.richText = false;
        glyph.SetStyle(style);
        glyph.SetAlignment(engine::ui::TextAnchor::UpperCenter);
        glyph.SetText(g.text);
        glyph.SetColor(_color);
        glyph.SetRaycastTarget(false);
        _glyphViews.push_back(&glyph);
    }
}

}  // namespace kinloom
