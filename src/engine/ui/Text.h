#pragma once
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Image.h"

namespace engine::ui {

// A UI text in its rect: the text helper's layout (rich text, wrapping, auto-size) at the canvas's pixel
// scale, rasterised once per change and drawn from the art cache. The graphic's colour is the text's colour
// (rich-text colours override it per run). Asks the layout for its preferred size; the height is taken
// at the width the layout gave it.
class Text : public TintedGraphic, public LayoutSource {
public:
    const std::string& GetText() const { return text_; }
    Text& SetText(std::string text);
    const TextStyle& GetStyle() const { return style_; }
    // Any part of the look at once (its colour is ignored: the graphic's colour is used).
    Text& SetStyle(const TextStyle& style);
    Text& SetFont(std::string font);
    Text& SetFontSize(float size);
    float GetFontSize() const { return style_.size; }
    Text& SetAlignment(TextAnchor anchor);
    TextAnchor GetAlignment() const;
    Text& SetWrap(bool on);
    Text& SetRichText(bool on);
    Text& SetBold(bool on);
    Text& SetAutoSize(bool on, float minSize = 10, float maxSize = 40);
    Text& SetLineSpacing(float multiple);

    // Width with no limit / height wrapped at the rect's width, in UI pixels.
    float GetPreferredWidth() const;
    float GetPreferredHeight() const;

    AxisSizes GetLayoutSizes(Axis axis) const override;
    void OnDraw(DrawContext& context) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

private:
    template <class T>
    Text& Set(T& field, T v) {
        field = std::move(v);
        Changed();
        return *this;
    }
    void Changed();
    FontSet& Fonts() const;

    std::string text_;
    TextStyle style_;
    // Preferred sizes kept until the text or its look changes (the height also until the width does), so a
    // layout pass over many rows lays out no text that did not change.
    mutable float preferredWidth_ = -1;
    mutable float preferredHeight_ = -1;
    mutable float heightAtWidth_ = -1;
};

}  // namespace engine::ui
