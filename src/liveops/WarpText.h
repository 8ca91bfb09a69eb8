#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/text/TextLayout.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

// A curve of keys (time, value), smooth between keys and flat at each; clamped outside its first and last.
struct WarpCurve {
    struct Key {
        float time = 0, value = 0;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;
    float Evaluate(float time) const;
};

// Bends a line of text along a curve: each glyph is lifted by the curve at its place along the text's width
// and turned along the slope. The text's own drawing is hidden; the glyphs are drawn by child texts.
class WarpText : public engine::Component {
public:
    // Glyph lifts are the curve times this, in text units.
    static constexpr float kScaleFactor = 10;
    static constexpr float kPassSeconds = 0.025f;

    engine::Ref<engine::ui::Text> m_TextComponent;
    WarpCurve VertexCurve{{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}}};
    float CurveScale = 1;

    struct Glyph {
        std::string text;
        engine::Vec2 position;  // the glyph's centre on its baseline, from the text rect's top-left (y down)
        float lift = 0;         // upwards
        float angle = 0;        // degrees, about the axis out of the screen
    };
    const std::vector<Glyph>& Glyphs() const { return _glyphs; }
    static WarpCurve CopyAnimationCurve(const WarpCurve& curve) { return curve; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Changed() const;
    void Warp();
    void Draw();

    bool _started = false;
    bool _ended = false;
    float _wait = 0;
    float _scale = 0;
    WarpCurve _curve;
    std::string _text;
    engine::TextStyle _style;
    engine::Vec2 _size;
    engine::Color _color;
    std::vector<Glyph> _glyphs;
    std::vector<engine::Ref<engine::ui::Text>> _glyphViews;
};

}  // namespace kinloom
