#pragma once
#include <string>

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

// A text in the world (name labels, floating texts), centred on its object in a box of `size` world units
// (0 on an axis: as wide or as high as the text). Style sizes are in world pixels: 100 to a unit, so at
// orthographic size 6.4 on a 1280-pixel-high screen they are screen pixels.
class WorldText : public Renderer {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    TextStyle& Style() { return style_; }
    const TextStyle& GetStyle() const { return style_; }
    void SetStyle(TextStyle style) { style_ = std::move(style); }
    Color GetColor() const { return color_; }
    // Multiplies the style's colours (its alpha fades the text without laying it out again).
    void SetColor(Color c) { color_ = c; }
    Vec2 GetSize() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    // The size the text wants in world units (x unwrapped; y wrapped at the box width).
    Vec2 GetPreferredSize() const;

    Rect GetBounds() const override;
    void Render(RenderContext& context) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

    static constexpr float kPixelsPerUnit = 100;

private:
    std::string text_;
    TextStyle style_;
    Color color_ = Color::White();
    Vec2 size_{};
    Vec2 measured_{};  // the last drawn text's size, world units
};

}  // namespace engine
